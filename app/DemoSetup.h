#pragma once
// What most demo scenes begin with: start-up's finished state (the shipped catalogues, start-up in
// its Game state), a screen from its bundle template, and a popup manager that knows only the
// popups the demo shows.
#include <string>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}
class InitController;
class PopupManager;

namespace app {

/// Where the UI templates live in the bundle.
inline constexpr const char* kDemoUi = "Assets/SCResources/Prefabs/UI/";

/// Start-up's controller with the shipped catalogues, in its Game state, its own routine stopped.
InitController* DemoCatalogues();

/// A copy of the template at that bundle key under parent; null, with one error line, when the
/// bundle has no such template.
engine::GameObject* DemoTemplate(const std::string& key, engine::GameObject* parent);

/// The popup manager template under the canvas, knowing only the named popups ("Shop" stands for
/// ".../Popups/Shop.template"); null when its template is missing.
PopupManager* DemoPopupManager(engine::GameObject* canvas, const std::vector<std::string>& popups);

/// The language a demo shows: the one the data folder's preferences saved (so a person can look at
/// a screen in Russian or Thai), else English.
engine::SystemLanguage DemoLanguage();

/// Loads the demo's language, then the manager's popups.
engine::Routine DemoPopupsReady(PopupManager* pm);

}  // namespace app
