/*
 * Plays the game unattended and writes what happens as JSON event lines. A routine, Drive or
 * DriveRoad, leads the run through town and battle by waiting on the main state, while Update
 * polls the game, reports changes and presses what stands in the way. The two halves share flags
 * such as inTown_, watching_, reachedResult_ and savedAfterRoute_. The map seen_ keeps the last
 * value under each key, so a poll reports only what changed. Finish, called from either half, adds
 * the save's differences and a digest, then quits.
 */
#include "game/devtools/PlayStage.h"
#include "game/devtools/RoutePresses.h"

#include <cstdio>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/json/Json.h"
#include "engine/ui/InputField.h"
#include "game/battle/BattleController.h"
#include "game/battle/BossPhaseController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIResultController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/quests/DeliveryQuest.h"
#include "game/quests/UIDeliveryBox.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/quests/UIQuestLoading.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SpellBook.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// The least time in unscaled seconds between two presses. Only a press that took place moves
// lastPress_, so a tap that is still waiting is tried again on the next tick.
constexpr double kPressEvery = 0.5;
// Game seconds the town may take from start-up to the knight leaving for a route.
constexpr double kTownBound = 180.0;

// The state alone is not enough, since it can be read while a change is still going on. Waiting
// for the change to end as well keeps the routines from acting on a half-built town or battle. It
// is false while there is no main controller.
bool Arrived(MainController::State state) {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->InitCompleted() && !main->isChangingState && main->CurState() == state;
}

// Gives a complete JSON string, with its surrounding quotes and with special characters escaped.
// The format strings therefore put a bare placeholder where such a value goes.
std::string Quoted(std::string_view text) {
    return engine::DumpJson(engine::OrderedJson(std::string(text)));
}

/// The bound a stage's route should end within: the walk-in and result screens, and time for
/// each batch (a delay batch takes its delay on top).
double StageBound(const GameData::Stage& stage) {
    // A stage with one enemy batch and one delay batch of 10 gets 90 + 30 + 40 = 160 seconds.
    // Batches of the other types count 30 each, like an enemy batch.
    double bound = 90.0;
    for (const auto& area : stage.areas)
        for (const Spawn& batch : area.spawns)
            bound += 30.0 + (batch.type == Spawn::Type::Delay ? static_cast<double>(batch.delay) : 0.0);
    return bound;
}

const char* BatchTypeName(Spawn::Type t) {
    switch (t) {
        case Spawn::Type::Enemy:
            return "Enemy";
        case Spawn::Type::Checkpoint:
            return "Checkpoint";
        case Spawn::Type::Delay:
            return "Delay";
        case Spawn::Type::ItemDrop:
            return "ItemDrop";
        case Spawn::Type::StatBonus:
            return "StatBonus";
        case Spawn::Type::Passerby:
            return "Passerby";
        case Spawn::Type::TreasureBox:
            return "TreasureBox";
    }
    return "unknown";
}
}  // namespace

// Finds a stage by its bare name or as route/stage and returns the first match. A bare name that
// several routes use gives the one in the lowest world, then the earliest route there, so the
// longer form is needed to reach the others. The routes listed by worlds are searched in full
// before the catalogue is. No match gives an empty result, which Drive turns into exit code 2.
std::optional<PlayStageSpot> FindPlayStage(const GameData& data, const std::string& name, int currentWorld) {
    auto matches = [&name](const GameData::Level& level, const GameData::StagePtr& st) {
        return st && (st->name == name || level.name + "/" + st->name == name);
    };
    // The stage by name, in the first world whose routes reach it.
    for (std::size_t w = 0; w < data.worlds.size(); ++w) {
        // Here the route number is a place in this world's own list, while further down it is a
        // place in data.levels. The same number can mean two different routes, and the last two
        // arguments of SelectedLevel tell the cases apart.
        const auto& levels = data.worlds[w]->assignedLevels;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // The world's list holds names only, so the route itself comes from the catalogue; a
            // name the catalogue doesn't have is passed over.
            GameData::LevelPtr level = data.GetLevel(levels[l].name);
            if (!level) continue;
            for (std::size_t s = 0; s < level->stages.size(); ++s)
                if (matches(*level, level->stages[s]))
                    return PlayStageSpot{
                        level->stages[s], static_cast<int>(w),
                        SelectedLevel(static_cast<int>(l), static_cast<int>(s), false, false)};
        }
    }
    // A route that no world lists (an event ring, a delivery) is played as the quest road plays
    // it: by its place in the catalogue, from the current world. A final or hard run is a
    // compiled stage of its route, chosen by its place among them.
    for (std::size_t l = 0; l < data.levels.size(); ++l) {
        const GameData::LevelPtr& level = data.levels[l];
        if (!level) continue;
        for (std::size_t s = 0; s < level->stages.size(); ++s)
            if (matches(*level, level->stages[s]))
                return PlayStageSpot{level->stages[s], currentWorld,
                                     SelectedLevel(static_cast<int>(l), static_cast<int>(s), false, true)};
        // Plain and compiled stages are searched route by route, so a compiled stage of an earlier
        // route is found before a plain stage of a later one.
        for (std::size_t c = 0; c < level->compiledStages.size(); ++c) {
            const GameData::CompiledStagePtr& compiled = level->compiledStages[c];
            if (!compiled || !matches(*level, compiled->stage)) continue;
            // The current world stands unless some world lists the route. The search does not stop
            // at a hit, so among several worlds the last one counts.
            int world = currentWorld;
            for (std::size_t w = 0; w < data.worlds.size(); ++w)
                for (const auto& assigned : data.worlds[w]->assignedLevels)
                    if (assigned.name == level->name) world = static_cast<int>(w);
            return PlayStageSpot{compiled->stage, world,
                                 SelectedLevel(static_cast<int>(l), static_cast<int>(c), true, false)};
        }
    }
    return std::nullopt;
}

std::int64_t PlayStageDate(std::uint32_t seed) {
    // Noon of a day in the ten years from 2026-01-01 (UTC), so the date is valid everywhere.
    constexpr std::int64_t kStart = 1767225600000;
    constexpr std::int64_t kDay = 86400000;
    // The remainder keeps any seed within 3650 days: seed 0 gives noon on 1 January 2026, seed
    // 3649 noon on 29 December 2035, and seed 3650 is back at the first day. Equal seeds give
    // equal dates, whatever the real clock says.
    return kStart + static_cast<std::int64_t>(seed % 3650u) * kDay + kDay / 2;
}

void PlayStageDriver::Start() {
    StartRoutine(Drive());
}

// Takes the fields as ready JSON members without braces, so callers must quote their own texts.
// With empty fields no comma is written: a town_save at 12.5 seconds becomes
// {"t":12.500,"event":"town_save"}. The line is kept before the line break is added, because
// Finish puts the breaks back itself when it builds the digest.
void PlayStageDriver::Emit(const std::string& event, const std::string& fields) {
    std::string line = fmt::format(R"({{"t":{:.3f},"event":"{}"{}{}}})", engine::Time::unscaledTime(), event,
                                   fields.empty() ? "" : ",", fields);
    lines_.push_back(line);
    if (sink)
        sink(line);
    else {
        // One write per line, flushed at once: log lines go to stderr unbuffered and would
        // otherwise land inside a half-flushed event line when both share one file.
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}

engine::Routine PlayStageDriver::Drive() {
    if (road) {
        co_await DriveRoad();
        co_return;
    }
    auto inTown = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(inTown);
    MainController* main = CachedObject::MAIN_GAME();
    InitController* init = InitController::Instance();
    std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!main || !data || !slot) {
        engine::Log::Error("Play stage: the game did not start");
        Finish("no game", 2);
        co_return;
    }
    // The lookup needs the save's current world, which is why it comes after the wait for the town
    // and the checks above.
    const std::optional<PlayStageSpot> spot = FindPlayStage(*data, stageName, slot->CurrentWorldIndex());
    if (!spot) {
        engine::Log::Errorf("Play stage: no stage {} in the catalogue", stageName);
        Finish("no stage", 2);
        co_return;
    }
    GameData::StagePtr stage = spot->stage;
    const int world = spot->world, route = spot->selected.level, stageIndex = spot->selected.stage;
    // A bound of zero or less asks for one worked out from the stage; a positive bound from the
    // caller is kept.
    if (bound <= 0.0) bound = StageBound(*stage);
    // The world is switched before the save is copied, so that the switch does not turn up among
    // the save's differences in Finish.
    if (slot->CurrentWorldIndex() != world) slot->setCurrentWorldIndex(world);
    saveBefore_ = engine::ToJson(*slot);
    Emit("start", fmt::format(R"("stage":{},"world":{},"route":{},"index":{},"bound":{:.0f})",
                              Quoted(stageName), world, route, stageIndex, bound));
    // The selection has to be in place before the state change, since the battle is started for
    // whatever is selected.
    main->setCurSelectedLevel(spot->selected);
    main->ChangeState(MainController::State::BATTLE);
    // The clock starts with the request and not with the arrival, so the bound also covers a
    // change to the battle that never completes.
    fightStart_ = engine::Time::unscaledTime();
    watching_ = true;
    auto inBattle = [] { return Arrived(MainController::State::BATTLE); };
    // The battle must be seen first: the town may still count as reached at this point, and the
    // wait for the way home would then end at once.
    co_await engine::WaitUntil(inBattle);
    auto backHome = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(backHome);
    // The watchdog or a failed press may have ended the run during the waits; a second Finish
    // would add another digest.
    if (finished_) co_return;
    if (!reachedResult_)
        Finish("no result: the battle went back to the town without reaching its result", 5);
    else
        Finish("ended", 0);
}

// Plays from wherever the game starts, be it the town or straight in a route, and leaves the
// choice of the stage to the game. A plain road run has one leg; a delivery run has a second one
// that goes through the board. Each leg is a stay in town, a battle and a return that ends with a
// save.
engine::Routine PlayStageDriver::DriveRoad() {
    auto started = [] {
        return Arrived(MainController::State::VILLAGE) || Arrived(MainController::State::BATTLE);
    };
    co_await engine::WaitUntil(started);
    MainController* main = CachedObject::MAIN_GAME();
    InitController* init = InitController::Instance();
    std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    if (!main || !data || !CachedObject::SAVE_SLOT()) {
        engine::Log::Error("Play road: the game did not start");
        Finish("no game", 2);
        co_return;
    }
    // Copied before anything is pressed, so that Finish can report all that the run changed in the
    // save.
    saveBefore_ = engine::ToJson(*CachedObject::SAVE_SLOT());
    main->OnSaveGame.AddListener(this, &PlayStageDriver::OnSaved);
    Emit("road", fmt::format(R"("from":{}{})",
                             Quoted(main->CurState() == MainController::State::BATTLE ? "route" : "town"),
                             delivery ? R"(,"delivery":true)" : ""));
    // A delivery is taken after the first route: a fresh game saves nothing before it.
    const double givenBound = bound;
    for (int leg = 0; leg < (delivery ? 2 : 1); ++leg) {
        boardLeg_ = leg == 1;
        // While this is set, Update presses its way out of the town under the town's own time
        // limit. When the game started in a route, the wait below is met at once and the flag is
        // soon cleared again.
        inTown_ = true;
        townStart_ = engine::Time::unscaledTime();
        auto inBattle = [] { return Arrived(MainController::State::BATTLE); };
        co_await engine::WaitUntil(inBattle);
        inTown_ = false;

        const std::optional<SelectedLevel>& selected = main->CurSelectedLevel();
        GameData::WorldPtr world = main->CurrentWorld();
        // The stage is read only after the battle has been reached, because the game and not the
        // driver chose it.
        GameData::StagePtr stage = selected && world ? data->GetStage(*selected, *world) : nullptr;
        if (!stage) {
            engine::Log::Error("Play road: the battle has no stage");
            Finish("no stage", 2);
            co_return;
        }
        bound = givenBound > 0.0 ? givenBound : StageBound(*stage);
        Emit("start", fmt::format(R"("stage":{},"world":{},"route":{},"index":{},"bound":{:.0f})",
                                  Quoted(stage->name), CachedObject::SAVE_SLOT()->CurrentWorldIndex(),
                                  selected->level, selected->stage, bound));
        fightStart_ = engine::Time::unscaledTime();
        watching_ = true;
        // Both flags may still be true from the first leg, and a save in town before this battle
        // sets savedAfterRoute_ as well. They are cleared now so that only this battle's result
        // and the save after it can end the leg.
        reachedResult_ = false;
        savedAfterRoute_ = false;
        // Reaching the town is not the end: the save after the route must have happened too, and
        // on the board leg the delivery must be handed over. Quitting earlier would leave those
        // changes out of the save's differences.
        auto savedAtHome = [this] {
            return savedAfterRoute_ && Arrived(MainController::State::VILLAGE) &&
                   (!boardLeg_ || DeliveryHandedOut());
        };
        co_await engine::WaitUntil(savedAtHome);
        if (finished_) co_return;
        if (!reachedResult_) {
            Finish("no result: the battle went back to the town without reaching its result", 5);
            co_return;
        }
    }
    Finish("ended", 0);
}

// True once nothing of the delivery is left to play out. It is asked for only on the board leg,
// where an empty record means that the delivery is over and not that none was taken. Without a
// save slot the answer is no.
bool PlayStageDriver::DeliveryHandedOut() const {
    // The arrival's check has cleared the record, and its line and reveal are over.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot || (slot->curDelivery && !slot->curDelivery->name.empty())) return false;
    if (DialogueList::DialogueRunning()) return false;
    if (UIDialogueController* box = UIDialogueController::Instance(); box && box->enabled()) return false;
    if (UITreasureController* reveal = UITreasureController::Instance(); reveal && reveal->enabled())
        return false;
    return true;
}

// True means that the board has this tick and PressOnInTown must not go on to its general rule,
// which closes whatever popup is showing. False means that no board is showing or that it has no
// open offer.
bool PlayStageDriver::PressOnBoard(double now) {
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* shown = popups ? popups->GetShowingPopup(true) : nullptr;
    if (!shown) return false;
    if (UIDeliveryDetail* detail = shown->GetComponentInChildren<UIDeliveryDetail>(true)) {
        // Sealing runs on its own; the popup closes into the route.
        if (detail->CurState() != UIDeliveryDetail::State::IDLE) return true;
        (void)now;
        return Tap(TapTarget::Named("Go", shown),
                   fmt::format(R"("on":"seal","offer":{})",
                               Quoted(detail->CurDeliveryQuest() ? detail->CurDeliveryQuest()->name : "")));
    }
    UIDeliverySelection* board = shown->GetComponentInChildren<UIDeliverySelection>(true);
    if (!board) return false;
    for (std::size_t i = 0; i < board->deliveryQuests.size(); ++i) {
        const GameData::StagePtr& offer = board->deliveryQuests[i];
        if (!offer || UIDeliveryBox::IsCompleted(*offer)) continue;
        // The slot is called directly and not through Tap, so the press time and the event have to
        // be set here.
        lastPress_ = now;
        Emit("press", fmt::format(R"("on":"offer","offer":{})", Quoted(offer->name)));
        board->OnBtn_Slot(static_cast<int>(i));
        return true;
    }
    return false;
}

// Follows the save's delivery record and the handover display. An accepted delivery is reported by
// its name, then with /won added once completed, then as an empty text when the record is cleared.
// An empty record at the first look is only stored, so a run does not open with an event about
// nothing.
void PlayStageDriver::ObserveDelivery() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const std::string now = slot && slot->curDelivery && !slot->curDelivery->name.empty()
                                ? slot->curDelivery->name + (slot->curDelivery->completed ? "/won" : "")
                                : "";
    auto [it, inserted] = seen_.try_emplace("delivery", now);
    if (!inserted && it->second != now) {
        it->second = now;
        Emit("delivery", fmt::format(R"("current":{})", Quoted(now)));
    } else if (inserted && !now.empty()) {
        Emit("delivery", fmt::format(R"("current":{})", Quoted(now)));
    }
    // This stays true after the record empties, so PressOnInTown does not go back to the board for
    // another offer.
    if (!now.empty()) deliveryTaken_ = true;
    UIDeliveryScrollController* scroll = UIDeliveryScrollController::Instance();
    engine::GameObject* shown = scroll ? scroll->container.get() : nullptr;
    const std::string open = shown && shown->activeInHierarchy() ? "1" : "0";
    auto [at, first] = seen_.try_emplace("handover", open);
    // Both opening and closing are stored, but only opening is reported. Storing the closing is
    // what lets a second handover count as a change.
    if ((first && open == "1") || (!first && at->second != open)) {
        at->second = open;
        if (open == "1") {
            UIVillageController* hud = UIVillageController::Instance();
            Emit("handover", fmt::format(R"("item":{})", Quoted(hud ? hud->giveAnimItem : "")));
        }
    }
}

// Tells the save that follows a route from the others: those before the first battle come while
// watching_ is off, and those during a battle are ruled out by the main state. DriveRoad waits for
// the flag set here.
void PlayStageDriver::OnSaved() {
    MainController* main = CachedObject::MAIN_GAME();
    if (watching_ && !finished_ && main && main->CurState() != MainController::State::BATTLE) {
        savedAfterRoute_ = true;
        Emit("town_save", "");
    }
}

void PlayStageDriver::ObserveTown() {
    // True at the first sight of a key and whenever its value differs from the stored one. Observe
    // uses the same map and the same names for the main state and the dialogue line, so when both
    // run in one tick the second finds nothing new.
    auto changed = [this](const std::string& key, const std::string& value) {
        auto [it, inserted] = seen_.try_emplace(key, value);
        if (inserted) return true;
        if (it->second == value) return false;
        it->second = value;
        return true;
    };
    if (MainController* main = CachedObject::MAIN_GAME();
        main && changed("main", std::to_string(static_cast<int>(main->CurState()))))
        Emit("main_state", fmt::format(R"("state":{})", static_cast<int>(main->CurState())));
    if (VillageController* town = VillageController::Instance())
        if (changed("town",
                    fmt::format("{}/{}", static_cast<int>(town->CurState()), town->transitionInProcess)))
            Emit("town_state", fmt::format(R"("state":{},"transition":{})",
                                           static_cast<int>(town->CurState()), town->transitionInProcess));
    UIDialogueController* box = UIDialogueController::Instance();
    const std::string line = box && box->enabled() && box->CurDialogue() ? box->CurDialogue()->name : "";
    // The change is tested first so that an empty line is stored as well; the same line shown
    // again later is then reported again. The popup below works the same way.
    if (changed("line", line) && !line.empty()) Emit("dialogue", fmt::format(R"("line":{})", Quoted(line)));
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* shown = popups ? popups->GetShowingPopup(true) : nullptr;
    const std::string popup = shown ? shown->name() : "";
    if (changed("popup", popup) && !popup.empty()) Emit("popup", fmt::format(R"("name":{})", Quoted(popup)));
}

// Deals with what covers the town from the top down: the quest overlay, the naming box, moving
// popups, the delivery board, any other popup, and last the way out. Each case ends the call, so
// one tick makes at most one press. With go false it only clears the screen and never leaves the
// town, as is needed after a route.
void PlayStageDriver::PressOnInTown(bool go) {
    const double now = engine::Time::unscaledTime();
    if (now - lastPress_ < kPressEvery) return;
    if (tapHeld_ || tap_.busy()) return;
    if (UIQuestLoading* overlay = UIQuestLoading::Instance(); overlay && overlay->IsShowing()) {
        if (engine::RectTransform* content = overlay->content.get())
            Tap(TapTarget::Of(content->gameObject()), R"("on":"quest_progress")");
        return;
    }
    if (UIPlayerName* naming = UIPlayerName::Instance(); naming && naming->isActiveAndEnabled()) {
        // A random name first, then its confirmation, as a player who takes the offered name.
        engine::InputField* field = naming->inputField.get();
        const bool named = field && !field->text().empty();
        Tap(TapTarget::Named(named ? "Confirm" : "Random", naming->gameObject()),
            named ? R"("on":"name","button":"confirm")" : R"("on":"name","button":"random")");
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    // A popup that is still moving is left until it stands still; its buttons are not yet where
    // they will be.
    if (popups && popups->AnyPopupTweening()) return;
    // This has to come before the closing rule below, which would otherwise shut the board or the
    // offer just opened.
    if (boardLeg_ && !deliveryTaken_ && PressOnBoard(now)) return;
    if (engine::GameObject* shown = popups ? popups->GetShowingPopup(true) : nullptr) {
        Tap(CloseButtonOf(shown), fmt::format(R"("on":"close","popup":{})", Quoted(shown->name())));
        return;
    }
    VillageController* town = VillageController::Instance();
    UIVillageController* hud = UIVillageController::Instance();
    // The town must be idle, with no transition, line or state change going on, before the driver
    // may leave or open the board.
    if (!town || !hud || town->CurState() != VillageController::State::IDLE || town->transitionInProcess ||
        DialogueList::DialogueRunning() || !go || !Arrived(MainController::State::VILLAGE))
        return;
    if (boardLeg_ && !deliveryTaken_) {
        // A sealed offer leaves town once its popup is out of the queue.
        if (popups && popups->AnyPopupInQueue()) return;
        NPCController* postbox = NPCController::GetNPCType("postbox", false);
        // A town without a board can never give the delivery this leg needs, so the run ends now
        // instead of waiting for the time limit.
        if (!postbox || !postbox->GetComponent<DeliveryQuest>()) {
            Emit("watchdog", R"("waitsFor":"a delivery board in the town")");
            Finish("no board", 2);
            return;
        }
        // Town figures take no pointer of their own: the board is asked as its tap would ask it.
        lastPress_ = now;
        Emit("press", R"("on":"board")");
        postbox->NPCClicked();
        return;
    }
    Tap(TapTarget::Named("GoButton", hud->gameObject()), R"("on":"go")");
}

// Observes before it presses, so that the log shows the state a press was made in. It has two
// phases: in town under the town's limit, and from the start of the battle under the stage's
// bound. Outside both it only ticks the tap player.
void PlayStageDriver::Update() {
    if (finished_) return;
    tap_.Tick();
    // Lasts one tick. The first call to Tap sets it, even when that tap is only waiting, and so
    // PressOnInTown stays out of the way of a tap that PressOn has begun.
    tapHeld_ = false;
    if (inTown_) {
        if (engine::Time::unscaledTime() - townStart_ > kTownBound) {
            VillageController* town = VillageController::Instance();
            Emit("watchdog",
                 fmt::format(
                     R"("bound":{:.0f},"waitsFor":{})", kTownBound,
                     Quoted(town ? fmt::format("the town in state {}, transition {}, a line running {}",
                                               static_cast<int>(town->CurState()), town->transitionInProcess,
                                               DialogueList::DialogueRunning())
                                 : std::string("no town"))));
            Finish("watchdog", 3);
            return;
        }
        ObserveTown();
        if (delivery) ObserveDelivery();
        PressOn();
        PressOnInTown(true);
        return;
    }
    if (!watching_) return;
    Observe();
    if (delivery) ObserveDelivery();
    // The delivery ends in town: its line, reveal and popups are part of the run.
    if (delivery && MainController::Instance() &&
        MainController::Instance()->CurState() != MainController::State::BATTLE)
        ObserveTown();
    PressOn();
    // Back from the route, a road run must still clear popups and overlays to reach its save, but
    // must not set out again; hence the false.
    if (road && MainController::Instance() &&
        MainController::Instance()->CurState() != MainController::State::BATTLE)
        PressOnInTown(false);
    // Tested after observing, so the last changes are in the log ahead of the watchdog's event. A
    // count of -1 there means that there was no battle to ask.
    if (engine::Time::unscaledTime() - fightStart_ > bound) {
        BattleController* battle = BattleController::Instance();
        Emit("watchdog",
             fmt::format(R"("bound":{:.0f},"areaCount":{},"batchCount":{},"spawnCount":{},"waitsFor":{})",
                         bound, battle ? battle->AreaCount() : -1, battle ? battle->BatchCount() : -1,
                         battle ? battle->SpawnCount() : -1, Quoted(WaitsFor())));
        Finish("watchdog", 3);
    }
}

// Names the first thing that holds the battle up, from the outside in: no battle, a state other
// than fighting, no active batch, or the batch itself. For an enemy batch it adds the enemies
// still on the lane with their health, since one that can't be reached is a likely cause of a
// standstill.
std::string PlayStageDriver::WaitsFor() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return "no battle";
    if (battle->CurState() != BattleController::State::BATTLE)
        return fmt::format("the battle's state {}", static_cast<int>(battle->CurState()));
    Spawn* batch = battle->ActiveSpawn();
    if (!batch) return "no active batch";
    std::string what =
        fmt::format("{} batch at {} of its count", BatchTypeName(batch->type), battle->SpawnCount());
    if (batch->type == Spawn::Type::Enemy) {
        std::vector<std::string> alive;
        if (auto* list = EnemyController::enemies())
            for (const auto& e : *list)
                if (EnemyController* enemy = e.get(); enemy && enemy->enabled())
                    alive.push_back(fmt::format("{} ({} hp)", enemy->hiddenName, enemy->GetHp()));
        what += alive.empty() ? ", no enemy on the lane"
                              : ", on the lane: " + fmt::format("{}", fmt::join(alive, ", "));
    }
    return what;
}

// Compares the battle with what was last seen and reports the differences: states, health, skills,
// enemies, boss, kills and loot. Whatever comes and goes between two ticks is missed by polling,
// so blows are taken from listeners that are attached here. Each part is optional, and a missing
// controller just leaves its events out.
void PlayStageDriver::Observe() {
    auto changed = [this](const std::string& key, const std::string& value) {
        auto [it, inserted] = seen_.try_emplace(key, value);
        if (inserted) return true;
        if (it->second == value) return false;
        it->second = value;
        return true;
    };
    BattleController* battle = BattleController::Instance();
    PlayerController* knight = PlayerController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    if (main && changed("main", std::to_string(static_cast<int>(main->CurState()))))
        Emit("main_state", fmt::format(R"("state":{})", static_cast<int>(main->CurState())));
    // A range test, so it relies on the result states standing next to each other in the enum. The
    // flag stays set, because the battle has moved on by the time the routine reads it in town.
    if (battle && battle->CurState() >= BattleController::State::RESULT &&
        battle->CurState() <= BattleController::State::RESULT_EQUIP_ITEM)
        reachedResult_ = true;
    if (battle && changed("battle", std::to_string(static_cast<int>(battle->CurState()))))
        Emit("battle_state", fmt::format(R"("state":{})", static_cast<int>(battle->CurState())));
    if (battle && changed("cursors", fmt::format("{}/{}/{}", battle->AreaCount(), battle->BatchCount(),
                                                 battle->SpawnCount())))
        Emit("script", fmt::format(R"("area":{},"batch":{},"spawn":{})", battle->AreaCount(),
                                   battle->BatchCount(), battle->SpawnCount()));
    if (knight) {
        if (changed("knight", std::to_string(static_cast<int>(knight->CurState()))))
            Emit("knight_state", fmt::format(R"("state":{})", static_cast<int>(knight->CurState())));
        // Health is compared as text with two decimals, so a change too small to show there gives
        // no event.
        if (changed("knightHp", fmt::format("{:.2f}", knight->GetHp())))
            Emit("knight_hp", fmt::format(R"("hp":{:.2f})", knight->GetHp()));
        if (RunnerController* r = knight->runner();
            r && changed("knightRunner", std::to_string(static_cast<int>(r->curState()))) &&
            r->curState() == RunnerController::State::Knockback)
            Emit("knockback", fmt::format(R"("unit":"knight","timer":{:.3f})", r->timer()));
        // The knight's three skills as their books move between ready, active and cooling.
        const std::pair<const char*, SpellBook*> skills[] = {{"charge", knight->ChargeSpell()},
                                                             {"shield", knight->ShieldSpell()},
                                                             {"potion", knight->PotionSpell()}};
        for (const auto& [name, book] : skills)
            if (book &&
                changed(std::string("skill:") + name, std::to_string(static_cast<int>(book->CurState()))))
                Emit("knight_skill", fmt::format(R"("skill":"{}","state":{},"hp":{:.2f})", name,
                                                 static_cast<int>(book->CurState()), knight->GetHp()));
    }
    if (auto* list = EnemyController::enemies()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            EnemyController* enemy = (*list)[i].get();
            if (!enemy) continue;
            // By pool place: copies of one kind may share their hidden name.
            const std::string id = fmt::format("{}#{}", enemy->gameObject()->name(), i);
            const bool on = enemy->enabled();
            // Switching off is stored without an event, so an enemy taken from the same place
            // again gives a new spawn event.
            if (changed("on:" + id, on ? "1" : "0") && on)
                Emit("spawn",
                     fmt::format(R"("enemy":{},"x":{:.1f})", Quoted(id), enemy->transform()->position().x));
            if (!on) continue;
            if (changed("state:" + id, std::to_string(static_cast<int>(enemy->CurState()))))
                Emit("enemy_state", fmt::format(R"("enemy":{},"state":{})", Quoted(id),
                                                static_cast<int>(enemy->CurState())));
            if (changed("hp:" + id, fmt::format("{:.2f}", enemy->GetHp())) && enemy->initialized)
                Emit("enemy_hp", fmt::format(R"("enemy":{},"hp":{:.2f})", Quoted(id), enemy->GetHp()));
            if (RunnerController* r = enemy->runner();
                r && changed("runner:" + id, std::to_string(static_cast<int>(r->curState()))) &&
                r->curState() == RunnerController::State::Knockback)
                Emit("knockback", fmt::format(R"("unit":{},"timer":{:.3f})", Quoted(id), r->timer()));
            // The value never changes, so this is true only at the first sight of this enemy. A
            // listener added on each tick would report every blow many times over.
            if (changed("blows:" + id, "1"))
                enemy->OnReceivedDamageEventHandler.AddListener(this, &PlayStageDriver::OnBlow);
            // A cast starts its skillbook's cooldown: each variant marks it as its cast begins.
            for (BaseSkillbook* book : enemy->gameObject()->GetComponentsInChildren<BaseSkillbook>())
                ObserveCast(id, book);
            // A phase is reported when its flag turns on; the flag turning off is only stored.
            if (auto* phases = enemy->GetComponent<BossPhaseController>())
                for (const BossPhaseInfo& phase : phases->bossPhaseInfos)
                    if (changed(fmt::format("phase:{}/{}", id, phase.phaseName), phase.isDones ? "1" : "0") &&
                        phase.isDones)
                        Emit("boss_phase", fmt::format(R"("enemy":{},"phase":{},"hp":{:.2f})", Quoted(id),
                                                       Quoted(phase.phaseName), enemy->GetHp()));
        }
    }
    if (UIBossPanel* panel = UIBossPanel::Instance()) {
        const bool shown = panel->isActiveAndEnabled();
        if (changed("bossPanel", shown ? "1" : "0"))
            Emit("boss_panel", fmt::format(R"("shown":{},"boss":{})", shown,
                                           Quoted(shown && panel->boss() ? panel->boss()->hiddenName : "")));
    }
    ObserveCheckpointNpc();
    if (knight)
        if (auto* health = knight->GetComponent<IUnitWithHealth>(); health && changed("blows:knight", "1"))
            health->OnReceivedDamageEventHandler.AddListener(this, &PlayStageDriver::OnBlow);
    if (battle) {
        int kills = 0;
        // The kills are kept per kind and added up here; a total of zero is stored but not
        // reported.
        for (const auto& k : battle->enemyKills) kills += k.amt;
        if (changed("kills", std::to_string(kills)) && kills > 0)
            Emit("kills", fmt::format(R"("total":{})", kills));
        if (changed("exp", std::to_string(battle->collectedExp)))
            Emit("experience", fmt::format(R"("collected":{})", battle->collectedExp));
        if (changed("coin", std::to_string(battle->collectedCoin)))
            Emit("loot", fmt::format(R"("coins":{})", battle->collectedCoin));
        std::string items;
        // The whole haul is one text, such as herbx2;clothx1; and any change to it reports the
        // full list, not just the new item.
        for (const auto& q : battle->itemCollects) items += q.qItem + "x" + std::to_string(q.amt) + ";";
        if (changed("items", items) && !items.empty())
            Emit("loot", fmt::format(R"("items":{})", Quoted(items)));
    }
    // The lines the stage says before, during and after the fight, as the town's are shown.
    UIDialogueController* box = UIDialogueController::Instance();
    const std::string line = box && box->enabled() && box->CurDialogue() ? box->CurDialogue()->name : "";
    if (changed("line", line) && !line.empty()) Emit("dialogue", fmt::format(R"("line":{})", Quoted(line)));
}

// Reports a cast when its book is first seen cooling down. Both Observe and OnBlow call it, and
// the shared key keeps one cast from being reported twice. The book must be seen out of its
// cooldown before the next cast counts as new.
void PlayStageDriver::ObserveCast(const std::string& enemyId, BaseSkillbook* book) {
    const std::string key = fmt::format("cast:{}/{}", enemyId, book->gameObject()->name());
    const std::string value = book->IsCoolDowning() ? "1" : "0";
    auto [it, inserted] = seen_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    if (!book->IsCoolDowning()) return;
    const CastSkillInfo* cast = book->castSkillInfo.get();
    // The cast info or its target may be missing; the event then carries an empty target.
    engine::Transform* target = cast ? cast->target.get() : nullptr;
    Emit("cast", fmt::format(R"("enemy":{},"skill":{},"kind":{},"target":{})", Quoted(enemyId),
                             Quoted(book->gameObject()->name()), Quoted(book->typeName()),
                             Quoted(target ? target->gameObject()->name() : "")));
}

// Runs for each blow to the knight or to an enemy seen so far. For a skill's hit the lines come in
// the order cast, skill_hit, blow; a plain blow gives the last one only. The attacker and the
// victim may both be missing, and the blow is still reported.
void PlayStageDriver::OnBlow(DamageInfo& info) {
    engine::Transform* victim = info.victim.get();
    // A blow that lands while one of its attacker's skill effects is live on the victim is that
    // skill's hit.
    if (engine::Transform* attacker = info.attacker.get(); attacker && victim)
        for (BaseSkillEffect* effect : engine::FindObjectsOfType<BaseSkillEffect>()) {
            const CastSkillInfo* cast = effect->castSkillInfo.get();
            // The effect must join this very attacker and this victim. The first that does is
            // taken and the search ends, so a blow is credited to one skill at most.
            if (!cast || cast->caster.get() != attacker || cast->target.get() != victim) continue;
            BaseSkillbook* book = cast->skillbook.get();
            // A cast that hits within its first frame is logged before its hit.
            if (auto* list = EnemyController::enemies(); book && list)
                for (std::size_t i = 0; i < list->size(); ++i)
                    if (EnemyController* enemy = (*list)[i].get(); enemy && enemy->transform() == attacker)
                        ObserveCast(fmt::format("{}#{}", enemy->gameObject()->name(), i), book);
            Emit("skill_hit",
                 fmt::format(R"("attacker":{},"victim":{},"skill":{},"damage":{:.2f})",
                             Quoted(attacker->gameObject()->name()), Quoted(victim->gameObject()->name()),
                             Quoted(book ? book->gameObject()->name() : ""), info.damage));
            break;
        }
    Emit("blow",
         fmt::format(
             R"("victim":{},"damage":{:.2f},"pure":{:.2f},"hit":{},"dodged":{},"critical":{},"ranged":{})",
             Quoted(victim ? victim->gameObject()->name() : ""), info.damage, info.pureDamage,
             info.accuracyPass, info.isDodged, info.isCritical, info.isRangeAtk));
}

void PlayStageDriver::ObserveCheckpointNpc() {
    // The NPC is followed from its spawn at the checkpoint until it is switched off behind the knight.
    if (NPCController* spawned = NPCController::BattleNPC(); spawned && spawned != checkpointNpc_.get()) {
        checkpointNpc_ = engine::Ref<NPCController>(spawned);
        // Cleared for the new figure, so that its first state is reported even when it equals the
        // last one seen on the figure before.
        checkpointNpcSeen_.clear();
    }
    NPCController* npc = checkpointNpc_.get();
    if (!npc) return;
    // Being switched off is treated as one more state, which gives the figure's departure an event
    // of its own.
    const std::string now = npc->enabled() ? std::to_string(static_cast<int>(npc->CurState())) : "off";
    if (now == checkpointNpcSeen_) return;
    checkpointNpcSeen_ = now;
    Emit("checkpoint_npc", fmt::format(R"("npc":{},"state":{},"x":{:.1f})", Quoted(npc->gameObject()->name()),
                                       Quoted(now), npc->transform()->position().x));
    if (!npc->enabled()) checkpointNpc_.reset();
}

// Makes the press that NextRoutePress asks for, if there is one and nothing else is being pressed.
// Update calls it before PressOnInTown, so these presses take precedence.
void PlayStageDriver::PressOn() {
    const double now = engine::Time::unscaledTime();
    if (tapHeld_ || tap_.busy() || now - lastPress_ < kPressEvery) return;
    if (std::optional<WantedPress> next = NextRoutePress()) Tap(next->target, next->fields);
}

// Hands the target to the tap player and logs the outcome. A waiting tap leaves no line and no
// press time, so the caller's next tick tries again; a failed one ends the run with exit code 4.
// The result is true in all three cases, which PressOnBoard passes on as having used the tick.
bool PlayStageDriver::Tap(const TapTarget& target, const std::string& fields) {
    tapHeld_ = true;
    const double now = engine::Time::unscaledTime();
    switch (tap_.Press(target, now)) {
        case TapPlayer::Outcome::Pressed:
            lastPress_ = now;
            Emit("press", fields + fmt::format(R"(,"element":{})", Quoted(tap_.lastPressed())));
            break;
        case TapPlayer::Outcome::Waiting:
            break;
        case TapPlayer::Outcome::Failed:
            Emit("press_failed", fmt::format(R"({},"failure":{})", fields, Quoted(tap_.failure())));
            Finish("press failed: " + tap_.failure(), 4);
            break;
    }
    return true;
}

// Ends the run with 0 for a normal end, 2 for a missing game, stage or board, 3 for a time limit,
// 4 for a failed press and 5 for a battle without a result. The flag is set first, so later ticks
// do nothing. The save's differences are written before the digest so that they count towards it.
void PlayStageDriver::Finish(const std::string& result, int code) {
    finished_ = true;
    exitCode_ = code;
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT(); slot && !saveBefore_.empty()) {
        engine::OrderedJson before, after;
        // If either copy can't be read as JSON, the differences are left out and the run still
        // ends with its digest.
        if (engine::ParseJsonText(saveBefore_, before, nullptr) &&
            engine::ParseJsonText(engine::ToJson(*slot), after, nullptr) && after.is_object()) {
            for (auto it = after.begin(); it != after.end(); ++it) {
                // The player's id comes from the system's secure generator, new per install.
                if (it.key() == "playerID") continue;
                // Top-level fields are compared whole: a change deep inside one writes out that
                // entire field. Fields that exist only in the earlier save are not listed.
                if (before.contains(it.key()) && before[it.key()] == it.value()) continue;
                Emit("save",
                     fmt::format(R"("field":{},"value":{})", Quoted(it.key()), engine::DumpJson(it.value())));
            }
        }
    }
    // The digest covers each line with its line break, times included, so two runs agree only if
    // the same events fall at the same milliseconds. The digest event is added afterwards; it is
    // not part of the sum, and its count leaves it out.
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    digest_ = engine::crypto::Md5Hex(all);
    Emit("digest",
         fmt::format(R"("md5":"{}","events":{},"result":{})", digest_, lines_.size(), Quoted(result)));
    if (code != 0) engine::Log::Errorf("Play stage: {} (exit code {})", result, code);
    engine::Application::Quit();
}

PlayStageDriver* StartPlayRoad(double bound) {
    // A road run looks up no stage, so the name stays empty. Drive reads the road flag when it
    // begins, so the flag has to be set before the driver's Start runs; the same holds for the
    // delivery flag below.
    PlayStageDriver* driver = StartPlayStage("", bound);
    driver->road = true;
    return driver;
}

PlayStageDriver* StartPlayDelivery(double bound) {
    PlayStageDriver* driver = StartPlayRoad(bound);
    driver->delivery = true;
    return driver;
}

PlayStageDriver* StartPlayStage(const std::string& stageName, double bound) {
    engine::GameObject* go = engine::GameObject::Create("PlayStage");
    // The driver has to live through the scene changes between town and battle, or the run would
    // end at the first one.
    engine::DontDestroyOnLoad(go);
    auto* driver = go->AddComponent<PlayStageDriver>();
    driver->stageName = stageName;
    driver->bound = bound;
    return driver;
}
