#pragma once
// The main scene in small: a root with the main controller, the VILLAGE and BATTLE route objects
// with their controllers, the knight, the screen fade, a recording loading screen and a save
// slot. Time is stepped in short frames and the probes record the unscaled time at which each
// step of a state change first shows.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/GameRegistration.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/BaseLoadingScreenController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Route.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIScreenFade.h"
#include "game/town/VillageController.h"
#include "support/EngineFixture.h"

/// A loading screen that only records what it is told.
class RecordingLoadingScreen : public BaseLoadingScreenController {
  public:
    std::vector<float> reports;
    void Init() override {}
    void UpdateLoadingProgress(float p) override { reports.push_back(p); }
};

class MainControllerFixture : public testing_support::EngineFixture {
  protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        root = engine::GameObject::Create("MainSceneRoot");
        auto* villageGo = engine::GameObject::Create("VILLAGE", root);
        villageRoute = villageGo->AddComponent<Route>();
        town = villageGo->AddComponent<VillageController>();
        auto* battleGo = engine::GameObject::Create("BATTLE", root);
        battleRoute = battleGo->AddComponent<Route>();
        battle = battleGo->AddComponent<BattleController>();
        knight = engine::GameObject::Create("Knight", battleGo)->AddComponent<PlayerController>();

        auto* fadeGo = engine::GameObject::Create("ScreenFade");
        fadeGo->SetActive(false);
        auto* content = engine::GameObject::Create("Content", fadeGo);
        curtain = content->AddComponent<engine::CanvasGroup>();
        fade = fadeGo->AddComponent<UIScreenFade>();
        fade->content = engine::Ref<engine::GameObject>(content);
        fadeGo->SetActive(true);

        loading = engine::GameObject::Create("Loading")->AddComponent<RecordingLoadingScreen>();
        // Added last, so the routes under the root exist when it first looks them up.
        main = root->AddComponent<MainController>();
    }

    /// Throws the whole scene away and builds the fixture again, for runs compared from one start.
    void StartOver() {
        TearDown();
        init = nullptr;
        SetUp();
    }

    /// Start-up's holder of the catalogues, kept from running start-up itself.
    InitController* AddInit() {
        if (init) return init;
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        return init;
    }

    /// A live knight: the shipped character catalogue gives him his stat block and full health.
    void GiveKnightHealth() {
        AddInit()->_curCharData = CharData::Load();
        ASSERT_NE(init->curCharData(), nullptr);
        ASSERT_NE(knight->charStats(), nullptr);
        knight->charStats()->setHP(100.0f);
    }

    /// A slot whose first route holds `stages` stage saves.
    std::shared_ptr<SaveSlot> SlotWithStages(int stages) {
        auto slot = std::make_shared<SaveSlot>();
        auto level = std::make_shared<LevelSave>("Route 1");
        for (int i = 0; i < stages; ++i) level->stageSaves.push_back(std::make_shared<StageSave>());
        slot->levelSaves.push_back(level);
        return slot;
    }

    /// Makes `slot` the live save slot (adopted as a cloud slot is, then normalised).
    void UseSlot(std::shared_ptr<SaveSlot> slot) { main->LoadSaveSlot(std::move(slot), nullptr); }

    /// Steps frames until `done` holds or `seconds` of unscaled time pass; the unscaled time then.
    template <class F>
    float StepUntil(F done, double seconds = 10.0) {
        const float start = engine::Time::unscaledTime();
        while (!done() && engine::Time::unscaledTime() - start < seconds) Step(kFrame);
        return engine::Time::unscaledTime();
    }

    /// Runs a whole change: its start frame, the load, DoneLoading and the fade back to clear.
    void FinishChange(MainController::State state) {
        bool done = false;
        engine::ListenerId id = main->OnDoneLoading.AddListener(nullptr, [&done] { done = true; });
        main->ChangeState(state);
        StepUntil([&] { return done; });
        main->OnDoneLoading.RemoveListener(id);
    }
    void EnterBattle() { FinishChange(MainController::State::BATTLE); }

    /// Presses and releases a key over two frames.
    void Press(engine::Key key) {
        engine::Input::state().InjectKeyDown(key);
        Step(kFrame);
        engine::Input::state().InjectKeyUp(key);
        Step(kFrame);
    }

    engine::GameObject* root = nullptr;
    Route* villageRoute = nullptr;
    Route* battleRoute = nullptr;
    VillageController* town = nullptr;
    BattleController* battle = nullptr;
    PlayerController* knight = nullptr;
    engine::CanvasGroup* curtain = nullptr;
    UIScreenFade* fade = nullptr;
    RecordingLoadingScreen* loading = nullptr;
    MainController* main = nullptr;
    InitController* init = nullptr;
};
