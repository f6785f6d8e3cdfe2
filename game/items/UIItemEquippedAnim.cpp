/*
 * Plays the equip animation as one run per enabling of the component. Show picks the animation and
 * enables it, OnEnable brings the panel into view, dresses the figure and starts the routine, and
 * the routine disables the component when it ends. The figure is created once and reused by later
 * runs, so each run has to restore the alpha that the last one faded out. Between runs the
 * container is parked at y 3000.
 */
#include "game/items/UIItemEquippedAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"

namespace {
void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 at = t->localPosition();
    at.y = y;
    t->setLocalPosition(at);
}
}  // namespace

// Drops the spaces first and then swaps two whole names, so "Main Hand" gives "showMainHand" and
// "Head" gives "showHelmet".
std::string UIItemEquippedAnim::AnimationFor(std::string_view armourCode) {
    std::string name;
    for (char c : armourCode)
        if (c != ' ') name += c;
    if (name == "Head") name = "Helmet";
    if (name == "Body") name = "Armour";
    return "show" + name;
}

engine::SkeletonAnimation* UIItemEquippedAnim::SkelAnim() {
    if (!tryGetSkelAnim) {
        // Set before the load, so a missing template is tried and logged once; later calls skip
        // the block and return null from the empty reference.
        tryGetSkelAnim = true;
        engine::GameObject* source =
            Quillora::Resources::Load<engine::GameObject>(kFigureTemplate, CachedObjectTag::NONE);
        engine::GameObject* parent = container ? container->gameObject() : gameObject();
        engine::GameObject* figure = source ? engine::Instantiate(source, parent) : nullptr;
        if (!figure) {
            engine::Log::Errorf("Equip animation: no figure template {}", kFigureTemplate);
            return nullptr;
        }
        figure->transform()->setLocalScale({5.0f, 5.0f, 5.0f});
        figure->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        figure->setLayer(5);  // the UI layer
        if (auto* renderer = figure->GetComponent<engine::SkeletonRenderer>()) {
            renderer->setSortingLayerName("PopupOverlay");
            renderer->setSortingOrder(10);
        }
        _skelAnim = engine::Ref<engine::SkeletonAnimation>(figure->GetComponent<engine::SkeletonAnimation>());
    }
    return _skelAnim.get();
}

ArmourController* UIItemEquippedAnim::armour() {
    engine::SkeletonAnimation* figure = SkelAnim();
    return figure ? figure->GetComponent<ArmourController>() : nullptr;
}

void UIItemEquippedAnim::SetFigureAlpha(float a) {
    if (engine::SkeletonAnimation* figure = SkelAnim())
        if (engine::Skeleton* s = figure->skeleton()) s->setAlpha(a);
}

void UIItemEquippedAnim::Awake() {
    if (auto* b = blocker.get()) b->setColor({b->color().r, b->color().g, b->color().b, 0.0f});
    // This call also creates the figure, through SkelAnim, so it exists and is transparent before
    // the first Show.
    SetFigureAlpha(0.0f);
    if (engine::SkeletonAnimation* figure = SkelAnim())
        if (engine::AnimationState* state = figure->state())
            if (state->HasAnimation("resetWeapon")) state->SetAnimation(0, "resetWeapon", false);
    setEnabled(false);
}

bool UIItemEquippedAnim::Show(const std::string& armourCode, bool withBlocker) {
    // Both fields are set before the component is enabled, because OnEnable and the routine read
    // them.
    armourAnim = AnimationFor(armourCode);
    showBlocker = withBlocker;
    engine::SkeletonAnimation* figure = SkelAnim();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    // Checked before enabling, so a figure that can't play the animation never dims the screen.
    if (!state || !state->HasAnimation(armourAnim)) return false;
    if (enabled()) {
        StopAllRoutines();  // a second show restarts the run
        // Switching off first lets the enable below run OnEnable again. The stopped routine does
        // not reach its end, so an interrupted run raises no onAnimDonePlaying.
        setEnabled(false);
    }
    setEnabled(true);
    return true;
}

void UIItemEquippedAnim::UpdateEquipment() {
    InventoryController* inventory = INVENTORY();
    ArmourController* figure = armour();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!inventory || !figure || !catalogue) return;
    // The inventory knows a slot by its name with a space, the figure by its section name with an
    // underscore; each pair ties the two together.
    static constexpr std::pair<const char*, const char*> kSections[] = {
        {"Main Hand", "Main_Hand"}, {"Off Hand", "Off_Hand"}, {"Head", "Head"}, {"Body", "Body"}};
    for (const auto& [code, section] : kSections) {
        InventoryController::StackPtr worn = inventory->GetEquippedArmour(code);
        // Set for empty slots too, so a piece taken off since the last run disappears from the
        // reused figure.
        figure->SetAvailability(section, worn != nullptr);
        if (!worn) continue;
        ItemData::ItemPtr entry = catalogue->GetItemAll(worn->id, false, true);
        if (!entry) continue;
        // Looks count from 1 while item levels count from 0: a level 0 piece uses look 1, a level
        // 3 piece look 4.
        figure->Add(entry->apperancesChange, worn->itemLevel + 1);
        if (std::string_view(code) == "Main Hand")
            engine::Log::Infof("Equip animation: main hand {} at look {}", worn->id, worn->itemLevel + 1);
    }
    // Called once, after all four sections are set.
    figure->Apply();
    if (engine::SkeletonAnimation* anim = SkelAnim()) {
        // The "equipB" slot is shown or hidden through its alpha, following whether an off hand
        // piece is worn.
        if (engine::Skeleton* s = anim->skeleton())
            if (engine::Skeleton::Slot* equipB = s->FindSlot("equipB"))
                equipB->color.a = inventory->GetEquippedArmour("Off Hand") ? 1.0f : 0.0f;
        if (MainController* main = MAIN_GAME())
            if (engine::Skeleton* s = anim->skeleton()) s->setAlpha(main->uiAlpha);
    }
}

void UIItemEquippedAnim::OnEnable() {
    Singleton::OnEnable();
    // Undoes the 3000 offset that OnDisable leaves behind.
    SetLocalY(container ? container->transform() : nullptr, 0.0f);
    SetLocalY(transform(), 0.0f);
    if (armourAnim.empty()) engine::Log::Error("No armour anim is assigned.");
    UpdateEquipment();
    if (showBlocker)
        if (auto* b = blocker.get()) {
            b->gameObject()->SetActive(true);
            engine::Tweens::Fade(b, 0.5f, 0.5f);
        }
    // Comes after UpdateEquipment, which writes uiAlpha to the skeleton, so the run starts fully
    // opaque.
    SetFigureAlpha(1.0f);
    StartRoutine(PlayShowArmourAnim_c());
}

// Idles for 0.5 s, plays the show animation, then fades for 0.5 s. With a show animation of 1.5 s
// the middle wait is 3 s and the whole run 4 s.
engine::Routine UIItemEquippedAnim::PlayShowArmourAnim_c() {
    MainController* main = MAIN_GAME();
    if (main) main->PlayAudio("player_equip_item", true);
    engine::SkeletonAnimation* figure = SkelAnim();
    if (figure && figure->state()) figure->state()->SetAnimation(0, "idle", true);
    if (figure && figure->skeleton() && main)
        if (engine::Skeleton::Slot* shadow = figure->skeleton()->FindSlot("shadow"))
            shadow->color.a = main->inGameAlpha;
    co_await engine::WaitForSeconds(0.5f);

    float length = 0.0f;
    // The figure is fetched again after each wait, as it may be gone by then. Without a track
    // entry length stays 0 and the run goes on to the fade.
    if ((figure = SkelAnim()) && figure->state())
        if (auto entry = figure->state()->SetAnimation(0, armourAnim, false)) length = entry->animationEnd();
    co_await engine::WaitForSeconds(2.0f * length);

    if (showBlocker)
        if (auto* b = blocker.get()) {
            // The callback holds a reference, not the raw pointer, so it can tell when the image
            // no longer exists.
            engine::Ref<engine::Image> fade(b);
            engine::Tweens::Fade(b, 0.0f, 0.5f).OnComplete(this, [fade] {
                if (engine::Image* g = fade.get()) g->gameObject()->SetActive(false);
            });
        }
    if ((figure = SkelAnim()))
        if (engine::Skeleton* s = figure->skeleton())
            engine::Tweens::To(
                figure, [s] { return s->alpha(); }, [s](float a) { s->setAlpha(a); }, 0.0f, 0.5f)
                .SetUnscaled();
    co_await engine::WaitForSeconds(0.5f);
    // Disabled before the event is raised, so a listener that calls Show starts a new run and does
    // not enter the restart branch.
    setEnabled(false);
    onAnimDonePlaying.Invoke();
}

void UIItemEquippedAnim::OnDisable() {
    SetLocalY(container ? container->transform() : nullptr, 3000.0f);
    InitController* init = INIT();
    // The object's own transform is moved away only in the game state; elsewhere just the
    // container is.
    if (init && init->isGameState()) SetLocalY(transform(), 3000.0f);
}
