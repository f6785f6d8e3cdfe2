#pragma once
// The placeholder that covers the screen while a rewarded video plays: only its background shows
// (title, close and test buttons hide each time it opens). Its buttons, bound in the scene, fire
// the ad controller's test hooks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UIAdsPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<engine::Button>> buttons;

    void Awake() override;
    void OnEnable() override;

    void VideoLoadedClicked();
    void VideoFailedToLoadClicked();
    void VideoOpenedClicked();
    void VideoStartedClicked();
    void VideoRewardedClicked();
    void VideoClosedClicked();
    void VideoLeftAppClicked();
    void CompleteFlowClicked();

    std::string_view typeName() const override { return "UIAdsPanel"; }
    ENGINE_FIELDS_DECLARE(UIAdsPanel);
};
