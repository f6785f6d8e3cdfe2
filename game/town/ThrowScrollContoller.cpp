#include "game/town/ThrowScrollContoller.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/QuestSprites.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/town/BundlePath.h"

namespace {
constexpr int kUguiLayer = 5;
constexpr float kScrollScale = 1.8f;

/// The scroll's three moves from where it is: right, up, then (after 0.2 s) down.
engine::Tween Hop(engine::Transform* t, float right, float up, float down, engine::Object* owner,
                  std::function<void()> done) {
    engine::Tweens::BlendableLocalMoveBy(t, {right, 0.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutSine);
    engine::Tweens::BlendableLocalMoveBy(t, {0.0f, up, 0.0f}, 0.2f).SetEase(engine::Ease::OutQuad);
    return engine::Tweens::BlendableLocalMoveBy(t, {0.0f, -down, 0.0f}, 0.3f)
        .SetEase(engine::Ease::InQuart)
        .SetDelay(0.2f)
        .OnComplete(owner, std::move(done));
}
}  // namespace

void ThrowScrollContoller::Awake() {
    scrollParent = engine::Ref<engine::Transform>(transform());
}

engine::Transform* ThrowScrollContoller::ScrollTransform() const {
    engine::SkeletonAnimation* skel = scrollAnim.get();
    return skel ? skel->transform() : nullptr;
}

void ThrowScrollContoller::Init(const std::string& itemID) {
    giveAnimItem = itemID;
    engine::GameObject* figure = scrollGO.get();
    if (!figure) {
        // Without its figure the throw still ends where it must: the delivery scroll screen.
        engine::Log::Warning("Scroll throw: no scroll figure; the delivery scroll shows at once");
        ShowItem();
        return;
    }
    engine::GameObject* copy = engine::InstantiateInactive(figure, gameObject());
    copy->setName("delivery_scroll");
    copy->transform()->setLocalScale({kScrollScale, kScrollScale, kScrollScale});
    copy->transform()->setLocalPosition({0.0f, 40.0f, 0.0f});
    Misc::SetLayerRecursivelyMisc(copy, kUguiLayer);
    copy->SetActive(true);
    scrollAnim =
        engine::Ref<engine::SkeletonAnimation>(copy->GetComponentInChildren<engine::SkeletonAnimation>(true));
    if (engine::SkeletonAnimation* skel = scrollAnim.get(); skel && skel->state())
        skel->state()->SetAnimation(0, "scrollA_show_spin", false);
    engine::Ref<ThrowScrollContoller> self(this);
    Hop(copy->transform(), 100.0f, 50.0f, 80.0f, this, [self] {
        if (ThrowScrollContoller* s = self.get()) s->ShowItem();
    });
}

void ThrowScrollContoller::ShowItem() {
    engine::Ref<ThrowScrollContoller> self(this);
    if (engine::SkeletonAnimation* skel = scrollAnim.get()) {
        if (skel->state()) skel->state()->SetAnimation(0, "scrollA_show", false);
        engine::Ref<engine::SkeletonAnimation> anim(skel);
        const float from = skel->skeleton() ? skel->skeleton()->alpha() : 1.0f;
        engine::Tweens::Value(skel, from, 0.0f, 0.5f,
                              [anim](float a) {
                                  if (engine::SkeletonAnimation* s = anim.get(); s && s->skeleton())
                                      s->skeleton()->setAlpha(a);
                              })
            .SetId(kFadeId)
            .OnComplete(this, [self] {
                if (ThrowScrollContoller* s = self.get()) s->DestroyScroll();
            });
    } else {
        engine::Tweens::DelayedCall(this, 0.5f, [self] {
            if (ThrowScrollContoller* s = self.get()) s->DestroyScroll();
        }).SetId(kFadeId);
    }
    if (UIDeliveryScrollController* screen = UIDeliveryScrollController::Instance())
        screen->Show(true);
    else
        engine::Log::Warning("Scroll throw: no delivery scroll screen to show");
}

void ThrowScrollContoller::DestroyScroll() {
    engine::Object::Destroy(gameObject());
}

// ---------------------------------------------------------------- the item hand-over

void ThrowScrollContoller::AnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name != "show_item") return;
    engine::Transform* parent = scrollParent.get();
    if (!parent) parent = transform();
    engine::GameObject* item = Misc::CreateRTAndSetParent("item", parent);
    auto* canvas = item->AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName("UGUI");
    canvas->setSortingOrder(1100);
    item->setLayer(kUguiLayer);
    auto* image = item->AddComponent<engine::Image>();
    std::string icon = kLetterSprite;
    if (!giveAnimItem.empty()) {
        std::shared_ptr<ItemData> catalogue = ITEM_DATA();
        ItemData::ItemPtr record = catalogue ? catalogue->GetItemAllByName(giveAnimItem) : nullptr;
        if (!record)
            engine::Log::Warningf("Scroll throw: no item named \"{}\"; the letter shows", giveAnimItem);
        else if (!BundlePathIsSafe(record->iconSprite))
            engine::Log::Warningf("Scroll throw: the icon of \"{}\" is not a bundle path; the letter shows",
                                  giveAnimItem);
        else
            icon = record->iconSprite;
    }
    if (!quest_sprites::Apply(image, icon, CachedObjectTag::NONE, true) && icon != kLetterSprite)
        quest_sprites::Apply(image, kLetterSprite, CachedObjectTag::NONE, true);
    giveAnimItem.clear();
    engine::Vector3 p = ScrollTransform() ? ScrollTransform()->localPosition() : engine::Vector3{};
    p.x += 5.0f;
    item->transform()->setLocalPosition(p);
    itemGO = engine::Ref<engine::GameObject>(item);
    StartRoutine(WaitAwhile());
}

engine::Routine ThrowScrollContoller::WaitAwhile() {
    co_await engine::WaitForEndOfFrame();
    engine::GameObject* item = itemGO.get();
    if (!item) co_return;
    item->transform()->setLocalScale({0.6f, 0.6f, 0.6f});
    if (engine::GameObject* fx =
            Quillora::Resources::Load<engine::GameObject>(kShineFx, CachedObjectTag::NONE)) {
        engine::GameObject* shine = engine::Instantiate(fx, item);
        shine->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        shine->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        Misc::SetLayerRecursivelyMisc(shine, kUguiLayer);
    }
    const float rise = static_cast<float>(engine::Screen::height()) / 1920.0f * 150.0f;
    engine::Tweens::LocalMoveY(item->transform(), rise, 1.0f).SetEase(engine::Ease::OutQuart);
    engine::Ref<ThrowScrollContoller> self(this);
    engine::Tweens::DelayedCall(this, 2.0f, [self] {
        if (ThrowScrollContoller* s = self.get()) s->KeepItem();
    }).SetId(kGiveDelayId);
}

void ThrowScrollContoller::KeepItem() {
    engine::GameObject* item = itemGO.get();
    if (!item) return;
    engine::Ref<ThrowScrollContoller> self(this);
    engine::Tweens::LocalMoveY(item->transform(), 0.0f, 1.0f)
        .SetEase(engine::Ease::InQuart)
        .OnComplete(this, [self] {
            ThrowScrollContoller* s = self.get();
            if (!s) return;
            if (engine::GameObject* it = s->itemGO.get()) {
                if (auto* image = it->GetComponent<engine::Image>()) image->setColor(Misc::Transparent);
                if (auto* fx = it->GetComponentInChildren<engine::ParticleSystem>(true)) {
                    fx->Stop();
                    fx->gameObject()->SetActive(false);
                }
            }
            if (engine::Transform* scroll = s->ScrollTransform(); scroll && scroll->childCount() > 0)
                if (auto* fx = scroll->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
                    fx->Stop();
                    fx->gameObject()->SetActive(false);
                }
            if (engine::SkeletonAnimation* skel = s->scrollAnim.get(); skel && skel->state()) {
                skel->state()->Complete.RemoveListener(s, &ThrowScrollContoller::AnimationComplete);
                skel->state()->Complete.AddListener(s, &ThrowScrollContoller::AnimationComplete);
                skel->state()->SetAnimation(0, "scrollA_return", false);
            }
        });
}

void ThrowScrollContoller::AnimationComplete(engine::TrackEntry&) {
    if (engine::SkeletonAnimation* skel = scrollAnim.get(); skel && skel->state())
        skel->state()->Complete.RemoveListener(this, &ThrowScrollContoller::AnimationComplete);
    ReturnScroll();
}

void ThrowScrollContoller::ReturnScroll() {
    engine::Transform* scroll = ScrollTransform();
    if (engine::SkeletonAnimation* skel = scrollAnim.get(); skel && skel->state())
        skel->state()->SetAnimation(0, "scrollA_return_spin", false);
    engine::Ref<ThrowScrollContoller> self(this);
    if (!scroll) {
        DestroyScroll();
        return;
    }
    Hop(scroll, 100.0f, 80.0f, 50.0f, this, [self] {
        if (ThrowScrollContoller* s = self.get()) s->DestroyScroll();
    });
}

// ---------------------------------------------------------------- lifetime

void ThrowScrollContoller::KillAll() {
    engine::Tweens::Kill(kGiveDelayId);
    engine::Tweens::Kill(kFadeId);
    if (engine::GameObject* item = itemGO.get()) engine::Tweens::KillTarget(item->transform());
    if (engine::Transform* scroll = ScrollTransform()) engine::Tweens::KillTarget(scroll);
    engine::Tweens::KillTarget(this);
    if (engine::SkeletonAnimation* skel = scrollAnim.get()) {
        engine::Tweens::KillTarget(skel);
        if (skel->state())
            skel->state()->Complete.RemoveListener(this, &ThrowScrollContoller::AnimationComplete);
    }
}

void ThrowScrollContoller::OnDestroy() {
    KillAll();
}
