// The stage content check: the shipped catalogue gives every script the enemies it spawns, and a
// fixture stage with one fault of each kind is reported once per fault.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameRegistration.h"
#include "game/battle/StageContentCheck.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "support/EngineFixture.h"

namespace {

// Loads the real character catalogue for both tests, since the check looks up stat blocks there.
// The fatal assertion in SetUp keeps a test body from running with a null catalogue.
class StageContentCheckTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameComponents();
        chars = CharData::Load();
        ASSERT_NE(chars, nullptr);
    }
    std::shared_ptr<CharData> chars;
};

Spawn EnemyBatch(std::vector<std::string> names) {
    Spawn s(Spawn::Type::Enemy);
    s.type = Spawn::Type::Enemy;
    s.enemies = std::move(names);
    return s;
}

// The check returns one message per fault, so an empty list means that nothing was found. Without
// a third argument it looks templates up through its default instead of a lambda.
TEST_F(StageContentCheckTest, TheShippedStagesHoldWhatTheirScriptsSpawn) {
    auto game = GameData::Load();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CheckStageContent(*game, *chars), std::vector<std::string>{});
    // The check reads the real templates: every enemy the catalogue names has one.
    for (const auto& e : chars->enemies)
        EXPECT_EQ(BundleStageAsset("Prefabs/Enemies/" + e->name), StageAssetKind::Enemy) << e->name;
    EXPECT_EQ(BundleStageAsset("Prefabs/Battle/Checkpoint"), StageAssetKind::Other);
    // Following the dots would lead to Prefabs/Enemies/Slime, but the lookup answers Missing for
    // such a path.
    EXPECT_EQ(BundleStageAsset("Prefabs/../Prefabs/Enemies/Slime"), StageAssetKind::Missing);
}

TEST_F(StageContentCheckTest, EachFaultIsReportedOnce) {
    auto stage = std::make_shared<GameData::Stage>();
    stage->name = "9-9";
    // The number is how many copies the stage holds. Ghost has an entry, but its path leads to a
    // template that isn't an enemy, so it counts as having none.
    stage->gameAssets = {GameAsset{"Prefabs/Enemies/Slime", "Slime", 2},
                         GameAsset{"Prefabs/Enemies/Thorn Beetle", "Thorn Beetle", 1},
                         GameAsset{"Prefabs/Enemies/Stray", "Stray", 1},
                         GameAsset{"Prefabs/Battle/Checkpoint", "Ghost", 1}};
    GameData::Stage::Area area;
    Spawn strange(Spawn::Type::Delay);
    strange.type = static_cast<Spawn::Type>(42);
    // Two slimes fit; the beetle of the batch before still holds its copy while two more come.
    area.spawns = {EnemyBatch({"Slime", "Slime"}),
                   EnemyBatch({"Thorn Beetle"}),
                   EnemyBatch({"Thorn Beetle", "Thorn Beetle"}),
                   strange,
                   EnemyBatch({"Ghost"}),
                   EnemyBatch({"Nobody", "Nobody"})};
    // The area is copied here, so its batches have to be complete by now.
    stage->areas = {area};
    auto level = std::make_shared<GameData::Level>();
    level->name = "Test Route";
    level->stages = {stage};
    GameData game;
    game.levels = {level};

    // Stands in for the bundle, so the made-up names need no real templates. Stray passes as an
    // enemy here and fails only for want of a stat block.
    auto lookup = [](std::string_view path) {
        if (path == "Prefabs/Battle/Checkpoint") return StageAssetKind::Other;
        if (path.starts_with("Prefabs/Enemies/")) return StageAssetKind::Enemy;
        return StageAssetKind::Missing;
    };
    // The comparison covers the order as well as the wording. Areas and batches are numbered from
    // 1, so the strange one at index 3 is batch 4. Thorn Beetle peaks at 1 left over + 2 new = 3,
    // and Nobody is named twice in its batch but reported once.
    const std::vector<std::string> expected{
        "Stage 'Test Route/9-9': the enemy template 'Stray' (Prefabs/Enemies/Stray) has no stat block",
        "Stage 'Test Route/9-9' area 1 batch 4: the batch type 42 is unknown",
        "Stage 'Test Route/9-9': the script spawns 'Ghost', which has no enemy template in its gameAssets",
        "Stage 'Test Route/9-9': the script spawns 'Nobody', which has no enemy template in its gameAssets",
        "Stage 'Test Route/9-9': gameAssets hold 1 of 'Thorn Beetle' but area 1 batch 3 can hold 3 at once",
        "Stage 'Test Route/9-9': gameAssets hold 0 'Coin' pick-ups but area 1 batch 1 can drop 2 at once",
    };
    EXPECT_EQ(CheckStageContent(game, *chars, lookup), expected);
}

}  // namespace
