// The division screens' developer scenes, talking to the fake division server on loopback that
// the scene starts for the run: the selection (headless, the demo confirms its own choice and
// the save slot keeps the new ids; in a window the developer joins), and the leaderboard on the
// player's division tab (in a window the developer switches tabs).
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
#include "engine/platform/NativeDialogs.h"
#include "engine/routine/Routine.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionSelection.h"
#include "game/frame/MainController.h"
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

}  // namespace app
