// The main controller's save side: a new game's normalisation, catalogue records, the version
// patch, the start-up load, the save rules with the one writer, snapshot mode, play time, the
// backup, the start-up inventory clean-up and the save-error message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/SystemInfo.h"
#include "engine/json/Json.h"
#include "engine/platform/NativeDialogs.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/town/RankingController.h"
#include "playerdata/SaveFixtures.h"
#include "support/SaveWriterJoin.h"

namespace {

class SaveLifecycle : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
    }

    /// A live slot past its first stage, start-up complete and live saving on.
    void ReadyToSave() {
        // The slot comes first: start-up is then completed for it, and live saving is switched on
        // last. Leaving out any of the three makes SaveGame drop the save, as a test below shows.
        UseSlot(SlotWithStages(1));
        main->DoneLoading();
        main->setCanSaveGameVar(true);
    }

    static std::string MainPath() { return SaveSlot::GeneratePathName(".json", true); }
    static std::string Slurp(const std::string& path) {
        std::string t;
        engine::ReadFile(path, t);
        return t;
    }
    // Each call reads and deciphers the file again, so two calls can see two different saves. The
    // result is null when the text cannot be read as a slot, hence the ASSERT before it is used.
    static std::shared_ptr<SaveSlot> OnDisk() {
        return ScHelper::FromEncryptedJson<SaveSlot>(Slurp(MainPath()));
    }
    static void WriteLocal(const SaveSlot& slot) {
        // The file is written by hand, past the rules of SaveGame, which lets a test store a slot
        // with no stage won.
        auto text = Crypto::EncryptStringAES(engine::ToJson(slot), Crypto::SavePassword());
        ASSERT_TRUE(text);
        ASSERT_TRUE(engine::WriteFileAtomic(MainPath(), *text));
    }
};

TEST_F(SaveLifecycle, ANewGameIsNormalisedFromTheCatalogue) {
    // Health must be given first, because the new slot's HP is filled from the knight's MAXHP.
    GiveKnightHealth();
    main->LoadSaveSlot(-1);
    std::shared_ptr<SaveSlot> s = main->saveSlot();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->accumulatedGameTime, 0);
    EXPECT_EQ(s->playerID.size(), 16u);
    EXPECT_FLOAT_EQ(s->HP, knight->charStats()->MAXHP());
    EXPECT_EQ(s->rank, 1);
    // A find anchored at position 0 checks only the beginning of the text, which leaves the
    // seconds open.
    EXPECT_EQ(s->startGameTime.rfind("01/15/2026 12:00:", 0), 0u) << s->startGameTime;
    EXPECT_EQ(s->adsTimer.size(), 6u);
    EXPECT_EQ(s->adsThreshold.size(), 6u);
    EXPECT_EQ(s->adsWatchCount.size(), 6u);
    EXPECT_EQ(s->version, main->saveSlotVersion);

    struct Want {
        const char *name, *id;
        int stages;
        bool quest;
    } want[] = {{"Meadow", "L-1", 3, false},
                {"Brook", "L-2", 1, false},
                {"Ridge", "L-3", 2, false},
                {"Post", "L-Q", 1, true}};
    // The records follow the order of the catalogue's levels, and the quest route gets one
    // although no world lists it.
    ASSERT_EQ(s->levelSaves.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->levelSaves[i]->name, want[i].name);
        EXPECT_EQ(s->levelSaves[i]->specialID, want[i].id);
        EXPECT_EQ(s->levelSaves[i]->stageCount, want[i].stages);
        EXPECT_EQ(s->levelSaves[i]->isQuest, want[i].quest);
    }
    // Only dateable characters are checked here; the next test covers who else gets or loses a
    // save.
    for (const auto& npc : init->curCharData()->npcs) {
        if (npc->dateable.isDateable) {
            EXPECT_TRUE(SaveSlot::IsContainSameNPC(s->npcSaves, *npc)) << npc->prefabID;
        }
    }
    EXPECT_FALSE(main->IsGameInit()) << "no stage is won yet";
}

TEST_F(SaveLifecycle, ExistingRecordsAreMatchedByIdThenNameAndNpcSavesAreTrimmed) {
    auto chars = std::make_shared<CharData>();
    auto npc = [&](const char* id, const char* name, const char* type, bool dateable) {
        auto n = std::make_shared<NPC>();
        n->prefabID = id;
        n->displayName = name;
        n->npcType = type;
        n->dateable.isDateable = dateable;
        chars->npcs.push_back(n);
    };
    // The four cover each outcome: a plain general character loses its save, a dateable one keeps
    // it, a pet gains one, and a pet with an empty name gets none.
    npc("N-Gen", "Gus", "general", false);
    npc("N-Date", "Dara", "general", true);
    npc("N-Pet", "pet_name", "pet", false);
    npc("N-Nameless", "", "pet", false);
    init->_curCharData = chars;

    auto slot = std::make_shared<SaveSlot>();
    auto renamed = std::make_shared<LevelSave>("Old Meadow");
    renamed->specialID = "L-1";
    renamed->stageCount = 9;
    // The first record carries a known id under an old name and is renamed. The second has only a
    // name and receives the id "L-2". Ridge and Post have no record and are added, which makes
    // four.
    slot->levelSaves = {renamed, std::make_shared<LevelSave>("Brook")};
    auto save = [&](const char* id) {
        auto s = std::make_shared<NPC::Save>();
        s->prefabID = id;
        slot->npcSaves.push_back(s);
    };
    // Four saves go in and two come out: N-Gen is not dateable, the second N-Date is a duplicate,
    // N-Gone is not in the character data, and N-Pet is then created.
    save("N-Gen");
    save("N-Date");
    save("N-Date");
    save("N-Gone");
    UseSlot(slot);

    ASSERT_EQ(slot->levelSaves.size(), 4u);
    EXPECT_EQ(slot->levelSaves[0]->name, "Meadow");
    EXPECT_EQ(slot->levelSaves[0]->stageCount, 9) << "an existing record keeps its stage count";
    EXPECT_EQ(slot->levelSaves[1]->specialID, "L-2");
    ASSERT_EQ(slot->npcSaves.size(), 2u);
    EXPECT_EQ(slot->npcSaves[0]->prefabID, "N-Date");
    EXPECT_EQ(slot->npcSaves[0]->displayName, "Dara");
    EXPECT_EQ(slot->npcSaves[1]->prefabID, "N-Pet");
}

TEST_F(SaveLifecycle, OldVersionFilesMoveOneWorldFurther) {
    auto data = init->_curGameData;
    // Two empty worlds bring the count to four, so there is an index 3 to move to and a last world
    // at which to stop.
    data->worlds.push_back(std::make_shared<GameData::World>());
    data->worlds.push_back(std::make_shared<GameData::World>());
    main->saveSlotVersion = "1.2";
    struct Case {
        const char* version;
        int world, wantWorld;
    } cases[] = {{"1.1", 2, 3},
                 {"1.0", 1, 2},
                 {"1.1", 0, 0},
                 {"1.2", 2, 2},
                 {"1.1", 3, 3},
                 // A damaged index at the top of the range is not overflowed, then clamped.
                 {"1.0", std::numeric_limits<int>::max(), static_cast<int>(data->worlds.size()) - 1}};
    for (const auto& c : cases) {
        auto slot = std::make_shared<SaveSlot>();
        slot->version = c.version;
        slot->setCurrentWorldIndex(c.world);
        UseSlot(slot);
        // An older file at world 2 moves to 3 and one at 1 moves to 2. World 0 stays, a current
        // file stays, and the last world has nowhere further to go.
        EXPECT_EQ(slot->CurrentWorldIndex(), c.wantWorld) << c.version << " " << c.world;
        EXPECT_EQ(slot->version, "1.2");
        EXPECT_EQ(slot->prevVersion, "1.2");
        if (c.wantWorld != c.world) {
            // The previous index keeps the value as it was in the file, before any clamping, even
            // for the damaged one.
            EXPECT_EQ(slot->prevWorldIndex, c.world);
            EXPECT_GE(slot->highestWorldIndex, c.wantWorld);
        }
    }
}

TEST_F(SaveLifecycle, StartUpLoadRaisesThePendingRevisionAndFindsTheHighestWorld) {
    struct Case {
        std::int64_t saved, pending, want;
    } cases[] = {{10, 25, 25}, {30, 25, 30}, {10, -1, 10}};
    for (const auto& c : cases) {
        SaveSlot slot;
        slot.saveSlotRevision = c.saved;
        WriteLocal(slot);
        // The higher of the two revisions wins: 10 with 25 pending gives 25, 30 with 25 gives 30,
        // and -1 stands for nothing pending, so 10 stays.
        main->LoadSaveSlot(c.pending);
        EXPECT_EQ(main->saveSlot()->saveSlotRevision, c.want) << c.saved << " " << c.pending;
    }

    // A file from before highestWorldIndex: the furthest finished world whose rank gate is met.
    auto completed = [](const char* name, int stages) {
        auto l = std::make_shared<LevelSave>(name);
        l->stageCount = stages;
        for (int i = 0; i < stages; ++i) l->stageSaves.push_back(std::make_shared<StageSave>());
        return l;
    };
    SaveSlot old;
    old.levelSaves = {completed("Meadow", 3), completed("Brook", 1), completed("Ridge", 2)};
    // The -1 marks the field as not set, which is what makes the load work it out from the
    // finished stages.
    ASSERT_EQ(old.highestWorldIndex, -1);
    WriteLocal(old);
    main->LoadSaveSlot(-1);
    // Both worlds are finished, and the result is one past the last index: finishing world 0 gives
    // 1 and finishing world 1 gives 2.
    EXPECT_EQ(main->saveSlot()->highestWorldIndex, 2);

    init->_curGameData->worlds[1]->minimumRank = 50;  // the rank gate of the second world is not met
    // The same file is read again. World 0 still counts, but the gate stops the search at world 1,
    // so the result is 1.
    main->LoadSaveSlot(-1);
    EXPECT_EQ(main->saveSlot()->highestWorldIndex, 1);
}

TEST_F(SaveLifecycle, SavesAreDroppedBeforeStartUpBeforeTheFirstStageAndInBattle) {
    UseSlot(SlotWithStages(1));
    // Live saving is on, so the incomplete start-up is the only thing left that can drop this
    // save.
    main->setCanSaveGameVar(true);
    main->SaveGame(false, true);
    EXPECT_FALSE(std::filesystem::exists(MainPath())) << "start-up is not complete";

    main->DoneLoading();
    // Start-up is now complete, so the missing stage is the only reason left for dropping the
    // save.
    UseSlot(SlotWithStages(0));
    main->setCanSaveGameVar(true);
    main->SaveGame(true, true);
    EXPECT_FALSE(std::filesystem::exists(MainPath())) << "no stage won: even a forced save is dropped";

    UseSlot(SlotWithStages(1));
    init->dontSave = true;
    main->SaveGame(false, true);
    EXPECT_FALSE(std::filesystem::exists(MainPath())) << "saving is off for the run";
    main->SaveGame(true, true);
    EXPECT_TRUE(std::filesystem::exists(MainPath())) << "a forced save ignores the run's switch";
    init->dontSave = false;

    // The file from the forced save above has to go, or it would hide whether the battle save was
    // dropped.
    std::filesystem::remove(MainPath());
    main->setCurState(MainController::State::BATTLE);
    main->SaveGame(true, true);
    EXPECT_FALSE(std::filesystem::exists(MainPath())) << "in battle";
}

TEST_F(SaveLifecycle, ASeededRunWritesEachSaveOnTheFrameThatAsksForIt) {
    ReadyToSave();
    std::shared_ptr<SaveSlot> live = main->saveSlot();
    // A held writer keeps a background write waiting; this run's save does not go there.
    main->writer.Hold(true);
    live->coin = 10;
    main->SaveGame(false, false);
    EXPECT_FALSE(main->savingGame);
    // The second argument asked for a background write, and the writer is still held. A file at
    // this point proves that the text was written within the call.
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->coin, 10);
    main->writer.Hold(false);
}

TEST_F(SaveLifecycle, SavesAskedForDuringAWriteBecomeOneFollowUpOfTheNewestState) {
    ReadyToSave();
    int raised = 0;
    main->OnSaveGame.AddListener(nullptr, [&] { ++raised; });
    std::shared_ptr<SaveSlot> live = main->saveSlot();

    // From here the save really goes to the background writer and stays there, which the flag
    // checked after the hand-off shows.
    testing_support::HoldSaveWriter(*main);
    live->coin = 10;
    main->SaveGame(false, false);
    EXPECT_TRUE(main->savingGame);
    EXPECT_EQ(raised, 1) << "raised at the hand-off, before the file is written";
    for (int coin : {20, 30, 40}) {
        live->coin = coin;  // the running write took its text at the hand-off
        main->SaveGame(false, false);
    }
    EXPECT_EQ(raised, 1) << "remembered while the write runs, not run beside it";
    // Waiting finishes the write that holds coin 10, but its end is handled on the main thread.
    // The follow-up can therefore not start until a frame is stepped, and the disk still shows 10.
    main->writer.WaitForWriter();
    EXPECT_FALSE(main->savingGame);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->coin, 10);
    EXPECT_EQ(main->rawSaveData(), Slurp(MainPath()));

    Step(kFrame);  // the end of the write reaches the main thread: one follow-up save
    EXPECT_EQ(raised, 2);
    main->writer.WaitForWriter();
    EXPECT_EQ(OnDisk()->coin, 40) << "the follow-up writes the newest state";
    // Further frames would bring out a second or third follow-up if the three requests had been
    // queued one by one.
    StepFrames(3);
    EXPECT_EQ(raised, 2) << "three requests, one follow-up";
}

TEST_F(SaveLifecycle, PauseAndTheForcedSaveWaitForTheRunningWriteThenSaveTheLatest) {
    ReadyToSave();
    std::shared_ptr<SaveSlot> live = main->saveSlot();
    testing_support::HoldSaveWriter(*main);
    live->coin = 30;
    main->SaveGame(false, false);
    live->coin = 40;
    // The pause save first lets the held write with 30 finish and then writes 40 itself. In the
    // other order the older text would end up on disk.
    main->OnApplicationPause(true);
    EXPECT_FALSE(main->savingGame) << "the pause save ran on the calling thread";
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->coin, 40);
    main->OnApplicationPause(false);

    // The after-battle save, forced and on the calling thread, is not lost to a running write.
    testing_support::HoldSaveWriter(*main);
    live->coin = 50;
    main->SaveGame(false, false);
    live->coin = 60;
    main->SaveGame(true, true);
    EXPECT_EQ(OnDisk()->coin, 60);
    // The frames deliver the end of the background write, when a remembered request would be run;
    // the file must still hold 60 afterwards.
    StepFrames(2);
    main->writer.WaitForWriter();
    EXPECT_EQ(OnDisk()->coin, 60) << "nothing older is written after it";
}

TEST_F(SaveLifecycle, CountersOfADamagedSaveStopAtTheirLimits) {
    ReadyToSave();
    std::shared_ptr<SaveSlot> live = main->saveSlot();
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    live->coin = kMax;
    live->totalCoin = kMax - 1;
    // Adding 5 to the largest int stays there, and the total, one below it, stops at the same
    // limit instead of turning negative.
    main->AddCoin(5);
    EXPECT_EQ(live->coin, kMax);
    EXPECT_EQ(live->totalCoin, kMax);
    live->gem = kMin;
    main->AddGem(-5, "");
    EXPECT_EQ(live->gem, kMin);
    // The lowest int is a trap for code that negates or subtracts it, since the result does not
    // fit in an int.
    live->refreshListCount = kMin;
    EXPECT_TRUE(live->HasRefreshCount());
    EXPECT_LT(RankingController::GeneralRank(kMin), 0);
    // A stamp far in the past or the future is compared without wrapping round.
    EXPECT_EQ(
        InitController::SaveSlotUnixCapCooldown(std::to_string(std::numeric_limits<std::int64_t>::min())),
        std::to_string(std::numeric_limits<std::int64_t>::min()));
}

TEST_F(SaveLifecycle, WalletIsNeverNegativeAndSnapshotsKeepCoinsButNotStages) {
    ReadyToSave();
    engine::SystemInfo::setDeviceModel("Pixel 9");
    engine::SystemInfo::setDeviceName("Wren's phone");
    std::shared_ptr<SaveSlot> live = main->saveSlot();
    // A negative coin count is raised to 0 as part of saving, in the file and in the live slot
    // alike.
    live->coin = -5;
    main->SaveGame(false, true);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->coin, 0);
    EXPECT_EQ(live->coin, 0) << "with live saving on the live slot is the record written";
    EXPECT_EQ(OnDisk()->lastSavedDevice, "Pixel 9-Wren's phone");

    main->setCanSaveGameVar(false);  // the snapshot is taken here
    // The coins go from 0 to 50 after the snapshot and still reach the file, while the stage added
    // just below stays in the live slot only.
    live->coin += 50;
    LevelSavePtr meadow = live->GetLevelSave("Meadow");
    ASSERT_TRUE(meadow);
    meadow->stageSaves.push_back(std::make_shared<StageSave>("Meadow 1", 3.0f, false));
    main->SaveGame(false, true);
    std::shared_ptr<SaveSlot> disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->coin, 50);
    ASSERT_TRUE(disk->GetLevelSave("Meadow"));
    EXPECT_TRUE(disk->GetLevelSave("Meadow")->stageSaves.empty());
    EXPECT_EQ(main->justSavedSaveSlot->coin, 50);
    // In snapshot mode the saved record is a separate object, so the stage missing from it is
    // still present in the live slot.
    EXPECT_NE(main->justSavedSaveSlot, live);
}

TEST_F(SaveLifecycle, PlayTimeRoundsHalvesToEvenAndDeviceLabels) {
    UseSlot(SlotWithStages(1));
    struct Case {
        // Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14. The other two round to
        // the nearest second, 0.4 to 0 and 59.6 to 60.
        float played;
        int added;
    } cases[] = {{12.5f, 12}, {13.5f, 14}, {0.4f, 0}, {59.6f, 60}};
    for (const auto& c : cases) {
        main->saveSlot()->accumulatedGameTime = 100;
        // The start is moved back by the played time, so the span to the current moment is exactly
        // the case's value.
        init->gameTimeStart = engine::Time::unscaledTime() - c.played;
        main->SaveAccumulatedGameTime(true);
        EXPECT_EQ(main->saveSlot()->accumulatedGameTime, 100 + c.added) << c.played;
        // Counting must restart from now; with the old start the next save would add the same
        // seconds again.
        EXPECT_EQ(init->gameTimeStart, engine::Time::unscaledTime());
    }

    struct Label {
        const char *model, *name, *want;
    } labels[] = {{"Pixel 9", "Wren", "Pixel 9-Wren"}, {"SM-G991B", "<unknown>", "SM-G991B"}};
    for (const auto& l : labels) {
        // A device name of "<unknown>" is left out together with the dash, and the label is then
        // the model alone.
        engine::SystemInfo::setDeviceModel(l.model);
        engine::SystemInfo::setDeviceName(l.name);
        EXPECT_EQ(MainController::GetLastSavedDevice(), l.want);
    }
}

TEST_F(SaveLifecycle, AFailedWriteShowsTheSaveErrorAndLaterSavesRunAgain) {
    ReadyToSave();
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(MainPath() + "/blocker");
    main->SaveGame(false, false);
    // The write fails on the writer's side, so it must have ended before the flag is checked; the
    // dialog comes only with the next frame.
    testing_support::JoinSaveWriter(*main);
    EXPECT_FALSE(main->savingGame);
    Step(kFrame);  // the failure reaches the main thread
    const auto* dialog = engine::platform::NativeDialogs::Get().front();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Save Error");
    EXPECT_EQ(dialog->message,
              "An error, the save file could not be written has occurred while saving.\n\n"
              "Please note that progress will not be saved for this session.");
    EXPECT_EQ(dialog->buttons.size(), 1u);
    EXPECT_FALSE(engine::Log::Contains(Crypto::SavePassword())) << "the password never reaches a log";

    // With the blocking folder gone the same path can be written again, so one failure must not
    // leave saving switched off.
    std::filesystem::remove_all(MainPath());
    main->SaveGame(false, true);
    EXPECT_TRUE(OnDisk()) << "the slot is unchanged and a later save runs";
}

TEST_F(SaveLifecycle, TheBackupCopiesOnlyAGoodMainFile) {
    ReadyToSave();
    const std::string backup = SaveSlot::BackupPathName();
    main->CreateSaveSlotBackup();
    EXPECT_FALSE(std::filesystem::exists(backup)) << "no main file, no backup";

    main->SaveGame(false, true);
    const std::string good = Slurp(MainPath());
    main->CreateSaveSlotBackup();
    EXPECT_EQ(Slurp(backup), good);

    // The main file is spoiled after a good backup exists. Copying it blindly would destroy the
    // only readable save.
    ASSERT_TRUE(engine::WriteFileAtomic(MainPath(), "damaged"));
    main->CreateSaveSlotBackup();
    EXPECT_EQ(Slurp(backup), good) << "a text that does not decipher keeps the last good backup";
    // A damaged main file is passed over without a dialog, unlike the failed copy below.
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr);

    // The main file is made good again first, so that the folder put in the backup's place is the
    // only cause of failure.
    main->SaveGame(false, true);
    std::filesystem::remove(backup);
    std::filesystem::create_directories(backup + "/blocker");
    main->CreateSaveSlotBackup();
    ASSERT_NE(engine::platform::NativeDialogs::Get().front(), nullptr);
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front()->title, "Save Error");
}

TEST_F(SaveLifecycle, StartUpCleanUpRemovesEveryExpiredStackAndSetsRingFlags) {
    UseSlot(SlotWithStages(1));
    std::shared_ptr<SaveSlot> s = main->saveSlot();
    auto stack = [&](const char* id, std::string expiry) {
        auto item = std::make_shared<ItemData::SimpleItem>(id, 1);
        item->expiryUnix = std::move(expiry);
        s->inventory.push_back(item);
    };
    // The time is taken once, so all expiry stamps are measured from the same instant, in
    // milliseconds.
    const std::int64_t now = engine::Clock::UtcNowMs();
    stack("EVENT-1", std::to_string(now - 60000));
    // This stack is only 1 ms past its time and directly follows another expired one; a loop that
    // steps on after erasing an element would skip it.
    stack("EVENT-2", std::to_string(now - 1));
    stack("FUTURE", std::to_string(now + 3600000));
    stack("PLAIN", "");
    stack("ITEM-208", "");
    Global::hasEventToken = true;
    main->CleanUpInventory();
    // Two of the five go. The stack an hour ahead stays, and so do the two with an empty expiry,
    // which means that they do not expire.
    ASSERT_EQ(s->inventory.size(), 3u);
    EXPECT_EQ(s->inventory[0]->id, "FUTURE");
    EXPECT_EQ(s->inventory[1]->id, "PLAIN");
    // The flag was set by hand before the clean-up, so a false value shows that it was worked out
    // anew once the event stacks were gone.
    EXPECT_FALSE(Global::hasEventToken);
    // ITEM-208 is the only ring in the inventory and sets the second of the four flags.
    EXPECT_EQ(s->ringHistory, (std::vector<std::int32_t>{0, 1, 0, 0}));
}

}  // namespace
