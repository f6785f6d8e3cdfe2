#pragma once
// The update prompt the loading screen shows when the version check reported an update. Its
// close button is shown only when the update is not forced; closing hands control back to the
// loading screen, which then hides.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/Text.h"

class UIUpdateAvailable : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::GameObject> closeButton;

    /// Shows or hides the prompt, its close button only when asked.
    void ShowPopup(bool show, bool showCloseButton);
    /// The close button: hides the prompt and lets the loading screen go on.
    void CloseButtonClicked();

    ENGINE_FIELDS(UIUpdateAvailable, ENGINE_FIELD(descText) ENGINE_FIELD(closeButton))
    std::string_view typeName() const override { return "UIUpdateAvailable"; }
};
