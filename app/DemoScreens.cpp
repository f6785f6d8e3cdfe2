// Developer scenes for the title, credits and profile screens. Each runs start-up's finished
// state in small (catalogues, a main controller and its save slot, a popup manager holding only
// the screen's own popup) and drives the screen as a player would.
#include "app/DemoScreens.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIMenuController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISplash.h"

namespace app {
namespace {

using engine::GameObject;

GameObject* LoadUi(const std::string& path, GameObject* parent) {
    return DemoTemplate(kDemoUi + path, parent);
}

GameObject* MakeCanvas() {
    return MakeDemoCanvas({0.33f, 0.5f, 0.42f, 1.0f});
}

/// Start-up's Game state with its catalogues; the main controller comes after it and stays
/// switched off, so nothing sends the game to the town.
void StartUpFinished() {
    DemoCatalogues();
    GameObject::Create("Main")->AddComponent<MainController>();
}

/// Drives one demo through its steps.
class ScreensDemo : public engine::Behaviour {
  public:
    enum class Kind { Title, Credits, Profile };
    Kind kind = Kind::Title;
    engine::Ref<PopupManager> manager;

    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(ScreensDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        switch (self->kind) {
            case Kind::Credits:
                pm->OpenPopup("Credits");
                break;
            case Kind::Profile:
                pm->OpenPopup("Profile");
                break;
            case Kind::Title: {
                UISplash* splash = UISplash::Instance();
                UIMenuController* title = UIMenuController::Instance();
                if (splash) splash->Init();
                if (title) title->Init();
                co_await engine::WaitForSeconds(0.2f);
                if (splash) splash->FadeOut();
                co_await engine::WaitForSeconds(1.1f);
                if (title) title->OnBtn_Start();  // no name yet: the name entry opens
                co_await engine::WaitForSeconds(0.45f);
                UIPlayerName* entry = UIPlayerName::Instance();
                if (engine::InputField* field = entry ? entry->inputField.get() : nullptr) {
                    field->ActivateInputField();
                    engine::Input::state().InjectText("a b");
                }
                break;
            }
        }
    }
};

}  // namespace

void BuildTitleDemo() {
    StartUpFinished();
    GameObject* canvas = MakeCanvas();
    LoadUi("Title.template", canvas);
    auto* demo = canvas->AddComponent<ScreensDemo>();
    demo->kind = ScreensDemo::Kind::Title;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Player Name"}));
    LoadUi("Splash.template", canvas);
}

void BuildCreditsDemo() {
    StartUpFinished();
    GameObject* canvas = MakeCanvas();
    auto* demo = canvas->AddComponent<ScreensDemo>();
    demo->kind = ScreensDemo::Kind::Credits;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Credits"}));
}

void BuildProfileDemo() {
    StartUpFinished();
    // A knight a few routes into his journey.
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) {
        slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "SIRLANCE";
        slot->level = 7;
        slot->exp = 300;
        slot->coin = 1520;
        slot->gem = 85;
    }
    auto* knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
    knight->InitOld();
    // The panel reads what the knight's own inventory has on (a second inventory would go
    // unseen): wear a set with the head left bare, so both marks show, and carry a potion.
    InventoryController* inventory = knight->inventory();
    // Draws the pieces' icons, as the game's screen controller does.
    GameObject::Create("UIGame")->AddComponent<UIGameController>();
    for (auto [id, level] : {std::pair{"ARMOUR-1", 2}, std::pair{"ARMOUR-2", 1}, std::pair{"ARMOUR-4", 0},
                             std::pair{"ARMOUR-30", 0}}) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1, level), false, false);
        bool dual = false;
        if (!inventory->Equip(id, dual)) engine::Log::Warningf("Profile demo: {} could not be worn", id);
    }
    if (const auto& stats = knight->charStats()) stats->setHP(stats->MAXHP() * 0.75f);
    GameObject* canvas = MakeCanvas();
    auto* demo = canvas->AddComponent<ScreensDemo>();
    demo->kind = ScreensDemo::Kind::Profile;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Profile"}));
}

}  // namespace app
