// The shipped achievement table on the main scene: 21 groups of three consecutive tiers whose
// group names are what the reporters send, reachable tier goals in order, and for every row its
// texts and its platform id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/Bundle.h"
#include "engine/core/Settings.h"
#include "game/GameRegistration.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/quests/AchievementManager.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

namespace {

class ShippedAchievementTable : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The template carries game components such as AchievementDB, so their types are
        // registered before it is loaded.
        RegisterGameComponents();
        scene = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/MainSceneRoot/MainSceneRoot.template");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the table without checking it again.
        ASSERT_TRUE(scene && scene->root());
        engine::Transform* holder = scene->root()->transform()->Find("AchievementManager");
        ASSERT_NE(holder, nullptr);
        table = holder->gameObject()->GetComponent<AchievementDB>();
        ASSERT_NE(table, nullptr);
    }
    // Keeps the loaded template alive for the whole test, because table is a plain pointer to a
    // component inside it.
    std::shared_ptr<const engine::TemplateAsset> scene;
    AchievementDB* table = nullptr;
};

TEST_F(ShippedAchievementTable, HoldsEveryGroupAsThreeTiersTheGameCanReport) {
    // A stem is the row name without its tier number and need not equal the group name:
    // "divisionrank" is a stem here, while the list of reported groups further down has
    // "division". With three tiers each, 21 stems make the 63 rows.
    const std::vector<std::string> stems = {
        "asteria",  "caldemount", "camellia",        "dahlia",      "deliver", "divisionrank",
        "enemy",    "fluer",      "fracturedforest", "griffondell", "infuse",  "loot",
        "magnolia", "pompon",     "quest",           "rank",        "senna",   "shellobay",
        "trade",    "upgrade",    "valleyofgold"};
    // Both sizes are asserted because the loop below indexes up to 62 in the two lists without a
    // check.
    ASSERT_EQ(table->Rows.size(), 63u);
    ASSERT_EQ(table->rowNames.size(), 63u);
    std::set<std::string> seenStems, groups;
    for (std::size_t i = 0; i < 63; i += 3) {
        const std::string name = table->Rows[i]._name;
        // Cuts at the last underscore, so "enemy_1" gives "enemy" even if the stem were to contain
        // an underscore itself.
        const std::string stem = name.substr(0, name.rfind('_'));
        seenStems.insert(stem);
        groups.insert(table->Rows[i]._group_name);
        float previous = 0.0f;
        for (std::size_t t = 0; t < 3; ++t) {
            const AchievementDBRow& row = table->Rows[i + t];
            // Row names are numbered through the whole table, while tier numbers start again in
            // each group. With i = 3 and t = 2 the row name is "ACHIEVEMENT_6" and the tier is 3.
            EXPECT_EQ(table->rowNames[i + t], "ACHIEVEMENT_" + std::to_string(i + t + 1));
            EXPECT_EQ(row._name, stem + "_" + std::to_string(t + 1));
            EXPECT_EQ(row._group_name, table->Rows[i]._group_name) << row._name;
            EXPECT_EQ(row._type, table->Rows[i]._type) << row._name;
            // Goals are stored as text. One that does not begin with a number makes stof throw,
            // which fails the test.
            const float goal = std::stof(row._goal_count);
            // Tiers get harder: higher goals, or lower places for a lowest-value group.
            if (t > 0) {
                // Equal goals pass in both directions, so two neighbouring tiers may share one.
                if (row._type == "AlwaysTakeLowest") {
                    EXPECT_LE(goal, previous) << row._name;
                } else {
                    EXPECT_GE(goal, previous) << row._name;
                }
            }
            previous = goal;
            EXPECT_EQ(engine::Settings::Get().GetString("gameServices.achievementIds." + row._name),
                      row._android_id);
            // Needed beside the comparison above, which would also pass if the setting and the
            // column were both empty.
            EXPECT_FALSE(row._android_id.empty()) << row._name;
        }
    }
    // Comparing whole sets catches a missing stem as well as an unexpected one. A stem used for
    // two groups of rows would also leave the set one short.
    EXPECT_EQ(seenStems, std::set<std::string>(stems.begin(), stems.end()));

    // A report for a group that has no rows counts nothing and only returns false, so a misspelled
    // group would go unnoticed in play.
    for (const char* reported :
         {"enemy", "loot", "trade", "upgrade", "infuse", "quest", "deliver", "rank", "division"})
        EXPECT_TRUE(groups.count(reported)) << reported;
    auto game = GameData::Load();
    auto chars = CharData::Load();
    ASSERT_TRUE(game && chars);
    for (const auto& world : game->worlds) {
        std::string group;
        // World names lose their spaces and capitals, so "Some World" would have to match
        // "someworld". The cast to unsigned char is needed because tolower is undefined for
        // negative char values.
        for (char c : world->name)
            if (c != ' ') group += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(groups.count(group)) << world->name;
    }
    for (const auto& npc : chars->npcs) {
        // Only characters that can be dated need a group of their own.
        if (!npc->dateable.isDateable) continue;
        std::string group;
        // Unlike the world names, spaces are kept here, so the group must match the whole display
        // name in lower case.
        for (char c : npc->displayName)
            group += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(groups.count(group)) << npc->displayName;
    }
}

TEST_F(ShippedAchievementTable, EveryRowsTextsShip) {
    // Reads the English texts from the source content folder rather than the loaded bundle. A
    // missing or malformed file makes the parse throw, so the test cannot pass on an empty list of
    // ids.
    std::ifstream in(std::filesystem::path(testing_support::SourceContentDir()) /
                     "localization/english/db.json");
    const nlohmann::json db = nlohmann::json::parse(in);
    std::set<std::string> ids;
    for (const auto& row : db["row"]) ids.insert(row["id"].get<std::string>());
    for (const AchievementDBRow& row : table->Rows) {
        EXPECT_TRUE(ids.count(row._display_name_id)) << row._display_name_id;
        EXPECT_TRUE(ids.count(row._desc_id)) << row._desc_id;
    }
}

}  // namespace
