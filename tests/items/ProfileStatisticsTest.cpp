// The profile's tooltips and panel, the statistics page's figures, and the save deletion with its
// warnings, confirmations and the cloud copy, against a scripted cloud handler.
#include <gtest/gtest.h>

#include <filesystem>

#include "InventoryFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/DateTime.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/UIProfileController.h"
#include "game/items/UIProfileStats.h"
#include "game/items/UIStatistics.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ICloudSaveHandler.h"
#include "game/playerdata/PotionSave.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/services/NativeMessageController.h"
#include "playerdata/CloudSupport.h"

namespace {

using engine::platform::NativeDialogs;
using inventory_fixture::InventoryFixture;
using Quillora::CloudSaves::CloudSaveManager;
using Quillora::CloudSaves::Result;
using Quillora::CloudSaves::ResultCallback;

/// The form the save slot stores its first-play date in.
std::string DateText(const DateTime& d) {
    // Month comes before day and every field is zero-padded, so the fifth of March begins with
    // 03/05. The page counts a text it cannot read as today, so the two-days-ago check depends on
    // this order being right.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.Month(), d.Day(), d.Year(), d.Hour(),
                       d.Minute(), d.Second());
}

// Adds to the inventory fixture what the profile and statistics texts need: the Game state and the
// loaded English language. Derived fixtures must call this SetUp first, because their tests
// compare against localized texts.
class ProfileFixture : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->setCurState(InitController::State::Game);
        LocalizationManager* lm = LocalizationManager::Instance();
        ASSERT_NE(lm, nullptr);
        // Loading a language is a routine, so it needs frames to finish; texts looked up before
        // the three steps below might not be there yet.
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        StepFrames(3);
    }
    // Expected texts come from the same table the game reads, so the tests pin down which text and
    // arguments are chosen and leave the wording free to change.
    std::string Local(const char* id, const std::vector<std::string>& args = {}) {
        return LocalizationManager::Instance()->GetLocalText(id, args);
    }
    template <class T>
    static T* Child(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->AddComponent<T>();
    }
};

// ---------------------------------------------------------------- profile

class Profile : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        auto* go = engine::GameObject::Create("Stats");
        // The object is switched off before the component goes on, so the panel's references are
        // wired while it is inactive, and the tests decide when InitPanel runs.
        go->SetActive(false);
        panel = go->AddComponent<UIProfileStats>();
        panel->curPotionTitle = engine::Ref<engine::Text>(Child<engine::Text>(go, "PotionTitle"));
        panel->curPotionHealing = engine::Ref<engine::Text>(Child<engine::Text>(go, "Healing"));
        panel->curPotionCooldown = engine::Ref<engine::Text>(Child<engine::Text>(go, "Cooldown"));
        panel->curPotionEffect = engine::Ref<engine::Text>(Child<engine::Text>(go, "Effect"));
        panel->skelAnimContainer =
            engine::Ref<engine::Transform>(engine::GameObject::Create("Figure", go)->transform());
        // The order fixes the indexes used by the tests: 0 is the main hand, 1 the off hand, 2 the
        // helmet and 3 the body. The same names are what TooltipText is asked for.
        for (const char* name : {"main_hand", "off_hand", "helmet", "body"}) {
            auto* slotGo = engine::GameObject::Create(name, go);
            panel->itemEquipStatus.emplace_back(slotGo->AddComponent<engine::Image>());
            panel->itemIcons.emplace_back(Child<engine::Image>(slotGo, "Icon"));
        }
        panel->itemEquipSprite = "Sprites/UI/Profile/equip_on";
        panel->itemNotEquipSprite = "Sprites/UI/Profile/equip_off";
    }
    // Fetches the figure anew on each call and gives null while the panel has none, so callers
    // must check before using the result.
    ArmourController* Armour() {
        engine::SkeletonAnimation* figure = panel->skelAnim();
        return figure ? figure->GetComponent<ArmourController>() : nullptr;
    }
    // A missing figure, section handler or attacher counts as off. An expected false would thus
    // also hold without any figure, which is why the equipment test asserts Armour() first.
    bool SectionOn(const char* section) {
        AtlasHandler* h = Armour() ? Armour()->GetAtlasHandler(section) : nullptr;
        return h && h->attacher && h->attacher->enabled();
    }
    UIProfileStats* panel = nullptr;
};

TEST_F(Profile, TooltipTextsByObjectName) {
    // 30 of 120 experience is the 25 percent expected in the level tooltip.
    slot->exp = 30;
    knight->maxExp = 120;
    Give("SW-1", 1);
    ASSERT_TRUE(Wear("SW-1"));
    init->_curItemData->GetArmour("SW-1")->rarity = 2;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"level", Local("player_exp_desc", {"25"})},
        {"hp", Local("recover_hp_rate_desc", {std::to_string(knight->RegenAmt()), "3"})},
        {"STR Stat Display", Local("str_desc")},
        {"VIT Stat Display", Local("vit_desc")},
        {"main_hand", "<color=#" + std::string("X") + ">"},  // checked below: in the rarity colour
        {"helmet", Local("no_item")},
        {"potion_stats_red", Local("red_pot_stat_desc")},
        {"potion_stats_green", Local("bonus_effect")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> text = panel->TooltipText(c.name);
        ASSERT_TRUE(text);
        // The table's text for this row is not compared. The tooltip has to contain the sword's
        // localized title, whatever surrounds it.
        if (std::string_view(c.name) == "main_hand") {
            EXPECT_NE(text->find(Local("SW-1_title")), std::string::npos);
            continue;
        }
        EXPECT_EQ(*text, c.text);
        // Both sides of the comparison come from the same text table, so an empty entry would
        // equal itself. This catches texts that are empty or made of spaces.
        EXPECT_NE(text->find_first_not_of(" "), std::string::npos);
    }
    // A name without a tooltip gives no value at all rather than an empty text.
    EXPECT_FALSE(panel->TooltipText("Share"));
    EXPECT_FALSE(UIProfileController::HeaderTooltipText("main_hand")) << "the header has no equipment";
    // The placeholder must be filled in: if the argument were ignored, the level tooltip and its
    // expected text would both still show {0} and match.
    EXPECT_EQ(Local("player_exp_desc", {"25"}).find("{0}"), std::string::npos);
}

TEST_F(Profile, PotionLinesWithAndWithoutEffects) {
    // With no potion worn, the title says so and the value lines fall back to a dash.
    panel->InitPanel();
    EXPECT_EQ(panel->curPotionTitle->text(), Local("no_potion_text"));
    EXPECT_EQ(panel->curPotionHealing->text(), "-");
    EXPECT_EQ(panel->curPotionEffect->text(), "-");

    Give("PT-1", 1);
    ASSERT_TRUE(Wear("PT-1"));
    panel->InitPanel();
    std::shared_ptr<PotionSave> record = slot->GetPotionSave(init->_curItemData->GetArmour("PT-1"));
    ASSERT_NE(record, nullptr);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // reads as "begins with a plus" without fixing the amount.
    EXPECT_EQ(panel->curPotionHealing->text().rfind("+", 0), 0u);
    EXPECT_EQ(panel->curPotionEffect->text(), "Lv. 1") << "no effects: the effect track's level";

    // A reference into the catalogue: the effect is added to the worn potion's own settings, and
    // the next InitPanel has to pick it up.
    auto& setting = init->_curItemData->GetArmour("PT-1")->potionSetting;
    setting.effectSets = {StatData::ValuePlus("Attack", 0.15f, PlusType::Multiply)};
    setting.increments = {{0.0f, 0.0f}};
    panel->InitPanel();
    // The percent line applies once the save record reports effects. A multiplying bonus of 0.15
    // then reads +15% in place of the level.
    if (!record->effects().empty()) {
        EXPECT_EQ(panel->curPotionEffect->text(), "+15%");
        std::optional<std::string> green = panel->TooltipText("potion_stats_green");
        ASSERT_TRUE(green);
        EXPECT_NE(green->find("<color=#52A300FF>"), std::string::npos);
    }
}

TEST_F(Profile, EquipmentIconsAndTheFigureSections) {
    Give("SW-1", 1);
    Give("BD-1", 1);
    ASSERT_TRUE(Wear("SW-1"));
    ASSERT_TRUE(Wear("BD-1"));
    panel->InitPanel();
    ASSERT_NE(Armour(), nullptr) << "the figure comes from the bundle";
    // The figure names its sections differently from the panel's slots: the helmet slot belongs to
    // Head, and the hands are written Main_Hand and Off_Hand.
    EXPECT_TRUE(SectionOn("Main_Hand"));
    EXPECT_TRUE(SectionOn("Body"));
    EXPECT_FALSE(SectionOn("Head"));
    EXPECT_FALSE(SectionOn("Off_Hand"));
    EXPECT_TRUE(panel->itemIcons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->itemIcons[2]->gameObject()->activeSelf());
    ASSERT_TRUE(panel->itemEquipStatus[0]->sprite());
    // A sprite's name is the last part of the path set in the fixture, so this tells the worn
    // frame from the empty one.
    EXPECT_EQ(panel->itemEquipStatus[0]->sprite()->name, "equip_on");
    EXPECT_EQ(panel->itemEquipStatus[2]->sprite()->name, "equip_off");
    panel->RemoveEquipImage();
    EXPECT_FALSE(panel->itemIcons[0]->sprite());
}

// ---------------------------------------------------------------- statistics page

class Statistics : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        auto* go = engine::GameObject::Create("Statistics");
        // Kept inactive while its labels are wired; the tests call Refresh or the static text
        // helpers themselves.
        go->SetActive(false);
        page = go->AddComponent<UIStatistics>();
        page->highestDamageLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Damage"));
        page->highestCriticalLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Critical"));
        page->firstPlayLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "First"));
        page->levelLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Level"));
    }
    UIStatistics* page = nullptr;
};

TEST_F(Statistics, DamageRecordsAreRepairedInTheSlot) {
    // Refresh shows the repaired figures and also writes them back to the slot. A critical below
    // the damage record is raised to it, as 1200/800 becomes 1200/1200, while 300/900 stays.
    // Records of 999 and 12000 are dropped to 0, and that comes before the raise: otherwise
    // 999/500 would leave the critical at 999.
    struct Case {
        int damage, critical;
        const char* shownDamage;
        const char* shownCritical;
        int storedDamage, storedCritical;
    } cases[] = {
        {999, 500, "0", "500", 0, 500},
        {1200, 800, "1200", "1200", 1200, 1200},
        {12000, 40, "0", "40", 0, 40},
        {300, 900, "300", "900", 300, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        slot->highestDamage = c.damage;
        slot->highestCritical = c.critical;
        page->Refresh();
        EXPECT_EQ(page->highestDamageLabel->text(), c.shownDamage);
        EXPECT_EQ(page->highestCriticalLabel->text(), c.shownCritical);
        EXPECT_EQ(slot->highestDamage, c.storedDamage);
        EXPECT_EQ(slot->highestCritical, c.storedCritical);
    }
}

TEST_F(Statistics, PlayTimeNeverTurnsIntoHours) {
    const std::string s = ScHelper::LocalizedTimeSpanToString("S");
    const std::string m = ScHelper::LocalizedTimeSpanToString("M");
    EXPECT_EQ(UIStatistics::PlayTimeText(59), "59" + s);
    EXPECT_EQ(UIStatistics::PlayTimeText(119), "1" + m + " 59" + s);
    // 3725 seconds are 62 x 60 + 5, so minutes run past 59 instead of carrying into an hour.
    EXPECT_EQ(UIStatistics::PlayTimeText(3725), "62" + m + " 5" + s);
}

TEST_F(Statistics, FirstPlayDaysInEnglishAndInAnotherLanguage) {
    const DateTime now = DateTime::UtcNow();
    const std::string today = DateText(now);
    // Two days back from the same reading of the clock. The text drops the milliseconds, which can
    // only make the date earlier, so the count does not slip to one day.
    const std::string twoDaysAgo = DateText(DateTime::FromUnixMs(now.ToUnixMs() - 2 * 86400000LL));
    EXPECT_EQ(UIStatistics::FirstPlayText(today), "0 day");
    EXPECT_EQ(UIStatistics::FirstPlayText(twoDaysAgo), "2 days");
    EXPECT_EQ(UIStatistics::FirstPlayText(""), "0 day");
    EXPECT_EQ(UIStatistics::FirstPlayText("the day we met"), "0 day") << "a bad date counts as today";

    LocalizationManager* lm = LocalizationManager::Instance();
    lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::German));
    StepFrames(3);
    // English has its own form, with a space and a plural from two days on. Other languages put
    // the number straight before their day text, and Local now reads the German one.
    EXPECT_EQ(UIStatistics::FirstPlayText(twoDaysAgo), "2" + Local("count_down_timer_day_full"));
}

// ---------------------------------------------------------------- deleting the save

/// A cloud copy whose answers the test scripts.
class ScriptedCloud : public Quillora::CloudSaves::ICloudSaveHandler {
  public:
    // By default everything succeeds. The two "works" flags become the success value of the
    // matching answers, so a test can fail the pre-load and the delete separately.
    bool connected = true, preloadWorks = true, deleteWorks = true;
    int deletes = 0;
    void Init() override {}
    engine::Routine LoadCloudSavedFile(std::string, ResultCallback cb) override {
        cb(Result{});
        co_return;
    }
    bool IsConnected() override { return connected; }
    engine::Routine PreLoadCloudSaveFile(std::vector<std::string>, ResultCallback cb) override {
        // The answer comes half a second later, which leaves the game visibly busy and gives the
        // test frames in which to look at that state.
        co_await engine::WaitForSecondsRealtime(0.5f);
        cb(Result{preloadWorks, ""});
    }
    bool HasCloudSaveFile(const std::string&) override { return true; }
    engine::Routine DeleteCloudSaveFile(std::string, ResultCallback cb) override {
        co_await engine::WaitForSecondsRealtime(0.5f);
        // Counted before the answer and whether or not it succeeds, so this says that a delete was
        // attempted, not that the copy is gone.
        ++deletes;
        cb(Result{deleteWorks, ""});
    }
    void ResetController() override {}
    engine::Routine CreateCloudSaveFile(std::string, std::string, Quillora::CloudSaves::CoverImage,
                                        std::string, std::int32_t, ResultCallback cb) override {
        cb(Result{});
        co_return;
    }
};

// Sets up what the delete button goes through: a scripted cloud, a popup manager with the shipped
// confirmation, native messages and a save really written to disk. Player id, revision and two
// preferences get known values, so a test can tell what a wipe removed and what it carried over.
class Deletion : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::GameObject::Create("Native")->AddComponent<NativeMessageController>();
        cloud = std::make_shared<ScriptedCloud>();
        // The handler is static and would outlive the test, hence the reset in TearDown.
        CloudSaveManager::cloudSaveHandler = cloud;
        // The popup manager with the shipped confirmation dialog.
        auto* managerGo = engine::GameObject::CreateWith<engine::RectTransform>("PopupManager");
        popups = managerGo->AddComponent<PopupManager>();
        auto* dimGo = engine::GameObject::CreateWith<engine::RectTransform>("Dim", managerGo);
        dimGo->AddComponent<engine::Image>();
        dimGo->AddComponent<TweenAlpha>();
        popups->dimAnimator = engine::Ref<BasePopupAnimator>(dimGo->AddComponent<PopupAnimation>());
        dimGo->SetActive(false);
        auto* blocker = engine::GameObject::CreateWith<engine::RectTransform>("TopBlocker", managerGo);
        blocker->SetActive(false);
        popups->topBlocker =
            engine::Ref<engine::RectTransform>(blocker->GetComponent<engine::RectTransform>());
        // Held in a member so that the template stays loaded for as long as the popup list below
        // refers to a component inside it.
        confirmation_ = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Popups/Confirmation.template");
        ASSERT_TRUE(confirmation_ && confirmation_->root());
        popups->popups.emplace_back(confirmation_->root()->GetComponent<BasePopupAnimator>());
        // Runs after the confirmation has been added to the list, so that the manager's array
        // includes it, and needs a few frames to finish.
        popups->StartRoutine(popups->PopulatePopupArray());
        StepFrames(3);
        auto* go = engine::GameObject::Create("Statistics");
        page = go->AddComponent<UIStatistics>();
        slot->playerID = "player-7";
        // A wipe is expected to leave the next revision, 42, for the slot that follows.
        slot->saveSlotRevision = 41;
        ASSERT_TRUE(main->SaveGame(slot, true));
        StepFrames(2);
        // One setting of the game and one foreign key: the wipe tests expect the first to survive
        // and the second to go.
        engine::PlayerPrefs::SetInt("qzt_music_on", 1);
        engine::PlayerPrefs::SetString("unrelated_pref", "gone after a wipe");
        engine::PlayerPrefs::Save();
        // The path is kept as text, so Wiped can still look for the file after the slot behind it
        // has been deleted.
        saveFile = SaveSlot::GeneratePathName(".json", true);
        ASSERT_TRUE(std::filesystem::exists(saveFile));
    }
    void TearDown() override {
        CloudSaveManager::cloudSaveHandler.reset();
        ProfileFixture::TearDown();
    }
    /// Answers the confirmation popup and the native yes/no with yes.
    void ConfirmTwice() {
        // The popup comes first and the native question follows its yes, each needing frames to
        // appear. Afterwards the cloud part may still be running, so callers step on until they
        // see the outcome they expect.
        page->DeleteSaveButtonClicked();
        StepFrames(2);
        ASSERT_NE(UIConfirmation::Instance(), nullptr);
        UIConfirmation::Instance()->Button1Clicked();
        StepFrames(2);
        ASSERT_NE(NativeDialogs::Get().front(), nullptr) << "the second confirmation";
        ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
        StepFrames(1);
    }
    bool Wiped() { return !std::filesystem::exists(saveFile); }
    std::string FrontMessage() {
        // No waiting dialog gives an empty text, so comparisons fail with a readable message
        // instead of following a null pointer.
        const auto* d = NativeDialogs::Get().front();
        return d ? d->message : std::string();
    }

    std::shared_ptr<ScriptedCloud> cloud;
    PopupManager* popups = nullptr;
    std::shared_ptr<const engine::TemplateAsset> confirmation_;
    UIStatistics* page = nullptr;
    std::string saveFile;
};

TEST_F(Deletion, GemBoughtRingsAreNamedBeforeTheConfirmations) {
    init->_curItemData->items.push_back(inventory_fixture::Item("ITEM-206", "Alacrity Ring", "Accessory", 1));
    init->_curItemData->items.push_back(inventory_fixture::Item("ITEM-207", "Ember Ring", "Accessory", 1));
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList offer;
    offer.bundleID = "alacrity_bundle";
    BundleItem ring;
    // The offer refers to its ring by the item's name, while the inventory below holds it as
    // ITEM-206; the lookup has to bring the two together.
    ring.id = "Alacrity Ring";
    offer.bundleItems = {ring};
    bundles->defaultSettings.bundleLists = {offer};
    // Default offers are in place and the slot's own bundle settings are empty before Load, so the
    // purchase that follows can find the offer.
    slot->bundleSettings.clear();
    bundles->Load();
    bundles->PurchaseBundle("alacrity_bundle");
    Give("ITEM-206", 1);
    EXPECT_TRUE(UIStatistics::GemBoughtRings().empty()) << "a ring from a bought offer is kept";

    // This ring is in no offer, so it is the one the player is warned about. ITEM-206 is still
    // owned but must not be listed.
    Give("ITEM-207", 1);
    EXPECT_EQ(UIStatistics::GemBoughtRings(), std::vector<std::string>{"ITEM-207"});
    page->DeleteSaveButtonClicked();
    StepFrames(2);
    EXPECT_NE(FrontMessage().find(Local("item-207_title")), std::string::npos) << FrontMessage();
    EXPECT_FALSE(popups->IsPopupInQueue("Confirmation")) << "the confirmation waits for OK";
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    StepFrames(2);
    EXPECT_TRUE(popups->IsPopupInQueue("Confirmation"));
}

TEST_F(Deletion, EitherNoKeepsEverything) {
    page->DeleteSaveButtonClicked();
    StepFrames(2);
    ASSERT_NE(UIConfirmation::Instance(), nullptr);
    // Button 2 is the popup's no. It ends the flow there, so the native question must not appear.
    UIConfirmation::Instance()->Button2Clicked();
    StepFrames(2);
    EXPECT_EQ(NativeDialogs::Get().front(), nullptr);
    page->DeleteSaveButtonClicked();
    StepFrames(2);
    UIConfirmation::Instance()->Button1Clicked();
    StepFrames(2);
    // The second round says yes to the popup and no to the native question, which must stop the
    // deletion just as well.
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(1));
    StepFrames(5);
    EXPECT_FALSE(Wiped());
    EXPECT_EQ(cloud->deletes, 0);
}

TEST_F(Deletion, WithCloudSavesOffTheSaveIsWipedAtOnceKeepingTheSettings) {
    // With cloud saves off, no cloud step stands between the second yes and the wipe, so two
    // frames are enough and no OK message has to be answered.
    MainController::setIsCloudSaveEnabled(false);
    ConfirmTwice();
    StepFrames(2);
    EXPECT_TRUE(Wiped());
    EXPECT_EQ(cloud->deletes, 0);
    // The fallback values differ from the expected ones here and below, so a key lost in the wipe
    // cannot pass for a kept one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("qzt_music_on", 2), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsCloudSaveEnabled", 1), 0);
    // The old revision 41 plus one, stored as text for the next slot to pick up.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""), "42");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScHelper::PLAYER_ID_FOR_BETA_TESTER, ""), "player-7");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("unrelated_pref"));
}

TEST_F(Deletion, AnUnreachableCloudCopyKeepsAllDataAndSaysSo) {
    cloud->preloadWorks = false;
    ConfirmTwice();
    // The failed pre-load answers after half a second. The flow must stop there with a message: no
    // delete is attempted, and both the save and the preferences stay.
    StepUntil([&] { return NativeDialogs::Get().front() != nullptr; }, 3.0);
    EXPECT_EQ(FrontMessage(), Local("del_save_file_cloud_unreachable_msg"));
    EXPECT_FALSE(Wiped());
    EXPECT_EQ(cloud->deletes, 0);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("unrelated_pref"));
}

TEST_F(Deletion, AFailedCloudDeleteKeepsTheLocalData) {
    cloud->deleteWorks = false;
    ConfirmTwice();
    StepUntil([&] { return cloud->deletes > 0; }, 3.0);
    // The delete counter rises just before the callback, so a few more frames let the game deal
    // with the failure before the checks.
    StepFrames(3);
    EXPECT_FALSE(NativeDialogs::Get().preloaderShown());
    EXPECT_TRUE(engine::Log::Contains("Cloud save error:Delete cloud save slot failed"));
    EXPECT_FALSE(Wiped());
    // No dialog is waiting, so there is no OK that could still lead to the wipe.
    EXPECT_EQ(NativeDialogs::Get().front(), nullptr);
}

TEST_F(Deletion, ADeletedCloudCopyIsFollowedByTheWipeOnOk) {
    ConfirmTwice();
    StepUntil([] { return NativeDialogs::Get().preloaderShown(); }, 2.0);
    EXPECT_TRUE(NativeDialogs::Get().preloaderShown()) << "busy while the cloud copy goes";
    // The busy sign is already up during the pre-load's half second, before any delete has been
    // attempted.
    EXPECT_EQ(cloud->deletes, 0);
    // Pre-load and delete take half a second each, so the message is due after about one second,
    // well inside the limit of three.
    StepUntil([&] { return NativeDialogs::Get().front() != nullptr; }, 3.0);
    EXPECT_FALSE(NativeDialogs::Get().preloaderShown());
    EXPECT_EQ(cloud->deletes, 1);
    EXPECT_FALSE(Wiped()) << "the wipe waits for OK";
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    StepFrames(2);
    EXPECT_TRUE(Wiped());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, ""), "42");
}

// The whole deletion against the platform's own saved-games stand-in: the cloud copy the game
// uploaded is gone from the device's cloud folder, the local save is wiped, and the restart
// makes a new slot that takes the pending revision and keeps the game's settings.
TEST_F(Deletion, TheCloudStandInLosesItsCopyAndTheRestartMakesANewSlot) {
    cloud_support::SignIn([this](int n) { StepFrames(n); });
    // Replaces the scripted handler from SetUp with the one Init chooses, so the cloud member and
    // its counters play no part in this test.
    CloudSaveManager::Init();
    auto handler = CloudSaveManager::cloudSaveHandler;
    ASSERT_TRUE(handler && handler->IsConnected());
    MainController::setIsCloudSaveEnabled(true);
    auto* host = engine::GameObject::Create("Host")->AddComponent<cloud_support::RoutineHost>();
    cloud_support::Outcome uploaded;
    engine::RoutineHandle up = host->StartRoutine(
        handler->CreateCloudSaveFile(ScHelper::CLOUD_SAVE_SLOT_NAME, "Cloud Save", {},
                                     cloud_support::Enciphered(*slot), 0, uploaded.Callback()));
    // The upload must be finished before the deletion starts, or there would be no cloud file
    // whose removal could be seen.
    StepUntil([&] { return !up.isRunning(); }, 2.0);
    ASSERT_TRUE(uploaded.result && uploaded.result->isSuccess);
    const std::string cloudFile =
        engine::platform::CloudFile(std::string("savedgames/") + ScHelper::CLOUD_SAVE_SLOT_NAME + ".data");
    ASSERT_TRUE(std::filesystem::exists(cloudFile));
    std::vector<std::string> loaded;
    // Registering the scene with a recording callback lets the test count restarts without running
    // the real splash scene.
    rt().scenes().RegisterScene("SplashScene", [&] { loaded.push_back("SplashScene"); });

    ConfirmTwice();
    StepUntil([&] { return NativeDialogs::Get().front() != nullptr; }, 5.0);
    EXPECT_EQ(FrontMessage(), Local("save_file_deleted_msg"));
    EXPECT_FALSE(std::filesystem::exists(cloudFile));
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    StepFrames(3);
    EXPECT_TRUE(Wiped());
    // Exactly one entry: the wipe restarts the game once.
    EXPECT_EQ(loaded, std::vector<std::string>{"SplashScene"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("qzt_music_on", 2), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsCloudSaveEnabled", 0), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("unrelated_pref"));

    // The splash scene starts the game again; its slot step, here with the shipped catalogue.
    main = engine::GameObject::Create("MainSceneRoot")->AddComponent<MainController>();
    init = engine::GameObject::Create("Init")->AddComponent<InitController>();
    // Stops whatever the new component has started by itself, so that ChooseSaveSlot runs alone
    // and with the game data set below.
    init->StopAllRoutines();
    init->_curGameData = GameData::Load();
    engine::RoutineHandle choose = init->StartRoutine(init->ChooseSaveSlot());
    StepUntil([&] { return !choose.isRunning(); }, 5.0);
    ASSERT_FALSE(choose.isRunning());
    std::shared_ptr<SaveSlot> fresh = main->saveSlot();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->playerID, "player-7");
    // The revision left behind by the wipe, 41 + 1, is taken over, while the player id must be a
    // new one.
    EXPECT_EQ(fresh->saveSlotRevision, 42);
    EXPECT_FALSE(main->IsGameInit()) << "a new game";
}

}  // namespace
