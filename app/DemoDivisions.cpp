// The division screens' developer scenes, talking to the fake division server on loopback that
// the scene starts for the run: the selection (headless, the demo confirms its own choice and
// the save slot keeps the new ids; in a window the developer joins), the leaderboard on the
// player's division tab (in a window the developer switches tabs), the donation screen and the
// season reward as the division desk opens them (in a window the developer donates and claims),
// the season reward table, and the division quest board (in a window the developer refreshes).
#include "app/DemoDivisions.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/routine/Routine.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionSelection.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/NativeMessageController.h"
#include "support/FakeDivisionServer.h"

namespace app {
namespace {

using engine::GameObject;
using testing_support::FakeDivisionServer;

/// The run's fake server; it stops when the runtime goes.
FakeDivisionServer& Server() {
    static std::unique_ptr<FakeDivisionServer> server;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { server.reset(); });
        return true;
    }();
    (void)registered;
    if (!server) {
        server = std::make_unique<FakeDivisionServer>();
        server->Edit([](FakeDivisionServer::State& s) { s = FakeDivisionServer::SampleState(); });
        // What the server hears goes to the run's output, for a look (and the demo's test).
        server->OnForm([](const FakeDivisionServer::Form& form) {
            std::printf("fake division server: %s\n", form.script.c_str());
            std::fflush(stdout);
        });
    }
    return *server;
}

MainController* StartUp(int division) {
    DemoCatalogues();
    FakeDivisionServer& server = Server();
    engine::Settings::Get().Set("division_server_url", server.BaseUrl());
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->setEnabled(false);
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->level = 14;
        if (!slot->playerProfile) slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "AVELINE";
        slot->divisionID = division;
        slot->divisionPlayerID = division > 0 ? 4100 : -1;
    }
    auto* client = GameObject::Create("DivisionController")->AddComponent<DivisionController>();
    client->divisionNames = {"division_pyrodash", "division_neverwhisk", "division_etherdawn"};
    client->divisionTaglines = {"division_tagline_pyrodash", "division_tagline_neverwhisk",
                                "division_tagline_etherdawn"};
    client->divisionDescriptions = {"division_desc_pyrodash", "division_desc_neverwhisk",
                                    "division_desc_etherdawn"};
    return main;
}

class SelectionDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(SelectionDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup("Division Selection");
        if (!engine::Application::isHeadless()) co_return;
        // Headless, the demo plays the player: join the shown division.
        co_await engine::WaitForSeconds(1.5f);
        if (UIDivisionSelection* screen = UIDivisionSelection::Instance()) screen->SelectButtonClicked();
        co_await engine::WaitForSeconds(0.5f);
        engine::platform::NativeDialogs::Get().AnswerFront(0);
    }
};

class LeaderboardDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(LeaderboardDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup("Division Leaderboard");
        if (UIDivisionLeaderboard* board = UIDivisionLeaderboard::Instance()) board->DivisionTabClicked();
    }
};

/// Asks the division desk, as talking to it does; the desk opens its screen with the reply.
class DeskDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(DeskDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        auto* desk = GameObject::Create("Division Desk")->AddComponent<DivisionOverall>();
        desk->CheckPlayer();
    }
};

class PopupDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    std::string popup;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(PopupDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup(self->popup);
    }
};

/// The division's route cleared, tier items to donate, and the fake server knowing the player.
void JoinedPlayer(MainController* main, int reward) {
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (slot) {
        auto route = std::make_shared<LevelSave>("Rovu Ruvoduz");
        route->stageCount = 5;
        for (int i = 0; i < 5; ++i) route->stageSaves.push_back(std::make_shared<StageSave>(10.0f, false));
        slot->levelSaves.push_back(route);
    }
    auto* inventory = GameObject::Create("Inventory")->AddComponent<InventoryController>();
    for (const auto& [id, quantity] :
         {std::pair<const char*, int>{"ITEM-1", 23}, {"ITEM-2", 4}, {"ITEM-3", 9}})
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, quantity, 0), false, false);
    Server().Edit([reward](FakeDivisionServer::State& s) {
        s.spid = 4100;
        s.did = 2;
        s.totalCredit = 12480;
        s.worldRanking = 7;
        s.reward = reward;
        s.rewards = "ITEM-26[50],ITEM-10[1000],ITEM-5[2]";
    });
}

template <class Demo>
void Build(engine::Color background, const char* popup) {
    GameObject* canvas = MakeDemoCanvas(background);
    GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    auto* demo = canvas->AddComponent<Demo>();
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Internet Loader", popup}));
}

}  // namespace

void BuildDivisionSelectionDemo() {
    StartUp(-1);
    Build<SelectionDemo>({0.3f, 0.36f, 0.42f, 1.0f}, "Division Selection");
}

void BuildDivisionLeaderboardDemo() {
    StartUp(2);
    Build<LeaderboardDemo>({0.3f, 0.36f, 0.42f, 1.0f}, "Division Leaderboard");
}

void BuildDivisionDonationDemo() {
    JoinedPlayer(StartUp(2), 0);
    GameObject* canvas = MakeDemoCanvas({0.3f, 0.36f, 0.42f, 1.0f});
    GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    auto* demo = canvas->AddComponent<DeskDemo>();
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(
        canvas, {"Internet Loader", "Division Donation", "Division Leaderboard", "Player Name"}));
}

void BuildDivisionRewardDemo() {
    JoinedPlayer(StartUp(2), 1);
    GameObject* canvas = MakeDemoCanvas({0.3f, 0.36f, 0.42f, 1.0f});
    GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    auto* demo = canvas->AddComponent<DeskDemo>();
    demo->manager = engine::Ref<PopupManager>(
        DemoPopupManager(canvas, {"Internet Loader", "Division Reward", "Division Reward List"}));
}

namespace {
void BuildPopupDemo(const char* popup) {
    GameObject* canvas = MakeDemoCanvas({0.3f, 0.36f, 0.42f, 1.0f});
    GameObject::Create("Messages")->AddComponent<NativeMessageController>();
    auto* demo = canvas->AddComponent<PopupDemo>();
    demo->popup = popup;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Internet Loader", popup}));
}
}  // namespace

void BuildDivisionRewardListDemo() {
    StartUp(2);
    // The main scene's reward table, as the division client carries it there.
    if (DivisionController* client = DivisionController::Instance())
        client->rewardListSlot = {
            {"1", {{"ITEM-26", 300}, {"ITEM-10", 20000}, {"ITEM-5", 3}, {"ITEM-26", 150}}, 3},
            {"2 - 10", {{"ITEM-26", 200}, {"ITEM-10", 12000}, {"ITEM-5", 2}, {"ITEM-26", 100}}, 3},
            {"11 - 50", {{"ITEM-26", 120}, {"ITEM-10", 8000}, {"ITEM-4", 2}, {"ITEM-26", 60}}, 3},
            {"201", {{"ITEM-26", 20}, {"ITEM-10", 1500}, {"ITEM-2", 1}, {"ITEM-26", 10}}, 3},
        };
    BuildPopupDemo("Division Reward List");
}

void BuildDivisionQuestDemo() {
    MainController* main = StartUp(2);
    JoinedPlayer(main, 0);
    // The delivery sets' saved records, as start-up's repair of the save slot makes them.
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    InitController* init = InitController::Instance();
    if (slot && init && init->CurGameData())
        for (const auto& set : init->CurGameData()->deliveryQuestSets)
            if (set && !slot->GetDeliveryQuestSave(set->specialID)) {
                auto record = std::make_shared<DeliveryQuestSet::Save>(set->specialID);
                record->refreshedTimeUnix = std::to_string(engine::Clock::UtcNowMs());
                slot->deliveryQuestSaves.push_back(record);
            }
    BuildPopupDemo("Division Quest");
}

}  // namespace app
