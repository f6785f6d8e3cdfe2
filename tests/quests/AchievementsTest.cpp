// The achievement set: counting by group and kind with the two-decimal step, the stored text in
// its three forms, new table rows joining a save, the badge query, the listener that announces to
// the game service, and the set written with every save.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/platform/GameServices.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/Global.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/AchsListener.h"
#include "game/services/GameServiceManager.h"
#include "game/services/OrvexMobileProGooglePlayHandler.h"
#include "playerdata/SaveFixtures.h"

namespace {

// The type is passed as text, either a name or a number. The "p." prefix keeps the table's
// platform id apart from the "platform." ids put in the settings later, so a test can tell which
// of the two was submitted.
AchievementDBRow Row(const std::string& name, const std::string& type, const std::string& group,
                     const std::string& goal) {
    AchievementDBRow row;
    row._display_name = " " + name + " title ";  // the table trims its columns
    row._display_name_id = name + "_title";
    row._name = name;
    row._desc = name + " desc";
    row._desc_id = name + "_desc";
    row._goal_count = goal;
    row._type = type;
    row._group_name = group;
    row._android_id = "p." + name;
    return row;
}

/// One stored record in the current form, with the date the fixture's clock reads.
std::string Record(const std::string& key, const std::string& fields) {
    // The key is parted from its fields by ":!:", fields from each other by ";:;" and records by
    // ":~:". A stored record holds, in order, display name, name, description, count, goal,
    // achieved, claimed, points, type, date, platform id, group, the two text ids and the achieved
    // time.
    return key + ":!:" + fields;
}

class Achievements : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
        go = engine::GameObject::Create("AchievementManager");
        table = go->AddComponent<AchievementDB>();
        // The goals of the enemy tiers do not rise (100, 5, 10), so a surplus from the first tier
        // would complete the second at once if it were carried over. The other rows cover each
        // remaining kind, a type given by number, and a one-time goal other than 1.
        table->Rows = {Row("enemy_1", "Accumulative", "enemy", "100"),
                       Row("enemy_2", "Accumulative", "enemy", "5"),
                       Row("enemy_3", "Accumulative", "enemy", "10"),
                       Row("rank_1", "AlwaysTakeHighest", "rank", "2"),
                       Row("rank_2", "3", "rank", "3"),
                       Row("rank_3", "AlwaysTakeHighest", "rank", "4"),
                       Row("division_1", "AlwaysTakeLowest", "division", "10"),
                       Row("once_1", "One_time", "once", "7"),
                       Row("session_1", "Session", "session", "2")};
        manager = go->AddComponent<AchievementManager>();
        UseSlot(SlotWithStages(1));
        // The slot that the main controller saves, so text written by the manager can be checked
        // in the slot and also in the file.
        slot = main->saveSlot();
        // Records each announcement by name and in order, so tests can check that a tier is
        // announced only once.
        manager->OnAchievementAchieved.AddListener(
            nullptr, [this](AchievementModel& m) { announced.push_back(m.achievementName); });
    }
    // Dereferences the lookup without a check. For a name that may be absent, call
    // GetAchievementModel and compare with null.
    AchievementModel& Model(const char* name) { return *manager->GetAchievementModel(name); }

    engine::GameObject* go = nullptr;
    AchievementDB* table = nullptr;
    AchievementManager* manager = nullptr;
    std::shared_ptr<SaveSlot> slot;
    std::vector<std::string> announced;
};

TEST_F(Achievements, ANewSetIsMadeFromTheTableWithTheTypeRule) {
    manager->Load(slot);
    ASSERT_EQ(manager->achievements.size(), 9u);
    EXPECT_EQ(manager->GetAchievementsByIndex(0)->achievementDisplayName, "enemy_1 title");
    // A lowest-value tier starts far above its goal of 10. Starting at 0 would make it look
    // reached already and leave no lower value to report.
    EXPECT_EQ(Model("division_1").achievementCount, 99999.0f);
    // The table asks for 7, but a one-time achievement is complete after one report, so its goal
    // is set to 1.
    EXPECT_EQ(Model("once_1").achievementGoalCount, 1.0f);
    EXPECT_EQ(Model("rank_2").type, AchievementType::AlwaysTakeHighest);  // a type by its number
    EXPECT_EQ(Model("enemy_1").achievedTimeUnix, "-62135596800000");
    EXPECT_EQ(manager->GetAchievementPoint(), 0);
    // Covers the empty set, for which the maximum is -1.
    manager->achievements.clear();
    EXPECT_EQ(manager->GetAchievementMaxPoint(), -1);
}

TEST_F(Achievements, GroupsFeedTheirTiersInOrderWithNothingCarriedOver) {
    manager->Load(slot);
    // One report takes the count from 99.5 to 100.25, past the goal of 100. The extra 0.25 stays
    // with this tier, so enemy_2 remains at 0.
    Model("enemy_1").achievementCount = 99.5f;
    EXPECT_TRUE(manager->AddAchievementCountByGroup("enemy", 0.75f));
    EXPECT_EQ(Model("enemy_1").achievementCount, 100.25f);
    EXPECT_EQ(Model("enemy_1").achievedTimeUnix, std::to_string(testing_support::kFixedDateMs));
    EXPECT_EQ(Model("enemy_2").achievementCount, 0.0f);
    // With enemy_1 achieved, group reports now go to enemy_2. The return value tells whether the
    // report completed a tier, so this one gives false.
    EXPECT_FALSE(manager->AddAchievementCountByGroup("enemy", -3.0f));
    EXPECT_EQ(Model("enemy_2").achievementCount, 0.0f);  // never below 0
    // The count is not cut to the goal: the tier needs 5 and keeps all 40. Although 40 would also
    // cover the goal of enemy_3, one report feeds one tier only.
    EXPECT_TRUE(manager->AddAchievementCountByGroup("enemy", 40.0f));
    EXPECT_EQ(Model("enemy_2").achievementCount, 40.0f);
    EXPECT_EQ(Model("enemy_3").achievementCount, 0.0f);
    EXPECT_FALSE(manager->AddAchievementCountByGroup("nobody", 1.0f));
    EXPECT_EQ(announced, (std::vector<std::string>{"enemy_1", "enemy_2"}));
}

TEST_F(Achievements, EachKindCountsByItsOwnRule) {
    manager->Load(slot);
    struct Case {
        const char* name;
        std::vector<float> reports;
        float count;
        bool achieved;
    } cases[] = {
        {"once_1", {0.25f}, 1.0f, true},
        {"session_1", {0.125f, -5.0f, 0.135f}, 0.14f, false},  // 0.12, then 0, then 0.14
        {"rank_1", {1.0f, 0.5f}, 1.0f, false},
        {"division_1", {12.0f, 10.0f}, 10.0f, true},
    };
    // Reports build on one another within a case. The one-time tier goes to 1 even for 0.25,
    // rank_1 keeps 1 when 0.5 follows, and division_1 is achieved at exactly its goal, so equality
    // counts as reached.
    for (const Case& c : cases) {
        for (float n : c.reports) manager->AddAchievementCount(c.name, n);
        EXPECT_FLOAT_EQ(Model(c.name).achievementCount, c.count) << c.name;
        EXPECT_EQ(Model(c.name).isAchieved, c.achieved) << c.name;
    }
    // An exact half goes to the even neighbour: 12.5 becomes 12 and 37.5 becomes 38. Ordinary
    // rounding away from zero would give 0.13 for the first value.
    EXPECT_FLOAT_EQ(AchievementManager::RoundToCents(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(AchievementManager::RoundToCents(0.375f), 0.38f);
    EXPECT_FLOAT_EQ(AchievementManager::RoundToCents(0.135f), 0.14f);

    // A highest-value tier keeps rising once achieved but is announced once; others stop.
    announced.clear();
    // The count stood at 1 with a goal of 2. The 2 achieves the tier, the 5 raises it further, and
    // the 3 is ignored for being lower.
    for (float n : {2.0f, 5.0f, 3.0f}) manager->AddAchievementCount("rank_1", n);
    EXPECT_EQ(Model("rank_1").achievementCount, 5.0f);
    EXPECT_EQ(announced, std::vector<std::string>{"rank_1"});
    // A 0 would beat the stored 10, but the tier is already achieved and takes no more reports.
    EXPECT_FALSE(manager->AddAchievementCount("division_1", 0.0f));
    EXPECT_EQ(Model("division_1").achievementCount, 10.0f);

    // Reaching the goal of a lowest-value tier with 0 keeps the 0.
    manager->Load(slot);
    // The new load gives an unachieved tier again. Here 0 is a real result, so it must not be
    // taken for an empty count and replaced.
    EXPECT_TRUE(manager->AddAchievementCount("division_1", 0.0f));
    EXPECT_EQ(Model("division_1").achievementCount, 0.0f);
    EXPECT_FALSE(manager->AddAchievementCount("missing", 1.0f));
}

TEST_F(Achievements, SessionsResetUnachievedSessionCounts) {
    manager->Load(slot);
    manager->AddAchievementCount("session_1", 1.5f);
    // The 1.5 is short of the goal of 2, so starting a session drops it. The 2.0 reported next
    // must complete the tier by itself, without help from the earlier count.
    manager->StartSession();
    EXPECT_EQ(manager->state, AchievementManager::State::InSession);
    EXPECT_EQ(Model("session_1").achievementCount, 0.0f);
    manager->AddAchievementCount("session_1", 2.0f);
    manager->EndSession();
    EXPECT_EQ(Model("session_1").achievementCount, 2.0f);  // achieved: kept
}

TEST_F(Achievements, StoredTextsInAllThreeFormsAreRead) {
    // The three texts hold the same field values, so one set of checks serves them all. They also
    // mix the spellings a reader must accept: "False" beside "true", and the type as a name or as
    // a number. The comma form still uses a pipe after the key.
    struct Case {
        const char* form;
        std::string text;
    } cases[] = {
        {"current", Record("k",
                           "a;:;b;:;c;:;3;:;10;:;False;:;true;:;4;:;Accumulative;:;01/15/2026 "
                           "12:00:00;:;;:;g;:;t;:;d;:;0")},
        {"pipes",
         "k|+|a|b|c|3|10|False|true|4|Accumulative|date|id|g|t|d||x|+|a|x|c|1|1|True|True|0|2|date|id|h"},
        {"commas", "k|a,b,c,3,10,False,true,4,2,date,,g,t,d"},
    };
    for (const Case& c : cases) {
        slot->achievementListData = c.text;
        AchievementManager::Dictionary set = manager->ToData(slot);
        // At least one, because the pipe text holds a second, shorter record after the double
        // pipe.
        ASSERT_GE(set.size(), 1u) << c.form;
        // The dictionary key comes from the front of the record and is separate from the name
        // field, which is "b" here.
        EXPECT_EQ(set[0].first, "k") << c.form;
        const AchievementModel& m = *set[0].second;
        EXPECT_EQ(m.achievementName, "b") << c.form;
        EXPECT_EQ(m.groupName, "g") << c.form;
        EXPECT_EQ(m.achievementCount, 3.0f) << c.form;
        EXPECT_EQ(m.achievementGoalCount, 10.0f) << c.form;
        EXPECT_TRUE(m.isClaimed) << c.form;
        EXPECT_EQ(m.achievementPoint, 4) << c.form;
        EXPECT_EQ(m.achDisplayId, "t") << c.form;
        EXPECT_EQ(m.achDescId, "d") << c.form;
    }
    // The slot still holds the comma text from the last case. The achieved time is the fifteenth
    // field, and without it the value stays unset instead of becoming 0.
    EXPECT_EQ(manager->ToData(slot)[0].second->achievedTimeUnix, std::nullopt);  // 14 fields: none
}

TEST_F(Achievements, TheCurrentFormIsWrittenBackUnchanged) {
    const std::string text =
        Record("enemy_1",
               "Hunter;:;enemy_1;:;Defeat;:;12.5;:;100;:;False;:;False;:;0;:;Accumulative;:;"
               "01/15/2026 12:00:00;:;p.enemy_1;:;enemy;:;enemy_1_title;:;enemy_1_desc;:;-62135596800000") +
        ":~:" +
        Record("rank_1",
               "Rising;:;rank_1;:;Rank;:;2;:;2;:;True;:;True;:;5;:;AlwaysTakeHighest;:;"
               "01/15/2026 12:00:00;:;p.rank_1;:;rank;:;rt;:;rd;:;1768478400000");
    // Rows missing from a save are added by position, starting after the number of records read.
    // With two records and two rows nothing is added, although the second record is rank_1 and the
    // second row is enemy_2.
    table->Rows.resize(2);
    slot->achievementListData = text;
    manager->Load(slot);
    manager->Save();
    // An exact comparison also pins the number format: 12.5 keeps its fraction and 100 is written
    // without one. The field order and the capitals of True and False have to stay as they are
    // too.
    EXPECT_EQ(slot->achievementListData, text);
}

TEST_F(Achievements, NewTableRowsJoinAnOldSaveAndMissingIdsComeFromTheTable) {
    // Two stored records (the second without its text ids) against a table of nine rows.
    slot->achievementListData =
        Record("enemy_1",
               "x;:;enemy_1;:;d;:;3;:;100;:;False;:;False;:;0;:;Accumulative;:;date;:;;:;enemy;:;t;:;d") +
        ":~:" +
        Record("upgrade_2",
               "x;:;upgrade_2;:;d;:;1;:;5;:;False;:;False;:;0;:;Accumulative;:;date;:;;:;upgrade") +
        ":~:" + Record("short", "x;:;short;:;too few") + ":~:" +
        Record("enemy_2", "x;:;enemy_2;:;d;:;1;:;5;:;False;:;False;:;0;:;Accumulative;:;date;:;;:;enemy");
    manager->Load(slot);
    // The record "short" has only three fields and is skipped, leaving three of the four. Joining
    // goes by count and not by name: after three records, the six rows from the fourth on are
    // appended, which makes nine.
    ASSERT_EQ(manager->achievements.size(), 9u);  // 3 read, then rows 4 to 9
    EXPECT_EQ(manager->GetAchievementsByIndex(3)->achievementName, "rank_1");
    EXPECT_EQ(manager->GetAchievementModel("short"), nullptr);
    // This record ends at its group, so the title id is taken from the table row with the same
    // name.
    EXPECT_EQ(Model("enemy_2").achDisplayId, "enemy_2_title");
    EXPECT_EQ(Model("upgrade_2").type,
              AchievementType::AlwaysTakeHighest);   // the upgrade tiers keep the best
    EXPECT_EQ(Model("upgrade_2").achDisplayId, "");  // no row of that name
    // An id present in the save is kept, although the table has "enemy_1_title" for this row.
    EXPECT_EQ(Model("enemy_1").achDisplayId, "t");
}

TEST_F(Achievements, TheBadgeShowsAnAchievedTierNotYetClaimed) {
    manager->Load(slot);
    // The argument matches the three tiers of a group. In this table the groups of three are the
    // enemy rows, the rank rows, and the last three rows together.
    EXPECT_FALSE(manager->NewAchievement(3));
    Model("enemy_1").isAchieved = Model("enemy_1").isClaimed = true;
    Model("enemy_2").isAchieved = Model("enemy_2").isClaimed = true;
    EXPECT_FALSE(manager->NewAchievement(3));
    // The walk passes claimed tiers and looks at the first unclaimed one, so the third tier is
    // found behind two claimed ones.
    Model("enemy_3").isAchieved = true;
    EXPECT_TRUE(manager->NewAchievement(3));
    Model("enemy_3").isClaimed = true;
    EXPECT_FALSE(manager->NewAchievement(3));  // a group whose tiers are all claimed adds nothing
    Model("rank_2").isAchieved = true;         // behind an unachieved first tier: not looked at
    EXPECT_FALSE(manager->NewAchievement(3));
    // The walk goes on after a group that adds nothing: enemy is fully claimed and rank is held up
    // by its first tier, yet this one is found.
    Model("division_1").isAchieved = true;
    EXPECT_TRUE(manager->NewAchievement(3));
}

TEST_F(Achievements, TheTableAnswersByIndexIdAndColumn) {
    table->rowNames = {"ACHIEVEMENT_1", "ACHIEVEMENT_2"};
    // The position in rowNames gives the row, so the second name leads to the second row. An
    // unknown name gives null, while a position past the end throws.
    EXPECT_EQ(table->GetRow("ACHIEVEMENT_2")->_name, "enemy_2");
    EXPECT_EQ(table->GetRow("ACHIEVEMENT_9"), nullptr);
    EXPECT_THROW((void)table->GetRow(std::size_t{40}), std::out_of_range);
    // Takes ten values for nine columns: the first is the row's name, and the rest are filled in
    // order, with the spaces around them trimmed.
    table->AddRowGeneric(
        {"ACHIEVEMENT_10", " Shown ", "s_title", "s_1", "desc", "s_desc", "4", "Session", "s", "pid"});
    // A reference into the vector, valid only until another row is added.
    const AchievementDBRow& row = table->Rows.back();
    EXPECT_EQ(row._display_name, "Shown");
    EXPECT_EQ(row.GetStringData("_group_name"), "s");
    EXPECT_EQ(row[8], "pid");
    // The columns run from 0 to 8. One past the last gives empty text instead of throwing.
    EXPECT_EQ(row[9], "");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(row.ToString().rfind("{_display_name : Shown} {_display_name_id : s_title} ", 0), 0u);
}

TEST_F(Achievements, EverySaveWritesTheSetIntoTheFile) {
    main->DoneLoading();
    main->setCanSaveGameVar(true);
    // Reads and decrypts the file anew at each call, so every check sees what the latest save
    // wrote. A file that cannot be read gives a marker text, which makes the searches fail instead
    // of dereferencing null.
    auto written = [] {
        std::string file;
        EXPECT_TRUE(engine::ReadFile(SaveSlot::GeneratePathName(".json", true), file));
        auto saved = ScHelper::FromEncryptedJson<SaveSlot>(file);
        return saved ? saved->achievementListData : std::string("(unreadable)");
    };
    main->SaveGame(false, true);  // a save before start-up loaded the set builds it
    EXPECT_EQ(manager->achievements.size(), 9u);
    // The fragment covers name, description, count and goal, so the 0 is the count. After the
    // group report of 2 the same place has to read 2.
    EXPECT_NE(written().find("enemy_1;:;enemy_1 desc;:;0;:;100"), std::string::npos);
    manager->AddAchievementCountByGroup("enemy", 2.0f);
    main->SaveGame(false, true);
    EXPECT_NE(written().find("enemy_1;:;enemy_1 desc;:;2;:;100"), std::string::npos);
    EXPECT_EQ(written(), slot->achievementListData);
}

class AchievementAnnouncements : public Achievements {
  protected:
    // The base set-up has to run first because it creates the object the listener is added to. The
    // handler is also in place before the listener exists.
    void SetUp() override {
        Achievements::SetUp();
        handler = std::make_shared<Quillora::GameServices::GooglePlay::OrvexMobileProGooglePlayHandler>();
        Quillora::GameServices::GameServiceManager::gameServiceHandler = handler;
        listener = go->AddComponent<AchsListener>();
        // Only these two have a platform id in the settings, which leaves once_1 as the case
        // without one.
        engine::Settings::Get().Set("gameServices.achievementIds.enemy_1", "platform.enemy_1");
        engine::Settings::Get().Set("gameServices.achievementIds.rank_1", "platform.rank_1");
    }
    // Connecting takes some frames, so the helper steps until it is done. A failed assertion here
    // leaves only this helper, and the calling test continues.
    void SignIn() {
        handler->EnableGameServiceState();
        StepUntil([this] { return handler->IsConnected(); });
        ASSERT_TRUE(handler->IsConnected());
    }
    std::set<std::string> Unlocked() { return engine::platform::GameServices::Get().unlockedAchievements(); }

    std::shared_ptr<Quillora::GameServices::GooglePlay::OrvexMobileProGooglePlayHandler> handler;
    AchsListener* listener = nullptr;
};

TEST_F(AchievementAnnouncements, AnAchievementIsSubmittedWhenReachedOnlyWhileConnected) {
    manager->Load(slot);
    // The tier is achieved here and is announced only at that moment. Signing in afterwards does
    // not bring it back, so the unlocked set stays empty.
    manager->AddAchievementCount("rank_1", 2.0f);  // not signed in: dropped
    SignIn();
    EXPECT_TRUE(Unlocked().empty());
    manager->AddAchievementCount("enemy_1", 100.0f);
    EXPECT_EQ(Unlocked(), std::set<std::string>{"platform.enemy_1"});
    // Clears earlier log lines, so the warning check covers only the report without a platform id.
    engine::Log::ClearCaptured();
    manager->AddAchievementCount("once_1", 1.0f);  // no platform id: goes out empty and is dropped
    EXPECT_EQ(Unlocked().size(), 1u);
    for (const auto& line : engine::Log::Captured())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(AchievementAnnouncements, AchievedOnesAreResubmittedFiveRealSecondsAfterLoading) {
    slot->achievementListData =
        Record("rank_1",
               "x;:;rank_1;:;d;:;2;:;2;:;True;:;False;:;0;:;AlwaysTakeHighest;:;date;:;;:;rank;:;t;:;d;:;1");
    manager->Load(slot);  // not signed in when the delay ends: nothing
    // The condition is never true, so this simply runs for 6 s and passes the 5 s delay. The
    // result is checked after signing in, which shows that connecting late does not start another
    // attempt.
    StepUntil([] { return false; }, 6.0);
    SignIn();
    EXPECT_TRUE(Unlocked().empty());

    engine::Time::setTimeScale(0.0f);  // real time: a stopped game still resubmits
    // Loading again starts a new delay, this time while connected.
    manager->Load(slot);
    StepUntil([] { return false; }, 4.9);
    EXPECT_TRUE(Unlocked().empty());
    // Together with the 4.9 s before it this makes 5.1 s, so the two checks place the resubmission
    // on either side of the 5 s mark.
    StepUntil([] { return false; }, 0.2);
    EXPECT_EQ(Unlocked(), std::set<std::string>{"platform.rank_1"});
    // The time scale is shared by the whole program, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
