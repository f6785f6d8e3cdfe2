#pragma once
// A label bound to a localization id. Init shows the loaded language's text (upper-cased when
// asked) and tells the label its language, so the window draws it in a font of that script.
// Screens run Init again each time they open, so a language change needs no restart.
#include <string>

#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class LocalizedText : public CachedObject {
  public:
    std::string localizationId = "NOT_SET_YET_PLEASE_CONTACT_DEV";
    bool uppercase = false;
    bool localizedEnabled = true;
    engine::Ref<engine::Text> text;

    /// Shows the id's text on the label (nothing when localizedEnabled is off).
    void Init();
    std::string_view typeName() const override { return "LocalizedText"; }

    ENGINE_FIELDS(LocalizedText, ENGINE_FIELD(localizationId) ENGINE_FIELD(uppercase)
                                     ENGINE_FIELD(localizedEnabled) ENGINE_FIELD(text))
};
