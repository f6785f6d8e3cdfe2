// The town's settings screen from the bundle's own template, driven through its editor-bound
// buttons: the level buttons past their last level, the cloud row and its switch, the language
// change, the version label and the clipboard, the hidden support loader, the stacked inner
// popups, the game-service sign-out and the restore of store purchases.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/assets/Bundle.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Template.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Screen.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIStatistics.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveFileController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/presentation/UISettingsController.h"
#include "game/services/BaseIapController.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/PlayerDebuggerActivator.h"
#include "support/HttpSteps.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedStore.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using engine::platform::NativeDialogs;
using Quillora::GameServices::GameServiceManager;

/// A purchase controller whose results the test raises itself.
class SettingsScreen : public PopupFixture {
  protected:
    // Opens the screen once for every test. The order matters: the main controller brings the save
    // and the volume levels, the language must be loaded before labels are filled on opening, and
    // the template must be registered before the manager can open it by name.
    void SetUp() override {
        PopupFixture::SetUp();
        main = GameObject::Create("Main")->AddComponent<MainController>();
        lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        // Held in a member because Register gets only a raw pointer to the root, which must stay
        // valid through every reopening.
        tpl = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Popups/Settings Village.template");
        ASSERT_TRUE(tpl && tpl->root());
        Register({tpl->root()});
        Open();
        ASSERT_NE(screen, nullptr);
    }

    // Used for the first opening and for reopenings. The ticks let the show animation end, so that
    // the buttons answer.
    void Open() {
        pm->OpenPopup("Settings Village");
        screen = UISettingsController::Instance();
        Tick(8);
    }
    void Close() {
        screen->CloseButtonClicked();
        Tick(8);
    }
    /// Start-up's holder of the server settings and catalogues, kept from running start-up.
    InitController* Init() {
        // Made on first use only. A test that never calls this runs without server settings, and
        // the hidden loader test relies on that for its first presses.
        if (!init) {
            init = GameObject::Create("Init")->AddComponent<InitController>();
            init->StopAllRoutines();
        }
        return init;
    }
    /// The saved-game handler installed and the game service signed in.
    void Connect() {
        // The saved-game side is set up before the sign-in starts, so it is already there when the
        // connection is reported.
        Quillora::CloudSaves::CloudSaveManager::Init();
        auto* services = GameServiceManager::Instance();
        services->StartRoutine(services->Init());
        StepFrames(20);  // the sign-in starts 0.2 s in, then the platform answers
        ASSERT_TRUE(GameServiceManager::gameServiceHandler->IsConnected());
    }

    // Looks the text up at the time of the call, so after a language change the same id gives the
    // text in the new language.
    std::string L(const std::string& id) { return lm->GetLocalText(id); }
    GameObject* Find(const std::string& path) {
        engine::Transform* t = screen->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    // The helpers built on Find use its result directly, so their paths must exist in the
    // template.
    engine::Text* TextAt(const std::string& path) { return Find(path)->GetComponent<engine::Text>(); }
    ButtonEventExtensionTrigger* TriggerAt(const std::string& path) {
        return Find(path)->GetComponent<ButtonEventExtensionTrigger>();
    }
    /// A tap: the button's click (gated by interactable), as the pointer gives it.
    void Click(const std::string& path) {
        engine::PointerEventData e;
        Find(path)->GetComponent<engine::Button>()->OnPointerClick(e);
    }
    /// A press and release on the button's trigger (raised whether the button is on or off).
    void Release(const std::string& path) {
        ButtonEventExtensionTrigger* t = TriggerAt(path);
        engine::PointerEventData e;
        t->OnPointerEnter(e);
        t->OnPointerDown(e);
        t->OnPointerUp(e);
    }
    // The dialog at the head of the queue, or null when none waits. Looking doesn't remove it;
    // AnswerFront does, with the index of the chosen button.
    const engine::platform::PendingDialog* Dialog() { return NativeDialogs::Get().front(); }
    float DimAlpha() { return screen->dim->GetComponent<engine::Image>()->alpha(); }
    // Siblings are drawn in order, so a higher index lies in front of a lower one. The popup tests
    // use this to see where the dim sits.
    int Index(GameObject* go) { return go->transform()->GetSiblingIndex(); }

    MainController* main = nullptr;
    InitController* init = nullptr;
    LocalizationManager* lm = nullptr;
    UISettingsController* screen = nullptr;
    std::shared_ptr<const engine::TemplateAsset> tpl;
};

// Uses Release, not Click: a click is gated by interactable, and at level 0 the button looks off
// but must still take the press that leads on to level 1.
TEST_F(SettingsScreen, LevelButtonsGoRoundTheFourLevelsAndStayPressableWhenOff) {
    struct Row {
        std::string button, prefix, pref;
    };
    const Row rows[] = {{"Container/BGMButton", "bgm", "qzt_music_on"},
                        {"Container/SFXButton", "sfx", "qzt_sfx_on"}};
    struct Press {
        int level;
        const char* suffix;
        bool on;
    };
    // The four presses in order, starting from the default level 2: 2 to 3, 3 round to 0, then 1,
    // then 2 again. Only level 0 gives the off look.
    const Press presses[] = {{3, "_high", true}, {0, "_off", false}, {1, "_low", true}, {2, "_med", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        engine::Text* label = TextAt(row.button + "/Label");
        EXPECT_EQ(label->text(), L(row.prefix + "_med"));  // the default level 2
        for (const Press& p : presses) {
            SCOPED_TRACE(p.level);
            Release(row.button);
            EXPECT_EQ(label->text(), L(row.prefix + p.suffix));
            // The default of -1 is no valid level, so a preference that was never written fails
            // here.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(row.pref, -1), p.level);
            EXPECT_EQ(TriggerAt(row.button)->Interactable(), p.on);
            EXPECT_EQ(TriggerAt(row.button)->buttonState == ButtonState::DISABLED, !p.on);
        }
    }
    // Set behind the screen's back, not through its button, so the reopened screen can only know
    // it by reading the stored level.
    main->setBgmVolumeIndex(0);
    Close();
    Open();
    EXPECT_EQ(TextAt("Container/BGMButton/Label")->text(), L("bgm_off"));
    EXPECT_FALSE(TriggerAt("Container/BGMButton")->Interactable()) << "the off look again on opening";
}

TEST_F(SettingsScreen, CloudRowShowsTheSwitchAndTheUploadStateOnlyWhileConnected) {
    // The uploader is there but nothing is signed in, so the row's "not available" comes from the
    // missing connection.
    auto* uploader = GameObject::Create("Cloud")->AddComponent<ScCloudUploader>();
    ButtonEventExtensionTrigger* button = TriggerAt("Container/CloudSyncButton");
    engine::Text* label = TextAt("Container/CloudSyncButton/Label");
    EXPECT_EQ(label->text(), L("setting_sync_not_available"));
    EXPECT_FALSE(button->Interactable());

    Connect();
    struct Case {
        bool on, uploaded, onPar;
        std::string shown;
    };
    // The switch is looked at first: when off, the upload flags don't matter, even if both are
    // true. When on, either a finished upload or a save on par with the cloud is enough to show
    // "on"; with neither the row shows "N/A".
    const Case cases[] = {{false, true, true, L("setting_sync_off")},
                          {true, true, false, L("setting_sync_on")},
                          {true, false, true, L("setting_sync_on")},
                          {true, false, false, "N/A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MainController::setIsCloudSaveEnabled(c.on);
        uploader->uploadCloudSuccess = c.uploaded;
        uploader->isCloudSaveOnParWithLocalSave = c.onPar;
        // The flags are plain fields set by the test, so nothing tells the label about them; it
        // has to be refreshed by hand.
        screen->RefreshCloudSyncLabel();
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(screen->cloudSaveToggle, c.on);
        EXPECT_TRUE(button->Interactable());
    }
}

// The two directions differ. Switching off is stored at once and only followed by a message, while
// switching on has to pass a question, since it takes effect through a restart.
TEST_F(SettingsScreen, CloudSwitchGoesOffAtOnceButOnOnlyThroughTheRestartDialog) {
    GameObject::Create("Cloud")->AddComponent<ScCloudUploader>();
    Connect();
    MainController::setIsCloudSaveEnabled(true);
    screen->RefreshCloudSyncLabel();

    Click("Container/CloudSyncButton");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("turn_off_cloud_sync"));
    // One button only: the message informs and offers no way back.
    EXPECT_EQ(Dialog()->buttons.size(), 1u);
    EXPECT_FALSE(MainController::IsCloudSaveEnabled()) << "stored off before the message is read";
    EXPECT_EQ(TextAt("Container/CloudSyncButton/Label")->text(), L("setting_sync_off"));
    NativeDialogs::Get().AnswerFront(0);

    Click("Container/CloudSyncButton");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("cloud_sync_on_restart_confirm"));
    ASSERT_EQ(Dialog()->buttons.size(), 2u);
    EXPECT_EQ(Dialog()->buttons[0].text, L("btn_restart"));
    EXPECT_EQ(Dialog()->buttons[1].text, L("btn_no"));
    // Index 1 is the second button, "no". Both the screen's own toggle and the stored switch must
    // still be off afterwards.
    NativeDialogs::Get().AnswerFront(1);  // no: it stays off
    EXPECT_FALSE(screen->cloudSaveToggle);
    EXPECT_FALSE(MainController::IsCloudSaveEnabled());
    EXPECT_EQ(TextAt("Container/CloudSyncButton/Label")->text(), L("setting_sync_off"));

    Click("Container/CloudSyncButton");
    // Index 0 is the restart button this time, so the uploader takes over from here.
    NativeDialogs::Get().AnswerFront(0);
    // Restart: the uploader now saves, uploads and restarts; its upload is refused here (its
    // start-up load never ran), which it reports itself. Until then the switch stays stored off.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("cloud_sync_error"));
    EXPECT_FALSE(MainController::IsCloudSaveEnabled());
}

TEST_F(SettingsScreen, VersionLabelCyclesVersionPlayerIdAdvertisingIdAndCopiesOnlyTheIds) {
    engine::Text* label = TextAt("Container/Version/Label");
    const std::string version =
        lm->GetLocalText("setting_village_version", {CurrentBundleVersion::AndroidVersion()});
    // Taken from the save the main controller holds. It must not be empty, or the tap that shows
    // it would prove nothing.
    const std::string playerId = main->saveSlot()->playerID;
    ASSERT_FALSE(playerId.empty());
    EXPECT_EQ(label->text(), version);

    // Pairs of the label after a tap and the clipboard after it. The third tap returns to the
    // version and copies nothing, so the clipboard still holds the "NONE" of the tap before. The
    // fourth shows that the cycle has three steps.
    const std::pair<std::string, std::string> taps[] = {
        {playerId, playerId}, {"NONE", "NONE"}, {version, "NONE"}, {playerId, playerId}};
    for (const auto& [shown, clipboard] : taps) {
        SCOPED_TRACE(shown);
        Click("Container/Version");
        EXPECT_EQ(label->text(), shown);
        EXPECT_EQ(engine::Clipboard::text(), clipboard);
    }
    // The label stands on the player id now, so the next tap shows the advertising id. It is read
    // at the time of the tap: set only here, it already replaces "NONE".
    PlayerDebuggerActivator::advertisingIdInHex() = "0A1B2C";
    Click("Container/Version");
    EXPECT_EQ(label->text(), "0A1B2C");
    EXPECT_EQ(engine::Clipboard::text(), "0A1B2C");

    Close();
    Open();
    EXPECT_EQ(label->text(), version) << "every opening starts the cycle again";
}

// Checks the gate in front of the hidden loader first, then that ten presses send exactly one
// request, and last which address each of the two variants calls.
TEST_F(SettingsScreen, HiddenLoaderNeedsTheServerSwitchAndTenPressesSinceOpening) {
    testing_support::LoopbackServer server;
    // The server answers on its own thread while the test reads the list on this one, so both
    // sides take the lock.
    std::mutex mutex;
    std::vector<std::string> hits;
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // Notes the path, plus the name parameter when there is one, so a single string tells the
        // requests apart.
        hits.push_back(req.path + (req.has_param("name") ? "?" + req.get_param_value("name") : ""));
        res.set_header("Connection", "close");  // no kept-alive socket for the server to wait on
        res.set_content("{}", "application/json");
    };
    // Catches every path for both methods, so a request to a wrong address is recorded too and
    // shows up in the count or the comparison.
    server.server().Get(".*", record);
    server.server().Post(".*", record);
    // Points both possible destinations at the local server: the web host here and the save file
    // link below.
    engine::Settings::Get().Set("webApi.host", server.Url("/"));
    auto* support = GameObject::Create("Support")->AddComponent<SaveFileController>();
    support->fileLink = server.Url("/staging/");
    engine::net::HttpService* http = engine::net::HttpService::Find();
    auto press = [&](int times) {
        for (int i = 0; i < times; ++i) Click("Container/DebugButton");
    };
    // Waits in real time for the transfer, up to five seconds, then steps enough frames for the
    // reply to reach the game. Dialogs raised by the reply are answered, because one left in the
    // queue would still be there for the next round.
    auto answered = [&] {
        EXPECT_TRUE(http->WaitForFinishedTransfer(5000));
        StepFrames(testing_support::FramesForAReply() + 1);
        while (NativeDialogs::Get().front()) NativeDialogs::Get().AnswerFront(0);
    };

    // Ten times the presses needed, so a gate that only delays the count would show.
    press(100);  // no server settings at all
    // The counter stays at 0: presses made while the switch is missing aren't saved up for later.
    EXPECT_EQ(screen->counter, 0);
    Init()->gameSettings["settings_save_file"] = "yes";
    press(100);
    EXPECT_EQ(screen->counter, 0) << "only True or true allow it";
    EXPECT_EQ(http->pendingCount(), 0u);

    // Changes the live settings map while the screen is open, so the switch has to be read at each
    // press and not once on opening.
    init->gameSettings["settings_save_file"] = "True";
    press(9);
    EXPECT_EQ(screen->counter, 9);
    Close();
    Open();
    press(1);
    EXPECT_EQ(screen->counter, 1) << "the count starts again at each opening";
    // Nine presses before the closing and one after make ten in total, yet nothing is sent,
    // because only those since the opening count.
    EXPECT_EQ(http->pendingCount(), 0u);

    // One press is already counted, so these nine reach ten. The counter goes back to 0, and a
    // single request is under way.
    press(9);
    EXPECT_EQ(screen->counter, 0);
    ASSERT_EQ(http->pendingCount(), 1u);
    answered();

    // With this second switch on, the same ten presses ask for the other kind of save.
    init->gameSettings["save_file_advance"] = "true";
    press(10);
    ASSERT_EQ(http->pendingCount(), 1u);
    answered();

    std::lock_guard lock(mutex);
    ASSERT_EQ(hits.size(), 2u);
    // The first request is built on the support object's file link and carries the file name; the
    // second goes to a path below the web host.
    EXPECT_EQ(hits[0], "/staging/getfile.php?China_Review_Version.json");
    EXPECT_EQ(hits[1], "/quillora/live/satchelier/getadvancesaveslot.php");
}

// One dim serves all inner popups. The screen keeps the open ones in a list, and the dim moves to
// just behind the newest, so its sibling index tells which popup has the input.
TEST_F(SettingsScreen, InnerPopupsStackOverOneDimAndTheBackKeyClosesThemNewestFirst) {
    GameObject* stats = screen->statisticsPopup.get();
    GameObject* redeem = screen->redeemPopup.get();
    GameObject* dim = screen->dim->gameObject();
    ASSERT_TRUE(stats && redeem);
    EXPECT_FALSE(dim->activeSelf());

    Click("Container/StatisticsButton");
    Tick(8);
    EXPECT_TRUE(stats->activeSelf());
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_EQ(Index(dim), Index(stats) - 1) << "just below the popup";
    EXPECT_NEAR(DimAlpha(), 0.6f, 1e-4f);

    Click("Statistics/ShareButton");  // the statistics screen's share opens the redeem box on top
    Tick(8);
    EXPECT_TRUE(redeem->activeSelf());
    // The statistics popup stays in the list beneath the redeem box, which lets the back key
    // return to it.
    EXPECT_EQ(screen->target.size(), 2u);
    EXPECT_EQ(Index(dim), Index(redeem) - 1);
    // While a redeem request runs, the dim moves in front of the box and so covers its buttons.
    // Unblocking puts it back behind.
    screen->BlockRedeemPopup();
    EXPECT_EQ(Index(dim), Index(redeem) + 1) << "in front while a request runs";
    screen->UnblockRedeemPopup();
    EXPECT_EQ(Index(dim), Index(redeem) - 1);

    // The back key closes only the newest popup. The dim must stay on, since the statistics screen
    // still needs it.
    screen->EscapeButtonClicked();
    Tick(12);
    EXPECT_FALSE(redeem->activeSelf());
    EXPECT_TRUE(stats->activeSelf());
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_EQ(Index(dim), Index(stats) - 1) << "back behind the statistics screen";
    EXPECT_NEAR(DimAlpha(), 0.6f, 1e-4f) << "faded in again";

    Click("Statistics/CloseButton");  // its own close does what the back key does
    Tick(12);
    EXPECT_FALSE(stats->activeSelf());
    EXPECT_FALSE(dim->activeSelf());
    // With nothing left to cover, the dim is off and parked as the first sibling, behind
    // everything else.
    EXPECT_EQ(Index(dim), 0);
    EXPECT_TRUE(screen->target.empty());
    EXPECT_TRUE(pm->IsPopupInQueue("Settings Village"));

    // The list is empty now, so the same key that closed an inner popup closes the whole screen.
    screen->EscapeButtonClicked();
    Tick(12);
    EXPECT_FALSE(pm->IsPopupInQueue("Settings Village")) << "the third back key closes the screen";
}

TEST_F(SettingsScreen, TheStatisticsButtonShowsTheStatisticsPageFilledFromTheSave) {
    auto slot = std::make_shared<SaveSlot>();
    slot->level = 7;
    slot->totalEnemyDefeated = 42;
    slot->totalCoin = 1234;
    // Swaps in a slot with known figures after the screen was already opened, so the page has to
    // read the save when it is shown and not earlier.
    main->LoadSaveSlot(slot, nullptr);
    Init()->setCurState(InitController::State::Game);
    auto* page = screen->statisticsPopup->GetComponent<UIStatistics>();
    ASSERT_NE(page, nullptr) << "the inner popup holds the page itself";
    // Goes through pointers to the page's fields, so each reference is tested as the template left
    // it. An unbound row would otherwise only show as an empty label in the game.
    for (const engine::Ref<engine::Text>* label :
         {&page->levelLabel, &page->rankLabel, &page->derezizevaLabel, &page->itemCollectedLabel,
          &page->enemyDefeatedLabel, &page->questCompletedLabel, &page->gearsUpgradedLabel,
          &page->herbsInfusedLabel, &page->highestRelationshipLabel, &page->highestDamageLabel,
          &page->highestCriticalLabel, &page->playTimeLabel, &page->firstPlayLabel, &page->totalCoinLabel})
        EXPECT_TRUE(label->get()) << "every row is bound";

    Click("Container/StatisticsButton");
    Tick(8);
    EXPECT_EQ(page->enemyDefeatedLabel->text(), "42");
    EXPECT_EQ(page->totalCoinLabel->text(), "1234");
    // The captions are separate texts from the figures and are filled from the language table.
    EXPECT_EQ(TextAt("Statistics/EnemyDefeated/Caption")->text(), L("statistics_enemy_defeated"));
    auto* del = Find("Statistics/Delete")->GetComponent<engine::Button>();
    ASSERT_NE(del, nullptr);
    EXPECT_TRUE(del->interactable());
}

TEST_F(SettingsScreen, ChoosingALanguageStoresItRelabelsTheScreenAndClosesTheList) {
    Click("Container/LanguageButton");
    Tick(8);
    GameObject* list = screen->languagesPopup.get();
    EXPECT_TRUE(list->activeSelf());

    Click("Languages/LangFrench");
    Tick(10);
    // The choice is stored as the number of the language, so the expected value is cast to match.
    // The default of -1 stands for "never stored".
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_language", -1),
              static_cast<int>(engine::SystemLanguage::French));
    EXPECT_EQ(lm->CurrentLoadedLanguage(), engine::SystemLanguage::French);
    // The letter with the accent is written as its two UTF-8 bytes, so the check doesn't depend on
    // the encoding of the source. The escape ends before the "t", which is no hex digit.
    EXPECT_EQ(TextAt("Container/Title")->text(), "Param\xc3\xa8tres");
    // The sound label is composed by code from the level, so relabelling must cover it as well as
    // the plain titles. The lookup on the right already gives French.
    EXPECT_EQ(TextAt("Container/BGMButton/Label")->text(), L("bgm_med"));
    // The game-service button's label, set by code on opening, follows the new language too.
    ASSERT_NE(screen->achievementLabel.get(), nullptr);
    EXPECT_EQ(screen->achievementLabel->text(), "Service de jeu");
    EXPECT_FALSE(list->activeSelf());
    EXPECT_TRUE(screen->target.empty());

    struct Case {
        std::string name, error;
    };
    // Two different refusals: the first name is a known language the game has no texts for, the
    // second is no language at all.
    for (const Case& c : {Case{"Arabic", "Language not supported:Arabic"},
                          Case{"Klingon", "Language not recognised:Klingon"}}) {
        SCOPED_TRACE(c.name);
        // Emptied before each call, so a message left by the previous case can't satisfy the
        // search.
        engine::Log::ClearCaptured();
        screen->ChooseLanguageButtonClicked(c.name);
        bool logged = false;
        for (const auto& line : engine::Log::Captured()) logged = logged || line.text == c.error;
        EXPECT_TRUE(logged);
        // A refused name changes neither the stored preference nor the loaded language; both are
        // still French.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("game_language", -1),
                  static_cast<int>(engine::SystemLanguage::French));
        EXPECT_EQ(lm->CurrentLoadedLanguage(), engine::SystemLanguage::French);
    }
    screen->ChooseLanguageButtonClicked("10");  // editor data may give the number
    EXPECT_EQ(lm->CurrentLoadedLanguage(), engine::SystemLanguage::English);
}

TEST_F(SettingsScreen, SignOutStoresTheChoiceAtOnceAndTheNextOpeningOffersSignIn) {
    Connect();
    // The test keeps its own hold on the handler, because it raises its event and asks for its
    // state after the sign-out.
    auto handler = GameServiceManager::gameServiceHandler;
    EXPECT_EQ(screen->currentGameServiceButtonState, UISettingsController::GameServiceButtonState::SIGNED_IN);

    Click("Container/AchievementButton");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("confirm_log_out_title"));
    EXPECT_EQ(Dialog()->buttons[0].text, L("btn_logout"));
    // Declining leaves both the stored state at 1 and the button as signed in.
    NativeDialogs::Get().AnswerFront(1);  // no: nothing changes
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_service_default_state", -1), 1);
    EXPECT_EQ(screen->currentGameServiceButtonState, UISettingsController::GameServiceButtonState::SIGNED_IN);

    Click("Container/AchievementButton");
    NativeDialogs::Get().AnswerFront(0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_service_default_state", -1), 0)
        << "before the handler reports";
    EXPECT_EQ(screen->currentGameServiceButtonState, UISettingsController::GameServiceButtonState::LOG_OUT);
    // The choice is stored, but the success message waits for the platform to confirm, some frames
    // later.
    EXPECT_EQ(Dialog(), nullptr);

    StepFrames(3);  // the platform revokes the sign-in
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("logout_success_title"));
    NativeDialogs::Get().AnswerFront(0);
    EXPECT_EQ(TextAt("Container/CloudSyncButton/Label")->text(), L("setting_sync_not_available"));
    // Raises the event a second time by hand. A listener still subscribed would put up a second
    // message, so an empty queue shows the screen let go after the first.
    handler->OnDisconnectedEventHandler.Invoke();
    EXPECT_EQ(Dialog(), nullptr) << "the screen heard the log-out once";

    // The reopened screen decides by the stored 0 what its button offers, so the same button now
    // asks about signing in.
    Close();
    Open();
    Click("Container/AchievementButton");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("confirm_log_in_title"));
    EXPECT_EQ(Dialog()->buttons[0].text, L("btn_login"));
    NativeDialogs::Get().AnswerFront(0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_service_default_state", -1), 1);
    // The connection comes back over the next frames. The cloud row must then change by itself, as
    // the test doesn't refresh it.
    StepFrames(3);
    EXPECT_TRUE(handler->IsConnected());
    EXPECT_EQ(TextAt("Container/CloudSyncButton/Label")->text(), "N/A") << "refreshed on the connection";
}

// Plays the store's side by hand: the button only starts the restore, then the test raises a
// result for each product and one for the whole restore.
TEST_F(SettingsScreen, RestoreGrantsEachUnboughtOfferOnceAndReportsTheOutcome) {
    // The item catalogue goes in before the inventory and the bundles are created, since granting
    // an item needs its entry.
    Init()->_curItemData = ItemData::Load();
    ASSERT_NE(init->curItemData(), nullptr);
    GameObject::Create("Inventory")->AddComponent<InventoryController>();
    auto* bundles = GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList offer;
    // Two ids tie the offer together: the bundle id joins it to its status entry, and the Android
    // id joins it to the product the store reports.
    offer.bundleID = "starter_bundle";
    offer.androidID = "satchelier.starter";
    BundleItem herbs;
    herbs.id = "Red Herb";
    // The two amounts differ on purpose: a stack of 3 at the end shows that this one is granted
    // and not the base amount.
    herbs.amount = 3;
    herbs.baseAmount = 5;
    BundleItem coins;
    coins.id = "Coin";
    coins.amount = 250;
    offer.bundleItems = {herbs, coins};
    bundles->defaultSettings.bundleLists = {offer};
    // Shared with the controller's list, so the test sees the purchased flag change through its
    // own pointer.
    auto status = std::make_shared<BundleStatus>();
    status->bundleID = "starter_bundle";
    bundles->statusWrapper.bundleStatus = {status};
    auto* store = GameObject::Create("Store")->AddComponent<ScriptedStore>();
    SaveSlot& slot = *main->saveSlot();
    // The balance before the restore. The coins are checked as a difference, so the starting
    // amount doesn't matter.
    const int wallet = slot.coin;

    Click("Container/RestoreButton");
    EXPECT_EQ(store->restores, 1);
    PurchaseResult restored;
    restored.isSucess = true;
    restored.product = Quillora::InAppPurchases::Product{};
    restored.product->definition.id = "satchelier.starter";
    restored.product->hasReceipt = true;
    restored.isReplay = true;
    store->OnPurchaseCompleteEventHandler(restored);
    // The status is marked as purchased by the first report, so this one must grant nothing: the
    // herbs stay at 3 and not 6, the coins at +250 and not +500.
    store->OnPurchaseCompleteEventHandler(restored);  // a second report of the same product
    PurchaseResult other = restored;
    other.product->definition.id = "satchelier.unknown";
    // A product that belongs to no offer must pass without any effect on the figures checked
    // below.
    store->OnPurchaseCompleteEventHandler(other);
    EXPECT_TRUE(status->purchased);
    EXPECT_EQ(status->value, 5);
    // The offer names the herb "Red Herb", while the inventory is asked for "ITEM-1", so the grant
    // has to go through the item catalogue.
    auto stack = InventoryController::Instance()->GetItemInInventory("ITEM-1");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->quantity, 3) << "granted once";
    EXPECT_EQ(slot.coin, wallet + 250) << "the wallet item goes to the balance";

    PurchaseResult done;
    done.isSucess = true;
    // The end of the restore is a separate event from the single purchases, and only this one
    // brings up the closing dialog.
    store->OnRestorePurchaseEventHandler(done);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("restore_complete"));
    NativeDialogs::Get().AnswerFront(0);

    Click("Container/RestoreButton");
    engine::Log::ClearCaptured();
    PurchaseResult failed;
    // Only the reason is set and the success flag is left at its default, which the screen must
    // treat as a failure. The player sees a general title, and the reason goes to the log.
    failed.failedReason = PurchaseFailureReason::UserCancelled;
    store->OnRestorePurchaseEventHandler(failed);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->title, L("restore_failed"));
    bool logged = false;
    for (const auto& line : engine::Log::Captured())
        logged = logged || line.text == "restore purchase failed: UserCancelled";
    EXPECT_TRUE(logged);

    Close();
    // The store lives on after the popup closes, so a listener left behind would be called for a
    // screen that is no longer shown, and reopening would add another.
    EXPECT_TRUE(store->OnPurchaseComplete.empty()) << "unsubscribed when the popup is disabled";
    EXPECT_TRUE(store->OnRestorePurchase.empty());
}

}  // namespace
}  // namespace popup_test
