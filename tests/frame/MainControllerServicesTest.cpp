// The main controller's shared services: the back key and the quit prompt, pause and focus, the
// volume steps and labels, the audio prefixes, the wallet and the damage and time texts.
#include <gtest/gtest.h>

#include <string>

#include "MainControllerFixture.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundTable.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/PopupManager.h"
#include "game/services/NativeMessageController.h"

namespace {

// Drives the main controller through injected key presses and direct calls, then reads the outcome
// from what it shares with the rest of the game: the time scale, the audio manager, the
// preferences, the save slot and the notifications. Set-up makes a one-stage slot live before a
// test body runs, because the wallet test needs one to count into. The key tests need whole frames
// to pass, while the volume, audio and wallet tests call and check at once. The text functions are
// static, so their test runs without the fixture.
class MainControllerServicesTest : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        UseSlot(SlotWithStages(1));
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        main->setEnabled(true);
    }
    NativeMessageController* messages = nullptr;
};

TEST_F(MainControllerServicesTest, TownBackPressOpensTheQuitPanelAndASecondClosesIt) {
    // The change has to be over before the first key press, since a back press during a change is
    // refused.
    FinishChange(MainController::State::VILLAGE);
    messages->nativeMessagePanel = "Assets/SCResources/Prefabs/UI/Native Message Panel.template";
    // The prefab path is set before Init, because the panel is read from nativeMessagePanelLocal
    // straight afterwards.
    messages->Init();
    UINativeMessage* panel = messages->nativeMessagePanelLocal.get();
    ASSERT_NE(panel, nullptr);
    auto open = [panel] { return panel->gameObject()->activeSelf(); };
    // Calls the choice's pointer handler directly, with no frame stepped, so whatever a click does
    // must show as soon as the call returns.
    auto click = [panel](std::size_t choice) {
        engine::PointerEventData e;
        panel->choices[choice]->OnPointerClick(e);
    };
    int keyDowns = 0;
    main->onKeyDown.AddListener(nullptr, [&](engine::Key) { ++keyDowns; });
    LocalizationManager* lm = CachedObject::Lm();

    Press(engine::Key::Back);
    EXPECT_TRUE(main->quitPromptOpen);
    ASSERT_TRUE(open()) << "the panel opens as the key comes up";
    EXPECT_EQ(panel->titleLabel->text(), lm->GetLocalText("quit_satchelier"));
    EXPECT_EQ(panel->choices[0]->GetComponentInChildren<engine::Text>(true)->text(),
              lm->GetLocalText("btn_no"));
    EXPECT_EQ(panel->choices[1]->GetComponentInChildren<engine::Text>(true)->text(),
              lm->GetLocalText("btn_yes"));
    EXPECT_EQ(keyDowns, 1);
    // One more frame gives a request to the native dialog queue time to appear. An empty front
    // then shows that the prompt went to the panel instead.
    Step(kFrame);
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr) << "the mailbox stays idle";

    // Backspace counts as the back key too, and a press while the prompt is open closes it rather
    // than opening another.
    Press(engine::Key::Backspace);
    EXPECT_FALSE(main->quitPromptOpen);
    EXPECT_FALSE(open());

    Press(engine::Key::Back);
    ASSERT_TRUE(open());
    // Declining has to clear quitPromptOpen as well as hide the panel. With the flag left set, the
    // next back press would take the closing path and the prompt would not open.
    click(0);  // the choice that reads "No"
    EXPECT_FALSE(open());
    EXPECT_FALSE(main->quitPromptOpen);
    EXPECT_FALSE(rt().quitRequested());
    Press(engine::Key::Back);
    ASSERT_TRUE(main->quitPromptOpen);
    click(1);  // "Yes"
    EXPECT_TRUE(rt().quitRequested());
}

TEST_F(MainControllerServicesTest, BackPressIsRefusedWhileWalkingOrChangingState) {
    int keyDowns = 0;
    main->onKeyDown.AddListener(nullptr, [&](engine::Key) { ++keyDowns; });
    town->walkingTo = VillageController::WalkingTo::BATTLE;
    Press(engine::Key::Back);
    // The walk is cleared before the change starts, so the second refusal can come only from
    // isChangingState.
    town->walkingTo = VillageController::WalkingTo::NONE;
    main->ChangeState(MainController::State::VILLAGE);
    Step(kFrame);
    ASSERT_TRUE(main->isChangingState);
    // Press takes two frames, 0.1 s in all, which is well inside the 1 s the curtain needs to
    // close, so both key frames fall within the change.
    Press(engine::Key::Back);
    EXPECT_EQ(keyDowns, 0);
    EXPECT_FALSE(main->quitPromptOpen);
    Step(0.2);
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr);
}

TEST_F(MainControllerServicesTest, BattleBackPressWithoutSettingsOnlyRaisesTheKeyEvent) {
    EnterBattle();
    battle->canOpenSettings = false;
    int keyDowns = 0;
    main->onKeyDown.AddListener(nullptr, [&](engine::Key k) {
        // The key is checked inside the listener and the number of calls outside it, so a listener
        // that is never reached still fails the test.
        EXPECT_EQ(k, engine::Key::Back);
        ++keyDowns;
    });
    Press(engine::Key::Back);
    EXPECT_EQ(keyDowns, 1);
    EXPECT_FALSE(main->showQuitConfirmation);
    EXPECT_FALSE(main->quitPromptOpen);
}

TEST_F(MainControllerServicesTest, PauseStopsTimeAndResumeRestoresTheBattleSpeed) {
    main->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    main->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "outside battle the game resumes at 1";

    EnterBattle();
    // The battle speed is held in tenths: 20 becomes a time scale of 2.0. Pausing writes only the
    // engine's scale, so CurTimeScale still reads 20 afterwards and resume can work from it.
    battle->setCurTimeScale(20);
    main->OnApplicationPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    main->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f) << "the battle's own speed comes back";
    EXPECT_EQ(battle->CurTimeScale(), 20);
}

TEST_F(MainControllerServicesTest, EveryResumeRestartsThePlayTimeMeasurement) {
    AddInit();
    EnterBattle();
    // The settings popup queued, as the pause leaves it in a battle: the game stays stopped.
    auto* popups = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
    popups->popupQueue.emplace_back(engine::GameObject::Create("Settings"));
    // The queued popup comes first and the empty queue second. Play time must restart in both
    // passes, even in the one where the game itself stays stopped.
    for (bool settingsQueued : {true, false}) {
        SCOPED_TRACE(settingsQueued);
        if (!settingsQueued) popups->popupQueue.clear();
        main->OnApplicationPause(true);
        // Unscaled time moves on by 5 s during the pause, so a start mark left from before it
        // would be at least 5 s behind and fail the comparison.
        Step(5.0);  // time away
        main->OnApplicationPause(false);
        EXPECT_FLOAT_EQ(init->GameTimeStart(), engine::Time::unscaledTime());
    }
}

TEST_F(MainControllerServicesTest, GameIsPausedStopsTimeAndMutesOnlyOnAChange) {
    main->setGameIsPaused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioManager::Get().isMuted());
    // 0.5 is a marker that neither pausing nor resuming writes. A repeated pause that took effect
    // would put it back to 0.
    engine::Time::setTimeScale(0.5f);
    main->setGameIsPaused(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the same value does nothing";
    main->setGameIsPaused(false);
    // Resuming outside battle sets 1 and does not bring back the 0.5 written during the pause.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioManager::Get().isMuted());
}

TEST_F(MainControllerServicesTest, RegainingFocusCancelsEveryNotification) {
    auto& notes = engine::platform::LocalNotifications::Get();
    notes.Schedule(7, "t", "x", "", 600);
    // Losing focus must leave the scheduled notification pending; the cancelling belongs to the
    // return alone.
    main->OnApplicationFocus(false);
    EXPECT_EQ(notes.pending().size(), 1u);
    main->OnApplicationFocus(true);
    EXPECT_TRUE(notes.pending().empty());
}

TEST_F(MainControllerServicesTest, VolumeStepsStoreOutOfRangeAsSilence) {
    struct Case {
        int step, stored;
        float volume;
    };
    // Steps 0 to 3 are the valid range, and their volumes are not evenly spaced: 0.25, 0.5, then
    // 0.8. Steps 4 and 9 lie above it and are stored as 0, not clamped to 3.
    for (Case c : {Case{0, 0, 0.0f}, Case{1, 1, 0.25f}, Case{2, 2, 0.5f}, Case{3, 3, 0.8f}, Case{4, 0, 0.0f},
                   Case{9, 0, 0.0f}}) {
        SCOPED_TRACE(c.step);
        main->setBgmVolumeIndex(c.step);
        main->setSfxVolumeIndex(c.step);
        EXPECT_EQ(main->BgmVolumeIndex(), c.stored);
        EXPECT_EQ(main->SfxVolumeIndex(), c.stored);
        EXPECT_FLOAT_EQ(main->BGMVolume(), c.volume);
        EXPECT_FLOAT_EQ(main->SFXVolume(), c.volume);
        EXPECT_FLOAT_EQ(engine::AudioManager::Get().GetCategoryVolume("Music"), c.volume);
        EXPECT_EQ(main->MusicIsOn(), c.volume > 0.0f);
        // The preference holds the step and not an on/off flag, so step 3 reads back as 3. The
        // default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("qzt_music_on", -1), c.stored);
    }
}

TEST_F(MainControllerServicesTest, VolumeLabelsAreLocalizedOnEachRead) {
    LocalizationManager* lm = CachedObject::Lm();
    ASSERT_NE(lm, nullptr);
    const auto bgm = main->BgmLabels();
    const auto sfx = main->SfxLabels();
    // The label order must match the volume steps, as index 0 is off and index 3 is high in both
    // lists.
    const char* bgmIds[] = {"bgm_off", "bgm_low", "bgm_med", "bgm_high"};
    const char* sfxIds[] = {"sfx_off", "sfx_low", "sfx_med", "sfx_high"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bgm[static_cast<std::size_t>(i)], lm->GetLocalText(bgmIds[i]));
        EXPECT_EQ(sfx[static_cast<std::size_t>(i)], lm->GetLocalText(sfxIds[i]));
    }
}

TEST_F(MainControllerServicesTest, AudioIdsTakeTheirPrefixesAndMutedEffectsDoNotPlay) {
    // The two town rows differ only in id and length, so the returned 30 or 20 shows which of them
    // was picked.
    engine::SoundTable table;
    table.Add({"SFX_tap", "", 0.4f, "SFX"});
    table.Add({"BGM_town", "", 30.0f, "Music"});
    table.Add({"town", "", 20.0f, "Music"});
    engine::AudioManager::Get().SetSoundTable(std::move(table));
    // Effects need a step above 0 here, because PlayAudio returns 0 when they are muted and the
    // missing-clip check below would then prove nothing.
    main->setSfxVolumeIndex(2);
    EXPECT_FLOAT_EQ(main->PlayAudio("tap", true), 0.4f);
    EXPECT_FLOAT_EQ(main->PlayAudio("tap", false), 0.0f) << "no clip without the prefix";
    EXPECT_FLOAT_EQ(main->PlayMusic("town", true), 30.0f);
    EXPECT_EQ(engine::AudioManager::Get().currentMusicId(), "BGM_town");
    EXPECT_FLOAT_EQ(main->PlayMusic("town", true), 0.0f) << "the same track again only resumes";
    // Without the prefix the id is "town", a different track from the current "BGM_town", so it
    // starts and returns its own length.
    EXPECT_FLOAT_EQ(main->PlayMusic("town", false), 20.0f);
    main->setSfxVolumeIndex(0);
    EXPECT_FLOAT_EQ(main->PlayAudio("tap", true), 0.0f);
}

TEST_F(MainControllerServicesTest, WalletCountsTotalsOnlyForGainsAndReportsScreenSpends) {
    auto slot = CachedObject::SAVE_SLOT();
    ASSERT_NE(slot, nullptr);
    std::vector<std::string> used;
    main->OnUseGem.AddListener(nullptr, [&](std::string p) { used.push_back(p); });
    main->AddGem(10, "");
    // A spend with an empty screen name lowers the balance but is not reported. Only the "shop"
    // spend reaches OnUseGem.
    main->AddGem(-5, "");
    main->AddGem(-2, "shop");
    main->AddCoin(50);
    main->AddCoin(-20);
    // The balance is 10 - 5 - 2 = 3, while the total keeps the gain of 10. Coins work alike: 50 -
    // 20 = 30, with a total of 50.
    EXPECT_EQ(slot->gem, 3);
    EXPECT_EQ(slot->totalGem, 10);
    EXPECT_EQ(slot->coin, 30);
    EXPECT_EQ(slot->totalCoin, 50);
    EXPECT_EQ(used, std::vector<std::string>{"shop"});
}

TEST(MainControllerTexts, DamageAndTimeTexts) {
    EXPECT_EQ(MainController::GetDamageText(12.5f), "12") << "halves round to even";
    // Plain rounding would turn 0.4 into 0. Any such hit is raised to 1, while exactly 0 stays
    // "0".
    EXPECT_EQ(MainController::GetDamageText(0.4f), "1") << "a graze shows 1";
    // A negative amount is shown as a gain: the sign becomes a plus and 7.6 rounds to 8.
    EXPECT_EQ(MainController::GetDamageText(-7.6f), "+8");
    EXPECT_EQ(MainController::GetDamageText(0.0f), "0");
    EXPECT_EQ(MainController::TimeToString(75.0f), "01'15\"");
    // 3725 s is 1 h 2 min 5 s, and only the minutes within the hour and the seconds are written.
    EXPECT_EQ(MainController::TimeToString(3725.0f), "02'05\"") << "the hour is dropped";
}

}  // namespace
