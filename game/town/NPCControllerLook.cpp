// How an NPC figure looks: its animations, its emotion bubbles and its event skin.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/town/BundlePath.h"
#include "game/town/NPCController.h"

namespace {
constexpr const char* kEmotionPath = "Prefabs/Emotion/emoticon_";
constexpr int kUguiLayer = 5;

void SetLayerDeep(engine::GameObject* go, int layer) {
    go->setLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = t->GetChild(i)) SetLayerDeep(c->gameObject(), layer);
}

// Looks at track 0 only. While the default animation still leads in, the queued one is not current
// yet, so a repeated request in that moment starts over.
bool IsCurrent(engine::SkeletonAnimation* skel, std::string_view anim) {
    if (!skel->state()) return false;
    std::shared_ptr<engine::TrackEntry> current = skel->state()->GetCurrent(0);
    return current && current->animation().name == anim;
}
}  // namespace

// Returns the animation's length in seconds, without the default lead-in. 0 means nothing was
// started: the name is empty or unknown, there is no skeleton state, or it is already playing.
float NPCController::PlayAnim(const NPC::Anim& anim) {
    engine::SkeletonAnimation* skel = SkelAnim();
    if (anim.anim.empty() || !skel || !skel->state() || !skel->state()->HasAnimation(anim.anim) ||
        IsCurrent(skel, anim.anim))
        return 0.0f;
    const bool loop = anim.loop > 0;
    if (anim.playDefault && skel->state()->HasAnimation(DEFAULT_ANIM)) {
        skel->state()->SetAnimation(0, DEFAULT_ANIM, false);
        skel->state()->AddAnimation(0, anim.anim, loop, 0.0f);
    } else {
        skel->state()->SetAnimation(0, anim.anim, loop);
    }
    return skel->state()->GetDuration(anim.anim);
}

namespace {
void PlayLooping(engine::SkeletonAnimation* skel, const std::string& name) {
    if (!skel || !skel->state() || name.empty() || !skel->state()->HasAnimation(name) ||
        IsCurrent(skel, name))
        return;
    // Clears what is playing and queued on every track, so nothing left from an earlier sequence
    // plays over the loop.
    skel->state()->ClearTracks();
    if (skel->state()->HasAnimation(NPCController::DEFAULT_ANIM)) {
        skel->state()->SetAnimation(0, NPCController::DEFAULT_ANIM, false);
        skel->state()->AddAnimation(0, name, true, 0.0f);
    } else {
        skel->state()->SetAnimation(0, name, true);
    }
}
}  // namespace

void NPCController::PlayAnim_Idle() {
    PlayLooping(SkelAnim(), idleAnim.anim);
}

void NPCController::PlayAnim_Walk() {
    PlayLooping(SkelAnim(), walkAnim.anim);
}

void NPCController::ShowEmotion(const std::string& emotion, int reaction, float amount) {
    (void)reaction;  // the bubble is the same whatever the reaction
    const std::string key = kEmotionPath + emotion;
    // The name can come straight from a dialogue line, so only one that passes the path check is
    // loaded. A refused name ends in the same warning as a missing asset.
    engine::GameObject* tmpl = BundlePathIsSafe(emotion)
                                   ? Quillora::Resources::Load<engine::GameObject>(key, CachedObjectTag::NONE)
                                   : nullptr;
    if (!tmpl) {
        engine::Log::Warningf("Asset not found : {}", key);
        return;
    }
    // Made as a child of the figure, so the bubble moves along with it.
    engine::GameObject* bubble = engine::Instantiate(tmpl, gameObject());
    if (!bubble) return;
    bubble->transform()->setLocalScale({50.0f, 50.0f, 50.0f});
    bubble->transform()->setLocalPosition({0.0f, 60.0f, 0.0f});
    SetLayerDeep(bubble, kUguiLayer);
    // Drawn 10 above the figure's own order: a figure at 3 puts the bubble at 13. Without a
    // skeleton renderer it stays 10.
    int order = 10;
    if (engine::SkeletonAnimation* skel = SkelAnim())
        if (auto* renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>())
            order = renderer->sortingOrder() + 10;
    // Inactive renderers are included, because PlayExtra may switch on a part that is off now.
    for (engine::Renderer* r : bubble->GetComponentsInChildren<engine::Renderer>(true))
        r->setSortingOrder(order);
    if (auto* emoticon = bubble->GetComponent<UIEmoticonController>()) {
        // The size counts, not the sign: a strong dislike of -0.5 gets the extra form too, while
        // the 0.1 of an unlisted gift gets the normal one.
        if (std::abs(amount) >= 0.5f)
            emoticon->PlayExtra();
        else
            emoticon->PlayNormal();
    }
    // The bubble may be gone before the 3 seconds are over, so the call holds a reference and
    // checks it.
    engine::Ref<engine::GameObject> made(bubble);
    engine::Tweens::DelayedCall(
        this, 3.0f,
        [made] {
            if (engine::GameObject* go = made.get()) engine::Object::Destroy(go);
        },
        false);
}

// Puts on the Halloween skin only during that event and only once the figure's own memory is
// unlocked. The game object's name builds both the memory ID and the skin name, so renaming the
// object breaks both.
void NPCController::SetupSkin() {
    if (!Global::HasSpecialEvent() || Global::specialEvent != "halloween") return;
    engine::SkeletonAnimation* skel = SkelAnim();
    if (!skel) return;
    const std::string& name = gameObject()->name();
    MemoryController* memories = MemoryController::Instance();
    if (!memories || !memories->GetMemoryStatusByID("hollows_eve_" + name).IsValid()) return;
    // Set before Initialize, which rebuilds the skeleton with this skin. The shadow's alpha is set
    // after it, since the rebuild would lose an earlier change.
    skel->setInitialSkinName(name + "_halloween");
    skel->Initialize(true);
    if (skel->skeleton())
        if (engine::Skeleton::Slot* shadow = skel->skeleton()->FindSlot("shadow"))
            if (MainController* main = MainController::Instance()) shadow->color.a = main->inGameAlpha;
}

// ---------------------------------------------------------------- the bubble's component

void UIEmoticonController::Awake() {
    // Order matters: the play methods treat entry 0 as the main effect and entry 1 as the extra
    // one. Inactive systems are collected too, so the extra one is found even when it starts
    // switched off.
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true))
        particles_.emplace_back(p);
    for (engine::Animator* a : GetComponentsInChildren<engine::Animator>(true)) animators_.emplace_back(a);
}

// Hides the second effect, then stops and clears the first so that it restarts from empty. With
// fewer than two systems, or none, the missing steps are skipped.
void UIEmoticonController::PlayNormal() {
    if (particles_.size() > 1)
        if (engine::Component* second = particles_[1].get()) second->gameObject()->SetActive(false);
    if (!particles_.empty())
        if (auto* first = dynamic_cast<engine::ParticleSystem*>(particles_[0].get())) {
            first->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
            first->Play(true);
        }
}

// Same restart as PlayNormal, but the second effect is made active first, so it is already on when
// the first one plays.
void UIEmoticonController::PlayExtra() {
    if (particles_.size() > 1)
        if (engine::Component* second = particles_[1].get()) second->gameObject()->SetActive(true);
    if (!particles_.empty())
        if (auto* first = dynamic_cast<engine::ParticleSystem*>(particles_[0].get())) {
            first->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
            first->Play(true);
        }
}
