/*
 * Shows one of two battle screens on a demo canvas, over a save slot prepared for it. Both
 * builders run the same start-up, then add a component to the canvas whose flag picks the screen.
 * Its routine waits for the language load before it creates the screen from a template under that
 * canvas.
 */
#include "app/DemoBattleScreens.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UICheckpointUpgrade.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"

namespace app {
namespace {

using engine::GameObject;

void StartUp() {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    main->setCurState(MainController::State::BATTLE);
    // Without a save slot the demo still runs, just without these coins for the checkpoint's
    // priced offers.
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) slot->coin = 420;
}

/// Loads the demo's language, then shows the screen the demo is about.
class ScreenOpener : public engine::Behaviour {
  public:
    // Read once, after the language step in Run, so a builder must set it right after adding the
    // component; left alone, the checkpoint screen opens.
    bool boss = false;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(ScreenOpener* self) {
        if (LocalizationManager* lm = CachedObject::Lm()) co_await lm->LoadLanguage(DemoLanguage());
        GameObject* canvas = self->gameObject();
        if (self->boss) {
            GameObject* go = DemoTemplate(std::string(kDemoUi) + "UI_BOSS_PANEL.template", canvas);
            // A missing template or component leaves the canvas empty rather than crashing the
            // demo.
            if (UIBossPanel* panel = go ? go->GetComponent<UIBossPanel>() : nullptr) {
                panel->Setup(nullptr);
                // 208 of 320 is 65 percent health, so the bar is visibly part-way down.
                panel->UpdateHP(208.0f, 320.0f);
            }
        } else {
            GameObject* go = DemoTemplate(std::string(kDemoUi) + "UI_CHECKPOINT.template", canvas);
            if (UICheckpointUpgrade* screen = go ? go->GetComponent<UICheckpointUpgrade>() : nullptr)
                screen->setEnabled(true);
        }
    }
};

}  // namespace

void BuildCheckpointUpgradeDemo() {
    StartUp();
    GameObject* canvas = MakeDemoCanvas({0.32f, 0.45f, 0.36f, 1.0f}, "MainCanvas");
    canvas->AddComponent<ScreenOpener>();
}

void BuildBossPanelDemo() {
    StartUp();
    GameObject* canvas = MakeDemoCanvas({0.28f, 0.3f, 0.4f, 1.0f}, "MainCanvas");
    canvas->AddComponent<ScreenOpener>()->boss = true;
}

}  // namespace app
