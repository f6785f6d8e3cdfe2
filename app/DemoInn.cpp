// The inn's and the pet's developer scenes: start-up's finished state in small (catalogues, a
// main controller with its save slot, the knight, the town HUD's price service, a popup manager
// holding the screens) and the screen opened with one of two sample saves.
#include "app/DemoInn.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIGameController.h"
#include "game/town/Pet.h"
#include "game/town/UIInnController.h"
#include "game/town/UIVillageController.h"

namespace app {
namespace {

using engine::GameObject;

struct SampleSave {
    int recoveryRateLevel;
    int totalStatReset;
    int coin;
    int gem;
    float health;  // share of the knight's maximum
};

constexpr SampleSave kFresh{0, 0, 95000, 40, 1.0f};
constexpr SampleSave kUpgraded{4, 3, 1250000, 320, 0.35f};

void Apply(const SampleSave& s) {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (!slot) return;
    slot->recoveryRateLevel = s.recoveryRateLevel;
    slot->totalStatReset = s.totalStatReset;
    slot->coin = s.coin;
    slot->gem = s.gem;
    if (PlayerController* knight = PlayerController::Instance())
        if (const auto& stats = knight->charStats()) stats->setHP(stats->MAXHP() * s.health);
}

void StartUp() {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    GameObject::Create("UIGame")->AddComponent<UIGameController>();
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->level = 12;
        if (!slot->playerProfile) slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "Aveline";
    }
    main->setEnabled(false);
    GameObject::Create("Knight")->AddComponent<PlayerController>()->InitOld();
    // The heal's price comes from the town HUD.
    GameObject::CreateWith<engine::RectTransform>("Town HUD")->AddComponent<UIVillageController>();
}

class InnDemo : public engine::Behaviour {
  public:
    bool upgradedOnly = false;
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(InnDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        Apply(self->upgradedOnly ? kUpgraded : kFresh);
        pm->OpenPopup("Innkeeper");
        if (self->upgradedOnly) co_return;
        // A few seconds on the fresh save, then the same screen on the upgraded one.
        co_await engine::WaitForSeconds(3.0f);
        Apply(kUpgraded);
        if (UIInnController* inn = UIInnController::Instance()) inn->Setup();
    }
};

class PetNamingDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    engine::Ref<Pet> pet;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(PetNamingDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        Pet* pet = self->pet.get();
        if (!pet) co_return;
        pet->AdoptCheck();
        co_await engine::WaitForSeconds(0.6f);
        // The player says yes: ten gems, and the name entry 0.4 s later.
        if (UIConfirmation* confirm = UIConfirmation::Instance()) confirm->Button1Clicked();
    }
};

void BuildInn(bool upgradedOnly) {
    StartUp();
    GameObject* canvas = MakeDemoCanvas({0.36f, 0.3f, 0.26f, 1.0f});
    auto* demo = canvas->AddComponent<InnDemo>();
    demo->upgradedOnly = upgradedOnly;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Innkeeper", "Stat Panel"}));
}

}  // namespace

void BuildInnDemo() {
    BuildInn(false);
}

void BuildInnUpgradedDemo() {
    BuildInn(true);
}

void BuildPetNamingDemo() {
    StartUp();
    if (MainController* main = MainController::Instance())
        if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) slot->gem = 25;
    GameObject* canvas = MakeDemoCanvas({0.45f, 0.6f, 0.45f, 1.0f});
    auto* demo = canvas->AddComponent<PetNamingDemo>();
    // The pet stands in the street, under the popups as the town's figures are.
    if (GameObject* petGo = DemoTemplate("Assets/SCResources/Prefabs/NPC/pet_biscuit.template", canvas)) {
        petGo->setName("pet_biscuit");
        petGo->transform()->setLocalPosition({0.0f, -600.0f, 0.0f});
        demo->pet = engine::Ref<Pet>(petGo->GetComponent<Pet>());
    }
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Confirmation", "Player Name"}));
}

}  // namespace app
