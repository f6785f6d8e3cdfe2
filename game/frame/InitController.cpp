/*
 * Drives start-up as a small state machine: Awake creates two containers and enters Init, whose
 * coroutine performs the ordered steps, awaits hooks registered elsewhere and reports progress
 * along the way. The knights' reports, not the end of that coroutine, move the controller on to
 * Game. Catalogues loaded on the way stay in the controller, and the CachedObject accessors read
 * them from there, so they give null before loading or without a controller. The ads cache
 * clean-up is a static pass over a single folder.
 */
#include "game/frame/InitController.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <locale>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/CrashMetadata.h"
#include "engine/platform/RewardedAds.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/BaseLoadingScreenController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CurrentBundleVersion.h"
#include "game/frame/DateTime.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ObjectActivator.h"
#include "game/frame/Resources.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/quests/QuestData.h"
#include "game/services/PlayerDebuggerActivator.h"

// State_Init sets fromInit to true again, so a value supplied for that field does not outlast the
// start of the routine. The other listed fields are not overwritten there.
ENGINE_FIELDS_DEFINE(InitController, ENGINE_FIELD(fromInit) ENGINE_FIELD(initAssets) ENGINE_FIELD(useCSV)
                                         ENGINE_FIELD(disableVillageElder) ENGINE_FIELD(_dialogueHandler))

DialogueHandler* InitController::dialogueHandler() {
    if (!_dialogueHandler && !tryGetDlgHandler) {
        // Set before the search, so a failed search is not repeated on each call. A handler added
        // to the children afterwards is therefore found only if the field is assigned directly.
        tryGetDlgHandler = true;
        _dialogueHandler = engine::Ref<DialogueHandler>(GetComponentInChildren<DialogueHandler>(true));
    }
    return _dialogueHandler.get();
}

namespace {
/// One start-up step done: the log line headless runs show, then the loading bar.
void StepDone(std::string_view step, float progress) {
    engine::Log::Infof("Start-up: {} ({}/430)", step, progress);
    InitController::ReportProgress(progress);
}
}  // namespace

void InitController::ReportProgress(float progress) {
    // Without a loading screen the value is dropped, so start-up runs the same way in a scene that
    // has none.
    if (auto* screen = Singleton<BaseLoadingScreenController>::Instance())
        screen->UpdateLoadingProgress(progress);
}

void InitController::Awake() {
    engine::Time::setTimeScale(1.0f);
    auto* main = engine::GameObject::Create("Main", gameObject());
    auto* game = engine::GameObject::Create("Game", gameObject());
    // Both containers are stored before Init begins, because LoadInitAssets parents its copies to
    // mainContainer.
    mainContainer = engine::Ref<engine::Transform>(main->transform());
    gameContainer = engine::Ref<engine::Transform>(game->transform());
    // Setting None first makes sure the next call is seen as a change; setCurState ignores a state
    // that is already current.
    _curState = State::None;
    setCurState(State::Init);
}

void InitController::setCurState(State state) {
    if (state == _curState) return;
    // Stored before the routine starts, so code in that routine already reads the new state. A
    // routine of the previous state is not stopped: Init can still be running when Game begins.
    _curState = state;
    switch (state) {
        case State::Init:
            StartRoutine(State_Init());
            break;
        case State::Load:
            StartRoutine(State_Load());
            break;
        case State::Game:
            StartRoutine(State_Game());
            break;
        case State::None:
        case State::Menu:
            break;
    }
}

engine::Routine InitController::State_Init() {
    // Other libraries' steps are entries of the start-up list, ranked by the progress number whose
    // line follows them; the catalogue checks (210) run once the quest catalogue is in, and the
    // calls after the town knight's line take the ranks after it.
    FrameHooks& hooks = FrameHooks::Current();
    // The classic locale keeps number formatting and parsing independent of the device's language,
    // so 1.5 is written with a point and not a comma.
    std::locale::global(std::locale::classic());
    engine::platform::CrashMetadata::Get().Set("game_version", CurrentBundleVersion::AndroidVersion());
    StepDone("crash metadata", 147.0f);

    Global::videoMode = false;
    Global::finalLevelToggle = false;
    engine::Time::setTimeScale(1.0f);
    fromInit = true;
    updateAvailable = false;
    forceUpdate = false;
    StepDone("flags cleared", 150.0f);

    const double localSeconds = Misc::DateTimeToUnixTime(DateTime::Now());
    // The cast goes through a 64-bit integer because converting a double that does not fit
    // straight to 32 bits is undefined, while the second step wraps: 4294967301 becomes 5. Two
    // launches within the same second get the same seed.
    engine::Random::InitState(static_cast<std::uint32_t>(static_cast<std::int64_t>(localSeconds)));
    StepDone("random seeded", 151.0f);

    // This precedes the first StartUp hooks, so the ads service must already be registered by
    // other means; otherwise the clean-up is skipped.
    FindAndDeleteCaches();
    StepDone("cache clean-up", 155.0f);

    dontSave = false;
    co_await hooks.Run(FrameHook::StartUp, 156, 160);
    StepDone("store", 160.0f);
    co_await hooks.Run(FrameHook::StartUp, 161, 165);
    StepDone("cloud saves", 165.0f);
    co_await hooks.Run(FrameHook::StartUp, 166, 170);
    StepDone("analytics", 170.0f);
    co_await hooks.Run(FrameHook::StartUp, 171, 180);
    StepDone("floating text", 180.0f);
    co_await engine::NextFrame{};

    // Until these assignments are made, the catalogue accessors return null even though the
    // controller exists. Hooks that need a catalogue must therefore have a rank of 181 or higher.
    _curGameData = GameData::Load();
    StepDone("world catalogue", 190.0f);
    _curItemData = ItemData::Load();
    StepDone("item catalogue", 200.0f);
    _curCharData = CharData::Load();
    StepDone("character catalogue", 210.0f);
    _curQuestData = QuestData::Load();
    co_await hooks.Run(FrameHook::StartUp, 181, 210);
    co_await engine::NextFrame{};

    co_await hooks.Run(FrameHook::StartUp, 211, 220);
    StepDone("start-up assets", 220.0f);
    LoadInitAssets();
    StepDone("start-up assets loaded", 230.0f);
    co_await engine::NextFrame{};

    // The old file and the old revision are moved to their present places before ChooseSaveSlot,
    // since the choice and the local load work from those.
    ProcessLocalSaveSlot();
    StepDone("old save file", 235.0f);
    ConvertToNewSaveSlotRevisionIfFound();
    StepDone("save revision", 240.0f);
    UpdateSaveSlotUnix();
    const bool cloudOn = MainController::IsCloudSaveEnabled();
    StepDone("save time stamps", 250.0f);
    co_await ChooseSaveSlot(cloudOn);

    co_await hooks.Run(FrameHook::StartUp, 221, 260);
    StepDone("cloud uploader", 260.0f);
    // The activator is optional. It runs only after the save-slot choice has finished, so the
    // objects it enables do not wake up ahead of that choice.
    if (auto* activator = GetComponent<ObjectActivator>()) activator->EnableAll(true);
    StepDone("objects enabled", 270.0f);
    co_await engine::NextFrame{};

    co_await hooks.Run(FrameHook::StartUp, 261, 280);
    StepDone("panels", 280.0f);
    co_await hooks.Run(FrameHook::StartUp, 281, 290);
    StepDone("popups", 290.0f);
    co_await hooks.Run(FrameHook::StartUp, 291, 300);
    StepDone("result screen", 300.0f);
    co_await engine::NextFrame{};

    co_await hooks.Run(FrameHook::StartUp, 301, 310);
    StepDone("achievements", 310.0f);
    co_await hooks.Run(FrameHook::StartUp, 311, 320);
    StepDone("bundle offers", 320.0f);
    co_await hooks.Run(FrameHook::StartUp, 321, 321);
    StepDone("memories", 321.0f);
    co_await hooks.Run(FrameHook::StartUp, 322, 330);
    StepDone("death flow", 330.0f);
    (void)Quillora::Resources::Load<engine::TextureAsset>("Prefabs/Item/SpriteRef/misc_division_token_red",
                                                          CachedObjectTag::INVENTORY);
    StepDone("division token", 335.0f);
    // Repairs the loaded slot, so it has to stay behind ChooseSaveSlot.
    CheckSaveSlot();
    StepDone("save slot repair", 336.0f);
    co_await engine::NextFrame{};

    co_await CheckGameVersion();

    // Placed after the awaited version check because that check replaces the empty gameSettings;
    // earlier, the reporter would see no server settings.
    PlayerDebuggerActivator::ToggleErrorReporter(gameSettings);
    co_await hooks.Run(FrameHook::StartUp, 337, 340);
    StepDone("error reporting", 340.0f);
    if (auto* main = MainController::Instance()) main->CleanUpInventory();
    Global::setPlayMode(PlayMode::NORMAL);
    StepDone("play mode", 350.0f);
    // Both knights report back through DoneLoading; the second report enters the Game state.
    co_await hooks.Run(FrameHook::StartUp, 341, 360);
    StepDone("town knight reset", 360.0f);
    // The open upper end picks up each remaining rank, so an entry ranked 361 or more runs here
    // however large its number. No progress is reported after 360 in this routine, although the
    // bar's scale ends at 430.
    co_await hooks.Run(FrameHook::StartUp, 361, std::numeric_limits<int>::max());
    // Restarted at the very end, so the time spent on start-up does not count as play time.
    ResetStartGameTime();
    engine::Log::Info("Start-up: routine done");
}

void InitController::LoadInitAssets() {
    for (const InitAsset& asset : initAssets) {
        // The template is loaded even when no copy is wanted, so an entry with instantiate off
        // still has its asset loaded during start-up.
        engine::GameObject* tmpl =
            Quillora::Resources::Load<engine::GameObject>(asset.path, CachedObjectTag::NONE);
        if (!tmpl) {
            // The later assets may depend on this one, so the loop stops here.
            engine::Log::Errorf("{} cannot be found~!", asset.path);
            // Start-up itself goes on. If the second of three assets is missing, the first is
            // already in place, the third is not loaded, and the step is still reported as done.
            break;
        }
        if (!asset.instantiate) continue;
        engine::GameObject* copy = engine::Instantiate(tmpl, engine::Vector3{0.0f, 0.0f, 0.0f}, 0.0f);
        if (!copy) continue;
        // The parent comes first, so that the scale and position written next are the final values
        // under the container and are not altered by the move.
        copy->transform()->SetParent(mainContainer.get(), true);
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setPosition(asset.pos);
    }
}

engine::Routine InitController::State_Load() {
    co_await engine::NextFrame{};
}

engine::Routine InitController::State_Game() {
    engine::Log::Info("Start-up: Game state");
    if (auto* main = MainController::Instance()) main->setEnabled(true);
    co_await engine::NextFrame{};
}

void InitController::DoneLoading(Knight knight) {
    // The reference selects the reporting knight's own flag. Town reporting twice leaves
    // loadCounter at 2 but does not enter Game; Battle's report then does, with the counter at 3.
    // The counter only counts and decides nothing.
    bool& reported = knight == Knight::Town ? townKnightReported_ : battleKnightReported_;
    reported = true;
    ++loadCounter;
    if (townKnightReported_ && battleKnightReported_) setCurState(State::Game);
}

void InitController::ResetStartGameTime() {
    // Unscaled time keeps running when the time scale is changed or set to zero, so a pause does
    // not distort the measurement.
    gameTimeStart = engine::Time::unscaledTime();
}

engine::Vector2 InitController::CurrentScreenSize() {
    // Object and rectangle are looked up only while their references are empty. If the tag is not
    // found, or the object's transform is not a RectTransform, the last known size is returned and
    // the next call tries again.
    if (!mainCanvasGo)
        mainCanvasGo = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("MainCanvas"));
    if (mainCanvasGo && !mainCanvasRt)
        mainCanvasRt = engine::Ref<engine::RectTransform>(
            dynamic_cast<engine::RectTransform*>(mainCanvasGo->transform()));
    if (mainCanvasRt) {
        const engine::Rect r = mainCanvasRt->rect();
        currentScreenSize = {r.width, r.height};
    }
    return currentScreenSize;
}

void InitController::DeleteAdsCacheFiles() {
    namespace fs = std::filesystem;
    // Without the ads service there is no cache of its to recognise, so nothing is touched.
    auto* ads = engine::Runtime::Get().GetService<engine::platform::RewardedAds>();
    if (!ads) {
        engine::Log::Info("No ads service: the cache clean-up is skipped");
        return;
    }
    const std::string marker = ads->cacheMarker();
    // The platform's own cache folder; only the regular files directly in it are counted or
    // deleted, never a subfolder's nor what a link points at, so nothing else can be reached.
    const fs::path dir = engine::Application::temporaryCachePath();
    std::error_code ec;
    // symlink_status does not follow links, so a cache path that is itself a link is not taken for
    // a directory and the function returns.
    if (dir.empty() || !fs::is_directory(fs::symlink_status(dir, ec))) return;
    // Files are collected first and deleted later, because the decision needs the full total and
    // the folder should not change while it is being iterated.
    std::vector<fs::path> files;
    std::uintmax_t total = 0;
    for (fs::directory_iterator it(dir, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        // An error on one entry skips that entry only: the loop's increment resets ec before the
        // condition tests it. An error from the increment itself ends the loop, and the files
        // found so far are still considered.
        if (ec || !fs::is_regular_file(st)) continue;
        if (it->path().filename().string().find(marker) == std::string::npos) continue;
        const std::uintmax_t size = it->file_size(ec);
        if (ec) continue;
        total += size;
        files.push_back(it->path());
    }
    engine::Log::Infof("Total Cache size: {}", total);
    // The limit itself counts as reached: 838860800 bytes lead to deletion, 838860799 do not. Once
    // it is reached the whole collected list goes, not just the excess.
    if (total < CACHE_LIMIT_BYTES) return;
    for (const fs::path& file : files) {
        engine::Log::Infof("Deleting: {}", file.string());
        // remove also returns false, with no error set, when the file is already gone; testing ec
        // as well keeps that case from logging a warning.
        if (!fs::remove(file, ec) && ec)
            engine::Log::Warningf("Cannot delete {}: {}", file.string(), ec.message());
    }
}

// The service locator's accessors, beside the class it reads.
InitController* CachedObject::INIT() {
    return InitController::Instance();
}
std::shared_ptr<ItemData> CachedObject::ITEM_DATA() {
    InitController* init = INIT();
    // The shared_ptr is returned by value, so a caller's copy keeps the catalogue alive even if
    // the controller goes away. Callers must test it for null.
    return init ? init->curItemData() : nullptr;
}
std::shared_ptr<QuestData> CachedObject::QUEST_DATA() {
    InitController* init = INIT();
    return init ? init->curQuestData() : nullptr;
}
DialogueHandler* CachedObject::DIALOGUE_HANDLER() {
    InitController* init = INIT();
    // The first call may trigger the controller's one search among its children, so calling this
    // too early can use that search up.
    return init ? init->dialogueHandler() : nullptr;
}
