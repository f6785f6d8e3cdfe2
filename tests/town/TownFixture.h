/*
 * Prepares a playable town for each test and offers helpers to change and rebuild it. SetUp loads
 * the data, puts in the small street, creates the scene objects and the HUD, and only then adds
 * the main controller and loads the save. A test edits the world or the slot, runs Build, and
 * reads the outcome from the town, the content or the slot. Edits show after the next Build, and
 * Clear must come before it so the old street is gone.
 */
#pragma once
// A small town: the shipped catalogues with world 0's street replaced by a fixture layout, the
// main controller with a save slot, the town controller and a HUD whose scroll view holds the
// knight figure and the "movement points". Builds run on the stepped clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameRegistration.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/NPCController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"
#include "support/EngineFixture.h"
#include "support/SaveWriterJoin.h"

class TownFixture : public testing_support::EngineFixture {
  protected:
    // Build and Clear both advance the clock by this step, so four frames of building move it by
    // 0.2.
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        engine::Log::StartCapture();
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        // Stops the controller's own routines, because the data is assigned by hand in the next
        // lines.
        init->StopAllRoutines();
        init->_curGameData = GameData::Load();
        init->_curItemData = ItemData::Load();
        init->_curCharData = CharData::Load();
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs.
        ASSERT_TRUE(init->_curGameData && init->_curCharData);
        world = init->_curGameData->worlds.at(0);
        // Replaced after loading and before any build. The tests reach the same world through this
        // pointer, so their edits count from the next Build on.
        world->townLayout = Layout();

        auto* root = engine::GameObject::Create("MainSceneRoot");
        town = engine::GameObject::Create("VILLAGE", root)->AddComponent<VillageController>();
        knight = engine::GameObject::Create("Knight", root)->AddComponent<PlayerController>();
        bubbles = engine::GameObject::Create("Bubbles")->AddComponent<UIIndicatorController>();
        // No popups are registered: an opened popup shows as its not-found line.
        engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        MakeHud();
        // Added only once the town, the knight, the bubbles, the popups and the HUD exist.
        main = root->AddComponent<MainController>();
        slot = std::make_shared<SaveSlot>();
        Complete(1, 2);  // route 1 has stages 1-1 and 1-2
        main->LoadSaveSlot(slot, nullptr);
        // The tests must edit the slot the game itself reads, so the member is taken from the
        // cache and not assumed to be the object passed in.
        slot = CachedObject::SAVE_SLOT();
    }

    void TearDown() override {
        // The pointer is null if SetUp stopped early. The save writer is joined while the
        // controller still exists, before the base class takes the engine down.
        if (main) testing_support::JoinSaveWriter(*main);
        engine::Log::StopCapture();
        EngineFixture::TearDown();
    }

    /// Road sign, a house with the dateable and an unlockable, a house behind stage 1-3, the post.
    static TownLayout Layout() {
        TownLayout l;
        l.background = "bg_town_pompon";
        auto house = [](std::string name, std::string building, std::string unlock,
                        std::vector<TownLayout::House::Occupant> occupants) {
            TownLayout::House h;
            h.name = std::move(name);
            h.building = std::move(building);
            h.levelToUnlock = std::move(unlock);
            h.occupants = std::move(occupants);
            return h;
        };
        // An occupant is present by default; one marked unlockable stays away until the name is in
        // the slot's unlockedNPCs.
        auto npc = [](std::string name, int pos, bool unlockable = false) {
            TownLayout::House::Occupant o;
            o.name = std::move(name);
            o.posIndex = pos;
            o.unlockable = unlockable;
            return o;
        };
        // The tests address these houses by index, 0 to 4, so the order matters. The lock 1-3 is
        // one stage beyond what SetUp completes, which keeps the Forge closed until a test opens
        // it.
        l.houses = {house("Signboard Start", "road_sign_start", "", {}),
                    house("Inn", "house_inn", "", {npc("mira", 1), npc("innkeeper", 0)}),
                    house("Forge", "house_forge", "1-3", {npc("blacksmith", 0)}),
                    house("Post Office", "house_post", "", {npc("captain_roux", 0, true), npc("postbox", 1)}),
                    house("Signboard End", "road_sign_end", "", {})};
        return l;
    }

    void MakeHud() {
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("MainCanvas");
        canvas->setTag("MainCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* viewGo = engine::GameObject::CreateWith<engine::RectTransform>("ScrollView", canvas);
        auto* viewRt = static_cast<engine::RectTransform*>(viewGo->transform());
        // Anchors from 0 to 1 with no extra size make the view fill the canvas.
        viewRt->setAnchorMin({0, 0});
        viewRt->setAnchorMax({1, 1});
        viewRt->setSizeDelta({0, 0});
        view = viewGo->AddComponent<engine::ScrollRect>();
        auto* contentGo = engine::GameObject::CreateWith<engine::RectTransform>("Content", viewGo);
        content = static_cast<engine::RectTransform*>(contentGo->transform());
        // Anchors and pivot sit at the middle of the left edge, so a wider content grows to the
        // right and its left end stays put. As the anchors coincide, sizeDelta is the real size,
        // which lets tests compare it with W.
        content->setAnchorMin({0, 0.5f});
        content->setAnchorMax({0, 0.5f});
        content->setPivot({0, 0.5f});
        content->setSizeDelta({1080, 1920});
        view->setContent(content);
        view->setVertical(false);
        view->setMovementType(engine::ScrollRect::MovementType::Unrestricted);
        // Created before any house, so the houses of a build come after it and the build has to
        // move it to the end to have it drawn last.
        figure = engine::GameObject::Create("TownKnight", contentGo);
        engine::GameObject::Create("movement points", contentGo);
        auto* goGo = engine::GameObject::CreateWith<engine::RectTransform>("GoButton", canvas);
        goGo->AddComponent<engine::Button>();
        hud = canvas->AddComponent<UIVillageController>();
        hud->scrollView = engine::Ref<engine::ScrollRect>(view);
        hud->goBtn =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(goGo->transform()));
    }

    /// Route `route` (1-based) gets at least `stages` completed stages.
    void Complete(int route, int stages) {
        // Only adds, never removes, so calling it again with smaller numbers changes nothing. On a
        // new save, route 3 with one stage also creates route 2, which gets no stages here. Routes
        // start at 1, since route - 1 is the index.
        while (static_cast<int>(slot->levelSaves.size()) < route)
            slot->levelSaves.push_back(
                std::make_shared<LevelSave>("Route " + std::to_string(slot->levelSaves.size() + 1)));
        // Taken after the loop, because adding routes may move the vector's elements.
        auto& level = slot->levelSaves[static_cast<std::size_t>(route - 1)];
        while (static_cast<int>(level->stageSaves.size()) < stages)
            level->stageSaves.push_back(std::make_shared<StageSave>());
    }

    /// Runs the build to its end; the number of frames it took.
    int Build() {
        engine::RoutineHandle h = town->StartRoutine(town->Setup());
        int frames = 0;
        // The limit of 100 frames lets a build that never finishes fail the frame count and not
        // hang the test.
        while (h.isRunning() && frames < 100) {
            Step(kFrame);
            ++frames;
        }
        return frames;
    }

    /// The HUD's close clears the street, as leaving the town does.
    void Clear() {
        // Passing through IDLE makes the step to CLOSED a real change of state, even if the HUD
        // was closed already.
        hud->setCurState(UIVillageController::State::IDLE);
        hud->setCurState(UIVillageController::State::CLOSED);
        // Runs one frame before the test looks at the street or builds again.
        Step(kFrame);
    }

    // The width of one screen, which is also the width of one house's section. It is read from the
    // controller, so expected positions follow the screen size.
    float W() { return init->CurrentScreenSize().x; }

    // The raw pointers only observe components that belong to their game objects. They are null
    // until SetUp fills them and must not be used after TearDown.
    InitController* init = nullptr;
    GameData::WorldPtr world;
    VillageController* town = nullptr;
    PlayerController* knight = nullptr;
    UIIndicatorController* bubbles = nullptr;
    UIVillageController* hud = nullptr;
    engine::ScrollRect* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::GameObject* figure = nullptr;
    MainController* main = nullptr;
    std::shared_ptr<SaveSlot> slot;
};
