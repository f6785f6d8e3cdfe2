/*
 * Starts the show and hide tweens of a popup and switches its object off when a hide has finished.
 * Awake collects the tween actions, a show or hide call keeps the handles they return and sets or
 * clears hideCheck, and Update polls those handles while that flag is up. A shared list of enabled
 * animators lets Update hold the popup manager's blocker on for as long as a tween of one of them
 * plays.
 */
#include "game/presentation/BasePopupAnimator.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/presentation/PopupManager.h"

bool BasePopupAnimator::AnyPopupTweening() const {
    for (const engine::Tween& t : currentTweens)
        if (t.IsPlaying()) return true;
    return false;
}

void BasePopupAnimator::TweenCompleted() {
    currentTweens.clear();
    gameObject()->SetActive(false);
}

void BasePopupAnimator::DisablePopupObject() {
    onDisablePopupObject.Invoke();
    gameObject()->SetActive(false);
}

namespace {
/// The animators that are enabled on active objects: the top blocker answers for all of them.
std::vector<engine::Ref<BasePopupAnimator>>& LiveAnimators() {
    static std::vector<engine::Ref<BasePopupAnimator>> live;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { live.clear(); });
        return true;
    }();
    (void)registered;
    return live;
}
}  // namespace

bool BasePopupAnimator::AnyLiveAnimatorTweening() {
    for (const auto& ref : LiveAnimators())
        if (const BasePopupAnimator* a = ref.get(); a && a->AnyPopupTweening()) return true;
    return false;
}

void BasePopupAnimator::OnEnable() {
    LiveAnimators().emplace_back(this);
}

void BasePopupAnimator::OnDisable() {
    auto& live = LiveAnimators();
    std::erase_if(live, [this](const engine::Ref<BasePopupAnimator>& r) { return !r || r.get() == this; });
}

void BasePopupAnimator::Awake() {
    itemsToTween.clear();
    for (BaseTweenAction* a : GetComponentsInChildren<BaseTweenAction>(true)) itemsToTween.emplace_back(a);
}

void BasePopupAnimator::Update() {
    if (hideCheck) {
        if (currentTweens.empty()) {
            // A snapped hide, or no actions at all: nothing to wait for, so it ends now like a
            // tweened one would, rather than stay queued for ever.
            hideCheck = false;
            TweenCompleted();
        } else {
            // A playing tween ends the pass and the check repeats on the next Update. With three
            // tweens of which only the last still plays, a normal popup stops at index 2 and
            // waits, while an overlay finishes at index 0.
            for (std::size_t i = 0; i < currentTweens.size(); ++i) {
                if (currentTweens[i].IsPlaying()) break;
                if (i + 1 == currentTweens.size() || showAsOverlay) {
                    hideCheck = false;
                    TweenCompleted();
                    break;
                }
            }
        }
    }
    // Every live animator asks the same question, so no popup's idle state lifts the blocker
    // while another one still moves.
    if (PopupManager* pm = PopupManager::Instance()) pm->BlockEverything(AnyLiveAnimatorTweening());
}

void BasePopupAnimator::OnDestroy() {
    onDisablePopupObject.RemoveAllListeners();
    for (engine::Tween& t : currentTweens) t.Kill();
    currentTweens.clear();
}

void PopupAnimation::ShowPopup(bool show, bool tween) {
    TweenActionInfo info;
    info.toTween = tween;
    currentTweens.clear();
    for (const auto& ref : itemsToTween) {
        BaseTweenAction* action = ref.get();
        if (!action) continue;
        engine::Tween t;
        if (show) {
            t = action->Play(info);
            if (tween) hideCheck = false;
        } else {
            t = action->Hide(info);
            if (tween) hideCheck = true;
        }
        // An action that snapped or had no target returns an empty handle; keeping it out lets
        // Update take an empty list to mean that nothing is left to wait for.
        if (!t.empty()) currentTweens.push_back(t);
    }
    // Without actions the loop never touches hideCheck, so it is set here; a hide then ends in the
    // next Update.
    if (itemsToTween.empty() && tween) hideCheck = !show;
    isShowing = show;
}

void PopupAnimation::ShowPopupCustom(bool show, const TweenActionCustom& actionCustom) {
    currentTweens.clear();
    for (const auto& ref : itemsToTween) {
        BaseTweenAction* action = ref.get();
        if (!action) continue;
        engine::Tween t = action->PlayCustom(actionCustom);
        // A custom hide raises the flag even when it snaps; Update then finds no tweens and ends
        // it.
        if (!show)
            hideCheck = true;
        else if (actionCustom.toTween)
            hideCheck = false;
        if (!t.empty()) currentTweens.push_back(t);
    }
    if (itemsToTween.empty() && !show) hideCheck = true;
    isShowing = show;
}
