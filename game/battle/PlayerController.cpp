#include "game/battle/PlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/RunnerController.h"
#include "game/frame/InitController.h"
#include "game/playerdata/SaveSlot.h"

namespace {
engine::Skeleton* Figure(PlayerController& knight) {
    auto* anim = knight.GetComponentInChildren<engine::SkeletonAnimation>(true);
    return anim ? anim->skeleton() : nullptr;
}
}  // namespace

const std::shared_ptr<CharData::Stat>& PlayerController::charStats() {
    if (!tryGetStats_) {
        InitController* init = InitController::Instance();
        if (init && init->curCharData()) {
            tryGetStats_ = true;
            charStats_ = init->curCharData()->GetPlayerStat(className);
            if (!charStats_) engine::Log::Warningf("No player stat block for the class {}", className);
        }
    }
    return charStats_;
}

float PlayerController::GetHp() {
    const auto& stats = charStats();
    return stats ? stats->HP() : 0.0f;
}

bool PlayerController::IsDead() {
    return GetHp() < 1.0f || curState_ == State::DEFEATED;
}

void PlayerController::Show(bool show, bool instant, float speed) {
    engine::Skeleton* figure = Figure(*this);
    if (!figure) return;
    if (!instant) {
        figure->setAlpha(show ? 1.0f : 0.0f);
        return;
    }
    // The figure is not an engine object; the tween is bound to the knight instead.
    engine::Ref<PlayerController> self(this);
    engine::Tweens::To(
        this,
        [self]() {
            engine::Skeleton* f = self ? Figure(*self.get()) : nullptr;
            return f ? f->alpha() : 1.0f;
        },
        [self](float a) {
            if (engine::Skeleton* f = self ? Figure(*self.get()) : nullptr) f->setAlpha(a);
        },
        1.0f, speed);
}

void PlayerController::InitNew() {
    if (const auto& stats = charStats()) {
        stats->Init(true);
        stats->InitPlayer();
    }
    setLevel(1);
}

void PlayerController::InitOld() {
    const auto& stats = charStats();
    if (stats) {
        stats->Init(true);
        stats->InitPlayer();
    }
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    setLevel(std::max(1, static_cast<int>(slot->level)));
    if (stats && slot->HP >= 0.0f) stats->setHP(slot->HP);
}

void PlayerController::ResetWeapon() {
    auto* anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::AnimationState* state = anim ? anim->state() : nullptr;
    if (!state || !state->HasAnimation("resetWeapon")) {
        // Without the animation its event never comes; start-up must not wait for it.
        engine::Log::Warning("The knight's figure has no resetWeapon animation; reset reported at once");
        ResetCompleted();
        return;
    }
    state->Event.RemoveListener(this, &PlayerController::OnSkeletonEvent);
    state->Event.AddListener(this, &PlayerController::OnSkeletonEvent);
    state->SetAnimation(0, "resetWeapon", false);
}

void PlayerController::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name != "reset_completed") return;
    if (auto* anim = GetComponentInChildren<engine::SkeletonAnimation>(true); anim && anim->state())
        anim->state()->Event.RemoveListener(this, &PlayerController::OnSkeletonEvent);
    ResetCompleted();
}

void PlayerController::ResetCompleted() {
    for (float progress = 370.0f; progress <= 420.0f; progress += 10.0f)
        InitController::ReportProgress(progress);
    InitController* init = InitController::Instance();
    if (init && !init->isGameState()) init->DoneLoading(InitController::Knight::Battle);
}

RunnerController* PlayerController::runner() {
    if (!tryGetRunner_) {
        tryGetRunner_ = true;
        runner_ = engine::Ref<RunnerController>(GetComponent<RunnerController>());
    }
    return runner_.get();
}

void PlayerController::PlayKnockbackAnim() {
    ScPlayerAnimationController* queue = pAnimController.get();
    if (!queue) return;
    if (IsDead())
        queue->AddAnimQueue(defeatDownAnim, false, Quillora::AnimationType::FULL_BODY_STICKY, 99);
    else
        queue->AddAnimQueue(knockbackAnim, false, Quillora::AnimationType::FULL_BODY, 80);
}

void PlayerController::PlayAttackAnim() {
    ScPlayerAnimationController* queue = pAnimController.get();
    if (!queue || isCharging) return;
    for (const AttackAnimInfo& info : attackAnimsInfos)
        if (!info.attackAnims.empty()) {
            queue->AddAnimQueue(info.attackAnims.front(), false, Quillora::AnimationType::UPPER_BODY, 50);
            return;
        }
}
