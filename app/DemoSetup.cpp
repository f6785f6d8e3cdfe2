/*
 * Gives demo scenes a ready-made start-up state, template copies, a popup manager limited to
 * chosen popups, and a display language. A scene calls DemoCatalogues first, builds its canvas and
 * manager, and then awaits DemoPopupsReady from a routine before opening a popup. Missing
 * templates come back as null, which callers must check.
 */
#include "app/DemoSetup.h"

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/PopupManager.h"

namespace app {

InitController* DemoCatalogues() {
    auto* init = engine::GameObject::Create("Init")->AddComponent<InitController>();
    init->StopAllRoutines();
    // The catalogues are in place before the state becomes Game, so code that waits for that state
    // finds them loaded.
    init->_curGameData = GameData::Load();
    init->_curItemData = ItemData::Load();
    init->_curCharData = CharData::Load();
    init->setCurState(InitController::State::Game);
    return init;
}

engine::GameObject* DemoTemplate(const std::string& key, engine::GameObject* parent) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(key) : nullptr;
    if (!t || !t->root()) {
        engine::Log::Errorf("Demo: the template {} cannot be loaded", key);
        return nullptr;
    }
    return engine::Instantiate(t->root(), parent);
}

PopupManager* DemoPopupManager(engine::GameObject* canvas, const std::vector<std::string>& popups) {
    engine::GameObject* managerGo = DemoTemplate(std::string(kDemoUi) + "PopupManager.template", canvas);
    PopupManager* pm = managerGo ? managerGo->GetComponent<PopupManager>() : nullptr;
    if (!pm) return nullptr;
    // The template's own keys are dropped before the chosen ones are added, so populating the
    // array later does not load the full set.
    pm->popupKeys.clear();
    for (const std::string& name : popups)
        pm->popupKeys.push_back(std::string(kDemoUi) + "Popups/" + name + ".template");
    return pm;
}

engine::SystemLanguage DemoLanguage() {
    if (!engine::PlayerPrefs::HasKey(ScHelper::GAME_LANG)) return engine::SystemLanguage::English;
    const auto saved = static_cast<engine::SystemLanguage>(
        engine::PlayerPrefs::GetInt(ScHelper::GAME_LANG, static_cast<int>(engine::SystemLanguage::English)));
    // A saved number for an unsupported language falls back to English, just as a missing
    // preference does.
    return ScHelper::IsThisLanguagesSupported(saved) ? saved : engine::SystemLanguage::English;
}

// A null manager is allowed: only the language is loaded then, which suits a screen that is not a
// popup.
engine::Routine DemoPopupsReady(PopupManager* pm) {
    if (LocalizationManager* lm = CachedObject::Lm()) co_await lm->LoadLanguage(DemoLanguage());
    if (pm) co_await pm->PopulatePopupArray();
}

}  // namespace app
