/*
 * Runs one pooled effect from enabling to release. OnEnable subscribes to the fragments and sets
 * the counter, so it must precede Activate, which starts them; their reports count down to End,
 * which raises the end event and begins the release. The ending_ flag guards that last stretch
 * until the next enabling.
 */
#include "game/skills/BaseSkillEffect.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Misc.h"

const std::vector<engine::Ref<SkillFragment>>& BaseSkillEffect::SkillFragments() {
    bool missing = skillFragments.empty();
    for (const auto& f : skillFragments) missing = missing || !f;
    // One dead reference is enough to gather the whole list again.
    if (missing) {
        skillFragments.clear();
        for (SkillFragment* f : GetComponentsInChildren<SkillFragment>(false)) skillFragments.emplace_back(f);
    }
    return skillFragments;
}

void BaseSkillEffect::OnEnable() {
    ending_ = false;
    const auto& fragments = SkillFragments();
    skillDoneCounter = static_cast<int>(fragments.size());
    for (const auto& f : fragments)
        if (SkillFragment* fragment = f.get()) {
            fragment->SkillDoneHandler.RemoveListener(this, &BaseSkillEffect::OnDone);
            fragment->SkillDoneHandler.AddListener(this, &BaseSkillEffect::OnDone);
        }
}

void BaseSkillEffect::OnDisable() {
    for (const auto& f : skillFragments)
        if (SkillFragment* fragment = f.get())
            fragment->SkillDoneHandler.RemoveListener(this, &BaseSkillEffect::OnDone);
    // A release still pending from this use must not fire once the object is back in the pool or
    // in use again.
    releaseTween_.Kill();
    releaseTween_ = {};
}

engine::Routine BaseSkillEffect::Activate(std::shared_ptr<CastSkillInfo> newInfo) {
    castSkillInfo = newInfo;
    if (newInfo) newInfo->skillEffect = engine::Ref<BaseSkillEffect>(this);
    if (alwaysFalse) co_return;
    if (SkillSystem::BaseAnimator* animator = onGoingAnimator.get()) animator->Play();
    if (ShouldActivate(newInfo)) {
        // Copied: an instant fragment may end the effect while the list is walked.
        std::vector<engine::Ref<SkillFragment>> fragments = SkillFragments();
        for (const auto& f : fragments) {
            SkillFragment* fragment = f.get();
            if (!fragment || !gameObject()->activeInHierarchy()) break;
            StartRoutine(fragment->Activate(newInfo));
        }
    } else {
        // With the counter at zero, OnDone ignores reports that still come in.
        skillDoneCounter = 0;
        End();
    }
    co_return;
}

bool BaseSkillEffect::ShouldActivate(const std::shared_ptr<CastSkillInfo>&) {
    return Misc::GetChanceByPercentage(skillSuccessPercent);
}

void BaseSkillEffect::OnDone(SkillFragment*) {
    // With three fragments the counter goes 3, 2, 1, 0, and the third report ends the effect.
    if (ending_ || skillDoneCounter <= 0 || !isActiveAndEnabled()) return;
    --skillDoneCounter;
    if (skillDoneCounter == 0) End();
}

void BaseSkillEffect::End() {
    // Raised while the object is still in place, since the next call may release it. Calling
    // DestroySkillEffect directly skips this event.
    OnSkillEndEventHandler.Invoke(this);
    DestroySkillEffect();
}

void BaseSkillEffect::DestroySkillEffect() {
    if (ending_) return;
    // Set before the fragments are disabled, so done reports they raise meanwhile are ignored by
    // OnDone.
    ending_ = true;
    engine::ParticleSystem* particles = loopParticles.get();
    // Without looping graphics, or when inactive, there is nothing to fade and the release is
    // immediate.
    if (!particles || !gameObject()->activeInHierarchy()) {
        Release();
        return;
    }
    for (const auto& f : SkillFragments())
        if (SkillFragment* fragment = f.get()) fragment->DisableFragment();
    particles->Stop(true);
    releaseTween_ = engine::Tweens::DelayedCall(this, graphicLifeSpan, [this] { Release(); });
}

void BaseSkillEffect::Release() {
    if (engine::ObjectPool* pool = engine::ObjectPool::Current()) pool->Release(gameObject());
}
