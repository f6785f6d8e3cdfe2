// The offer, statistics and bonds scenes: start-up's finished state in small (catalogues, a main
// controller with its save slot and the inventory), then the popup from its template.
#include "app/DemoItems4.h"

#include <functional>
#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/Store.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIMainProfile.h"
#include "game/services/NativeMessageController.h"
#include "game/services/StoreIapController.h"
#include "game/town/RankingController.h"

namespace app {
namespace {

using engine::GameObject;
// Set as the offer's androidID below, separately from the bundle's own id, "alacrity_bundle".
constexpr const char* kOfferProduct = "satchelier.bundle.alacrity";

// Each scene here calls this before anything else, since they go on to fetch the save slot and the
// InitController through static accessors. If the controller has no slot, the sample values are
// skipped and the rest is still built.
void StartUp() {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    main->setCurState(MainController::State::VILLAGE);
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        // Assigned outright, so the name on the next line never goes through a null profile.
        slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "SIRLANCE";
        slot->level = 7;
        slot->gem = 85;
        slot->coin = 1520;
    }
    // Created once the slot is filled, so InitOld runs with the sample level already in the save.
    auto* knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
    knight->InitOld();
    GameObject::Create("NativeMessages")->AddComponent<NativeMessageController>();
    GameObject::Create("Ranks")->AddComponent<RankingController>();
}

/// Loads English, registers the popups, opens the first and runs the scene's own step.
class PopupOpener : public engine::Behaviour {
  public:
    // Must be set by the time Start runs: Run reads it first and ends without opening anything
    // when it is null.
    engine::Ref<PopupManager> manager;
    std::string popup;
    // Optional; an empty function is skipped.
    std::function<void()> then;
    void Start() override { StartRoutine(Run(this)); }

  private:
    // The coroutine keeps only a raw pointer to its component and reads popup and then through it
    // after the wait, so the component has to outlive that wait.
    static engine::Routine Run(PopupOpener* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup(self->popup);
        // Runs as soon as OpenPopup returns, with no wait between, so a step that needs the
        // popup's instance should check that it exists.
        if (self->then) self->then();
    }
};

// The list must not be empty, because its first name is the popup that opens; the others are only
// handed to the manager. With {"Statistics", "Confirmation"}, Statistics opens and Confirmation
// does not.
void Open(GameObject* canvas, const std::vector<std::string>& popups, std::function<void()> then = {}) {
    auto* opener = canvas->AddComponent<PopupOpener>();
    opener->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, popups));
    opener->popup = popups.front();
    opener->then = std::move(then);
}

}  // namespace

void BuildBundleOfferDemo() {
    StartUp();
    // The game's own store controller, over the desktop store that lists the shipped products.
    auto* store = GameObject::Create("Store")->AddComponent<StoreIapController>();
    // The product configuration goes in before Init starts the controller.
    store->Construct(Quillora::InAppPurchases::InAppPurchaseItemConfig::FromSettings());
    store->Init();
    auto* bundles = GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList offer;
    offer.bundleName = "Alacrity Bundle";
    offer.bundleID = "alacrity_bundle";
    offer.duration = 720;
    offer.androidID = kOfferProduct;
    auto line = [](const char* id, int amount, const char* icon) {
        BundleItem item;
        item.id = id;
        item.amount = amount;
        item.iconPath = icon;
        return item;
    };
    offer.bundleItems = {line("Alacrity Ring", 1, "Sprites/Items/alacrity_ring"), line("Gem", 60, ""),
                         line("Coin", 2000, "")};
    // The offer is in the default settings before Load and the status calls run. Activation and
    // lookup then use the same id as offer.bundleID, and the three have to stay equal.
    bundles->defaultSettings.bundleLists = {offer};
    bundles->Load();
    bundles->statusWrapper.SetActivatedBundleID("alacrity_bundle");
    // Started a while ago: the countdown shows some hours left.
    bundles->GetBundleStatusByID("alacrity_bundle")->activatedTimeUnix =
        std::to_string(engine::Clock::UtcNowMs() - 95 * 60000);
    Open(MakeDemoCanvas({0.5f, 0.42f, 0.55f, 1.0f}), {"Bundle"});
}

void BuildStatisticsDemo() {
    StartUp();
    // Written before the popup is opened. totalCoin is a separate field from the purse: 25840
    // here, while coin keeps the 1520 from StartUp.
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) {
        slot->totalDerezizeva = 42;
        slot->totalItemCollected = 318;
        slot->totalEnemyDefeated = 1207;
        slot->totalQuestCompleted = 26;
        slot->totalGearsUpgraded = 14;
        slot->totalHerbsInfused = 57;
        slot->highestRelationship = 3;
        slot->highestDamage = 486;
        slot->highestCritical = 1130;
        slot->totalCoin = 25840;
        slot->accumulatedGameTime = 3725;
        slot->startGameTime = "";
    }
    Open(MakeDemoCanvas({0.36f, 0.5f, 0.6f, 1.0f}), {"Statistics", "Confirmation"});
}

void BuildBondsDemo() {
    StartUp();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    InitController* init = InitController::Instance();
    // Without a slot or character data nobody is unlocked, but the profile still opens.
    if (slot && init && init->curCharData()) {
        // Replaces the whole list, leaving mira as its single entry.
        slot->unlockedDateables = {"mira"};
        if (auto save = slot->GetNPCSave(init->curCharData().get(), "mira")) {
            save->setLove(2.5f);
            slot->npcSaves.push_back(save);
        }
    }
    // One memory, so her box offers the button to her collection.
    auto* memories = GameObject::Create("MemoryController")->AddComponent<MemoryController>();
    MemoryStatus picnic;
    picnic.memoryID = "mira_picnic";
    // The name is looked up by id in the controller, so it follows the controller's own entry for
    // this memory.
    picnic.memoryName = memories->GetMemoryByID(picnic.memoryID).memoryName;
    // A fixed time, not one taken from the clock, so it is the same on each run.
    picnic.activatedTimeUnix = "1700000000000";
    memories->AddMemoryStatus(picnic);
    // Profile comes first and is the one opened; the step then moves it to its bonds page, or does
    // nothing if the profile has no instance.
    Open(MakeDemoCanvas({0.33f, 0.5f, 0.42f, 1.0f}), {"Profile", "Memories", "Memories Unlocked"}, [] {
        if (UIMainProfile* profile = UIMainProfile::Instance()) profile->OnBtn_Bonds();
    });
}

}  // namespace app
