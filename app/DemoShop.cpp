// The shop and reveal scenes: start-up's finished state in small (catalogues, a main controller
// with its save slot and the inventory), then the screen from its template.
#include "app/DemoShop.h"

#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIShopController.h"
#include "game/items/UIShopDetail.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/records/Shop.h"

namespace app {
namespace {

using engine::GameObject;

GameObject* Canvas(float r, float g, float b) {
    return MakeDemoCanvas({r, g, b, 1.0f});
}

// The catalogues come before the main controller, and the inventory sits on the main controller's
// object. The sample gems, coins and item tier are set before any screen is built, and are skipped
// if there is no save slot.
void StartUp(MainController::State state) {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    main->setCurState(state);
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->gem = 60;
        slot->coin = 900;
        slot->setMaxItemTier(2);
    }
    // Item pictures and rarity colours on the screens come from the game's UI controller.
    auto* ui = GameObject::Create("UIGame")->AddComponent<UIGameController>();
    // Dark enough to read on the shop's pale rows, as the item screens' colours are.
    ui->itemRarityColor = {"", "2F6FC8FF", "8E3FC8FF", "D9901AFF"};
}

/// Taps the reveal on: open, then one stack after another, and starts again once it closed.
class RevealTapper : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Run(this)); }

  private:
    // Each pass of the loop draws a new set of items, shows the closed box, and taps until the
    // screen switches itself off. With four taps a pass takes about 1.2 + 4 × 1.0 + 0.8 = 6
    // seconds.
    static engine::Routine Run(RevealTapper* self) {
        (void)self;
        // The reveal is not a popup, so there is no manager to pass and only the language is
        // loaded.
        co_await DemoPopupsReady(nullptr);
        while (true) {
            // Looked up again on every pass, so the loop ends once the screen is gone.
            UITreasureController* screen = UITreasureController::Instance();
            if (!screen) co_return;
            std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA();
            ItemData::ShopPtr box = items ? items->GetTreasureByID("TB-1") : nullptr;
            std::vector<ItemData::SimpleItem> stacks;
            if (box)
                for (const auto& s : box->GenerateRandomTreasures(*items, CachedObject::INVENTORY()))
                    if (s) stacks.push_back(*s);
            screen->SetBoxVisual(box ? box->treasureVisual : "A", true);
            screen->SetItems(std::move(stacks));
            // Enabled last, so the reveal starts with its box and items already set.
            screen->setEnabled(true);
            co_await engine::WaitForSeconds(1.2f);
            // The loop relies on the screen disabling itself after the last stack; the wait
            // between taps gives each stack time to show.
            while (screen->enabled()) {
                screen->NextButtonClicked();
                co_await engine::WaitForSeconds(1.0f);
            }
            co_await engine::WaitForSeconds(0.8f);
        }
    }
};

// Opens the shop once its manager's popups are loaded; opening it earlier would ask for a popup
// the manager does not have yet.
class ShopOpener : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(ShopOpener* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup("Shop");
    }
};

}  // namespace

void BuildChestRevealDemo() {
    StartUp(MainController::State::BATTLE);
    // A fixed seed, set before any treasure is drawn, starts the random sequence from the same
    // point on every launch.
    engine::Random::InitState(5);
    GameObject* canvas = Canvas(0.36f, 0.55f, 0.38f);
    if (GameObject* screen = DemoTemplate(std::string(kDemoUi) + "UI_TREASURE.template", canvas))
        screen->SetActive(true);
    canvas->AddComponent<RevealTapper>();
}

void BuildShopDemo() {
    StartUp(MainController::State::VILLAGE);
    GameObject* canvas = Canvas(0.55f, 0.68f, 0.8f);
    // "Shop Detail" is registered as well, though the opener opens only "Shop", so the detail
    // popup is there when the shop needs it.
    PopupManager* pm = DemoPopupManager(canvas, {"Shop", "Shop Detail"});
    auto* opener = canvas->AddComponent<ShopOpener>();
    // The manager is null when its template is missing; the opener's routine then ends without
    // opening anything.
    opener->manager = engine::Ref<PopupManager>(pm);
}

}  // namespace app
