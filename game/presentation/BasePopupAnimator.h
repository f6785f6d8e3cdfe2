#pragma once
// Popup animators. An animator starts one tween per tween action found under its popup, keeps the
// handles of the last show or hide, and deactivates the popup once a tweened hide has ended (a
// normal popup when none of its tweens plays any more, an overlay popup when its first tween has
// stopped). While its object is active it keeps the popup manager's top blocker on exactly while
// any live animator's tweens play. A hide that started no tween (a snap, or a popup without
// tween actions) ends the frame after, so the popup still leaves the queue and nothing waiting
// for the last popup to close can hang.
#include <vector>

#include "engine/events/Event.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/TweenActionInfo.h"

class BasePopupAnimator : public CachedObject {
  public:
    std::vector<engine::Ref<BaseTweenAction>> itemsToTween;
    bool escapeCloseActivation = true;
    bool showAsOverlay = false;
    bool isShowing = false;
    engine::Event<> onDisablePopupObject;
    bool hideCheck = false;
    std::vector<engine::Tween> currentTweens;

    /// Standard show or hide of every tween action (snapped when tween is false).
    virtual void ShowPopup(bool show, bool tween) = 0;
    /// A per-call tween of every tween action.
    virtual void ShowPopupCustom(bool show, const TweenActionCustom& actionCustom) = 0;

    /// True while any tween of the last show or hide plays.
    bool AnyPopupTweening() const;
    /// True while any animator enabled on an active object has a playing tween.
    static bool AnyLiveAnimatorTweening();
    /// Forgets the tweens and deactivates the popup.
    void TweenCompleted();
    /// Raises onDisablePopupObject, then deactivates the popup.
    void DisablePopupObject();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    ENGINE_FIELDS(BasePopupAnimator, ENGINE_FIELD(escapeCloseActivation) ENGINE_FIELD(showAsOverlay))
};

/// The concrete popup animator.
class PopupAnimation : public BasePopupAnimator {
  public:
    void ShowPopup(bool show, bool tween) override;
    void ShowPopupCustom(bool show, const TweenActionCustom& actionCustom) override;
    std::string_view typeName() const override { return "PopupAnimation"; }

    ENGINE_FIELDS(PopupAnimation, ENGINE_FIELDS_BASE(BasePopupAnimator))
};
