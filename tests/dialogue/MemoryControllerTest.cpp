// The memories: lookups through the definitions, the saved text, reading damaged saves, the
// one-time migration of seasonal gifts, and the definitions' JSON operations and content check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogue/DialogueFixture.h"
#include "engine/core/Log.h"
#include "frame/MainControllerFixture.h"
#include "game/dialogue/MemoryController.h"
#include "game/records/NPC.h"

namespace {

// Records carry a memory ID but no NPC, so a search by target has to go through the definitions.
// The test needs both sides out of step: three records for two definitions, then a repeated ID.
TEST_F(DialogueFixture, MemoryStatusesAreFoundThroughTheirDefinitionsTarget) {
    auto* memories = holder->AddComponent<MemoryController>();
    MemoryList picnic, forge;
    picnic.memoryID = "mira_picnic";
    picnic.targetID = "mira";
    forge.memoryID = "borren_forge";
    forge.targetID = "blacksmith";
    memories->defaultSettings->memoryLists = {picnic, forge};
    // `gone_memory` gets a record but no definition, which gives the empty target below something
    // it could wrongly match.
    for (const char* id : {"mira_picnic", "gone_memory", "borren_forge"}) {
        MemoryStatus s;
        s.memoryID = id;
        memories->AddMemoryStatus(s);
    }
    // The list accepts a second record with an ID it already holds. `itemID` is the one field that
    // tells the two apart, so it shows which record a lookup returned.
    MemoryStatus again;
    again.memoryID = "mira_picnic";
    again.itemID = "ITEM-1";
    memories->AddMemoryStatus(again);

    const auto mira = memories->GetMemoryStatusesByTargetID("mira");
    ASSERT_EQ(mira.size(), 2u);
    EXPECT_EQ(mira[1].itemID, "ITEM-1") << "unlock order";
    EXPECT_TRUE(memories->GetMemoryStatusesByTargetID("old_tamsin").empty());
    EXPECT_TRUE(memories->GetMemoryStatusesByTargetID("").empty())
        << "a record without definition matches nobody";
    // Lookups that find nothing hand back a record or definition whose `IsValid()` is false, so
    // callers test that and not a pointer.
    EXPECT_FALSE(memories->GetMemoryStatusByID("").IsValid());
    EXPECT_TRUE(memories->HasStatusWithID("borren_forge"));
    EXPECT_FALSE(memories->GetMemoryByID("nope").IsValid());
    EXPECT_EQ(memories->GetLatestMemoryStatus().itemID, "ITEM-1");
    EXPECT_EQ(MemoryController::GetMemoryPath(), "Sprites/UI/Memories/");

    memories->statusWrapper.memoryStatus.clear();
    EXPECT_FALSE(memories->GetLatestMemoryStatus().IsValid()) << "no record gives a fresh one";
    EXPECT_EQ(Warnings("no latest memory"), 1);
}

// Sets up a save slot, the character data and a live controller, so that `Load` and `Save` work on
// the slot's real `memorySettings` text.
class MemoryRecords : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        init = AddInit();
        init->_curCharData = CharData::Load();
        slot = main->saveSlot();
        memories = engine::GameObject::Create("Memories")->AddComponent<MemoryController>();
        // Comes last so that messages logged during the set-up don't enter the counts the tests
        // make.
        engine::Log::ClearCaptured();
    }
    /// The shipped content's seasonal gift of fleur, as an old save recorded it.
    void GiveFleurHerEventGift() {
        auto save = slot->GetNPCSave(init->_curCharData.get(), "fleur");
        ASSERT_TRUE(save);
        NPC::Save::EventGift gift;
        gift.giftID = "ITEM-224";
        gift.likeliness = 1;
        gift.date = "1700000000000";
        save->AddEventGiftGiven(gift);
        // The gift counts as part of the save once its NPC save is in the slot's list. Each call
        // pushes another entry, so call this once per test.
        slot->npcSaves.push_back(save);
    }
    // Counts captured lines above Info level, errors as well as warnings. A line counts once
    // however often it holds the text.
    static int Warnings(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& l : engine::Log::Captured())
            if (l.level != engine::LogLevel::Info && l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::shared_ptr<SaveSlot> slot;
    MemoryController* memories = nullptr;
};

TEST_F(MemoryRecords, TheSaveWritesTheRecordsAsCompactJsonInFieldOrder) {
    ASSERT_TRUE(memories->defaultSettings->toCheck) << "the shipped definitions are read on waking";
    ASSERT_TRUE(memories->GetMemoryByID("valentine_fleur").IsValid());
    memories->statusWrapper.checkOldData = true;
    MemoryStatus status;
    status.memoryName = "Picnic";
    status.memoryID = "mira_picnic";
    status.itemID = "ITEM-3";
    status.likeliness = 1;
    status.activatedTimeUnix = "1700000000000";
    memories->AddMemoryStatus(status);
    memories->Save();
    // The comparison is exact, so a renamed, reordered or omitted field fails here.
    // `activatedTime` was not set and is still written, as an empty string between `likeliness`
    // and `activatedTimeUnix`.
    EXPECT_EQ(
        slot->memorySettings,
        R"({"checkOldData":true,"memoryStatus":[{"memoryName":"Picnic","memoryID":"mira_picnic",)"
        R"("itemID":"ITEM-3","likeliness":1,"activatedTime":"","activatedTimeUnix":"1700000000000"}]})");
}

TEST_F(MemoryRecords, LoadReadsWhatItCanAndStartsEmptyOnTextThatIsNoRecord) {
    struct Case {
        const char* why;
        const char* text;
        std::size_t records;
        const char* firstItem;
        int firstLikeliness;
        int lines;  // log lines about the text
    };
    // An unknown key is skipped silently. A value of the wrong type keeps the field's default, ""
    // for the item and -1 for the likeliness, while the record survives; two such values in one
    // text still make one log line. Text that cannot be parsed, or whose top level is an array,
    // gives no records and one line.
    const Case cases[] = {
        {"empty", "", 0, "", 0, 0},
        {"saved",
         R"({"checkOldData":true,"memoryStatus":[{"memoryID":"a","itemID":"ITEM-1","likeliness":3}]})", 1,
         "ITEM-1", 3, 0},
        {"unknown key", R"({"checkOldData":true,"extra":[1],"memoryStatus":[{"memoryID":"a","mood":"x"}]})",
         1, "", -1, 0},
        {"wrong type",
         R"({"checkOldData":true,"memoryStatus":[{"memoryID":"a","itemID":7,"likeliness":"1"}]})", 1, "", -1,
         1},
        {"broken", R"({"checkOldData":true,"memoryStatus":[)", 0, "", 0, 1},
        {"not an object", R"([1,2])", 0, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::Log::ClearCaptured();
        // Resets the flag and the records, so neither can carry over from the case before.
        memories->statusWrapper = {};
        slot->memorySettings = c.text;
        memories->Load();
        // Holds for the empty and broken texts too: whatever the text says, loading ends with the
        // old-data check marked as done. This slot has no seasonal gift, so the check adds no
        // record.
        EXPECT_TRUE(memories->statusWrapper.checkOldData);
        ASSERT_EQ(memories->statusWrapper.memoryStatus.size(), c.records);
        if (c.records) {
            EXPECT_EQ(memories->statusWrapper.memoryStatus[0].itemID, c.firstItem);
            EXPECT_EQ(memories->statusWrapper.memoryStatus[0].likeliness, c.firstLikeliness);
        }
        EXPECT_EQ(Warnings("memories"), c.lines);
    }
}

TEST_F(MemoryRecords, AnOldSavesSeasonalGiftBecomesItsMemoryOnce) {
    GiveFleurHerEventGift();
    // With the key absent the flag counts as false, and that is what lets `Load` turn the gift
    // into a memory.
    slot->memorySettings = R"({"memoryStatus":[]})";  // from before the flag
    memories->Load();
    ASSERT_EQ(memories->statusWrapper.memoryStatus.size(), 1u);
    // The gift supplies the item, the likeliness and the date, which lands in `activatedTimeUnix`.
    // It holds no memory ID or name, so those two show that the right definition was matched.
    const MemoryStatus& got = memories->statusWrapper.memoryStatus[0];
    EXPECT_EQ(got.memoryID, "valentine_fleur");
    EXPECT_EQ(got.memoryName, "Blossom Festival");
    EXPECT_EQ(got.itemID, "ITEM-224");
    EXPECT_EQ(got.likeliness, 1);
    EXPECT_EQ(got.activatedTimeUnix, "1700000000000");
    EXPECT_TRUE(got.activatedTime.empty());
    EXPECT_TRUE(memories->statusWrapper.checkOldData);

    memories->Save();
    memories->Load();
    EXPECT_EQ(memories->statusWrapper.memoryStatus.size(), 1u) << "the saved flag stops a second run";

    // The round trip above would also pass if migration merely skipped duplicates. Here the gift
    // is still in the slot and the list is empty, so it is the flag that keeps the record from
    // coming back.
    slot->memorySettings = R"({"checkOldData":true,"memoryStatus":[]})";
    memories->Load();
    EXPECT_TRUE(memories->statusWrapper.memoryStatus.empty()) << "a flagged save is never migrated";
}

TEST(MemorySettingsJson, SettingsReadWriteAndBecomeCurrent) {
    // The current settings are shared by the whole process, so the test drops them before it
    // starts and again at the end.
    MemorySettings::Release();
    EXPECT_EQ(MemorySettings::Instance(), nullptr);
    const char* json =
        R"({"toCheck":false,"memoryLists":[{"memoryID":"m","memoryItems":[{"title":"Cherished By","amount":2}],)"
        R"("androidID":"store.m","active":false}]})";
    auto loaded = MemorySettings::LoadFromJSON(json);
    ASSERT_EQ(MemorySettings::Instance(), loaded);
    EXPECT_FALSE(loaded->toCheck);
    ASSERT_EQ(loaded->memoryLists.size(), 1u);
    EXPECT_EQ(loaded->memoryLists[0].StoreID(), "store.m");
    EXPECT_FALSE(loaded->memoryLists[0].active);
    EXPECT_EQ(loaded->memoryLists[0].memoryItems[0].amount, 2);
    // The input leaves out most fields and puts `title` before `amount`. The output has every
    // field, with defaults filled in, in the writer's own order.
    EXPECT_EQ(
        loaded->SaveToJSON(),
        R"({"toCheck":false,"memoryLists":[{"memoryName":"","memoryID":"m","targetID":"",)"
        R"("dialogueSwitch":"","memoryItems":[{"id":"","amount":2,"title":"Cherished By","description":"",)"
        R"("iconPath":""}],"androidID":"store.m","iOSID":"","condition":"","active":false}]})");

    // `loaded` stays alive through the comparison below, so a different address really means a
    // different object.
    MemorySettings copy = *loaded;
    copy.toCheck = true;
    MemorySettings::InitializeFromDefault(copy);
    ASSERT_NE(MemorySettings::Instance(), loaded) << "a copy, not the given settings";
    EXPECT_TRUE(MemorySettings::Instance()->toCheck);

    const std::string file = testing::TempDir() + "memory_settings.json";
    ASSERT_TRUE(MemorySettings::Instance()->SaveToJSON(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\n"), std::string::npos) << "indented";
    EXPECT_EQ(MemorySettings::LoadFromJSON(text.str())->SaveToJSON(),
              MemorySettings::Instance()->SaveToJSON());

    // Parsing failure still returns an object, not null, so the result can be used without a
    // check.
    EXPECT_TRUE(MemorySettings::LoadFromJSON("{nope")->memoryLists.empty())
        << "a bad text gives empty settings";
    MemorySettings::Release();
}

TEST_F(DialogueFixture, TheContentCheckNamesDefinitionsTheScreensCannotShowOrTheConditionsCannotRead) {
    MemorySettings settings;
    MemoryList bare, shortStatement, fine;
    bare.memoryID = "bare";
    bare.condition = "love >= 1";
    shortStatement.memoryID = "short";
    shortStatement.memoryItems.push_back({});
    // The condition is split at the comma and the parts are trimmed: `love >= 1` reads as a
    // statement, while `target_id` has no operator or value. `fine` has no space after its comma,
    // which must make no difference.
    shortStatement.condition = "love >= 1, target_id";
    fine.memoryID = "fine";
    fine.memoryItems.push_back({});
    fine.condition = "love >= 1,target_id = mira";
    settings.memoryLists = {bare, shortStatement, fine};
    MemoryController::CheckSettings(settings, "Data/MemorySettings");
    EXPECT_EQ(Warnings("'bare' has no memory items"), 1);
    EXPECT_EQ(Warnings("'short' has the statement 'target_id'"), 1);
    // One line for each of the two bad definitions; a complaint about `fine` would make it three.
    EXPECT_EQ(engine::Log::Captured().size(), 2u);
}

}  // namespace
