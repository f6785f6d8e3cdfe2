// A whole save life: a new game, its first stage won and saved after the battle, the file checked
// with the OpenSSL command line, and a restarted game loading the same slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/json/Json.h"
#include "frame/MainControllerFixture.h"
#include "game/playerdata/Crypto.h"
#include "playerdata/OpensslTool.h"
#include "playerdata/SaveFixtures.h"

namespace {

class SaveLifecycleEndToEnd : public MainControllerFixture {
  protected:
    /// The plain text of the save file, deciphered by the openssl tool alone.
    std::string DecipherWithOpenssl(const std::string& path) {
        return openssl_tool::Decipher(path, dataDir());
    }
};

TEST_F(SaveLifecycleEndToEnd, ANewGameWinsAStageSavesAndLoadsAgainAfterARestart) {
    if (!openssl_tool::Available()) GTEST_SKIP() << "openssl is not installed";
    engine::Settings::Get().Set("saveCipher.salt", "SaltOf8b");  // the tool's key derivation needs 8 bytes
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
    EXPECT_EQ(plain.substr(plain.size() - 42), "\"prevPlayerID\":\"\",\"divisionRankSeason\":-1}");
    EXPECT_NE(plain.find("\"_currentWorldIndex\":0,"), std::string::npos);
    EXPECT_EQ(plain.find("refreshListCountMax"), std::string::npos);
    EXPECT_NE(plain.find("\"coin\":125,"), std::string::npos);

    Restart();
    engine::Settings::Get().Set("saveCipher.salt", "SaltOf8b");  // the same build's settings again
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
