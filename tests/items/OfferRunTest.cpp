// The first timed offer as the executable plays it: a fresh game plays its road to the town's
// save, is carried past the third route's second stage, and its next town entry starts the ring
// offer; the status text it saves is read back unchanged by a later start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/devtools/PlayStage.h"
#include "game/items/BundleController.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

class OfferRun : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = testing_support::MakeTempDir("satchelier-offer-run");
        testing_support::WriteLoopbackSettings(dir);
    }
    void TearDown() override {
        // A failed run keeps its folder for the logs the messages point at.
        std::error_code ec;
        if (!HasFailure()) std::filesystem::remove_all(dir, ec);
        EngineFixture::TearDown();
    }

    int Run(const std::string& args, const std::string& log) const {
        const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless " + args +
                                " --data-dir \"" + dir + "\" > \"" + dir + "/" + log + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string SavePath() const { return dir + "/" + SaveSlot::FILE_NAME + "_mess.json"; }
    std::shared_ptr<SaveSlot> ReadSave() const {
        std::ifstream file(SavePath(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return ScHelper::FromEncryptedJson<SaveSlot>(text);
    }
    void WriteSave(const SaveSlot& slot) const {
        const auto text = Crypto::EncryptStringAES(engine::ToJson(slot), Crypto::SavePassword());
        ASSERT_TRUE(text);
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << *text;
    }

    std::string dir;
};

TEST_F(OfferRun, TheFirstOfferStartsOnTownEntryPastTheGateAndItsStatusSurvivesARestart) {
    ASSERT_EQ(Run("--seed 3 --play-road", "road.txt"), 0) << "see " << dir << "/road.txt";
    std::shared_ptr<SaveSlot> slot = ReadSave();
    ASSERT_NE(slot, nullptr) << "no save in " << dir;
    ASSERT_FALSE(slot->StageIsComplete(2, 1));
    // The road's first route counts one stage; the player has since cleared the first three
    // routes' stages up to the gate.
    const int reached[] = {5, 5, 2};
    for (int route = 0; route < 3; ++route) {
        ASSERT_LT(static_cast<std::size_t>(route), slot->levelSaves.size());
        auto& stages = slot->levelSaves[static_cast<std::size_t>(route)]->stageSaves;
        for (int s = static_cast<int>(stages.size()); s < reached[route]; ++s)
            stages.push_back(std::make_shared<StageSave>(
                std::to_string(route + 1) + "-" + std::to_string(s + 1), -1.0f, false));
    }
    WriteSave(*slot);

    const std::int64_t day2 = PlayStageDate(3) + kDay;
    ASSERT_EQ(Run("--frames 600 --start-date " + std::to_string(day2), "town.txt"), 0);
    slot = ReadSave();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->new_bundle) << "see " << dir << "/town.txt";
    BundleStatusWrapper saved;
    ASSERT_TRUE(engine::FromJson(slot->bundleSettings, saved)) << slot->bundleSettings;
    EXPECT_EQ(saved.activatedBundleID, "alacrity_bundle");
    std::shared_ptr<BundleStatus> ring;
    for (const auto& s : saved.bundleStatus)
        if (s && s->bundleID == "alacrity_bundle") ring = s;
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activated);
    const std::int64_t activatedAt = std::stoll(ring->activatedTimeUnix);
    EXPECT_GE(activatedAt, day2);
    EXPECT_LT(activatedAt, day2 + 60000);

    // An hour later the offer still runs: the next start reads the same status back.
    ASSERT_EQ(Run("--frames 600 --start-date " + std::to_string(day2 + 3600000), "again.txt"), 0);
    slot = ReadSave();
    ASSERT_NE(slot, nullptr);
    BundleStatusWrapper reread;
    ASSERT_TRUE(engine::FromJson(slot->bundleSettings, reread));
    EXPECT_EQ(reread.activatedBundleID, "alacrity_bundle");
    EXPECT_EQ(reread.lastCheckedUnix, saved.lastCheckedUnix);
    std::string stamp;
    for (const auto& s : reread.bundleStatus)
        if (s && s->bundleID == "alacrity_bundle") stamp = s->activatedTimeUnix;
    EXPECT_EQ(stamp, ring->activatedTimeUnix);
}

}  // namespace
