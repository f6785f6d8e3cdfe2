// The beta-save check after each state change: the grant of stored gems to a new game, the
// progress and earned figures, and the prompt chain answered dialog by dialog (backing out, keeping
// the beta save, resetting it with the cloud deletes and the device wipe).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelper.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/AchievementManager.h"
#include "playerdata/FakeCloudHandler.h"
#include "playerdata/SaveFixtures.h"

namespace {

using engine::PlayerPrefs;
using engine::platform::NativeDialogs;

/// One stored achievement record in the current form (15 fields).
std::string StoredAchievement(const std::string& name, bool achieved) {
    // The name before ":!:" is the record's key and ";:;" parts the 15 fields after it; the
    // eleventh is left empty. The twelfth is the name up to its first underscore, so "rank_1"
    // gives "rank".
    return name + ":!:" + name + ";:;" + name + ";:;desc;:;1;:;1;:;" + (achieved ? "True" : "False") +
           ";:;False;:;0;:;One_time;:;01/01/2025 00:00:00;:;;:;" + name.substr(0, name.find('_')) + ";:;" +
           name + "_title;:;" + name + "_desc;:;0";
}

// The id doubles as the name. The set tag is what groups pieces into a set, and an empty one marks
// an item outside every set.
ItemData::ItemPtr Armour(const std::string& id, const std::string& code, const std::string& setTag) {
    auto item = std::make_shared<ItemData::Item>();
    item->id = id;
    item->name = id;
    item->armourCode = code;
    item->setTag = setTag;
    return item;
}

class GemClaims : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
        auto items = std::make_shared<ItemData>();
        auto coin = std::make_shared<ItemData::Item>();
        coin->id = "ITEM-10";
        coin->name = "Coin";
        items->items = {coin};
        // Oak has a piece for each of four places, while Pine lacks the off hand, so Pine can
        // never make a full set.
        items->armours = {Armour("ITEM-301", "Main Hand", "Oak"),  Armour("ITEM-302", "Off Hand", "Oak"),
                          Armour("ITEM-303", "Head", "Oak"),       Armour("ITEM-304", "Body", "Oak"),
                          Armour("ITEM-311", "Main Hand", "Pine"), Armour("ITEM-312", "Head", "Pine"),
                          Armour("ITEM-313", "Body", "Pine"),      Armour("ITEM-320", "Potion", "")};
        init->_curItemData = items;
        lm = LocalizationManager::Instance();
        // The texts must be loaded and a frame stepped before a test starts, since the tests
        // compare dialog titles with looked-up texts.
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        Step(kFrame);
        cloud = std::make_shared<FakeCloudHandler>();
        // The handler is a static of the manager, so each test puts its own fresh fake there.
        Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler = cloud;
        achievements = root->AddComponent<AchievementManager>();
        inventory = knight->gameObject()->AddComponent<InventoryController>();
        rt().scenes().AddSceneLoadedListener([this](const engine::Scene& s) { loaded.push_back(s.name); });
        // The scene is registered with an empty builder: a restart can load it and be seen by
        // name, with nothing built.
        rt().scenes().RegisterScene("SplashScene", [] {});
    }

    /// A game past its first stage (so it can be saved), made with this build's format version.
    std::shared_ptr<SaveSlot> Game(const std::string& version) {
        // UseSlot stamps a slot with the controller's current version, so that version is changed
        // for the call and then put back to "1.2". Without this detour a "1.0" game would be
        // patched up to "1.2" and no prompt would come.
        main->saveSlotVersion = version;
        auto slot = SlotWithStages(1);
        slot->playerID = "beta-player";
        UseSlot(slot);
        main->saveSlotVersion = "1.2";
        return main->saveSlot();
    }
    // The check runs on a state change, and the extra frame lets its dialog come up before a test
    // looks at it.
    void Arrive() {
        FinishChange(MainController::State::VILLAGE);
        Step(kFrame);
    }
    std::string T(const char* id) { return lm->GetLocalText(id); }
    const engine::platform::PendingDialog* Front() { return NativeDialogs::Get().front(); }
    // The placeholder turns a missing dialog into a readable mismatch instead of a null
    // dereference.
    std::string FrontTitle() { return Front() ? Front()->title : std::string("(none)"); }
    /// Presses button `index` of the dialog on screen, then lets the next one come.
    void Press(std::size_t index) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(NativeDialogs::Get().AnswerFront(index));
        Step(kFrame);
    }
    bool Restarted() const { return std::find(loaded.begin(), loaded.end(), "SplashScene") != loaded.end(); }

    LocalizationManager* lm = nullptr;
    std::shared_ptr<FakeCloudHandler> cloud;
    AchievementManager* achievements = nullptr;
    InventoryController* inventory = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(GemClaims, ANewGameGetsTheStoredGemsOnceAndKeepsThemStoredUntilASaveHoldsThem) {
    PlayerPrefs::SetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 750);
    PlayerPrefs::SetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, "beta-7");
    auto slot = Game("1.2");
    // The figures are read before the arrival so that the checks measure the grant alone, whatever
    // gems the fixture's slot starts with.
    const int gem = slot->gem, totalGem = slot->totalGem;

    Arrive();
    ASSERT_EQ(FrontTitle(), T("reset_success"));
    EXPECT_EQ(Front()->message, lm->GetLocalText("reset_success_msg", {"750"}));
    EXPECT_NE(Front()->message.find("750"), std::string::npos);
    EXPECT_EQ(slot->gem, gem + 750);
    EXPECT_EQ(slot->totalGem, totalGem + 750);
    EXPECT_EQ(slot->prevPlayerID, "beta-7");
    Press(0);

    Arrive();
    EXPECT_EQ(Front(), nullptr) << "nothing at the next arrival";
    // The stored 750 is still on the device at this second arrival, so the grant must not depend
    // on the stored amount alone.
    EXPECT_EQ(slot->gem, gem + 750);

    // A new game is not written before its first stage is won; until a save holds the grant the
    // device keeps it, so quitting now would not lose the gems.
    EXPECT_EQ(PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0), 750);
    main->setCanSaveGameVar(true);
    main->SaveGame(true, true);
    // The default of -1 tells a key stored as 0 from a missing one: the amount is zeroed, whereas
    // the player id key is removed.
    EXPECT_EQ(PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(ScHelper::PLAYER_ID_FOR_BETA_TESTER));
    EXPECT_EQ(SaveSlot::Load()->prevPlayerID, "beta-7");
}

TEST_F(GemClaims, ProgressGemsCountAchievementsTheLevelAndEveryFullSetAtLevelFour) {
    auto slot = Game("1.2");
    slot->achievementListData = StoredAchievement("rank_1", true) +
                                ":~:" + StoredAchievement("pompon_3", true) +
                                ":~:" + StoredAchievement("shellobay_3", false);
    achievements->Load(slot);
    // Level 52 is worth 100 gems and level 49 nothing: with all else equal the total falls from
    // 300 here to 200 at the end of the test.
    slot->level = 52;
    slot->totalGem = 420;
    auto stack = [](const char* id, int level) {
        return std::make_shared<ItemData::SimpleItem>(id, 1, level);
    };
    // Oak: four pieces at level 4 (and one below); Pine: three; potions belong to no set.
    slot->inventory = {stack("ITEM-301", 4), stack("ITEM-302", 4), stack("ITEM-303", 4),
                       stack("ITEM-304", 4), stack("ITEM-304", 3), stack("ITEM-311", 4),
                       stack("ITEM-312", 4), stack("ITEM-313", 4), stack("ITEM-320", 4),
                       stack("ITEM-320", 4), stack("ITEM-320", 4), stack("ITEM-320", 4)};

    // Of the 300, the level gives 100 and the Oak set 50, which leaves 150 for the two achieved
    // records. The earned figure is simply totalGem and does not depend on this sum.
    EXPECT_EQ(main->GetProgressGemsCount(), 50 + 100 + 100 + 50);
    EXPECT_EQ(main->GetEarnedGemsCount(), 420);
    for (const char* line : {"Get rank_1 gem", "Get pompon_3 gem", "Get level gem", "Armour Oak Get gem 50",
                             "Total gem claims is 420"})
        EXPECT_TRUE(engine::Log::Contains(line)) << line;
    EXPECT_FALSE(engine::Log::Contains("shellobay_3 gem"));
    // Pine's three pieces are one short, and the four potion stacks must not pass for a set just
    // because they share an empty tag.
    EXPECT_FALSE(engine::Log::Contains("Armour Pine"));

    slot->level = 49;
    EXPECT_EQ(main->GetProgressGemsCount(), 200);
}

TEST_F(GemClaims, BackingOutOfAnyPromptReopensTheFirst) {
    Game("1.0");
    Arrive();
    struct Case {
        std::vector<std::size_t> presses;  // 0: the first (yes) button, 1: the second
        std::vector<const char*> titles;   // the prompts seen after the first one
    } cases[] = {
        {{0, 0, 1}, {"android_beta_save_game_detected", "received_gem_confirm"}},
        {{0, 0, 0, 1}, {"android_beta_save_game_detected", "received_gem_confirm", "total_gems_compensated"}},
        {{0, 0, 0, 0, 1},
         {"android_beta_save_game_detected", "received_gem_confirm", "total_gems_compensated",
          "final_confirm"}},
        {{0, 1, 1}, {"android_beta_save_game_detected", "keep_confirm"}},
        {{0, 1, 0, 1}, {"android_beta_save_game_detected", "keep_confirm", "proceed_wo_reset"}},
        {{0, 1, 0, 0, 1},
         {"android_beta_save_game_detected", "keep_confirm", "proceed_wo_reset", "final_confirm"}},
    };
    // The cases run on one game, so each starts from the dialog the previous one went back to.
    // Take {0, 1, 0, 1}: yes leads to the detected prompt, the second button to keep_confirm, yes
    // to proceed_wo_reset, and the second button back to launch_anno.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.size());
        ASSERT_EQ(FrontTitle(), T("launch_anno"));
        EXPECT_EQ(Front()->message, T("do_claim_android_gems_msg"));
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            Press(c.presses[i]);
            // There is one title fewer than there are presses, because the last press backs out;
            // the title check at the top of the next round covers where it led.
            if (i < c.titles.size()) {
                EXPECT_EQ(FrontTitle(), T(c.titles[i]));
            }
        }
        // Exactly one dialog may be waiting; a second would mean that the chain was started twice.
        EXPECT_EQ(NativeDialogs::Get().pending().size(), 1u);
    }
    EXPECT_EQ(main->saveSlot()->version, "1.0");
    EXPECT_TRUE(cloud->deletes.empty());
}

TEST_F(GemClaims, KeepingTheBetaSaveStampsItSavesItAndIsNotAskedAgain) {
    auto slot = Game("1.0");
    slot->totalGem = 35;
    Arrive();
    Press(0);
    EXPECT_EQ(Front()->message, lm->GetLocalText("android_beta_save_game_detected_msg", {"0", "35"}));
    // The first press chooses to keep the save; the other three confirm keep_confirm,
    // proceed_wo_reset and final_confirm.
    for (std::size_t press : {1u, 0u, 0u, 0u}) Press(press);
    EXPECT_EQ(Front(), nullptr);
    // The stamp is "1.1", not the build's "1.2", and it is enough to keep the prompts away at the
    // second arrival below.
    EXPECT_EQ(slot->version, "1.1");
    main->writer.WaitForWriter();  // the background write runs on the wall clock, not the stepped one
    ASSERT_NE(SaveSlot::Load(), nullptr);
    EXPECT_EQ(SaveSlot::Load()->version, "1.1");

    Arrive();
    EXPECT_EQ(Front(), nullptr);
}

class GemClaimReset : public GemClaims, public ::testing::WithParamInterface<bool> {};

TEST_P(GemClaimReset, StoresTheGemsDeletesTheCloudCopiesAndWipesTheDevice) {
    const bool connected = GetParam();
    cloud->connected = connected;
    auto slot = Game("1.0");
    slot->totalGem = 120;
    slot->saveSlotRevision = 4;
    main->setSfxVolumeIndex(3);
    Arrive();
    main->setCanSaveGameVar(true);
    // A save must be on disk before the reset, or the checks that the files are gone would prove
    // nothing.
    main->SaveGame(true, true);
    ASSERT_NE(SaveSlot::Load(), nullptr);
    // The revision is read back from the file, not taken as the 4 set above, because the final
    // check counts from what was really written.
    const std::int64_t revision = SaveSlot::Load()->saveSlotRevision;

    // Four yes answers pass launch_anno, the detected prompt, received_gem_confirm and
    // total_gems_compensated, and stop at the final confirmation.
    for (std::size_t press : {0u, 0u, 0u, 0u}) Press(press);
    ASSERT_EQ(FrontTitle(), T("final_confirm"));
    EXPECT_EQ(Front()->message, lm->GetLocalText("confirm_claim_dlg_msg", {"120"}));
    Press(0);

    EXPECT_EQ(PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0), 120);
    EXPECT_EQ(PlayerPrefs::GetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, ""), "beta-player");
    // Without a connection no delete is sent, yet the claim still succeeds. The parentheses round
    // the braced list are needed because the macro would otherwise split its arguments at the
    // comma.
    EXPECT_EQ(cloud->deletes, connected ? (std::vector<std::string>{"CloudSaveSlot", "MoreInfoSaveSlot"})
                                        : std::vector<std::string>{});
    EXPECT_FALSE(NativeDialogs::Get().preloaderShown());
    ASSERT_EQ(FrontTitle(), T("claim_successful"));
    EXPECT_EQ(Front()->message, T("delete_save_relaunch_msg"));
    // The restart waits for the button of this last dialog; until then only the gems and the
    // player id have been stored.
    EXPECT_FALSE(Restarted());

    // Its button raises the pending revision past every copy of the old save, then wipes.
    Press(0);
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""),
              std::to_string(revision + 10));
    // These two values must outlive the wipe, since the next new game takes its grant from them.
    // The sound volume set at the start is kept as well.
    EXPECT_EQ(PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0), 120);
    EXPECT_EQ(PlayerPrefs::GetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, ""), "beta-player");
    EXPECT_EQ(PlayerPrefs::GetInt("qzt_sfx_on", 0), 3);
    EXPECT_FALSE(std::filesystem::exists(SaveSlot::GeneratePathName(".json", true)));
    EXPECT_FALSE(std::filesystem::exists(SaveSlot::BackupPathName()));
}

// Bool yields false and true, so the reset runs once offline and once connected.
INSTANTIATE_TEST_SUITE_P(CloudConnectedOrNot, GemClaimReset, ::testing::Bool());

TEST_F(GemClaims, TheShorterChainEndsInTheSameReset) {
    auto slot = Game("1.0");
    slot->totalGem = 60;
    // The chain is started by a direct call, without an arrival. It takes three yes answers where
    // the longer one takes five, and stores the same totalGem figure.
    main->DoClaimIOSGems();
    ASSERT_EQ(FrontTitle(), T("launch_anno"));
    EXPECT_EQ(Front()->message, T("launch_anno_msg"));
    Press(0);
    EXPECT_EQ(FrontTitle(), T("reset_gem_compensate"));
    EXPECT_EQ(Front()->message, lm->GetLocalText("reset_gem_compensate_msg", {"0"}));
    Press(0);
    EXPECT_EQ(FrontTitle(), T("reset_claim"));
    EXPECT_EQ(Front()->message, lm->GetLocalText("reset_claim_msg", {"60"}));
    Press(0);
    EXPECT_EQ(PlayerPrefs::GetInt(ScHelper::GEM_REWARD_FOR_BETA_TESTER, 0), 60);
    EXPECT_EQ(FrontTitle(), T("claim_successful"));
}

}  // namespace
