#pragma once
// The main controller: the one component that runs the game's states and its shared services.
// This holds the sound-effect service so far: effects are played at the volume step the player
// chose (preference "qzt_sfx_on", steps 0 to 3, default 2), and nothing is played at step 0.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "game/frame/SeededRun.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveWriter.h"
#include "game/records/DamageInfo.h"
#include "game/records/HitDamageInfo.h"
#include "game/records/NPC.h"
#include "game/records/SelectedLevel.h"

class Route;
class SaveSlot;
struct PurchaseResult;
class PlayerFollow;
class AttackStatusController;

class MainController : public Singleton<MainController> {
  public:
    // ---- states and scene changes (MainControllerStates.cpp) ----
    // A change runs: ChangeState -> one frame -> fade to black (1 s, unscaled) -> LoadState ->
    // CurState set -> DoneLoading after 0.1 s (0.3 s for BATTLE, scaled) -> fade to clear (1 s)
    // -> loading screen at 430, gem claims, OnDoneLoading. A second ChangeState during a change is
    // not refused: it runs a second change routine; callers test isChangingState.
    enum class State : std::int32_t { NONE = 0, VILLAGE = 1, BATTLE = 2 };

    bool isChangingState = false;
    bool fromBattle = false;
    bool deadFlow = false;
    bool deadFlowSpeech = false;
    bool waitInput = false;
    /// Raised at the end of every state change.
    engine::Event<> OnDoneLoading;

    // Tuning values other subsystems read; the main scene's root template may hold others.
    float knockbackTime = 0.5f;
    float hideX = 576.0f;
    float villageTransitionDelay = 2.0f;
    float villageTransitionSpeed = 0.5f;
    engine::Ease villageTransitionEaseType = engine::Ease::InQuad;
    float runInBattleDelay = 1.0f;
    float startBattleDelay = 3.0f;
    float runInBattleSpeed = 2.0f;
    engine::Ease runInBattleEaseType = engine::Ease::Unset;
    float endBattleDelay = 2.0f;
    float inGameAlpha = 0.5f;
    float uiAlpha = 0.0f;
    int levelCap = 40;
    std::string lastRouteName = "Ruvavoz Iziruv";
    float tallPhoneCameraY = -190.0f;

    /// Starts the change to `state` and returns at once (the current state again is allowed).
    void ChangeState(State state);
    /// The load routine the change runs behind the opaque fade.
    engine::Routine LoadState(State newState);
    /// The development sheet import's answers: parse the sheet, then the town; or the town at once.
    void DownloadSheetComplete(std::string text);
    void DownloadSheetFailed(std::string text);
    /// Parses the downloaded sheet over two short waits, then changes to VILLAGE.
    engine::Routine ProcessSheet(std::string text);
    /// The last step of a change: fades back and raises OnDoneLoading.
    void DoneLoading();
    State CurState() const { return curState; }
    /// Stores the state and runs its set-up (knight figure, BATTLE route, input blocker).
    void setCurState(State state);
    bool InitCompleted() const { return initCompleted; }
    /// The Route components among this object's descendants, looked up once.
    const std::vector<engine::Ref<Route>>& Routes();
    /// Sets the enabled flag of every route object.
    void EnableRoutes(bool enable);
    /// Enables the route object named routeName (at local 0,0,0) and disables every other one.
    void EnableRoute(bool isEnable, const std::string& routeName);
    /// Enables or disables this component.
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// Hands the knight's unbuffed knockback and move multipliers to the buffs.
    void SetBattleOriVariables();
    /// The catalogue world at the save slot's current world index; null when none.
    GameData::WorldPtr CurrentWorld();
    const std::optional<SelectedLevel>& CurSelectedLevel() const { return selected; }
    void setCurSelectedLevel(std::optional<SelectedLevel> level);
    /// Selects the save slot's latest reached stage; false when every route is done.
    bool CheckLatestLevel();
    /// The name of the latest reached stage in the highest world; "" when none.
    std::string GetLatestLevelName();
    /// True for a negative index, a ready world or one without routes, else when every route is done.
    bool WorldIsReady(int worldIndex);
    /// The delivery level's stage of that name; null when none.
    GameData::StagePtr GetDeliveryQuestByName(std::string_view name);
    /// The first route's record holds at least one stage.
    bool IsGameInit();
    /// The save slot has no player profile yet.
    bool IsNewSlot();
    /// Removes the completed quest at index from the quest handler.
    void RemoveCompletedQuest(int index);

    // ---- frame loop, back key, pause, focus, audio, wallet and camera (MainController<Concept>.cpp) ----
    /// Raised with the Escape key at the end of a back press that nothing else took.
    engine::Event<engine::Key> onKeyDown;
    engine::Key quitKeyCodePressed = engine::Key::Back;
    bool showQuitConfirmation = false;
    bool quitPromptOpen = false;
    std::vector<engine::Ref<AttackStatusController>> playerStatusSpawns, enemyStatusSpawns;
    std::vector<float> playerStatusDuration, enemyStatusDuration;
    std::array<float, 4> bgmVolumes{0.0f, 0.25f, 0.5f, 0.8f};
    std::vector<std::string> spokenDialogues;
    /// Raised when gems are spent from a screen position.
    engine::Event<std::string> OnUseGem;
    /// The gem-purchase flow's result.
    engine::Event<bool> GemFlowCallback;
    bool uploadAnalytic = false;
    /// The developer key that switches between the town and the first route's first stage; it
    /// works only while the developer setting is on.
    static constexpr engine::Key kDemoRouteKey = engine::Key::F2;

    /// Start of play: dialogue variables and spoken dialogues from the slot, camera home.
    void Init();
    /// Subscribes to the sheet downloader and starts it (the town at once when there is none).
    void StartSheetDownload();
    void StopSheetListeners();
    bool GameIsPaused() const { return _gameIsPaused; }
    /// A new value stops (time scale 0, sound muted) or resumes the game.
    void setGameIsPaused(bool paused);
    int BgmVolumeIndex() const;
    /// Stores the step (0 when not below 4), applies it to the music and saves the preferences.
    void setBgmVolumeIndex(int step);
    /// Stores the step (0 when not below 4) and saves the preferences.
    void setSfxVolumeIndex(int step);
    float BGMVolume() const;
    bool MusicIsOn() const { return BGMVolume() > 0.0f; }
    bool sfxIsOn() const { return SFXVolume() > 0.0f; }
    /// The localized music step labels, built on each read.
    std::array<std::string, 4> BgmLabels() const;
    /// The localized effect step labels, built on each read.
    std::array<std::string, 4> SfxLabels() const;
    /// Plays a music track ("BGM_" prefixed when addPrefix); returns its clip length, or 0.
    float PlayMusic(std::string_view audioID, bool addPrefix);
    /// Adds the signed amount to coin (and, when not negative, to totalCoin).
    void AddCoin(int amount);
    /// Adds the signed amount to gem (and, when not negative, to totalGem); a spend from a screen
    /// position raises OnUseGem.
    void AddGem(int amount, const std::string& uiposition);
    /// Seconds as minutes'seconds" (hours dropped).
    static std::string TimeToString(float time);
    /// "+" and the rounded heal for a negative damage, else the rounded damage.
    static std::string GetDamageText(float damage);
    /// One hit roll (MainControllerCombat.cpp): accuracy, then dodge and critical draws, then the
    /// attacker's damage figures times attackMulti, at least 1 on a hit.
    HitDamageInfo GetHitDamageInfo(CharData::Stat& victim, CharData::Stat& attacker, float attackMulti,
                                   bool isRanged, bool isPierceArmor);
    /// The floating text of one blow that reached a unit, and the slot's highest-damage records.
    void ShowBattleDamageVisual(CharData::Stat& victim, bool atkFromPlayer, const DamageInfo& damageInfo);
    /// Sends the shop-refresh error report, once per run.
    void UploadRefreshError(const std::string& extraString);
    /// The main camera's transform; nullptr when there is no main camera.
    engine::Transform* camTransform();
    /// The main camera's follow component; nullptr when none.
    PlayerFollow* CamFollow();
    /// The camera's home: its local x, y -200 (tallPhoneCameraY on tall phones), z -10.
    engine::Vector3 GetCamOriPosition();
    /// Puts the camera home and punches it up by amt over time seconds.
    void ShakeCam(float amt, float time);
    void StopShakeCam();
    void CamParticleOnCam2d();
    void Cam2dOnCamParticle();
    /// Particles over the 2D camera now, back under it after duration unscaled seconds.
    void CamSwapParticleAnd2d(float duration);
    void ShowPopupSFX();
    void HidePopupSFX();
    /// The developer route: from the town to the first stage of the first route, from a battle
    /// back to the town.
    void DemoRouteStep();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    std::array<float, 4> sfxVolumes{0.0f, 0.25f, 0.5f, 0.8f};

    /// The effect volume step from the preferences (0 to 3).
    int SfxVolumeIndex() const;
    /// The effect volume at the current step.
    float SFXVolume() const;
    /// Plays a sound effect ("SFX_" prefixed when addPrefix); returns its clip length, or 0.
    float PlayAudio(std::string_view audioID, bool addPrefix);

    // ---- the save slot and its lifecycle (MainControllerSave.cpp) ----
    // One live slot, normalised on its first read after each replacement. A save is dropped in
    // battle, before start-up completes or before the first stage is won. A save asked for while a
    // background write runs is remembered: all such requests become one follow-up save of the
    // newest state when the write ends. A save on the calling thread (the after-battle save, pause,
    // quit) waits for a running write and then saves. The record is serialised on the main thread;
    // the writer only enciphers and replaces the file.
    /// A write is running: set at the hand-off on the main thread, cleared by the writer last.
    std::atomic<bool> savingGame{false};
    /// The one writer; tests hold it (writer.Hold) to step overlapping saves.
    SaveWriter writer{savingGame};
    /// Every save is written on the calling thread: a seeded run must not depend on when a
    /// background write happens to finish, so it is on from the first frame of one.
    bool writeSavesInline = SeededRun::Active();
    /// This build's save format version, the setting "save.slotVersion" ("1.0" when unset); the
    /// old-version patch and the beta-save check need it above "1.1".
    std::string saveSlotVersion = engine::Settings::Get().GetString("save.slotVersion", "1.0");
    /// Raised on the main thread after each save is handed to the writer.
    engine::Event<> OnSaveGame;
    /// The record handed to the last write (the live slot or a snapshot copy).
    std::shared_ptr<SaveSlot> justSavedSaveSlot;
    std::shared_ptr<SaveSlot> recordBeingSaved_;
    /// The frozen snapshot: the live slot's compact JSON taken when live saving was switched off.
    std::string tempSaveSlot;

    /// The live slot; the first read after it was replaced normalises it (a new game when none).
    std::shared_ptr<SaveSlot> saveSlot();
    /// The live slot has a profile; does not normalise.
    bool ValidSaveSlot() const;
    /// Start-up load of the local slot; a pending revision above the slot's raises it (-1: none).
    void LoadSaveSlot(std::int64_t saveSlotRevision);
    /// Adopts a cloud slot as the live slot and normalises it; deviceSaveSlot is not used.
    void LoadSaveSlot(std::shared_ptr<SaveSlot> cloudSaveSlot, std::shared_ptr<SaveSlot> deviceSaveSlot);
    /// Normalises the live slot: a new game when none, then defaults, catalogue records, version.
    void InitSaveSlot();
    /// Keeps, in order, one save per prefabID of each dateable or pet NPC; returns the same slot.
    std::shared_ptr<SaveSlot> TrimNPCSaves(std::shared_ptr<SaveSlot> slot);
    /// A save in npcs has the prefabID of npcSave's catalogue NPC.
    bool IsContainDuplicate(const std::vector<std::shared_ptr<NPC::Save>>& npcs, const NPC::Save& npcSave);
    /// The old-version world patch: files of "1.0"/"1.1" past world 0 move one world further.
    void PatchSaveSlot(SaveSlot& slot);
    /// Start-up removal of expired items, then the ring ownership flags.
    void CleanUpInventory();
    /// The save routine; forced ignores the run's no-save switch, forceSingleThread writes now.
    void SaveGame(bool forced, bool forceSingleThread);
    /// Hands one record to the writer; false when a write already runs.
    bool SaveGame(std::shared_ptr<SaveSlot> slot, bool forceSingleThread);
    /// Waits for a running write, then saves on this thread (pause and quit).
    void SaveGameAfterRunningWrite();
    /// Forgets a save asked for during the running write: the file is about to be replaced by a
    /// text that must not be written over (a downloaded save).
    void DropRequestedSave() {
        saveRequested_ = false;
        saveRequestedForced_ = false;
    }
    /// Runs the save remembered during the write that just ended (main thread).
    void RunRequestedSave();
    /// Completion of the town-entry cloud upload: keeps the result on the uploader and reports it.
    void OnTryUploadCloudDone(bool result);
    /// Copies the main file to the backup when it deciphers to a record; failures show the error.
    void CreateSaveSlotBackup();
    /// Adds the unscaled seconds played since the last restart (rounded, halves to even).
    void SaveAccumulatedGameTime(bool setNewTime);
    /// Copies the dialogue game variables and the spoken-dialogue list into the live slot.
    void UpdateSaveVarValues();
    /// The record the running save is about to write, while the save list's steps on it run;
    /// none otherwise.
    SaveSlot* recordBeingSaved() const { return recordBeingSaved_.get(); }
    /// Set by the quest-progress step of a town entry: the overlay shows progress and waits.
    void setShowingQuestProgress(bool shown) { showingQuestProgress_ = shown; }
    bool showingQuestProgress() const { return showingQuestProgress_; }
    /// The device model, "-" and the device name (the model alone for an "unknown" name).
    static std::string GetLastSavedDevice();
    bool CanSaveGameVar() const { return canSaveGameVar; }
    /// Switching off first takes the snapshot; switching on only sets the flag.
    void setCanSaveGameVar(bool value);
    /// The cloud switch: the preference "IsCloudSaveEnabled" (default 1) above 0.
    static bool IsCloudSaveEnabled();
    static void setIsCloudSaveEnabled(bool value);
    /// The enciphered text of the last completed write.
    std::string rawSaveData() const { return writer.rawSaveData(); }
    /// Drops the live slot; the next read makes a new game.
    void ResetSaveSlot();
    static std::int64_t GetMaxLong(std::int64_t long1, std::int64_t long2) {
        return long1 > long2 ? long1 : long2;
    }
    void OnApplicationQuit() override;

    // ---- gem claims and the beta-save prompts (MainControllerGemClaims.cpp) ----
    // A closed-beta save (format "1.0") that reaches the town is offered a reset for gems worth
    // its progress; the gems wait in device preferences across the wipe and are granted at the
    // new game's first town arrival. Every DoneLoading starts the check; backing out of a prompt
    // starts it again. The preferences are cleared only once a save holding the grant is handed
    // to the writer.
    /// Waits (0.5 s at a time) until the town, then runs DoClaimAndroidGems once.
    engine::Routine DoClaimGems();
    /// The main state is VILLAGE.
    static bool AbleToClaim(MainController* mainController);
    /// The slot's version is "1.0".
    static bool IsOldSaveGame(const std::shared_ptr<SaveSlot>& saveSlot);
    /// A slot that is not old takes the grant path; an old one opens the prompt chain.
    void DoClaimAndroidGems();
    /// Grants the stored beta gems with a message and moves the old player id into the slot.
    void ClaimGemsOnNewNonBetaSaveFile();
    /// Stores the compensation, deletes the cloud copies, then offers the wipe and restart.
    engine::Routine SetGemsForPlayerToClaimAndDeleteCloudSave();
    /// The shorter prompt chain of the other platform (no caller).
    void DoClaimIOSGems();
    /// Gems for the beta progress: achievements, level 50 and full armour sets at level 4.
    int GetProgressGemsCount();
    /// Gems the beta save earned in total.
    int GetEarnedGemsCount();

    // ---- gem top-up (MainControllerStore.cpp) ----
    // A screen that charges gems asks CheckEnoughGem first; when the balance is short the player is
    // asked whether to buy the first store gem pack that covers the whole price. Every ending of
    // that question (a purchase result, a decline, no pack to offer) raises GemFlowCallback once,
    // so waiting screens unsubscribe and nothing is paid later without the player's consent.
    /// True when the balance covers the amount; else asks the top-up question.
    bool CheckEnoughGem(int amount);
    /// Yes of the top-up question: buys the pack for the remembered amount.
    void AlternateGemPurchaseYesMethod();
    /// No of the top-up question.
    void AlternateGemPurchaseNoMethod();
    /// The first gem pack of a fresh premium draw holding at least amount gems; null when none.
    std::shared_ptr<ItemData::ItemCraft> GetNeededStoreItem(int amount);
    /// A fresh draw of the premium shop's rows (iapShop) or of the current world's shop.
    std::vector<std::shared_ptr<ItemData::ItemCraft>> GetShopList(bool iapShop);
    /// The store's answer to a top-up purchase.
    void IAPPurchaseComplete(const PurchaseResult& result);

    /// Opens the quit prompt on the in-game message panel (the back key's release in the town).
    void OpenQuitPrompt();

    // Developer and support tools (their definitions live with the developer tools).
    /// The player-info post of a pause: ids and the save slot as plain JSON, while the server
    /// setting "upload_save_file" is true, once start-up reached its game state; one at a time.
    void GetDetails();
    /// The player-info reply: logged while showLog is set, nothing more.
    void GetInfoOnComplete(const std::string& result);
    /// Every dateable NPC ready to give and to receive a gift.
    void ResetGiftTimer();
    /// 1000 of every catalogue item of type "Valentine" or "Item".
    void GetGiftItems();
    /// Empties the inventory's storage, from the last entry to the first.
    void DeleteAllItems();
    /// Logs the ids of the rarity-1 herbs, then of the rarity-1 cloths.
    void ShowHerb();

    std::string_view typeName() const override { return "MainController"; }

  private:
    void OnBetaClaimSaved();
    bool betaGemsGranted_ = false;
    engine::Routine ChangeState_c(State state);
    engine::Routine WaitSecondsUnscaledThenClear(float seconds, bool* flag);
    void BackKey();
    void HandleBackPress();
    void OnQuitGamePromptClosed();
    void OnQuitGameConfirmationYesClose();
    void CountDownStatusSlots();

    State curState = State::NONE;
    bool initCompleted = false;
    bool showingQuestProgress_ = false;
    bool tryGetRoutes_ = false;
    std::vector<engine::Ref<Route>> routes;
    std::optional<SelectedLevel> selected;
    bool _gameIsPaused = false;
    bool tryGetCamFollow = false;
    engine::Ref<PlayerFollow> camFollow;
    bool tryGetCamera = false;
    engine::Ref<engine::Transform> _camTransform;

    std::shared_ptr<SaveSlot> saveSlot_;
    bool tryGetSaveSlot = false;
    bool canSaveGameVar = false;
    // A save was asked for while a background write ran; forced when any such request was.
    bool saveRequested_ = false;
    bool saveRequestedForced_ = false;
};
