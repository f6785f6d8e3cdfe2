#include "game/presentation/BasePopupAnimator.h"

#include "engine/core/GameObject.h"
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

void BasePopupAnimator::Awake() {
    itemsToTween.clear();
    for (BaseTweenAction* a : GetComponentsInChildren<BaseTweenAction>(true)) itemsToTween.emplace_back(a);
}

void BasePopupAnimator::Update() {
    if (hideCheck) {
        if (itemsToTween.empty()) {
            // Nothing to wait for: close now rather than stay queued for ever.
            hideCheck = false;
            TweenCompleted();
        } else {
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
    if (PopupManager* pm = PopupManager::Instance()) pm->BlockEverything(AnyPopupTweening());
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
        if (!t.empty()) currentTweens.push_back(t);
    }
    if (itemsToTween.empty() && tween) hideCheck = !show;
    isShowing = show;
}

void PopupAnimation::ShowPopupCustom(bool show, const TweenActionCustom& actionCustom) {
    currentTweens.clear();
    for (const auto& ref : itemsToTween) {
        BaseTweenAction* action = ref.get();
        if (!action) continue;
        engine::Tween t = action->PlayCustom(actionCustom);
        if (!show)
            hideCheck = true;
        else if (actionCustom.toTween)
            hideCheck = false;
        if (!t.empty()) currentTweens.push_back(t);
    }
    if (itemsToTween.empty() && !show) hideCheck = true;
    isShowing = show;
}
