#pragma once
// The start-up controller on the main scene's root object. Its Init state runs one routine of
// ordered steps that set up the services, load the catalogues and resources, check the game
// version and start the two knights' resets; each step raises the loading bar (scale 430).
// Each knight reports its reset once through DoneLoading with its own flag, and start-up enters
// its Game state when both have reported, in either order (a shared flag would let the battle
// knight's early report silence the town knight and hang start-up). For the rest of the run it
// holds the catalogues, the server settings and the containers of the scene's objects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/FieldCodec.h"
#include "engine/json/Fields.h"
#include "engine/net/Request.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class GameData;
class ItemData;
class SaveSlot;
class DialogueHandler;
class CharData;
class QuestData;

class InitController : public Singleton<InitController> {
  public:
    enum class State : std::int32_t { None = 0, Init = 1, Menu = 2, Load = 3, Game = 4 };
    /// Which knight reports its reset.
    enum class Knight { Town, Battle };

    /// One asset loaded at start-up.
    struct InitAsset {
        std::string path;
        bool instantiate = false;
        engine::Vector3 pos{};
        ENGINE_FIELDS(InitAsset, ENGINE_FIELD(path) ENGINE_FIELD(instantiate) ENGINE_FIELD(pos))
    };

    /// The ads cache is emptied once it reaches 800 MiB.
    static constexpr std::uintmax_t CACHE_LIMIT_BYTES = 838860800;
    /// The full value of the loading bar.
    static constexpr float FULL_PROGRESS = 430.0f;

    bool fromInit = true;
    bool updateAvailable = false;
    bool forceUpdate = false;
    float gameTimeStart = 0.0f;
    std::vector<InitAsset> initAssets;
    engine::Ref<engine::Transform> mainContainer;
    engine::Ref<engine::Transform> gameContainer;
    engine::Vector2 currentScreenSize{};
    engine::Ref<engine::GameObject> mainCanvasGo;
    engine::Ref<engine::RectTransform> mainCanvasRt;
    std::shared_ptr<GameData> _curGameData;
    std::shared_ptr<ItemData> _curItemData;
    std::shared_ptr<CharData> _curCharData;
    std::shared_ptr<QuestData> _curQuestData;
    /// The server's settings; an empty dictionary until the version check replaces it.
    engine::OrderedJson gameSettings = engine::OrderedJson::object();
    int loadCounter = 0;
    bool tryGetDlgHandler = false;
    bool dontSave = false;
    /// The development dialogue-sheet download before the town loads; off unless a scene sets it.
    bool useCSV = false;
    bool disableVillageElder = false;
    /// Set in the scene, or found once among the descendants (see dialogueHandler()).
    engine::Ref<DialogueHandler> _dialogueHandler;

    ENGINE_FIELDS_DECLARE(InitController);

    /// The dialogue handler: the field when set, else the first one among the descendants,
    /// looked up once.
    DialogueHandler* dialogueHandler();

    // ---- state ----
    State curState() const { return _curState; }
    /// Stores a new state and starts its routine; the current value again does nothing.
    void setCurState(State state);
    /// Start-up has reached its Game state.
    bool isGameState() const { return _curState == State::Game; }
    /// True once that knight has reported its reset.
    bool knightReported(Knight knight) const {
        return knight == Knight::Town ? townKnightReported_ : battleKnightReported_;
    }

    /// A knight's report that its skeleton is reset; Game once both knights have reported.
    void DoneLoading(Knight knight);
    /// Restarts the play-time measurement at the engine's unscaled time.
    void ResetStartGameTime();
    float GameTimeStart() const { return gameTimeStart; }
    const std::shared_ptr<GameData>& CurGameData() const { return _curGameData; }
    const std::shared_ptr<ItemData>& curItemData() const { return _curItemData; }
    const std::shared_ptr<CharData>& curCharData() const { return _curCharData; }
    const std::shared_ptr<QuestData>& curQuestData() const { return _curQuestData; }
    /// The size of the canvas tagged "MainCanvas", else the last size known (zero at first).
    engine::Vector2 CurrentScreenSize();
    /// The start-up step (also on the developer options): DeleteAdsCacheFiles.
    void FindAndDeleteCaches() { DeleteAdsCacheFiles(); }
    /// Empties the ads service's cache files from the platform's cache folder once they hold
    /// 800 MiB or more; nothing without an ads service.
    static void DeleteAdsCacheFiles();
    /// The version check; start-up runs it to its end.
    engine::Routine CheckGameVersion();
    /// Applies the version check's reply text.
    void VersionCheckOnComplete(const std::string& result);
    /// Sends a progress value to the loading screen, when one exists.
    static void ReportProgress(float progress);

    // ---- the start-up save-slot choice (InitControllerSaveSlot.cpp) ----
    static constexpr const char* NEWER_SAVE_FILE_FOUND_TITLE = "newer_save_file_found";
    static constexpr const char* NEWER_SAVE_FILE_FOUND_MSG = "newer_save_file_found_reload_msg";
    static constexpr const char* NEWER_SAVE_FILE_FOUND_MSG_NO_RELOAD = "newer_save_file_found_msg";
    static constexpr const char* OK_BUTTON = "btn_ok";
    static constexpr const char* WIPE_DATA_AND_USE_CLOUD_SAVE_MSG = "new_progress_other_dev_part_1";
    static constexpr const char* WIPE_DATA_AND_USE_CLOUD_SAVE_MSG_2 = "new_progress_other_dev_part_2";
    static constexpr const char* SPLASH_SCREEN = "SplashScene";
    /// The running late cloud check, or none.
    engine::RoutineHandle waitGameServiceConnectedCO;

    /// Moves an old plain "SaveSlot.json" into the enciphered save file.
    void ProcessLocalSaveSlot();
    /// Copies the old 32-bit pending revision into its 64-bit preference.
    void ConvertToNewSaveSlotRevisionIfFound();
    /// Fills missing Unix stamps of the current slot and caps the NPCs' stamps.
    void UpdateSaveSlotUnix();
    /// A stamp 25 hours or more ahead of now becomes now minus 2 hours; others stay.
    static std::string SaveSlotUnixCapCooldown(const std::string& savedUnixTime);
    /// The local load, taking the pending revision.
    static void UpdateLocalSaveSlotRevisionNumberAndLoadSaveSlot();
    /// The start-up step after the migrations: the cloud choice or the local load.
    engine::Routine ChooseSaveSlot(bool cloudOn);
    /// The migrations, then the choice, in one routine (start-up reports between them).
    engine::Routine ChooseSaveSlot();
    /// The cloud choice between the cloud slot and the local one.
    engine::Routine TryDownloadFromCloudSave();
    /// Loads and parses the cloud slot; hands it (or none) to onDone.
    engine::Routine GetCloudSaveSlot(std::function<void(std::shared_ptr<SaveSlot>)> onDone);
    /// The priority comparison and the adoption of the cloud slot.
    void TryLoadFromCloudSave(std::shared_ptr<SaveSlot> cloudSaveSlot, std::shared_ptr<SaveSlot> deviceSaveSlot,
                              bool checkPriority, bool showNative);
    /// The message naming the cloud slot's device, with that button action.
    static void ShowNewRevisionFoundDialogMessage(const std::shared_ptr<SaveSlot>& newCloudSaveSlot,
                                                  std::function<void()> callback);
    /// The late check once the game service connects after start-up.
    engine::Routine WaitTillGameServiceIsConnected();
    /// The late check's message; its button reloads the game.
    void PromptPlayerNewerCloudSaveFound(bool isRevisionNewer, std::shared_ptr<SaveSlot> newCloudSaveSlot);
    /// Loads "SplashScene".
    static void NewCloudSaveFoundDialogOnComplete();
    /// Drops the loaded slot's stage saves that predate the named stages (delivery ones are kept
    /// as completed quests).
    void CheckSaveSlot();
    /// The time-out message, then the local load (no start-up step calls it).
    static void TimeoutAndLoadLocalSaveSlot();
    /// Logs a cloud error.
    static void ShowCloudError(const std::string& message);

    void Awake() override;
    std::string_view typeName() const override { return "InitController"; }

  private:
    engine::Routine State_Init();
    engine::Routine State_Load();
    engine::Routine State_Game();
    void LoadInitAssets();

    State _curState = State::None;
    bool townKnightReported_ = false;
    bool battleKnightReported_ = false;
    engine::net::Subscription versionRequest_;
};
