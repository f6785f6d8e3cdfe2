// Start-up's choice of the save slot: the local-or-cloud rule with its messages, the pending
// revision, the migration of the old plain save, the late check once the game service connects,
// the time-stamp caps and the repair of the loaded slot.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/ScHelper.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/services/GameServiceManager.h"
#include "playerdata/CloudSupport.h"
#include "playerdata/FakeCloudHandler.h"
#include "playerdata/SaveFixtures.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::platform::NativeDialogs;

// Runs start-up's slot step against a fake cloud handler and checks which save becomes live and
// which dialogs wait for an answer. A test writes the device file and fills the fake first, then
// calls Choose, which steps frames until the routine ends; the live slot and the pending dialogs
// are read afterwards. Files, preferences, dialogs and the static cloud handler are shared state,
// so a second Choose in one test sees what the first left behind. The migration, time-stamp and
// repair tests call the init object's methods directly, without the routine.
class StartupSaveSlot : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
        cloud = std::make_shared<FakeCloudHandler>();
        // The handler is a static of CloudSaveManager and outlives a test, so a new fake goes in
        // here; otherwise stored text and call counts would carry over to the next test.
        Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler = cloud;
    }
    static std::shared_ptr<SaveSlot> Slot(const std::string& id, std::int64_t revision, int totalCoin) {
        auto slot = std::make_shared<SaveSlot>();
        slot->playerID = id;
        slot->saveSlotRevision = revision;
        slot->totalCoin = totalCoin;
        // The device name carries the id, so the text of a dialog shows whose save it speaks of:
        // id "cloud" gives "Tablet-cloud".
        slot->lastSavedDevice = "Tablet-" + id;
        return slot;
    }
    static void WriteLocal(const SaveSlot& slot) {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
        // helper; the test is marked failed but runs on.
        ASSERT_TRUE(engine::WriteFileAtomic(SaveSlot::GeneratePathName(".json", true),
                                            cloud_support::Enciphered(slot)));
    }
    void PutInCloud(const std::string& text) {
        // The text is stored as it comes, so a test can supply an enciphered save, plain JSON or
        // junk.
        cloud->stored = text;
        cloud->hasFile = true;
    }
    /// Runs start-up's slot step to its end; the live slot's player id.
    std::string Choose() {
        engine::RoutineHandle h = init->StartRoutine(init->ChooseSaveSlot());
        // The limit of 20 frames turns a routine that never ends into a failed expectation below
        // instead of an endless loop.
        for (int i = 0; i < 20 && h.isRunning(); ++i) Step(kFrame);
        EXPECT_FALSE(h.isRunning());
        auto slot = main->saveSlot();
        // Without a live slot the result is an empty id, so the caller's comparison fails with a
        // readable message rather than on a null pointer.
        return slot ? slot->playerID : "";
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        // Reading does not answer the dialogs, so they stay pending and add up over several calls
        // to Choose.
        for (const auto& d : NativeDialogs::Get().pending()) out.push_back(d.title + " | " + d.message);
        return out;
    }

    std::shared_ptr<FakeCloudHandler> cloud;
};

TEST_F(StartupSaveSlot, TheHigherRevisionThenTheHigherPriorityWinsAndATieKeepsTheDevice) {
    const std::string revisionText = "new_progress_other_dev_part_1Tablet-cloudnew_progress_other_dev_part_2";
    // A null local slot means that no device file is written. Revisions are compared first: 5
    // against 4 keeps the device save although the cloud has 999999 coins. With 2 against 2 and
    // equal coins the device save stays and no dialog appears. A winning cloud save of revision 0
    // gets the general message, one of revision 3 the message that names the device.
    struct Case {
        const char* what;
        std::shared_ptr<SaveSlot> local;
        std::shared_ptr<SaveSlot> cloudSlot;
        bool plainCloud;
        const char* taken;
        std::vector<std::string> messages;
    } cases[] = {
        {"no device save, cloud revision 0 with some priority",
         nullptr,
         Slot("cloud", 0, 50),
         false,
         "cloud",
         {"newer_save_file_found | newer_save_file_found_msg"}},
        {"no device save, cloud revision 3",
         nullptr,
         Slot("cloud", 3, 0),
         false,
         "cloud",
         {"newer_save_file_found | " + revisionText}},
        {"equal revisions and priorities", Slot("local", 2, 10), Slot("cloud", 2, 10), false, "local", {}},
        {"device revision higher, cloud priority far higher",
         Slot("local", 5, 0),
         Slot("cloud", 4, 999999),
         false,
         "local",
         {}},
        {"plain JSON in the cloud is read too",
         Slot("local", 1, 0),
         Slot("cloud", 3, 0),
         true,
         "cloud",
         {"newer_save_file_found | " + revisionText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Each case must start without the files and dialogs of the one before, since Messages
        // lists whatever is still pending. With the error_code overload a failed removal does not
        // throw, and a file that is not there is no error.
        fs::remove(SaveSlot::GeneratePathName(".json", true), ec);
        fs::remove(SaveSlot::BackupPathName(), ec);
        while (NativeDialogs::Get().front()) NativeDialogs::Get().AnswerFront(0);
        if (c.local) WriteLocal(*c.local);
        PutInCloud(c.plainCloud ? engine::ToJson(*c.cloudSlot) : cloud_support::Enciphered(*c.cloudSlot));
        EXPECT_EQ(Choose(), c.taken);
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(StartupSaveSlot, CloudTextThatIsNoSaveLeadsToTheDeviceSave) {
    WriteLocal(*Slot("local", 1, 0));
    PutInCloud("definitely not a save");
    EXPECT_EQ(Choose(), "local");
    // The log line proves that the cloud text was fetched and rejected; the device save alone
    // would also win if the cloud had been skipped.
    EXPECT_TRUE(engine::Log::Contains("cloudSaveSlot==null"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupSaveSlot, ThePendingRevisionIsTakenByTheLocalLoadOnlyAndTheOldKeyIsCopied) {
    WriteLocal(*Slot("local", 4, 0));
    PlayerPrefs::SetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "9");
    // A cloud copy that wins is adopted without taking the pending revision.
    PutInCloud(cloud_support::Enciphered(*Slot("cloud", 12, 0)));
    // The cloud's 12 is above both the 4 in the device file and the pending 9, so it wins
    // whichever of the two it is compared with.
    EXPECT_EQ(Choose(), "cloud");
    EXPECT_EQ(main->saveSlot()->saveSlotRevision, 12);
    EXPECT_EQ(PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""), "9");

    cloud->hasFile = false;
    // With the cloud file gone the device save is loaded; it takes the pending 9 in place of its
    // own 4, and that uses up the key.
    EXPECT_EQ(Choose(), "local");
    EXPECT_EQ(main->saveSlot()->saveSlotRevision, 9);
    EXPECT_FALSE(PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG));

    // The old 32-bit key is copied at every start-up while it exists.
    PlayerPrefs::SetInt(ScHelper::NEW_SAVE_SLOT_REVISION, 15);
    EXPECT_EQ(Choose(), "local");
    EXPECT_EQ(main->saveSlot()->saveSlotRevision, 15);
    // Unlike the long key, the old one survives the load, so the next start-up would copy 15
    // again.
    EXPECT_TRUE(PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION));
}

TEST_F(StartupSaveSlot, TheOldPlainSaveReplacesTheMainFileOnlyOnceItsCopyIsWritten) {
    // Both saves have revision 1, so only the migration, not a higher revision, can explain why
    // "plain" ends up in the main file.
    WriteLocal(*Slot("enciphered", 1, 0));
    const std::string plainPath = SaveSlot::GeneratePathName(".json", false);
    ASSERT_TRUE(engine::WriteFileAtomic(plainPath, engine::ToJson(*Slot("plain", 1, 0))));
    init->ProcessLocalSaveSlot();
    EXPECT_FALSE(fs::exists(plainPath));
    // This local hides the fixture's main: the check reads the file back from disk, not the live
    // slot.
    auto main = SaveSlot::Load();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->playerID, "plain");

    // One that does not parse is moved aside, never deleted, and the main file stays.
    ASSERT_TRUE(engine::WriteFileAtomic(plainPath, "{ broken"));
    init->ProcessLocalSaveSlot();
    EXPECT_FALSE(fs::exists(plainPath));
    std::string aside;
    EXPECT_TRUE(engine::ReadFile(SaveSlot::GeneratePathName("_unreadable.json", false), aside));
    EXPECT_EQ(aside, "{ broken");
    // The main file still holds the slot from the first migration; the broken text did not touch
    // it.
    EXPECT_EQ(SaveSlot::Load()->playerID, "plain");
}

TEST_F(StartupSaveSlot, WithCloudSavesOffOrNoInternetNothingReachesTheCloud) {
    WriteLocal(*Slot("local", 1, 0));
    // Revision 9 would beat the device's 1 if the cloud were asked, so a result of "local" shows
    // that it was not.
    PutInCloud(cloud_support::Enciphered(*Slot("cloud", 9, 0)));
    auto* services = Quillora::GameServices::GameServiceManager::Instance();
    // The sign-in starts 0.2 s into start-up and stays Connecting for the platform's reply frames.
    services->StartRoutine(services->Init());
    // Two steps make 0.22 s, just past the 0.2 s delay; the sign-in has begun but is not finished.
    Step(0.11);
    Step(0.11);
    // While the service is still connecting, start-up can leave a late check waiting, as the next
    // test shows. Only in this state do the two checks for a routine that is not running prove
    // something.
    ASSERT_EQ(services->GetCurrentState(), Quillora::GameServices::State::Connecting);

    MainController::setIsCloudSaveEnabled(false);
    EXPECT_EQ(Choose(), "local");
    EXPECT_FALSE(init->waitGameServiceConnectedCO.isRunning());

    MainController::setIsCloudSaveEnabled(true);
    cloud->connected = false;
    engine::platform::Network::Get().setReachability(engine::platform::NetworkReachability::NotReachable);
    EXPECT_EQ(Choose(), "local");
    EXPECT_FALSE(init->waitGameServiceConnectedCO.isRunning());
    // The counters cover both runs, the one with cloud saves off and the one without internet.
    EXPECT_EQ(cloud->preloads + cloud->loads, 0);
}

TEST_F(StartupSaveSlot, TheLateCheckOffersTheNewerCloudSaveWithARestart) {
    std::vector<std::string> loaded;
    rt().scenes().AddSceneLoadedListener([&](const engine::Scene& s) { loaded.push_back(s.name); });
    // An empty scene under this name gives the restart something to load, and the listener above
    // records it.
    rt().scenes().RegisterScene("SplashScene", [] {});
    WriteLocal(*Slot("local", 1, 0));
    PutInCloud(cloud_support::Enciphered(*Slot("cloud", 6, 0)));
    cloud->connected = false;
    auto* services = Quillora::GameServices::GameServiceManager::Instance();
    services->StartRoutine(services->Init());
    Step(0.11);
    Step(0.11);  // signing in

    // The cloud's 6 beats the device's 1, but the handler is not connected yet, so the device save
    // goes live and the comparison is left to the waiting routine.
    EXPECT_EQ(Choose(), "local");
    ASSERT_TRUE(init->waitGameServiceConnectedCO.isRunning());
    cloud->connected = true;
    StepUntil([&] { return !init->waitGameServiceConnectedCO.isRunning(); });
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0],
        "newer_save_file_found | new_progress_other_dev_part_1Tablet-cloudnew_progress_other_dev_part_2");
    EXPECT_EQ(main->saveSlot()->playerID, "local") << "the game goes on until the player answers";
    // The answer sets off the restart, which shows up one frame later as exactly one load of the
    // splash scene.
    NativeDialogs::Get().AnswerFront(0);
    Step(kFrame);
    EXPECT_EQ(loaded, (std::vector<std::string>{"SplashScene"}));
}

TEST_F(StartupSaveSlot, TimeStampsFarAheadAreCappedAndOldTextsGetAStamp) {
    // No frame is stepped after this reading, because the exact comparisons below need the code
    // under test to see the same time.
    const std::int64_t now = engine::Clock::UtcNowMs();
    constexpr std::int64_t kHour = 3600000;
    struct Case {
        std::string stamp;
        std::string expected;
    } cases[] = {
        {std::to_string(now + 24 * kHour), std::to_string(now + 24 * kHour)},
        {std::to_string(now + 25 * kHour), std::to_string(now - 2 * kHour)},
        {std::to_string(now - 100 * kHour), std::to_string(now - 100 * kHour)},
        {"", ""},
        {"soon", "soon"},
    };
    // A stamp 24 hours ahead is kept, one 25 hours ahead becomes two hours before now, and past
    // stamps stay however old they are. Text that is not a number, the empty one included, comes
    // back unchanged.
    for (const Case& c : cases) EXPECT_EQ(init->SaveSlotUnixCapCooldown(c.stamp), c.expected) << c.stamp;

    auto slot = SlotWithStages(0);
    auto npc = std::make_shared<NPC::Save>();
    npc->lastGiftReceived = "1/2/2020 10:00:00 AM";
    npc->lastInteracted = "1/2/2020 10:00:00 AM";
    npc->lastInteractedUnix = "12345";
    slot->npcSaves.push_back(npc);
    UseSlot(slot);
    init->UpdateSaveSlotUnix();
    // The new stamp is the current time, not the 2020 date converted. An existing stamp such as
    // 12345 is kept, and a field with neither text nor stamp stays empty.
    EXPECT_EQ(npc->lastGiftReceivedUnix, std::to_string(now));
    EXPECT_EQ(npc->lastInteractedUnix, "12345");
    EXPECT_EQ(npc->lastFoodReceivedUnix, "");
}

TEST_F(StartupSaveSlot, TheRepairDropsUndashedRouteStagesAndBooksAnOwnedAlacrityRing) {
    auto catalogue = init->CurGameData();
    auto delivery = catalogue->GetDeliveryLevel();
    ASSERT_NE(delivery, nullptr);
    delivery->stages[0]->levelIndex = 3;
    delivery->stages[0]->index = 0;
    auto slot = SlotWithStages(0);
    // The repair looks for a dash in the stage name: "Post 1" has none and is dropped from Meadow,
    // while "Meadow-1" stays.
    slot->levelSaves[0]->name = "Meadow";
    slot->levelSaves[0]->stageSaves = {std::make_shared<StageSave>("Post 1", -1.0f, false),
                                       std::make_shared<StageSave>("Meadow-1", -1.0f, false)};
    slot->inventory.push_back(std::make_shared<ItemData::SimpleItem>("ITEM-206", 1));
    UseSlot(slot);
    auto live = main->saveSlot();
    auto quest = live->GetLevelSave("Post");
    ASSERT_NE(quest, nullptr);
    // An entry that is already there shows that the repair adds "Post 1" behind it and does not
    // replace the list.
    quest->stageSaves.push_back(std::make_shared<StageSave>("Kept", -1.0f, false));

    root->AddComponent<InventoryController>();
    auto* bundles = root->AddComponent<BundleController>();
    auto unnamed = std::make_shared<BundleStatus>();
    unnamed->activated = true;
    // Only the second status is activated without an id. With the ring in the inventory it is the
    // one that gets the bundle's id and name and counts as purchased; the first must stay
    // inactive.
    bundles->statusWrapper.bundleStatus = {std::make_shared<BundleStatus>(), unnamed};

    init->CheckSaveSlot();
    std::vector<std::string> names;
    for (const auto& s : live->GetLevelSave("Meadow")->stageSaves) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Meadow-1"}));
    names.clear();
    for (const auto& s : live->GetLevelSave("Post")->stageSaves) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Kept", "Post 1"})) << "the delivery is booked as done";
    EXPECT_EQ(unnamed->bundleID, "alacrity_bundle");
    EXPECT_EQ(unnamed->bundleName, "Alacrity Ring");
    EXPECT_TRUE(unnamed->purchased);
    EXPECT_FALSE(bundles->statusWrapper.bundleStatus[0]->activated);
}

}  // namespace
