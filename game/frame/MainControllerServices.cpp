// The main controller's per-frame duties and shared services: the back key with the quit prompt,
// the status-icon countdown, pause and focus, the volume steps, music, the wallet and the camera.
// All on the main thread. The back key is refused while the town's knight walks, a popup tweens
// or a state change runs, so a press can never reach a screen that is half built.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AttackStatusController.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/dialogue/CSVConvertor.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/GoogleSheetsDownloader.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/MainControllerNotifications.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/Helper.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BaseUIPanel.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIObjectBase.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlayerFollow.h"
#include "game/quests/QuestController.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/NativeMessageController.h"
#include "game/town/GameIdle.h"
#include "game/town/VillageController.h"

namespace {
// Drives the main controller from OnEnable, from Update and from the platform's pause and focus
// callbacks. OnEnable readies the knight and the dialogue data, then sends the game to the town
// directly or through the sheet import; Update then polls the keys and the status timers. A back
// press is split in two halves joined by fields of the controller: key-down finds a taker or sets
// showQuitConfirmation, and key-up opens or hides the prompt. The wallet works on the current save
// slot, and the camera helpers share one cached transform.
constexpr const char* kMusicPref = "qzt_music_on";
constexpr const char* kSfxPref = "qzt_sfx_on";

// Steps 0 to 3 pass through. Anything else falls to 0, the "off" step, and not to the nearest end:
// 4 becomes 0, not 3.
int StoredStep(int step) {
    return step >= 0 && step < 4 ? step : 0;
}

// Without a localization manager the id itself is returned, so a label shows its key instead of
// staying blank.
std::string Localized(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

// The knight is initialised before Init copies slot data into the dialogue. What follows the
// isGameState check, including the volume and the popup sounds, is skipped outside the game state.
void MainController::OnEnable() {
    Singleton<MainController>::OnEnable();
    if (GameData::WorldPtr world = CurrentWorld()) PlayMusic(world->townTheme, false);
    if (PlayerController* knight = PlayerController::Instance()) {
        if (IsNewSlot()) {
            knight->InitNew();
            // A new slot is saved straight after InitNew; an old one is only loaded into the
            // knight, with no save here.
            SaveGame(false, false);
        } else {
            knight->InitOld();
        }
    }
    Init();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    GameIdle::fromMenu() = true;
    // The sheet import is a developer tool: for players the scene's switch changes nothing.
    if (init->useCSV && DeveloperModeEnabled())
        StartSheetDownload();
    else
        ChangeState(State::VILLAGE);
    if (QuestController* board = QuestController::Instance()) board->RefreshQuestPool(true, false);
    init->ResetStartGameTime();
    // Writing the stored step back to itself looks idle, but the setter also hands the matching
    // volume to the audio manager, which reading the preference alone would not do.
    setBgmVolumeIndex(BgmVolumeIndex());
    if (PopupManager* popups = PopupManager::Instance()) {
        // Each listener is removed before it is added, so enabling the controller again does not
        // play a popup sound twice.
        popups->popupOpenedCallback.RemoveListener(this, &MainController::ShowPopupSFX);
        popups->popupOpenedCallback.AddListener(this, &MainController::ShowPopupSFX);
        popups->popupClosedCallback.RemoveListener(this, &MainController::HidePopupSFX);
        popups->popupClosedCallback.AddListener(this, &MainController::HidePopupSFX);
    }
}

// Leaves the state unchanged while the download runs; DownloadSheetComplete or DownloadSheetFailed
// moves the game on later. With no downloader neither would be called, so the town is entered
// here.
void MainController::StartSheetDownload() {
    GoogleSheetsDownloader* downloader = GoogleSheetsDownloader::Instance();
    if (!downloader) {
        engine::Log::Warning("No dialogue sheet downloader in the scene; loading the town");
        ChangeState(State::VILLAGE);
        return;
    }
    engine::Log::Infof("Start Download: {}", engine::Time::realtimeSinceStartup());
    // Both listeners are registered before DownloadSheets, so a result that arrives during that
    // call is still heard.
    downloader->OnComplete.RemoveListener(this, &MainController::DownloadSheetComplete);
    downloader->OnFailed.RemoveListener(this, &MainController::DownloadSheetFailed);
    downloader->OnComplete.AddListener(this, &MainController::DownloadSheetComplete);
    downloader->OnFailed.AddListener(this, &MainController::DownloadSheetFailed);
    downloader->DownloadSheets();
}

// Takes off both listeners whichever event fired, so one import cannot lead to a second change of
// state through the other event.
void MainController::StopSheetListeners() {
    if (GoogleSheetsDownloader* downloader = GoogleSheetsDownloader::Instance()) {
        downloader->OnComplete.RemoveListener(this, &MainController::DownloadSheetComplete);
        downloader->OnFailed.RemoveListener(this, &MainController::DownloadSheetFailed);
    }
}

void MainController::DownloadSheetComplete(std::string text) {
    engine::Log::Infof("Done Download: {}", engine::Time::realtimeSinceStartup());
    StopSheetListeners();
    // The text is moved into the routine's by-value parameter. The coroutine keeps its own string,
    // which outlives this callback.
    StartRoutine(ProcessSheet(std::move(text)));
}

// A failed download costs only the import: the error text is ignored and the town opens with the
// dialogue data already present.
void MainController::DownloadSheetFailed(std::string /*text*/) {
    StopSheetListeners();
    ChangeState(State::VILLAGE);
}

engine::Routine MainController::ProcessSheet(std::string text) {
    engine::Log::Infof("Start Analyse File: {}", engine::Time::realtimeSinceStartup());
    if (CSVConvertor* csv = CSVConvertor::Instance())
        csv->AnalyseFile(text);
    else
        engine::Log::Warning("No dialogue sheet parser in the scene; the sheet is not read");
    engine::Log::Infof("Done Analyse File: {}", engine::Time::realtimeSinceStartup());
    // Suspending here returns control to the frame loop, so parsing and conversion do not run in
    // one uninterrupted stretch.
    co_await engine::WaitForSeconds(0.1f);
    engine::Log::Infof("Start Convert Sheets: {}", engine::Time::realtimeSinceStartup());
    if (DialogueHandler* dialogue = DialogueHandler::Find()) dialogue->ConvertSheetsToData();
    engine::Log::Infof("Done Convert Sheets: {}", engine::Time::realtimeSinceStartup());
    co_await engine::WaitForSeconds(0.1f);
    engine::Log::Infof("Move On: {}", engine::Time::realtimeSinceStartup());
    // The state change comes after the conversion, so the town is not entered with a
    // half-converted sheet.
    ChangeState(State::VILLAGE);
}

void MainController::OnDestroy() {
    OnSaveGame.RemoveAllListeners();
    Singleton<MainController>::OnDestroy();
}

// Brings the dialogue variables and the list of spoken dialogues in line with the save slot.
// Without a slot both keep what they have, and the camera is still put at its resting place.
void MainController::Init() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (slot) {
        if (DialogueHandler* dialogue = DialogueHandler::Find())
            for (const auto& var : dialogue->dialogueData.gameVars)
                if (var) var->value = slot->GetGameVarValue(var->id, var->value);
        // This stands outside the handler check: the spoken dialogues are taken from the slot even
        // when the scene has no DialogueHandler.
        spokenDialogues = slot->spokenDialogues;
    }
    if (engine::Transform* cam = camTransform()) cam->setLocalPosition(GetCamOriPosition());
}

// ---------------------------------------------------------------- frame loop

void MainController::Update() {
    if (DeveloperModeEnabled() && engine::Input::GetKeyDown(kDemoRouteKey)) DemoRouteStep();
    BackKey();
    CountDownStatusSlots();
}

// One key toggles between battle and town: from battle it returns to the town, from any other
// state it starts a battle. Presses during a state change are dropped.
void MainController::DemoRouteStep() {
    if (isChangingState) return;
    if (curState == State::BATTLE) {
        ChangeState(State::VILLAGE);
        return;
    }
    // The first stage of the first route, whatever the save has reached.
    setCurSelectedLevel(SelectedLevel(0, 0, false, false));
    ChangeState(State::BATTLE);
}

// Key-down decides and key-up acts on the quit prompt. In the town with no popup queued, the first
// press sets the flag and its release opens the prompt; the second press sets it again and its
// release hides the panel.
void MainController::BackKey() {
    const bool escape = engine::Input::GetKeyDown(engine::Key::Back);
    const bool backspace = engine::Input::GetKeyDown(engine::Key::Backspace);
    if (escape || backspace) {
        // The key is remembered so that its own release is the one awaited below. If both go down
        // in one frame, Back wins.
        quitKeyCodePressed = escape ? engine::Key::Back : engine::Key::Backspace;
        // Cleared on each press, so a refused press, or one taken by a popup, leaves nothing for
        // the release to act on.
        showQuitConfirmation = false;
        VillageController* town = VillageController::Instance();
        PopupManager* popups = PopupManager::Instance();
        // A missing town or popup manager does not block the press; the state-change check applies
        // in either case.
        const bool allowed = (!town || town->walkingTo == VillageController::WalkingTo::NONE) &&
                             (!popups || !popups->AnyPopupTweening()) && !isChangingState;
        if (allowed) HandleBackPress();
    }
    if (engine::Input::GetKeyUp(quitKeyCodePressed)) {
        if (showQuitConfirmation) {
            NativeMessageController* messages = NativeMessageController::Instance();
            if (!quitPromptOpen) {
                OpenQuitPrompt();
            } else if (messages) {
                if (UINativeMessage* panel = messages->nativeMessagePanelLocal.get())
                    panel->gameObject()->SetActive(false);
                quitPromptOpen = false;
            }
        }
        // The early returns in HandleBackPress leave escapeClicked set; the release ends it.
        if (PopupManager* popups = PopupManager::Instance(); popups && popups->escapeClicked)
            popups->escapeClicked = false;
    }
}

// Offers the press to one taker after another, and the first that accepts ends the search. The
// order is the priority: a reveal, the active UI object, the popups, and last the town or battle
// itself.
void MainController::HandleBackPress() {
    PopupManager* popups = PopupManager::Instance();
    if (popups) popups->escapeClicked = true;
    // A box being revealed takes the press as a tap.
    if (UITreasureController* reveal = UITreasureController::Instance(); reveal && reveal->enabled()) {
        reveal->NextButtonClicked();
        return;
    }
    // The conversation box takes the press first once it exists.
    if (UIObjectBase* panel = UIObjectBase::activeUI()) {
        panel->setEnabled(false);
        return;
    }
    // Tested before the popup count, because this popup needs a different second argument to
    // OpenPreviousPopup; with two popups queued the next branch would otherwise take it.
    if (popups && popups->IsPopupInQueue("Memories Unlocked")) {
        popups->OpenPreviousPopup(true, true);
        return;
    }
    // With two or more popups the queue steps back without asking the front one's animator. The
    // escapeCloseActivation check below therefore matters only for a single popup.
    if (popups && popups->TotalPopups() >= 2) {
        popups->OpenPreviousPopup(true, false);
        return;
    }
    if (popups && popups->AnyPopupInQueue()) {
        engine::GameObject* first = popups->popupQueue.front().get();
        BasePopupAnimator* animator = first ? first->GetComponent<BasePopupAnimator>() : nullptr;
        // A popup without an animator may be closed. One whose animator has escapeCloseActivation
        // off swallows the press: the return below still runs, so neither the quit prompt nor
        // onKeyDown follows.
        if (!animator || animator->escapeCloseActivation) {
            // A screen with inner popups closes those first; others step back in the queue.
            if (BaseUIPanel* panel = first ? first->GetComponent<BaseUIPanel>() : nullptr)
                panel->EscapeButtonClicked();
            else
                popups->OpenPreviousPopup(true, false);
            if (curState == State::VILLAGE)
                if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
        }
        return;
    }
    if (curState == State::VILLAGE) {
        // Only a request: BackKey opens the prompt when the key is released.
        showQuitConfirmation = true;
    } else if (BattleController* battle = BattleController::Instance(); battle && battle->canOpenSettings) {
        if (popups) {
            try {
                popups->OpenPopup("Settings");
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Back key: {}", e.what());
            }
        }
    }
    // Reached only when no reveal, panel or popup took the press.
    if (popups) popups->escapeClicked = false;
    // Listeners receive Key::Back even when Backspace was the key pressed.
    onKeyDown.Invoke(engine::Key::Back);
}

// Fills in one message record and shows it on the local panel. Without a panel quitPromptOpen
// stays false, so the next release tries to open it again rather than to hide it.
void MainController::OpenQuitPrompt() {
    NativeMessageController* messages = NativeMessageController::Instance();
    UINativeMessage* panel = messages ? messages->nativeMessagePanelLocal.get() : nullptr;
    if (!panel) {
        engine::Log::Warning("No message panel: the quit prompt cannot open");
        return;
    }
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = Localized("quit_satchelier");
    info.description = Localized("quit_satchelier_msg");
    // The panel's first choice reads "No" and answers no; the second, "Yes", quits.
    info.labels = {Localized("btn_no"), Localized("btn_yes")};
    // The callbacks hold an engine reference instead of a bare this and test it before use, as the
    // panel may answer after the controller is gone.
    engine::Ref<MainController> self(this);
    auto closed = [self] {
        if (MainController* m = self.get()) m->OnQuitGamePromptClosed();
    };
    info.dismissCallback = closed;
    info.noCallback = closed;
    info.yesCallback = [self] {
        if (MainController* m = self.get()) m->OnQuitGameConfirmationYesClose();
    };
    // The panel's buttons read their callbacks from the controller's record; the mailbox itself
    // stays idle, so no native alert shows the prompt too.
    messages->nativeMessageInfo = info;
    panel->Show(info);
    quitPromptOpen = true;
}

// Clearing the flag makes the next back press open the prompt again; left set, that press would be
// spent on hiding a panel already answered.
void MainController::OnQuitGamePromptClosed() {
    quitPromptOpen = false;
}

void MainController::OnQuitGameConfirmationYesClose() {
    engine::Application::Quit();
}

// Slot i and duration i describe the same icon. A slot is emptied in place and not erased, which
// keeps later pairs aligned.
void MainController::CountDownStatusSlots() {
    const float dt = engine::Time::deltaTime();
    auto countDown = [dt](std::vector<engine::Ref<AttackStatusController>>& slots,
                          std::vector<float>& durations) {
        // Bounded by the shorter list, so a slot without a duration, or the reverse, is left
        // alone.
        for (std::size_t i = 0; i < durations.size() && i < slots.size(); ++i) {
            if (!slots[i]) continue;
            durations[i] -= dt;
            // With 0.5 s left and frames of 0.2 s, the time goes 0.3, 0.1, -0.1 and the slot is
            // emptied on the third frame. Later frames skip it as empty.
            if (durations[i] <= 0.0f) slots[i] = {};
        }
    };
    countDown(playerStatusSpawns, playerStatusDuration);
    countDown(enemyStatusSpawns, enemyStatusDuration);
}

// ---------------------------------------------------------------- pause and focus

void MainController::setGameIsPaused(bool paused) {
    if (paused == _gameIsPaused) return;
    _gameIsPaused = paused;
    engine::Time::setTimeScale(paused ? 0.0f : 1.0f);
    if (paused)
        engine::AudioManager::Get().MuteAll();
    else
        engine::AudioManager::Get().UnmuteAll();
}

// Sets the time scale directly and leaves _gameIsPaused as it is, so a pause by the system and one
// by the game stay separate.
void MainController::OnApplicationPause(bool paused) {
    if (Global::showLog) engine::Log::Infof("application pause: {}", paused ? "True" : "False");
    PopupManager* popups = PopupManager::Instance();
    BattleController* battle = BattleController::Instance();
    InitController* init = InitController::Instance();
    if (paused) {
        engine::Time::setTimeScale(0.0f);
        // Settings opens only over a battle in progress: not when it is over, at a checkpoint, or
        // with a result or stat popup queued.
        if (curState == State::BATTLE && battle && !battle->IsOver() && !battle->isCheckpoint && popups &&
            !popups->IsPopupInQueue("Result Panel") && !popups->IsPopupInQueue("Stat Panel")) {
            try {
                popups->OpenPopup("Settings");
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Pause: {}", e.what());
            }
        }
        // Play time and idle time are recorded first and the save comes last, so the write follows
        // these updates.
        SaveAccumulatedGameTime(true);
        MainControllerCheckNotification(*this);
        if (GameIdle* idle = GameIdle::Instance()) idle->CheckNotification();
        GameIdle::SaveCurrentTime(false);
        // The app may be killed while paused: wait for a running write, then save on this thread.
        SaveGameAfterRunningWrite();
        if (init && init->gameSettings.is_object() && init->gameSettings.contains("upload_save_file")) {
            const auto& v = init->gameSettings["upload_save_file"];
            // A JSON string is read as it stands, since dump would wrap it in quotes; a JSON true
            // is dumped to the text "true".
            const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
            if (Misc::ParseBoolean(text) && Global::showLog) engine::Log::Info("upload_save_file is on");
        }
        return;
    }
    // Every resume restarts the play-time measurement, so time away never counts as played.
    if (init) init->ResetStartGameTime();
    if (curState == State::BATTLE) {
        // With Settings still queued the time scale stays at the 0 set on pause, so the battle
        // does not run on behind the popup.
        if (popups && popups->IsPopupInQueue("Settings")) return;
        if (battle) {
            const int previous = battle->CurTimeScale();
            // Passing through 0 makes the next call a real change of value when the previous scale
            // was not 0; that scale is then applied again.
            battle->setCurTimeScale(0);
            battle->setCurTimeScale(previous);
        }
    } else {
        engine::Time::setTimeScale(1.0f);
        if (VillageController* town = VillageController::Instance()) town->CalculateIdleHPRegen(false);
    }
}

// Losing focus only stores the time. Regaining it cancels local notifications, through the
// platform service if the scene has no controller for them, and then runs the idle calculations.
void MainController::OnApplicationFocus(bool focused) {
    if (!focused) {
        GameIdle::SaveCurrentTime(false);
        return;
    }
    if (BaseNotificationsController* notes = BaseNotificationsController::Instance())
        notes->CancelAllLocalNotifications();
    else
        engine::platform::LocalNotifications::Get().CancelAll();
    if (GameIdle* idle = GameIdle::Instance()) {
        idle->CalculateIdleReward(false);
        idle->CalculateGirlHate();
    }
}

// ---------------------------------------------------------------- volumes and audio

int MainController::BgmVolumeIndex() const {
    return engine::PlayerPrefs::GetInt(kMusicPref, 2);
}

// The step is brought into range before it is stored, so the same number is also a valid index
// into bgmVolumes.
void MainController::setBgmVolumeIndex(int step) {
    const int stored = StoredStep(step);
    engine::PlayerPrefs::SetInt(kMusicPref, stored);
    engine::AudioManager::Get().SetCategoryVolume("Music", bgmVolumes[static_cast<std::size_t>(stored)]);
    engine::PlayerPrefs::Save();
}

// Stores the step only; unlike the music setter it passes no volume to the audio manager.
void MainController::setSfxVolumeIndex(int step) {
    engine::PlayerPrefs::SetInt(kSfxPref, StoredStep(step));
    engine::PlayerPrefs::Save();
}

float MainController::BGMVolume() const {
    const int step = BgmVolumeIndex();
    if (step < 0 || step >= static_cast<int>(bgmVolumes.size())) return bgmVolumes[0];
    return bgmVolumes[static_cast<std::size_t>(step)];
}

// The position in the array is the volume step, so the order must stay off, low, medium, high.
// SfxLabels follows the same order.
std::array<std::string, 4> MainController::BgmLabels() const {
    return {Localized("bgm_off"), Localized("bgm_low"), Localized("bgm_med"), Localized("bgm_high")};
}

std::array<std::string, 4> MainController::SfxLabels() const {
    return {Localized("sfx_off"), Localized("sfx_low"), Localized("sfx_med"), Localized("sfx_high")};
}

// With addPrefix, "town" becomes "BGM_town"; OnEnable passes a complete id and no prefix. A track
// that is already current is resumed if paused but not restarted, and the result is then 0.
float MainController::PlayMusic(std::string_view audioID, bool addPrefix) {
    const std::string id = addPrefix ? "BGM_" + std::string(audioID) : std::string(audioID);
    engine::AudioManager& audio = engine::AudioManager::Get();
    if (!id.empty() && audio.currentMusicId() == id) {
        if (audio.isMusicPaused()) audio.ResumeMusic();
        return 0.0f;
    }
    return audio.PlayMusic(id, 1.0f);
}

// The opening sound stays silent while the closing one plays, and HidePopupSFX does the reverse.
// When one popup replaces another, only the first of the two sounds is heard.
void MainController::ShowPopupSFX() {
    if (!engine::AudioManager::Get().IsPlaying("SFX_ui_slide_out")) PlayAudio("ui_slide_in", true);
}

void MainController::HidePopupSFX() {
    if (!engine::AudioManager::Get().IsPlaying("SFX_ui_slide_in")) PlayAudio("ui_slide_out", true);
}

// ---------------------------------------------------------------- wallet and texts

void MainController::AddCoin(int amount) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    slot->coin = engine::SatAdd(slot->coin, amount);
    if (amount >= 0) slot->totalCoin = engine::SatAdd(slot->totalCoin, amount);
}

// Keeps its balance and total as AddCoin does. A cost with a non-empty uiposition also raises
// OnUseGem, after the balance has changed, so listeners see the new amount.
void MainController::AddGem(int amount, const std::string& uiposition) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    slot->gem = engine::SatAdd(slot->gem, amount);
    if (amount >= 0)
        slot->totalGem = engine::SatAdd(slot->totalGem, amount);
    else if (!uiposition.empty())
        OnUseGem.Invoke(uiposition);
}

// Fractions are cut off and whole hours dropped: 125.9 gives 2 minutes and 5 seconds, and so does
// 3725, as its 62 minutes wrap to 2.
std::string MainController::TimeToString(float time) {
    const long long total = static_cast<long long>(std::floor(static_cast<double>(time)));
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    return Misc::DoubleDigit(minutes) + "'" + Misc::DoubleDigit(seconds) + "\"";
}

// Negative damage is shown as a gain: -12 becomes "+12", while 12 stays "12".
std::string MainController::GetDamageText(float damage) {
    if (damage < 0.0f) return "+" + std::to_string(Helper::Int(std::fabs(damage)));
    return std::to_string(Helper::Int(damage));
}

// The flag is set before the log check, so the first call uses up the report even when logging is
// off.
void MainController::UploadRefreshError(const std::string& extraString) {
    if (uploadAnalytic) return;
    uploadAnalytic = true;
    // The analytics sink the controller holds ignores every event.
    if (Global::showLog) engine::Log::Infof("Bug, Shop Refresh, {}", extraString);
}

// ---------------------------------------------------------------- camera

engine::Transform* MainController::camTransform() {
    if (!tryGetCamera || !_camTransform) {
        if (engine::Camera* cam = engine::Camera::main()) {
            tryGetCamera = true;
            _camTransform = engine::Ref<engine::Transform>(cam->transform());
        }
    }
    return _camTransform.get();
}

// Searches once a camera exists and keeps the answer, even if that camera has no PlayerFollow;
// until then each call tries again.
PlayerFollow* MainController::CamFollow() {
    if (!tryGetCamFollow) {
        if (engine::Transform* cam = camTransform()) {
            tryGetCamFollow = true;
            camFollow = engine::Ref<PlayerFollow>(cam->gameObject()->GetComponent<PlayerFollow>());
        }
    }
    return camFollow.get();
}

// Keeps the camera's current x and fixes y and z. At x 350 on a phone that is not tall, the result
// is (350, -200, -10).
engine::Vector3 MainController::GetCamOriPosition() {
    engine::Transform* cam = camTransform();
    const float x = cam ? cam->localPosition().x : 0.0f;
    return {x, Global::isTallPhone ? tallPhoneCameraY : -200.0f, -10.0f};
}

void MainController::ShakeCam(float amt, float time) {
    engine::Transform* cam = camTransform();
    if (!cam) return;
    // A running tween is stopped and the camera put back first. Otherwise a second shake would
    // take a displaced height as its start. The punch moves only y, so the x read for the reset is
    // unaffected by it.
    engine::Tweens::KillTarget(cam);
    cam->setLocalPosition(GetCamOriPosition());
    engine::Tweens::PunchLocalPosition(cam, {0.0f, amt, 0.0f}, time, 10, 0.1f);
}

// Stopping the tween alone would leave the camera wherever the shake had carried it, so the
// resting position is set again.
void MainController::StopShakeCam() {
    engine::Transform* cam = camTransform();
    if (!cam) return;
    engine::Tweens::KillTarget(cam);
    cam->setLocalPosition(GetCamOriPosition());
}

// Raises the particle camera's depth to 3; Cam2dOnCamParticle sets it to 2. Without a camera
// manager or particle camera both do nothing.
void MainController::CamParticleOnCam2d() {
    CameraManager* cams = CameraManager::Instance();
    if (engine::Camera* particle = cams ? cams->particleCamera.get() : nullptr) particle->setDepth(3.0f);
}

void MainController::Cam2dOnCamParticle() {
    CameraManager* cams = CameraManager::Instance();
    if (engine::Camera* particle = cams ? cams->particleCamera.get() : nullptr) particle->setDepth(2.0f);
}

void MainController::CamSwapParticleAnd2d(float duration) {
    CamParticleOnCam2d();
    engine::Ref<MainController> self(this);
    // The delayed call can outlive the controller, so it goes through a reference and does nothing
    // once that is empty.
    engine::Tweens::DelayedCall(this, duration, [self] {
        if (MainController* m = self.get()) m->Cam2dOnCamParticle();
    });
}
