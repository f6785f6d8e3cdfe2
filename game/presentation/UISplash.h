#pragma once
// The splash logo over the game: Init shows it opaque; FadeOut fades the logo (0.5 s), then the
// whole splash (0.5 s after a 0.5 s delay) and switches the component off when that ends; Init_c
// fades the splash out over 1 s and switches the component off a frame later while the fade goes
// on. Nothing in the game starts the splash by itself: its scene wires it.
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"

class UISplash : public Singleton<UISplash> {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> logo;
    float showSplashTime = 2.0f;  // kept with the scene; the fades do not read it

    /// The logo white and opaque, the splash fully shown.
    void Init();
    /// Fades the logo, then the splash, and switches the component off at the end.
    void FadeOut();
    /// Fades the splash out over 1 s; the component switches itself off one frame later.
    engine::Routine Init_c();
    /// Switches the component off.
    void Disable() { setEnabled(false); }

    std::string_view typeName() const override { return "UISplash"; }

    ENGINE_FIELDS(UISplash, ENGINE_FIELD(canvasGroup) ENGINE_FIELD(logo) ENGINE_FIELD(showSplashTime))
};
