// The game's hook lists as the frame runs them: every registered entry is wrapped so that it
// logs its turn, and the frame is driven through start-up, a pause and a resume, both focus
// changes and the town and route entries. The recorded order is the one the game's design gives
// each list, start-up's progress lines stay on their frames, and an entry whose owner is missing
// is passed over without stopping the list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "frame/MainControllerFixture.h"
#include "frame/StartupFixture.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/GameScenes.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"

using engine::Log;
using Lines = std::vector<std::string>;

namespace {

constexpr FrameHook kLists[] = {FrameHook::StartUp,   FrameHook::Save,       FrameHook::Pause,
                                FrameHook::Resume,    FrameHook::FocusLost,  FrameHook::FocusRegained,
                                FrameHook::TownEntry, FrameHook::BattleEntry};

/// Wraps every entry of every list so that it logs "<list>: <name>" just before it runs.
void RecordEntries() {
    FrameHooks& hooks = FrameHooks::Current();
    for (FrameHook list : kLists) {
        const std::vector<FrameHooks::Entry> entries = hooks.Entries(list);
        for (const FrameHooks::Entry& e : entries) {
            const std::string line = std::string(FrameHookName(list)) + ": " + e.name;
            if (e.awaited()) {
                hooks.AddAwaited(list, e.rank, e.name, [line, step = e.step] {
                    Log::Info(line);
                    return step();
                });
            } else {
                hooks.Add(list, e.rank, e.name, [line, call = e.call] {
                    Log::Info(line);
                    call();
                });
            }
        }
    }
}

/// The captured lines that start with one of `prefixes`, in order, from index `from` on.
Lines Recorded(const std::vector<std::string>& prefixes, std::size_t from = 0) {
    Lines out;
    const auto captured = Log::Captured();
    for (std::size_t i = from; i < captured.size(); ++i)
        for (const std::string& p : prefixes)
            if (captured[i].text.rfind(p, 0) == 0) {
                out.push_back(captured[i].text);
                break;
            }
    return out;
}

class StartUpHookOrder : public StartupFixture {};

TEST_F(StartUpHookOrder, EntriesRunBesideTheirProgressLinesAndTheLinesKeepTheirFrames) {
    RecordEntries();
    // Each line's frame, counted from the one that starts the routine.
    std::map<std::string, int> frameOf;
    std::size_t seen = 0;
    auto collect = [&](int frame) {
        const auto captured = Log::Captured();
        for (; seen < captured.size(); ++seen)
            if (captured[seen].text.rfind("Start-up: ", 0) == 0) frameOf.emplace(captured[seen].text, frame);
    };
    StartUp();
    int frame = 0;
    collect(frame);
    auto* http = rt().GetService<engine::net::HttpService>();
    while (!frameOf.contains("Start-up: routine done") && frame < 600) {
        if (http) http->WaitForFinishedTransfer(20);
        Step(1.0 / 60.0);
        collect(++frame);
    }

    const Lines expected{
        "Start-up: crash metadata (147/430)", "Start-up: flags cleared (150/430)",
        "Start-up: random seeded (151/430)", "Start-up: cache clean-up (155/430)", "StartUp: store",
        "Start-up: store (160/430)", "StartUp: cloud saves", "Start-up: cloud saves (165/430)",
        "StartUp: level analytics", "Start-up: analytics (170/430)", "StartUp: floating text",
        "Start-up: floating text (180/430)", "Start-up: world catalogue (190/430)",
        "Start-up: item catalogue (200/430)", "Start-up: character catalogue (210/430)",
        "StartUp: quest catalogue check", "StartUp: town content check", "StartUp: ranking content check",
        "StartUp: skillbook content check", "StartUp: weapon spell check",
        "Start-up: start-up assets (220/430)", "Start-up: start-up assets loaded (230/430)",
        "Start-up: old save file (235/430)", "Start-up: save revision (240/430)",
        "Start-up: save time stamps (250/430)", "StartUp: cloud uploader",
        "Start-up: cloud uploader (260/430)", "Start-up: objects enabled (270/430)", "StartUp: panels",
        "Start-up: panels (280/430)", "StartUp: popups", "Start-up: popups (290/430)",
        "Start-up: result screen (300/430)", "StartUp: achievements", "Start-up: achievements (310/430)",
        "StartUp: bundle offers", "Start-up: bundle offers (320/430)", "StartUp: memories",
        "Start-up: memories (321/430)", "StartUp: death flow", "Start-up: death flow (330/430)",
        "Start-up: division token (335/430)", "Start-up: save slot repair (336/430)", "StartUp: bug reports",
        "Start-up: error reporting (340/430)", "Start-up: play mode (350/430)", "StartUp: town knight reset",
        "Start-up: town knight reset (360/430)", "StartUp: battle knight reset",
        // With neither knight in this scene both resets are reported at once.
        "Start-up: Game state", "StartUp: messages", "Start-up: routine done"};
    EXPECT_EQ(Recorded({"Start-up: ", "StartUp: "}), expected);

    // The routine's waits: one frame after the floating text, after the catalogues, after the
    // start-up assets and after the objects are enabled and the result screen; the save choice
    // (none here: the local slot is read at once) and the version check take what they take.
    // Between two waits every line shares its frame.
    const std::vector<Lines> groups{
        {"crash metadata (147", "flags cleared (150", "random seeded (151", "cache clean-up (155",
         "store (160", "cloud saves (165", "analytics (170", "floating text (180"},
        {"world catalogue (190", "item catalogue (200", "character catalogue (210"},
        {"start-up assets (220", "start-up assets loaded (230"},
        {"old save file (235", "save revision (240", "save time stamps (250"},
        {"cloud uploader (260", "objects enabled (270"},
        {"panels (280", "popups (290", "result screen (300"},
        {"achievements (310", "bundle offers (320", "memories (321", "death flow (330", "division token (335",
         "save slot repair (336"},
        {"error reporting (340", "play mode (350", "town knight reset (360"}};
    auto frameOfLine = [&](const std::string& head) {
        for (const auto& [text, f] : frameOf)
            if (text.rfind("Start-up: " + head, 0) == 0) return f;
        ADD_FAILURE() << "no line " << head;
        return -1;
    };
    std::vector<int> groupFrames;
    for (const Lines& group : groups) {
        const int first = frameOfLine(group.front());
        for (const std::string& head : group) EXPECT_EQ(frameOfLine(head), first) << head;
        groupFrames.push_back(first);
    }
    const std::vector<int> oneFrameAfter{1, 2, 3, 5, 6};  // groups that follow the one before by a frame
    for (int g : oneFrameAfter) EXPECT_EQ(groupFrames[g], groupFrames[g - 1] + 1) << "group " << g;
    EXPECT_EQ(groupFrames[0], 0);
    EXPECT_GE(groupFrames[4], groupFrames[3]);
    EXPECT_GE(groupFrames[7], groupFrames[6] + 1);
}

TEST_F(StartUpHookOrder, ARestartThroughTheSplashSceneRunsEveryEntryOnceMore) {
    // The shipped scenes, from the loading scene into the main scene and its first town entry.
    engine::Object::Destroy(probe_->gameObject());
    RegisterGameScenes();
    RecordEntries();
    auto townEntered = [] {
        MainController* main = MainController::Instance();
        return main && main->InitCompleted() && !main->isChangingState;
    };
    engine::Scenes().LoadSceneNow("LoadingLoader");
    ASSERT_TRUE(StepUntil(townEntered, 1200));

    // The game's restart loads the first scene again; the lists belong to the runtime.
    const std::size_t from = Log::Captured().size();
    engine::Scenes().LoadSceneNow("SplashScene");
    ASSERT_TRUE(StepUntil(
        [&] { return Recorded({"Start-up: routine done"}, from).size() == 1 && townEntered(); }, 1200));
    Lines names;
    for (const FrameHooks::Entry& e : FrameHooks::Current().Entries(FrameHook::StartUp))
        names.push_back("StartUp: " + e.name);
    EXPECT_EQ(Recorded({"StartUp: "}, from), names);
    EXPECT_EQ(Recorded({"TownEntry: rank variable"}, from).size(), 1u);
}

class FrameHookOrder : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        RecordEntries();
    }
    /// What the lists log while `drive` runs.
    template <class F>
    Lines During(F drive) {
        const std::size_t from = Log::Captured().size();
        drive();
        return Recorded({"Save: ", "Pause: ", "Resume: ", "FocusLost: ", "FocusRegained: ", "TownEntry: ",
                         "BattleEntry: "},
                        from);
    }
};

TEST_F(FrameHookOrder, PauseResumeAndFocusRunTheirEntriesInOrder) {
    // A save runs inside the pause, so its list shows there too (it stops early before a game starts).
    EXPECT_EQ(During([&] { main->OnApplicationPause(true); }),
              (Lines{"Pause: battle settings", "Pause: idle reward notification", "Pause: idle time stamp",
                     "Pause: player info"}));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(During([&] { main->OnApplicationPause(false); }),
              (Lines{"Resume: battle time scale", "Resume: idle health regeneration"}));
    EXPECT_EQ(During([&] { main->OnApplicationFocus(false); }),
              (Lines{"FocusLost: idle time stamp", "FocusLost: offline reminder"}));
    EXPECT_EQ(During([&] { main->OnApplicationFocus(true); }),
              (Lines{"FocusRegained: notifications cancelled", "FocusRegained: idle reward",
                     "FocusRegained: girl hate", "FocusRegained: offline reminder"}));
}

TEST_F(FrameHookOrder, TheSaveRunsTheControllersThenTheVariablesThenTheRecordsLiveValues) {
    UseSlot(SlotWithStages(1));
    EXPECT_EQ(
        During([&] { FinishChange(MainController::State::VILLAGE); }),
        (Lines{"TownEntry: bundle offer check", "TownEntry: rank variable", "TownEntry: cloud copy read",
               "TownEntry: feedback switches", "TownEntry: cloud upload", "TownEntry: quest pool"}));
    EXPECT_EQ(During([&] { main->SaveGame(false, true); }),
              (Lines{"Save: achievements", "Save: bundle offers", "Save: memories", "Save: death flow",
                     "Save: game variables", "Save: knight health"}));
}

TEST_F(FrameHookOrder, TheTownEntryCountsQuestsOnlyAfterABattleAndSavesBeforeTheUpload) {
    UseSlot(SlotWithStages(5));
    EXPECT_EQ(During([&] { EnterBattle(); }),
              (Lines{"BattleEntry: rank variable", "BattleEntry: cloud copy fetched",
                     "BattleEntry: knockback originals"}));
    // Back from the route: the quest count first, and the forced save between reading the cloud
    // copy and uploading.
    const Lines back = During([&] { FinishChange(MainController::State::VILLAGE); });
    EXPECT_EQ(back,
              (Lines{"TownEntry: quest progress", "TownEntry: bundle offer check", "TownEntry: rank variable",
                     "TownEntry: cloud copy read", "Save: achievements", "Save: bundle offers",
                     "Save: memories", "Save: death flow", "Save: game variables", "Save: knight health",
                     "TownEntry: feedback switches", "TownEntry: cloud upload", "TownEntry: quest pool"}));
    EXPECT_TRUE(main->fromBattle);
}

TEST_F(FrameHookOrder, AnEntryWhoseOwnerIsMissingIsPassedOverAndTheListGoesOn) {
    UseSlot(SlotWithStages(1));
    FinishChange(MainController::State::VILLAGE);
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    ASSERT_NE(slot, nullptr);
    // No offer controller in this scene: its step is passed over, the knight's health still lands.
    GiveKnightHealth();
    knight->charStats()->setHP(40.0f);
    main->SaveGame(false, true);
    EXPECT_TRUE(slot->bundleSettings.empty());
    EXPECT_EQ(main->justSavedSaveSlot->HP, 40.0f);
    // Once it is there, its step stores its state.
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    bundles->Load();
    main->SaveGame(false, true);
    EXPECT_FALSE(slot->bundleSettings.empty());
}

}  // namespace
