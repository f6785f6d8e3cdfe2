// The main controller's state machine: the change routine behind the screen fade, the load
// routine for the town and the battle, the state setter, the done-loading step and the route
// objects. Everything runs on the main thread in routines of the main controller and in tween
// callbacks bound to it, so a destroyed controller silently ends a change in progress.
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/SoftFail.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/BaseLoadingScreenController.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"

#include "game/frame/Route.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/presentation/UIScreenFade.h"
#include "game/presentation/scene/PlayerFollow.h"
#include "game/quests/QuestHandler.h"
#include "game/town/GameIdle.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Yields null while no InitController exists, so callers test the result before reading it. The
// shared pointer keeps the catalogue alive while a caller works with it.
std::shared_ptr<GameData> Catalogue() {
    InitController* init = InitController::Instance();
    return init ? init->CurGameData() : nullptr;
}
}  // namespace

void MainController::Awake() {
    EnableRoutes(false);
    engine::Time::setTargetFrameRate(60);
    curState = State::NONE;
    // Start-up enables the controller once it reaches its Game state.
    setEnabled(false);
    initCompleted = false;
}

// Only starts the routine and returns at once. curState keeps its old value until LoadState
// reaches setCurState, so code after this call must not expect the new state yet.
void MainController::ChangeState(State state) {
    StartRoutine(ChangeState_c(state));
}

// Closes the screen fade and then hands over to LoadState, which runs as a routine of its own. The
// flags about the battle being left are reset first and worked out again, so they describe this
// change and not the one before.
engine::Routine MainController::ChangeState_c(State state) {
    co_await engine::NextFrame{};
    fromBattle = false;
    deadFlow = false;
    deadFlowSpeech = false;
    PlayerController* knight = PlayerController::Instance();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // curState still holds the state being left, which is the only sign here that a battle is
    // ending. The death is counted at this point, before the load replaces the state; the
    // saturating add stops the counter at its limit instead of wrapping.
    if (curState == State::BATTLE) {
        deadFlow = knight && knight->IsDead();
        if (deadFlow && slot) slot->totalDeath = engine::SatAdd(slot->totalDeath, 1);
    }
    isChangingState = true;
    // A dead knight keeps its state, so the walk does not overwrite the death.
    if (!deadFlow && knight) knight->setCurState(PlayerController::State::WALK);

    // One of the two worlds asking for it is enough. A world index the catalogue cannot resolve
    // counts as not asking.
    bool toFade = false;
    if (std::shared_ptr<GameData> data = Catalogue(); data && slot) {
        GameData::WorldPtr prev = data->GetWorldByIndex(slot->prevWorldIndex);
        GameData::WorldPtr cur = data->GetWorldByIndex(slot->CurrentWorldIndex());
        toFade = (prev && prev->toFade) || (cur && cur->toFade);
    }

    UIScreenFade* fade = UIScreenFade::Instance();
    // Without a fade there is no tween whose end could start the load, so it starts right here and
    // this routine ends.
    if (engine::SoftFail(!fade, "No screen fade: the state change loads without it")) {
        StartRoutine(LoadState(state));
        co_return;
    }
    fade->SendToFront();
    // When the same state is loaded again, the fade is first set to 0 in zero seconds, so the
    // one-second fade to 1 below begins from a known value.
    if (toFade && curState == state) fade->Fade(0.0f, 0.0f, false);
    engine::Tween t = fade->Fade(1.0f, 1.0f, true);
    engine::Ref<MainController> self(this);
    // An empty tween would not report completion. Waiting for it would leave isChangingState set
    // and the load never started.
    if (t.empty()) {
        StartRoutine(LoadState(state));
        co_return;
    }
    t.OnComplete(this, [self, state] {
        if (MainController* m = self.get()) m->StartRoutine(m->LoadState(state));
    });
}

namespace {
// The places of the entry lists' steps, numbered by ten in the order the load routine runs them.
namespace town_entry {
// Each Run call in LoadState takes an inclusive range, and the next one begins one past the last
// end: 0 to 30, 31 to 70, 71 to 130 and so on. A new step must get a number inside the range at
// whose point it should run, and a changed bound moves the neighbouring range with it.
constexpr int kQuestProgress = 30, kBundleOffer = 70, kRankVariable = 130, kCloudConvert = 150,
              kQuestPool = 190, kQuestProgressHidden = 210;
}
namespace battle_entry {
constexpr int kRankVariable = 80, kKnockbackOriginals = 110;
}
}  // namespace

// Prepares the town or the battle, switches curState about halfway, runs the remaining entry steps
// and finally schedules DoneLoading. Code before the switch can read the old state from curState;
// code after it must use prevState. Singletons are looked up again after waits, because an object
// found earlier may be gone when the routine resumes.
engine::Routine MainController::LoadState(State newState) {
    FrameHooks& hooks = FrameHooks::Current();
    // Cleared before any hook runs, so only an overlay opened during this load can hold it up.
    waitInput = false;
    showingQuestProgress_ = false;
    // All routes go off here. The battle's comes back in setCurState, the town's only near the end
    // of the town entry.
    EnableRoutes(false);
    if (UIBattleController* battleHud = UIBattleController::Instance())
        if (UIProjectileIndicator* warning = battleHud->projectileIndicator.get()) warning->StopInstantly();
    if (UIBossPanel* boss = UIBossPanel::Instance()) boss->setEnabled(false);
    UIVillageController* hud = UIVillageController::Instance();
    if (hud) {
        if (engine::Button* btn = hud->settingBtn.get()) {
            btn->setInteractable(true);
            btn->gameObject()->SetActive(true);
        }
    }
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();

    if (newState == State::VILLAGE) {
        using namespace town_entry;
        if (VillageController* town = VillageController::Instance()) town->HideAllIndicators();
        if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
            bubbles->RemoveAllIndicators();
        // Only a return from battle with stage (0, 4) complete runs the first range of town steps.
        // On any other entry those steps are skipped and the list continues from 31.
        if (curState == State::BATTLE && slot && slot->StageIsComplete(0, 4)) {
            fromBattle = true;
            // The quests count their progress; an overlay showing it sets waitInput.
            co_await hooks.Run(FrameHook::TownEntry, 0, kQuestProgress);
            // Remembered now, because waitInput has to drop before the loop below ends and could
            // no longer tell that an overlay was shown. The later step that hides the progress
            // depends on it.
            showingQuestProgress_ = waitInput;
        }
        while (waitInput) co_await engine::NextFrame{};
        if ((hud = UIVillageController::Instance())) hud->ShowResourceBar(true, false);
        // Saving is allowed only once the slot holds stage saves, so a slot that is still blank
        // does not get written by this path.
        setCanSaveGameVar(IsGameInit());
        co_await hooks.Run(FrameHook::TownEntry, kQuestProgress + 1, kBundleOffer);
        if ((hud = UIVillageController::Instance())) hud->ShowVillage(true, false, 0.7f);
        co_await engine::WaitForSeconds(0.1f);
        if (VillageController* town = VillageController::Instance()) {
            // The town owns the setup routine, while this one waits on its handle. The indicators
            // are initialised after that wait because they come after the finished setup.
            engine::RoutineHandle setup = town->StartRoutine(town->Setup());
            co_await setup;
        }
        if (VillageController* town = VillageController::Instance()) town->InitIndicators();
    } else if (newState == State::BATTLE) {
        if (hud) hud->ShowVillage(false, false, 0.7f);
        if (BattleController* battle = BattleController::Instance()) {
            engine::RoutineHandle setup = battle->StartRoutine("Setup");
            co_await setup;
        }
        if ((hud = UIVillageController::Instance())) hud->ShowResourceBar(false, false);
    }

    // setCurState overwrites curState on the next line, and the town branch below still needs to
    // know whether a battle was left.
    const State prevState = curState;
    setCurState(newState);
    // Fetched again, since the hooks and setups above may have taken many frames.
    slot = CachedObject::SAVE_SLOT();
    // The slot's item tier limit follows the current world. If no world can be resolved, the
    // former limit stays.
    if (GameData::WorldPtr world = CurrentWorld(); world && slot) slot->setMaxItemTier(world->maxTier);
    // The steps both entries share (the rank variable) sit at each list's own place.
    if (newState == State::VILLAGE)
        co_await hooks.Run(FrameHook::TownEntry, town_entry::kBundleOffer + 1, town_entry::kRankVariable);
    else if (newState == State::BATTLE)
        co_await hooks.Run(FrameHook::BattleEntry, 0, battle_entry::kRankVariable);
    if ((hud = UIVillageController::Instance())) hud->SlideGoBtnDown(false, 0.2f);

    engine::Ref<MainController> self(this);
    if (newState == State::BATTLE) {
        using namespace battle_entry;
        co_await hooks.Run(FrameHook::BattleEntry, kRankVariable + 1, kKnockbackOriginals);
        // Both battle delays count from this point, not one from the other: with 1 and 3 seconds,
        // the start would follow the run-in by 2. The battle controller is looked up when the call
        // fires, so a battle that has gone by then is simply skipped.
        engine::Tweens::DelayedCall(this, runInBattleDelay, [] {
            if (BattleController* battle = BattleController::Instance()) battle->RunInBattle();
        });
        // In video mode the knight still runs in, but no start of the fight is scheduled here.
        if (!Global::videoMode) {
            engine::Tweens::DelayedCall(this, startBattleDelay, [] {
                if (BattleController* battle = BattleController::Instance()) battle->StartBattleAfterRunIn();
            }).SetId("startBattleAfterRunIn");
        }
        co_await hooks.Run(FrameHook::BattleEntry, kKnockbackOriginals + 1, std::numeric_limits<int>::max());
    } else if (newState == State::VILLAGE) {
        using namespace town_entry;
        co_await hooks.Run(FrameHook::TownEntry, kRankVariable + 1, kCloudConvert);
        // The backup comes before the save below, so it is taken before that save writes the
        // battle's outcome.
        CreateSaveSlotBackup();
        if (prevState == State::BATTLE) {
            // The loop after this call holds the town entry until the save has finished, so the
            // later steps do not run in the middle of it.
            SaveGame(true, true);
            while (savingGame) co_await engine::NextFrame{};
        }
        co_await hooks.Run(FrameHook::TownEntry, kCloudConvert + 1, kQuestPool);
        EnemyController::DisableAll();
        if (showingQuestProgress_) {
            co_await hooks.Run(FrameHook::TownEntry, kQuestPool + 1, kQuestProgressHidden);
            // Gives the progress display 0.8 seconds to go away. The callback clears the flag that
            // the loop below polls, so the route stays off until then.
            engine::Tweens::DelayedCall(this, 0.8f, [self] {
                if (MainController* m = self.get()) m->showingQuestProgress_ = false;
            });
            while (showingQuestProgress_) co_await engine::NextFrame{};
        }
        EnableRoute(true, "VILLAGE");
        co_await hooks.Run(FrameHook::TownEntry, kQuestProgressHidden + 1, std::numeric_limits<int>::max());
    }

    // The last act of the load, with a slightly longer pause for the battle: 0.3 seconds against
    // 0.1. Until it fires, isChangingState remains set.
    engine::Tweens::DelayedCall(
        this, newState == State::BATTLE ? 0.3f : 0.1f,
        [self] {
            if (MainController* m = self.get()) m->DoneLoading();
        },
        false);
}

// Applies what belongs to the state itself. Entering a battle forbids saving; entering the town
// does not allow it again here, because LoadState has already decided that from the slot's
// contents. The camera follow goes off and the screen is unblocked for every state.
void MainController::setCurState(State state) {
    curState = state;
    if (PlayerFollow* follow = CamFollow()) follow->setEnabled(false);
    PlayerController* knight = PlayerController::Instance();
    if (state == State::BATTLE) {
        setCanSaveGameVar(false);
        if (knight) knight->Show(true, false);
        EnableRoute(true, "BATTLE");
    } else if (state == State::VILLAGE) {
        if (knight) knight->Show(false, false);
    }
    if (UIBlockScreen* blocker = UIBlockScreen::Instance()) blocker->BlockScreen(false);
}

// Opens the fade again and ends the change. isChangingState drops when the fade starts to open,
// while the listeners of OnDoneLoading hear of it only after the fade has completed.
void MainController::DoneLoading() {
    engine::Tween t;
    if (UIScreenFade* fade = UIScreenFade::Instance()) t = fade->Fade(0.0f, 1.0f, true);
    isChangingState = false;
    initCompleted = true;
    GameIdle::fromMenu() = false;
    engine::Ref<MainController> self(this);
    auto finish = [self] {
        MainController* m = self.get();
        if (!m) return;
        if (BaseLoadingScreenController* loading = BaseLoadingScreenController::Instance())
            loading->UpdateLoadingProgress(InitController::FULL_PROGRESS);
        m->StartRoutine(m->DoClaimGems());
        m->OnDoneLoading.Invoke();
    };
    // With no tween to wait for, the final step runs immediately, so the loading progress and
    // OnDoneLoading do not depend on a fade being present.
    if (t.empty())
        finish();
    else
        t.OnComplete(this, finish);
}

// Searches the children once, inactive ones included, and keeps the list. Routes added afterwards
// are not found, and a destroyed one leaves an empty reference, which is why the callers test each
// entry.
const std::vector<engine::Ref<Route>>& MainController::Routes() {
    if (!tryGetRoutes_) {
        tryGetRoutes_ = true;
        routes.clear();
        for (Route* r : GetComponentsInChildren<Route>(true)) routes.emplace_back(r);
    }
    return routes;
}

void MainController::EnableRoutes(bool enable) {
    for (const auto& r : Routes())
        if (Route* route = r.get()) route->setEnabled(enable);
}

// Exclusive: switching one route on switches the rest off. With isEnable false or an empty name,
// all of them go off; a name that matches nothing has the same effect.
void MainController::EnableRoute(bool isEnable, const std::string& routeName) {
    for (const auto& r : Routes()) {
        Route* route = r.get();
        if (!route) continue;
        if (isEnable && !routeName.empty() && route->gameObject()->name() == routeName) {
            route->setEnabled(true);
            // The chosen route is also moved to its parent's origin, wherever it was placed
            // before.
            route->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        } else {
            route->setEnabled(false);
        }
    }
}

GameData::WorldPtr MainController::CurrentWorld() {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!data || !slot) return nullptr;
    return data->GetWorldByIndex(slot->CurrentWorldIndex());
}

// An empty optional clears the selection and logs nothing.
void MainController::setCurSelectedLevel(std::optional<SelectedLevel> level) {
    selected = std::move(level);
    if (selected && Global::showLog)
        engine::Log::Infof("{}, {}, IsQuest({}), IsFinal({})", selected->level, selected->stage,
                           selected->isQuest ? "True" : "False", selected->isFinal ? "True" : "False");
}

// Selects the level and stage the slot reports as latest. On failure it returns false and leaves
// the former selection untouched.
bool MainController::CheckLatestLevel() {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!data || !slot) return false;
    // A level that is still negative after the lookup means that none was found.
    int level = -1, stage = -1;
    slot->GetLevelSaveLatest(*data, level, stage, true);
    if (level < 0) return false;
    setCurSelectedLevel(SelectedLevel(level, stage, false, false));
    return true;
}

// Goes from the save to a name in three steps: the level index picks an entry of the highest
// world's assigned levels, that entry's name finds the level, and the stage index picks the stage.
// Each index is checked against its list, since the save could point beyond what the catalogue
// holds. Any gap gives an empty name.
std::string MainController::GetLatestLevelName() {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!data || !slot) return "";
    int level = -1, stage = -1;
    slot->GetLevelSaveLatest(*data, level, stage, false);
    if (level < 0) return "";
    GameData::WorldPtr world = data->GetWorldByIndex(slot->highestWorldIndex);
    if (!world || level >= static_cast<int>(world->assignedLevels.size())) return "";
    GameData::LevelPtr route = data->GetLevel(world->assignedLevels[static_cast<std::size_t>(level)].name);
    if (!route || stage < 0 || stage >= static_cast<int>(route->stages.size())) return "";
    const auto& s = route->stages[static_cast<std::size_t>(stage)];
    return s ? s->name : "";
}

// A negative index counts as ready and an unknown world as not ready. A world that is flagged
// ready or has no assigned levels passes without a save slot; otherwise each assigned level needs
// a save whose route is completed, so one missing save is enough to refuse.
bool MainController::WorldIsReady(int worldIndex) {
    if (worldIndex < 0) return true;
    std::shared_ptr<GameData> data = Catalogue();
    GameData::WorldPtr world = data ? data->GetWorldByIndex(worldIndex) : nullptr;
    if (!world) return false;
    if (world->isReady || world->assignedLevels.empty()) return true;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return false;
    for (const auto& level : world->assignedLevels) {
        LevelSavePtr save = slot->GetLevelSave(level.name);
        if (!save || !save->RouteIsCompleted()) return false;
    }
    return true;
}

// Compares names exactly and returns the first match, so of two stages with the same name the
// later one is unreachable here.
GameData::StagePtr MainController::GetDeliveryQuestByName(std::string_view name) {
    std::shared_ptr<GameData> data = Catalogue();
    GameData::LevelPtr delivery = data ? data->GetDeliveryLevel() : nullptr;
    if (!delivery) return nullptr;
    for (const auto& stage : delivery->stages)
        if (stage && stage->name == name) return stage;
    return nullptr;
}

// Looks only at the first level save: it must exist and hold at least one stage save.
bool MainController::IsGameInit() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot && !slot->levelSaves.empty() && slot->levelSaves[0] &&
           !slot->levelSaves[0]->stageSaves.empty();
}

// A missing slot counts as new too, so true does not promise that there is a slot to write to.
bool MainController::IsNewSlot() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return !slot || !slot->playerProfile;
}

// An index out of range is ignored. Erasing shifts the later quests down by one, so a caller
// removing several should start with the highest index.
void MainController::RemoveCompletedQuest(int index) {
    QuestHandler* quests = QuestHandler::Instance();
    if (!quests || index < 0 || index >= static_cast<int>(quests->completedQuests.size())) return;
    quests->completedQuests.erase(quests->completedQuests.begin() + index);
}
