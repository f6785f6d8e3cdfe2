#pragma once
// The splash scene: the logo fades in, a short fake progress bar counts 0 to 19 percent (and 0 to
// 19 out of 430), and after delayTime seconds of unscaled time the loading scene is loaded.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SplashController : public engine::Behaviour {
  public:
    static constexpr int FAKE_STEPS = 20;

    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> fakeLoadingText;
    engine::Ref<engine::Text> fakeLoadintTextDetail;
    float delayTime = 1.0f;

    void Start() override { StartRoutine(Run()); }
    void OnDestroy() override;

    ENGINE_FIELDS(SplashController, ENGINE_FIELD(logo) ENGINE_FIELD(loadingBar) ENGINE_FIELD(fakeLoadingText)
                                        ENGINE_FIELD(fakeLoadintTextDetail) ENGINE_FIELD(delayTime))
    std::string_view typeName() const override { return "SplashController"; }

  private:
    engine::Routine Run();
    void NextScene();
};
