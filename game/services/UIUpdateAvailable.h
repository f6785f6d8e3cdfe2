#pragma once
// The update prompt the loading screen shows when the version check reported an update. Its
// close button is shown only when the update is not forced; closing hands control back to the
// loading screen, which then hides. The store button opens the game's store page and leaves the
// prompt up.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIUpdateAvailable : public CachedObject {
  public:
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Button> goToStoreButton;
    engine::Ref<engine::Button> closeButton;

    /// Shows (animated in from hidden) or hides (animated out) the prompt, its close button only
    /// when asked, with the installed version in its text.
    void ShowPopup(bool show, bool showCloseButton);
    /// The close button: hides the prompt and lets the loading screen go on.
    void CloseButtonClicked();
    /// The store button: opens the game's store page.
    void GoToStoreButtonClicked();

    ENGINE_FIELDS(UIUpdateAvailable,
                  ENGINE_FIELD(descriptionLabel) ENGINE_FIELD(goToStoreButton) ENGINE_FIELD(closeButton))
    std::string_view typeName() const override { return "UIUpdateAvailable"; }
};
