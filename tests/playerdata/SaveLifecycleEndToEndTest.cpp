// A whole save life: a new game, its first stage won and saved after the battle, the file checked
// with the OpenSSL command line, and a restarted game loading the same slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/json/Json.h"
#include "frame/MainControllerFixture.h"
#include "game/playerdata/Crypto.h"
#include "playerdata/SaveFixtures.h"

namespace {

class SaveLifecycleEndToEnd : public MainControllerFixture {
  protected:
    static std::string Run(const std::string& cmd) {
        std::string out;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return out;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
        return out;
    }

    /// The plain text of the save file, deciphered by the openssl tool alone.
    std::string DecipherWithOpenssl(const std::string& path) {
        const std::string key =
            Run("openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:" + Crypto::SavePassword() +
                " -kdfopt salt:" + Crypto::Salt() + " -kdfopt iter:1000 PBKDF2 | tr -d ':\\n'");
        EXPECT_EQ(key.size(), 64u);
        const std::string frame = dataDir() + "/frame.bin";
        Run("base64 -d '" + path + "' > '" + frame + "'");
        EXPECT_EQ(Run("head -c 4 '" + frame + "' | od -An -tx1 | tr -d ' \\n'"), "10000000")
            << "the frame starts with the IV length 16, little-endian";
        const std::string iv = Run("head -c 20 '" + frame + "' | tail -c 16 | od -An -tx1 | tr -d ' \\n'");
        EXPECT_EQ(iv.size(), 32u);
        return Run("tail -c +21 '" + frame + "' | openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv);
    }
};

TEST_F(SaveLifecycleEndToEnd, ANewGameWinsAStageSavesAndLoadsAgainAfterARestart) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    std::shared_ptr<GameData> data = save_fixtures::Catalogue();
    AddInit()->_curGameData = data;
    GiveKnightHealth();
    main->LoadSaveSlot(-1);
    std::shared_ptr<SaveSlot> slot = main->saveSlot();
    ASSERT_TRUE(slot);
    const std::string playerID = slot->playerID;
    main->DoneLoading();
    main->setCanSaveGameVar(main->IsGameInit());

    const std::string path = SaveSlot::GeneratePathName(".json", true);
    main->SaveGame(false, true);
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before the first stage is won";

    slot->SetStageComplete(*data, SelectedLevel(0, 0, false, false), 42.0f);
    ASSERT_TRUE(main->IsGameInit());
    slot->coin = 125;
    main->setCanSaveGameVar(main->IsGameInit());
    main->SaveGame(true, true);  // the after-battle save on the town entry
    ASSERT_TRUE(std::filesystem::exists(path));

    const std::string plain = DecipherWithOpenssl(path);
    EXPECT_EQ(plain, engine::ToJson(*slot));
    EXPECT_EQ(plain.rfind("{\"playerProfile\":{\"name\":\"\"},", 0), 0u) << plain.substr(0, 60);
    EXPECT_EQ(plain.substr(plain.size() - 18), "\"prevPlayerID\":\"\"}");
    EXPECT_NE(plain.find("\"_currentWorldIndex\":0,"), std::string::npos);
    EXPECT_EQ(plain.find("refreshListCountMax"), std::string::npos);
    EXPECT_NE(plain.find("\"coin\":125,"), std::string::npos);

    Restart();
    auto* root2 = engine::GameObject::Create("MainSceneRoot");
    main = root2->AddComponent<MainController>();
    init = engine::GameObject::Create("Init")->AddComponent<InitController>();
    init->StopAllRoutines();
    init->_curGameData = save_fixtures::Catalogue();
    main->LoadSaveSlot(-1);
    std::shared_ptr<SaveSlot> loaded = main->saveSlot();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->playerID, playerID);
    EXPECT_EQ(loaded->coin, 125);
    EXPECT_TRUE(main->IsGameInit());
    ASSERT_TRUE(loaded->GetLevelSave("Meadow"));
    EXPECT_EQ(loaded->GetLevelSave("Meadow")->stageSaves.size(), 1u);
}

}  // namespace
