/*
 * Looks up the label's id through the localization manager, then sets the label's text and
 * language.
 */
#include "game/frame/LocalizedText.h"

#include "engine/core/Log.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/helpers/InvariantText.h"

void LocalizedText::Init() {
    if (!localizedEnabled) return;
    if (!text) text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    engine::Text* label = text.get();
    if (!label) {
        engine::Log::Warningf("LocalizedText on {} has no label for {}",
                              gameObject() ? gameObject()->name() : "", localizationId);
        return;
    }
    LocalizationManager* lm = Lm();
    std::string value = lm->GetLocalText(localizationId);
    // Runs after the lookup, so an id shown in place of a missing text is upper-cased too.
    if (uppercase) value = invariant::ToUpper(value);
    label->setText(std::move(value));
    // Before the first load the language is Unknown, and ToUnderscoreCase would log an error.
    if (lm->isInitialized())
        label->setLanguage(LocalizationManager::ToUnderscoreCase(lm->CurrentLoadedLanguage()));
}
