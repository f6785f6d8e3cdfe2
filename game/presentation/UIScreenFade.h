#pragma once
// The curtain of scene changes: a full-screen content fading in or out on unscaled time. A fade to
// nothing hides the curtain once its time has passed; any later fade cancels that pending hide,
// so a fade-in started right after a fade-out is never cut off by it. The curtain can also wipe
// in from the right and out to the left over the screen's width; a wipe out hides the curtain
// when it ends, and that hide is pending in the same way.
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Singleton.h"

class UIScreenFade : public Singleton<UIScreenFade> {
  public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Canvas> canvas;
    bool showed = false;

    /// Fades the curtain to alpha over time seconds; with tween false sets it at once and
    /// returns an empty tween.
    engine::Tween Fade(float alpha, float time, bool tween);
    /// Wipes the curtain in from width x multiplier to the right; an empty tween when a wipe
    /// still moves or the curtain is already up.
    engine::Tween TransitionIn(float time, float multiplier);
    /// Wipes the curtain out to the left and hides it when the wipe ends.
    engine::Tween TransitionOut(float time, float multiplier);
    /// Puts the curtain among the other UI.
    void SendToBack();
    /// Puts the curtain above all UI.
    void SendToFront();

    void Awake() override;
    std::string_view typeName() const override { return "UIScreenFade"; }

    ENGINE_FIELDS(UIScreenFade, ENGINE_FIELD(content))

  private:
    /// The screen's width, or the content's own when the screen size is not known yet.
    float ScreenWidth(engine::RectTransform* rt) const;
    engine::Tween pendingHide_;
};
