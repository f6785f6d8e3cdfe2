// The idle reward's and the rank ladder's developer scenes: start-up's finished state in small
// (catalogues, a main controller with its save slot and inventory, the rank controller and the
// idle service, a popup manager holding the screen) and the screen opened with sample data.
#include "app/DemoRank.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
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
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"

namespace app {
namespace {

using engine::GameObject;

/// The rank settings as the main scene ships them.
void ShippedRankSettings(RankingController& ranking) {
    ranking.baseExp = 100.0f;
    ranking.baseExpInc = 0.1f;
    ranking.rankingSettings = {{"Rank Token", 40.0f}, {"Grand Rank Token", 200.0f}};
}

void StartUp(int rank, float rankExp) {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    auto* inventory = main->gameObject()->AddComponent<InventoryController>();
    GameObject::Create("UIGame")->AddComponent<UIGameController>();
    ShippedRankSettings(*GameObject::Create("RankingController")->AddComponent<RankingController>());
    GameObject::Create("GameIdle")->AddComponent<GameIdle>();
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->rank = rank;
        slot->rankExp = rankExp;
        slot->level = 10;
        slot->offlineBonus = true;
        if (!slot->playerProfile) slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "Aveline";
    }
    inventory->Add(std::make_shared<ItemData::SimpleItem>("ITEM-225", 24), false, false);
    inventory->Add(std::make_shared<ItemData::SimpleItem>("ITEM-226", 3), false, false);
}

PopupManager* Manager(GameObject* canvas, const char* popup) {
    return DemoPopupManager(canvas, {popup});
}

class RankDemo : public engine::Behaviour {
  public:
    bool idle = false;
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(RankDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        if (self->idle) {
            // 47 minutes on the server's clock: 9 derezizeva, 900 coins and 306 experience.
            if (GameIdle* service = GameIdle::Instance())
                service->CalculateIdleReward(std::int64_t{47} * 60000);
            pm->OpenPopup("Idle");
            GameIdle::ReInitText();
        } else {
            pm->OpenPopup("Ranking");
        }
    }
};

void Build(bool idle, int rank, float rankExp) {
    StartUp(rank, rankExp);
    GameObject* canvas = MakeDemoCanvas({0.33f, 0.42f, 0.5f, 1.0f});
    auto* demo = canvas->AddComponent<RankDemo>();
    demo->idle = idle;
    demo->manager = engine::Ref<PopupManager>(Manager(canvas, idle ? "Idle" : "Ranking"));
}

}  // namespace

void BuildIdleRewardDemo() {
    Build(true, 1, 0.0f);
}

void BuildRankingDemo() {
    Build(false, 12, 120.0f);
}

}  // namespace app
