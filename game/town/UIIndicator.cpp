/*
 * Places, shows and hides one indicator bubble and handles a press on it. InitPanel finds the
 * target and turns its place in the scrolled strip into two thresholds; UpdatePosition compares
 * the view's centre with them and picks a side; Reposition records that side and runs the matching
 * layout. The layouts move the bubble between the NPC and the edge holders, so each has to undo
 * what the other changed, such as mirroring, stroke and canvas. ShowIndicator reuses the recorded
 * side, so a position must have been found before the bubble can be placed.
 */
#include "game/town/UIIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Resources.h"
#include "game/town/Dateable.h"
#include "game/town/NPCController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {

constexpr float kMiddleScale = 0.6f;
constexpr float kTallPhoneScale = 1.1f;
constexpr engine::Vector3 kOverNpc{0.0f, 130.0f, 0.0f};
constexpr int kOverTownOrder = 300;

float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// Both anchors get the same point, so the rect keeps its own size and does not stretch with its
// parent. Null is accepted because RectOf gives null for a missing object or a plain transform.
void Anchor(engine::RectTransform* rt, engine::Vector2 anchor, engine::Vector2 pivot) {
    if (!rt) return;
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setPivot(pivot);
}

/// Shows a picture from the bundle on the image, at its native size when asked; an empty or
/// missing key leaves the image as it was.
void ApplySprite(engine::Image* image, const std::string& key, bool nativeSize) {
    if (!image || key.empty()) return;
    auto texture = Quillora::Resources::Load<engine::TextureAsset>(key, CachedObjectTag::NONE);
    if (!texture) {
        engine::Log::Warningf("Asset not found : {}", key);
        return;
    }
    auto sprite = std::make_shared<engine::SpriteSource>();
    const std::size_t slash = key.rfind('/');
    // A key such as "a/b/c" gives the name "c"; a key without a slash is used whole.
    sprite->name = slash == std::string::npos ? key : key.substr(slash + 1);
    sprite->texture = texture->key();
    // The size in pixels is set before the sprite is handed over, so that SetNativeSize has
    // something to work from.
    sprite->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    image->setSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
}

}  // namespace

void UIIndicator::Awake() {
    halfScreenSize = CanvasWidth() / 2.0f;
    if (engine::GameObject* c = content.get()) c->SetActive(false);
    // Bubbles start out inactive and stay so until ShowIndicator turns them on.
    gameObject()->SetActive(false);
}

void UIIndicator::OnDisable() {
    KillTweens();
}

void UIIndicator::OnDestroy() {
    KillTweens();
}

void UIIndicator::KillTweens() {
    // The delayed call made by PunchRotation is not aimed at any of the transforms stopped below,
    // so its id is what cancels it.
    engine::Tweens::Kill(engine::TweenId(std::string(PUNCH_ROTATION_ID)));
    engine::Tweens::Kill(engine::TweenId(std::string(PUNCH_SEQUENCE_ID)));
    engine::Tweens::Kill(engine::TweenId(std::string(SCALE_ID)));
    if (engine::GameObject* c = content.get()) engine::Tweens::KillTarget(c->transform());
    if (engine::GameObject* g = icons.get()) engine::Tweens::KillTarget(g->transform());
    if (engine::Image* b = bubble.get()) engine::Tweens::KillTarget(b->transform());
    bubbleTween.Kill();
}

NPCController* UIIndicator::ResolveTarget() {
    // Looked up only while no NPC is held, first as an id and then as a type. A failed search
    // leaves the reference empty, so the next call tries again.
    if (!targetNpc.get() && !target.empty()) {
        NPCController* npc = NPCController::GetNPC(target, false);
        if (!npc) npc = NPCController::GetNPCType(target, false);
        targetNpc = engine::Ref<NPCController>(npc);
    }
    return targetNpc.get();
}

void UIIndicator::InitPanel() {
    // Measured again here: a bubble made before the canvas scaler's first layout saw the window's
    // pixel width, not the canvas's.
    halfScreenSize = CanvasWidth() / 2.0f;
    if (roomIndex < 1) {
        NPCController* npc = ResolveTarget();
        engine::Transform* section = npc ? npc->transform()->parent() : nullptr;
        // With no NPC, or one outside a section, there is nothing to measure: the bubble is laid
        // out again on its last recorded side and the old thresholds stay.
        if (!section) {
            IndicatorInfo info;
            info.screenPosition = screenPosition;
            Reposition(info);
            return;
        }
        // The NPC's x is relative to its section, so the section's x is added to get a place in
        // the strip. An NPC at 200 in a section at 2160 is at 2360, which on a canvas 1080 wide
        // gives thresholds of 1820 and 2900.
        npcPos = npc->transform()->localPosition().x + section->localPosition().x;
    } else {
        VillageController* town = VillageController::Instance();
        const int houses = town ? town->TotalHouse() : 0;
        // A room index up to the house count points one section past the last house (the focus
        // clamps it); a larger one at the section before.
        targetRoomIndex = std::max(roomIndex, houses);
        if (targetRoomIndex > houses) targetRoomIndex = houses - 1;
        // With five houses and a canvas 1080 wide, room index 3 becomes target 5 at 540 + 5400 =
        // 5940, while room index 7 becomes target 4 at 4860.
        npcPos = halfScreenSize + CanvasWidth() * static_cast<float>(targetRoomIndex);
    }
    leftThreshold = npcPos - halfScreenSize;
    rightThreshold = npcPos + halfScreenSize;
    UpdatePosition();
}

void UIIndicator::UpdatePosition() {
    // The view's centre along the strip: the thresholds are half a screen either side of the
    // target, so a target anywhere on screen counts as in view.
    float x = halfScreenSize;
    if (UIVillageController* hud = UIVillageController::Instance())
        if (engine::ScrollRect* view = hud->scrollView.get(); view && view->content())
            x += std::fabs(view->content()->anchoredPosition().x);
    // During a transition the view counts as one screen further along than the content's offset
    // says.
    if (VillageController* town = VillageController::Instance(); town && town->transitionInProcess)
        x += CanvasWidth();
    IndicatorInfo info;
    // For thresholds 1820 and 2900 on a canvas 1080 wide, a content x of -1080 gives a centre of
    // 1620 and so RIGHT, -2160 gives 2700 and MIDDLE, and -3240 gives 3780 and LEFT. A centre
    // exactly on a threshold is still MIDDLE.
    if (x < leftThreshold)
        info.screenPosition = ScreenPosition::RIGHT;
    else if (x > rightThreshold)
        info.screenPosition = ScreenPosition::LEFT;
    else
        info.screenPosition = ScreenPosition::MIDDLE;
    Reposition(info);
}

void UIIndicator::Reposition(const IndicatorInfo& info) {
    screenPosition = info.screenPosition;
    switch (screenPosition) {
        case ScreenPosition::MIDDLE:
            LayOutMiddle();
            break;
        case ScreenPosition::LEFT:
        case ScreenPosition::RIGHT:
            LayOutSide(screenPosition == ScreenPosition::LEFT);
            break;
        // Only recorded: the bubble keeps its parent, scale and pictures.
        case ScreenPosition::NONE:
            break;
    }
}

void UIIndicator::LayOutMiddle() {
    engine::Image* back = bubble.get();
    ApplySprite(back, middleSprite, true);
    Anchor(RectOf(content.get()), {0.5f, 1.0f}, {0.5f, 0.0f});
    Anchor(RectOf(back), {0.5f, 0.0f}, {0.5f, 0.0f});
    // Takes the NPC already held and does not search for one, so the target has to be resolved
    // earlier, as InitPanel does.
    NPCController* npc = targetNpc.get();
    if (!middleIcon.empty()) {
        // The gift icons replace the middle icon for good, as the bubble's art expects.
        if (npc && npc->canGift && !middleIcons.empty())
            middleIcon = middleIcons[0];
        else if (npc && npc->canReceive && middleIcons.size() > 1)
            middleIcon = middleIcons[1];
        ApplySprite(icon.get(), middleIcon, npc && npc->GetComponent<Dateable>());
    }
    if (middleNoStroke)
        if (engine::GameObject* stroke = iconStroke.get()) stroke->SetActive(false);
    if (engine::GameObject* c = content.get()) c->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    if (engine::GameObject* g = icons.get()) {
        engine::Vector3 s = g->transform()->localScale();
        // Only x is written, to take back the mirroring of the left side. The y and z values may
        // be partway through the tween started by ShowIndicator and must not jump.
        g->transform()->setLocalScale({1.0f, s.y, s.z});
    }
    // A bubble without a middle form is scaled to nothing here rather than deactivated; LayOutSide
    // gives it a visible scale again.
    const float scale = noMiddle ? 0.0f : kMiddleScale;
    transform()->setLocalScale({scale, scale, scale});
    if (!npc) return;
    transform()->SetParent(npc->transform(), false);
    transform()->setLocalPosition(kOverNpc);
    if (noMiddle) return;
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    // LayOutSide destroys the canvas, and that may still be pending when the bubble comes back
    // over its target. Reusing such a canvas would leave the bubble without one later, so a new
    // one is added.
    if (!canvas || canvas->destroyPending()) canvas = gameObject()->AddComponent<engine::Canvas>();
    if (canvas) {
        // With its own sorting the bubble is no longer ordered by its place under the NPC.
        canvas->setOverrideSorting(true);
        canvas->setSortingLayerName("UGUI");
        canvas->setSortingOrder(kOverTownOrder);
    }
    // The engine's pointer events reach every canvas, so no separate raycaster is needed.
}

void UIIndicator::LayOutSide(bool left) {
    engine::Image* back = bubble.get();
    ApplySprite(back, sideSprite, true);
    engine::RectTransform* contentRt = RectOf(content.get());
    Anchor(contentRt, {1.0f, 0.5f}, {1.0f, 0.0f});
    Anchor(RectOf(back), {1.0f, 0.0f}, {1.0f, 0.0f});
    NPCController* npc = targetNpc.get();
    // An empty middleIcon also blocks the side icon, since it stands for an icon that is never
    // changed.
    if (!middleIcon.empty()) ApplySprite(icon.get(), sideIcon, npc && npc->GetComponent<Dateable>());
    if (!independent) {
        UIIndicatorController* owner = UIIndicatorController::Instance();
        engine::RectTransform* holder =
            owner ? (left ? owner->leftHolder.get() : owner->rightHolder.get()) : nullptr;
        // A bubble already in the right holder keeps its local position; the reset is only for a
        // change of parent. Independent bubbles never get here and stay where they were put.
        if (holder && transform()->parent() != holder) {
            transform()->SetParent(holder, false);
            transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    float scale = 1.0f;
    if (Global::isTallPhone) {
        const float rescale = Global::rescaleRatio();
        // With a margin ratio of 0.9 and a rescale ratio of 0.75 the scale is 1.1 × 1.2 = 1.32. A
        // rescale ratio of zero leaves the plain 1.1.
        scale = kTallPhoneScale * (rescale != 0.0f ? Global::withinMarginsRescaleRatio() / rescale : 1.0f);
    }
    // On the left the whole bubble is mirrored through a negative x. The icons below get a
    // negative x as well, and the two cancel out, so the picture itself is not reversed.
    transform()->setLocalScale({left ? -scale : scale, scale, scale});
    if (engine::GameObject* g = icons.get()) {
        engine::Vector3 s = g->transform()->localScale();
        g->transform()->setLocalScale({left ? -1.0f : 1.0f, s.y, s.z});
    }
    if (middleNoStroke)
        if (engine::GameObject* stroke = iconStroke.get()) stroke->SetActive(true);
    // The canvas is needed only over an NPC; without it the bubble is drawn in the order of its
    // holder.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) engine::Object::Destroy(canvas);
    if (engine::LayoutElement* layout = GetComponent<engine::LayoutElement>(); layout && !layout->enabled())
        layout->setEnabled(true);
}

void UIIndicator::ShowIndicator(bool show, bool tween) {
    // Comes first because a hide may still be running, and its completion would park the bubble
    // that is being shown now.
    KillTweens();
    showed = show;
    engine::GameObject* c = content.get();
    if (show) {
        gameObject()->SetActive(true);
        if (c) {
            c->SetActive(true);
            // Hiding leaves the content at scale zero, so it is restored before the bubble grows.
            c->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        }
        if (engine::Image* back = bubble.get()) {
            back->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
            bubbleTween = engine::Tweens::Scale(back->transform(), 1.0f, 0.3f);
        }
        if (engine::GameObject* g = icons.get()) {
            // The end value has to agree with the layouts: 1 on the right and in the middle, -1 on
            // the left, where the parent is mirrored. Ending at 1 on the left would reverse the
            // picture.
            const float x =
                (screenPosition == ScreenPosition::RIGHT || screenPosition == ScreenPosition::MIDDLE) ? 1.0f
                                                                                                      : -1.0f;
            g->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
            // The icons start after 0.05 seconds and grow for 0.2, then PunchRotation waits
            // another 0.3, so the punch begins about 0.55 seconds after the call.
            engine::Tweens::Scale(g->transform(), engine::Vector3{x, 1.0f, 1.0f}, 0.2f)
                .SetDelay(0.05f)
                .OnComplete(this, [this] { PunchRotation(); });
        }
        // A parked bubble sits under the disable holder; laying it out on its recorded side brings
        // it back under the NPC or the edge holder.
        IndicatorInfo info;
        info.screenPosition = screenPosition;
        Reposition(info);
        return;
    }
    // Without content there is nothing to shrink, so the bubble is parked at once.
    if (!c) {
        Park();
        return;
    }
    if (tween) {
        // Parking waits for the end of the tween, so the bubble shrinks in place instead of
        // changing parent first.
        engine::Tweens::Scale(c->transform(), 0.0f, 0.2f).OnComplete(this, [this] {
            if (engine::GameObject* hidden = content.get())
                hidden->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
            Park();
        });
        return;
    }
    c->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
    Park();
}

void UIIndicator::Park() {
    // The exception goes by the object's name, so renaming that object would have it parked like
    // the others.
    if (gameObject()->name() == OFFLINE_BONUS_NAME) return;
    UIIndicatorController* owner = UIIndicatorController::Instance();
    if (engine::RectTransform* holder = owner ? owner->disableHolder.get() : nullptr)
        transform()->SetParent(holder, false);
}

void UIIndicator::PunchRotation() {
    // The callback holds a reference rather than the plain pointer and checks it, since the bubble
    // or its icons may be gone when the delay ends.
    engine::Tweens::DelayedCall(gameObject(), 0.3f, [ref = engine::Ref<UIIndicator>(this)] {
        UIIndicator* self = ref.get();
        engine::GameObject* g = self ? self->icons.get() : nullptr;
        if (!g) return;
        engine::Tweens::KillTarget(g->transform());
        // An interrupted punch can leave the icons tilted, so each new one starts from zero
        // rotation.
        g->transform()->setLocalRotation(0.0f);
        engine::Tweens::PunchRotation(g->transform(), -15.0f, 0.5f, 10, 1.0f);
    }).SetId(std::string(PUNCH_ROTATION_ID));
}

void UIIndicator::ShowScale(float value) {
    engine::GameObject* g = icons.get();
    if (!g) return;
    g->transform()->setLocalScale({screenPosition == ScreenPosition::RIGHT ? -value : value, value, value});
}

void UIIndicator::LoopPunch() {
    engine::GameObject* g = icons.get();
    if (!g) return;
    // Plays one punch of x and y over 0.4 seconds; the shared id lets KillTweens stop it.
    engine::Tweens::NewSequence(gameObject())
        .Append(engine::Tweens::PunchScale(g->transform(), {0.2f, 0.2f, 0.0f}, 0.4f))
        .SetId(std::string(PUNCH_SEQUENCE_ID));
}

void UIIndicator::IndicatorButtonClicked() {
    VillageController* town = VillageController::Instance();
    if (!town) return;
    if (targetRoomIndex > 0) {
        // The town's focus index is one higher than the target section, so target 5 is in focus at
        // 6. A press does nothing when that section is already in focus.
        if (town->FocusIndex() != targetRoomIndex + 1) town->FocusOnNPC(targetRoomIndex + 1, -1.0f, true);
        return;
    }
    NPCController* npc = ResolveTarget();
    if (!npc) return;
    // A press talks to the NPC only when its room is in focus; otherwise it scrolls there, and it
    // takes another press to talk.
    if (town->FocusIndex() == npc->roomIndex)
        npc->NPCClicked();
    else
        town->FocusOnNPC(npc->roomIndex, -1.0f, true);
}
