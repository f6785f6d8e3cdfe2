#pragma once
// The "Announcement" popup: the closed-beta note on town entry until it is closed once, and the
// end-of-content note the go button opens. Its background is re-fitted to the text after the
// texts are written, at the end of the frame, when the text sizes are known.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIAnnouncement : public CachedObject {
  public:
    engine::Ref<engine::Text> androidLabel, iosLabel, descriptionLabel;
    engine::Ref<engine::Button> twitterButton, facebookButton;
    engine::Ref<engine::RectTransform> background;

    /// Shows the localized end-of-content text in place of the platform labels, also when the
    /// popup is enabled later (it may wait in the popup queue).
    void ShowDescription();
    /// Re-fits the popup at the end of the frame.
    void UpdateBackgroundSize();
    void TwitterButtonClicked();
    void FacebookButtonClicked();
    void CloseButtonClicked();

    void OnEnable() override;
    std::string_view typeName() const override { return "UIAnnouncement"; }

    ENGINE_FIELDS(UIAnnouncement,
                  ENGINE_FIELD(androidLabel) ENGINE_FIELD(iosLabel) ENGINE_FIELD(descriptionLabel)
                      ENGINE_FIELD(twitterButton) ENGINE_FIELD(facebookButton) ENGINE_FIELD(background))

  private:
    engine::Routine Refit();
    void ApplyDescription();
    bool endOfContent = false;
};
