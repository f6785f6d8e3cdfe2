#pragma once
// The main scene in small, with a battle to play: a catalogue of one world whose route has a stage
// with an empty script (it is over as soon as the fight starts) and a stage whose script never
// ends here, the shipped items and characters, a knight with health, the inventory, the battle HUD,
// the result screen, the chest, the town HUD with its signboard, English texts, and start-up in its
// game state with the town entered. Time is stepped in short frames.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/TreasureController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIResultController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/town/UIVillageController.h"
#include "tests/frame/MainControllerFixture.h"

class BattleFixture : public MainControllerFixture {
  protected:
    static constexpr int kEmptyStage = 0;
    static constexpr int kLongStage = 1;

    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit();
        init->_curGameData = Catalogue();
        init->_curItemData = ItemData::Load();
        GiveKnightHealth();
        inventory = root->AddComponent<InventoryController>();
        root->AddComponent<CustomDialogue>();
        chest =
            engine::GameObject::Create("Treasure", battle->gameObject())->AddComponent<TreasureController>();
        hud = engine::GameObject::Create("BattleHUD")->AddComponent<UIBattleController>();
        result = engine::GameObject::Create("Result")->AddComponent<UIResultController>();
        auto* canvas = engine::GameObject::Create("Canvas");
        townHud = canvas->AddComponent<UIVillageController>();
        auto* board = engine::GameObject::CreateWith<engine::RectTransform>("Signboard", canvas);
        board->SetActive(false);
        townHud->signboard =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(board->transform()));
        townHud->signboardArea = engine::GameObject::Create("Area", board)->AddComponent<engine::Text>();
        townHud->signboardRoute = engine::GameObject::Create("Route", board)->AddComponent<engine::Text>();
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        Step(kFrame);

        slot = std::make_shared<SaveSlot>();
        UseSlot(slot);
        slot = CachedObject::SAVE_SLOT();
        // Start-up's game state enables the main controller, which enters the town.
        init->setCurState(InitController::State::Game);
        StepUntil(
            [&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    }

    /// One world of one normal route and a delivery route; the first stage's script is empty.
    static std::shared_ptr<GameData> Catalogue() {
        auto data = std::make_shared<GameData>();
        auto world = std::make_shared<GameData::World>();
        world->name = "Test World";
        world->worldID = "test_world";
        world->battleTheme = "music_battle_pompon";
        world->assignedLevels.push_back(NameAndID{"Test Route", "L-T"});
        data->worlds.push_back(world);
        data->worlds.push_back(std::make_shared<GameData::World>(*world));

        auto route = std::make_shared<GameData::Level>();
        route->name = "Test Route";
        route->type = GameData::Level::Type::Normal;
        auto empty = std::make_shared<GameData::Stage>();
        empty->name = "1-1";
        empty->minEXP = 7;
        empty->gameAssets = {GameAsset{"Prefabs/Particles/HitMelee", "Hit", 2},
                             GameAsset{"Prefabs/Missing/Nothing", "Nothing", 3},
                             GameAsset{"Prefabs/../Prefabs/Battle/Checkpoint", "Sneaky", 1},
                             GameAsset{"Prefabs\\Battle\\Checkpoint", "Sneaky", 1},
                             GameAsset{"Prefabs/Battle/Checkpoint", "Checkpoint", 1}};
        auto longer = std::make_shared<GameData::Stage>(*empty);
        longer->name = "1-2";
        GameData::Stage::Area area;
        area.name = "Area 1";
        Spawn wait(Spawn::Type::Delay);
        wait.type = Spawn::Type::Delay;
        wait.delay = 10000.0f;  // never ends within a test
        area.spawns.push_back(wait);
        longer->areas.push_back(area);
        route->stages = {empty, longer};
        data->levels.push_back(route);

        auto deliveries = std::make_shared<GameData::Level>();
        deliveries->name = "Deliveries";
        deliveries->type = GameData::Level::Type::Quest;
        auto parcel = std::make_shared<GameData::Stage>(*empty);
        parcel->name = "Parcel";
        parcel->levelIndex = 1;
        parcel->delivery.dlgID = "parcel_done";
        parcel->delivery.recipient = "old_tamsin";
        deliveries->stages = {parcel};
        data->levels.push_back(deliveries);
        return data;
    }

    /// Enters the battle at that stage and runs the change to its end (the run-in is under way).
    void EnterStage(int stage, bool isQuest = false) {
        main->setCurSelectedLevel(SelectedLevel(isQuest ? 1 : 0, stage, false, isQuest));
        EnterBattle();
    }

    /// Steps until the fight has started.
    void UntilFight() {
        StepUntil([&] { return battle->CurState() == BattleController::State::BATTLE; });
    }

    /// A live object under the battle's container by name; null when none.
    engine::GameObject* Stageobject(const std::string& name) {
        engine::Transform* c = battle->mainContainer.get();
        engine::Transform* t = c ? c->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    float KnightX() { return knight->transform()->position().x; }

    std::shared_ptr<SaveSlot> slot;
    InventoryController* inventory = nullptr;
    TreasureController* chest = nullptr;
    UIBattleController* hud = nullptr;
    UIResultController* result = nullptr;
    UIVillageController* townHud = nullptr;
};
