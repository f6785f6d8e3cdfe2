// The tour's routes: every stage of every world in the order a player unlocks them, reached only
// by taps. Go takes the knight to the next stage, or on to the next world once a world is done;
// the route selection (the town's road sign, or Go where the town opens it) travels between worlds
// and starts a route's final and hard runs. Each run ends back in the town.
#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/Selectable.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/battle/UILevelSlot.h"
#include "game/devtools/PlayTour.h"
#include "game/devtools/RoutePresses.h"
#include "game/devtools/TourState.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/UIQuestLoading.h"
#include "game/records/SelectedLevel.h"
#include "game/skills/UISkillController.h"
#include "game/town/RankingController.h"
#include "game/town/SignboardController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
constexpr double kScreenBound = 5.0;
// Game seconds a press of Go may take to lead somewhere (a walk to the next town included).
constexpr double kGoBound = 40.0;
constexpr double kRouteBound = 900.0;
constexpr double kRestBound = 900.0;
constexpr double kSettleTownBound = 180.0;
constexpr double kTapAgain = 3.0;
// A stage lost this many times in a row ends the tour: the knight cannot clear it.
constexpr int kTriesPerStage = 3;
constexpr int kMostTravels = 2;

using tour::Arrived;
using tour::ShownPopup;

UILevelController* SelectionShown() {
    UILevelController* c = UILevelController::Instance();
    engine::GameObject* shown = ShownPopup();
    return c && c->isActiveAndEnabled() && shown && c->CurState() != UILevelController::State::NONE ? c
                                                                                                    : nullptr;
}

/// What the screen shows instead of the route selection, for a line that names it.
std::string SelectionState() {
    UILevelController* c = UILevelController::Instance();
    engine::GameObject* shown = ShownPopup();
    std::string q;
    if (PopupManager* pm = PopupManager::Instance())
        for (auto& r : pm->popupQueue) q += (r ? r->name() : std::string("null")) + ";";
    const engine::platform::PendingDialog* alert = engine::platform::NativeDialogs::Get().front();
    return fmt::format(
        " (showing {}{}, queue {}, the selection {})", shown ? shown->name() : std::string("nothing"),
        alert ? fmt::format(", the alert \"{}: {}\"", alert->title, alert->message) : std::string(), q,
        !c                         ? std::string("missing")
        : !c->isActiveAndEnabled() ? std::string("closed")
                                   : fmt::format("in state {}", static_cast<int>(c->CurState())));
}

int CurrentWorld() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot ? slot->CurrentWorldIndex() : -1;
}

std::shared_ptr<GameData> Catalogue() {
    InitController* init = InitController::Instance();
    return init ? init->CurGameData() : nullptr;
}

std::string WorldName(int w) {
    std::shared_ptr<GameData> data = Catalogue();
    GameData::WorldPtr world = data ? data->GetWorldByIndex(w) : nullptr;
    return world ? world->name : fmt::format("world {}", w);
}

/// What the route selection asks before a world's slot opens, and what the save has of it: the
/// step a player must take first.
std::string WorldGate(int w) {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = data ? data->GetWorldByIndex(w) : nullptr;
    if (!world || !slot || !main) return {};
    RankingController* ranking = RankingController::Instance();
    const int rank = ranking ? ranking->GeneralRank() : RankingController::GeneralRank(slot->rank);
    std::vector<std::string> wants;
    if (!main->WorldIsReady(w - 1)) wants.push_back("every route of " + WorldName(w - 1) + " done");
    if (rank < world->minimumRank + 1)
        wants.push_back(fmt::format("general rank {} (the knight has {}, step {})", world->minimumRank + 1,
                                    rank, slot->rank));
    if (slot->MaxItemTier() < world->maxTier)
        wants.push_back(fmt::format("item tier {} (the save has {})", world->maxTier, slot->MaxItemTier()));
    std::string out;
    for (const std::string& want : wants) out += (out.empty() ? ": it needs " : " and ") + want;
    return out;
}

bool AnyAlive(std::vector<engine::Ref<EnemyController>>* list) {
    if (!list) return false;
    for (const auto& ref : *list)
        if (EnemyController* e = ref.get(); e && !e->isDead()) return true;
    return false;
}

/// A skill a person would use now: the charge against a melee enemy, the shield against a
/// ranged one, the potion below half health; only a ready button is tapped.
std::optional<WantedPress> SkillWanted() {
    BattleController* battle = BattleController::Instance();
    UISkillController* bar = UISkillController::Instance();
    PlayerController* knight = PlayerController::Instance();
    if (!battle || battle->CurState() != BattleController::State::BATTLE || !bar ||
        !bar->isActiveAndEnabled() || !knight || knight->IsDead())
        return std::nullopt;
    const float max = knight->charStats() ? knight->charStats()->MAXHP() : 0.0f;
    const bool want[] = {AnyAlive(EnemyController::activeMelee()), AnyAlive(EnemyController::activeRanged()),
                         max > 0.0f && knight->GetHp() < max * 0.5f};
    for (int i = 0; i < 3; ++i) {
        UISkillController::SkillBtn* b = bar->Btn(i);
        if (!want[i] || !b || !b->btn || b->CurStatus() != UISkillController::SkillBtn::Status::AVAILABLE)
            continue;
        return WantedPress{TapTarget::Of(b->btn->gameObject()),
                           fmt::format(R"("on":"skill","button":{})", i)};
    }
    return std::nullopt;
}

/// The button of a road sign the town shows on screen, when a tap can reach one.
engine::GameObject* RoadSign() {
    for (SignboardController* sign : engine::FindObjectsOfType<SignboardController>()) {
        if (!sign->gameObject()->activeInHierarchy()) continue;
        for (engine::Button* button : sign->gameObject()->GetComponentsInChildren<engine::Button>()) {
            const TapCheck c = TapPlayer::Check(TapTarget::Of(button->gameObject()));
            if (c.element && c.reason.empty()) return button->gameObject();
        }
    }
    return nullptr;
}

/// The button of a road sign standing in the town, on the screen or beyond its edge (a swipe of
/// the street brings it), or nullptr.
engine::GameObject* RoadSignInTown() {
    for (SignboardController* sign : engine::FindObjectsOfType<SignboardController>()) {
        if (!sign->gameObject()->activeInHierarchy()) continue;
        for (engine::Button* button : sign->gameObject()->GetComponentsInChildren<engine::Button>()) {
            const TapCheck c = TapPlayer::Check(TapTarget::Of(button->gameObject()));
            if (c.element && (c.reason.empty() || c.reason == "off the canvas")) return button->gameObject();
        }
    }
    return nullptr;
}

/// What keeps the town from being at rest for a player's next tap; empty when it rests.
std::string TownBusy() {
    VillageController* town = VillageController::Instance();
    if (!Arrived(MainController::State::VILLAGE)) return "the game is not in the town";
    if (!town) return "no town";
    if (town->CurState() != VillageController::State::IDLE)
        return fmt::format("the town is in state {}", static_cast<int>(town->CurState()));
    if (town->transitionInProcess) return "the town entry runs";
    if (tour::AlertShown()) return "an alert shows";
    if (engine::GameObject* shown = ShownPopup()) {
        std::string queue;
        if (PopupManager* pm = PopupManager::Instance())
            for (auto& r : pm->popupQueue)
                queue += (queue.empty() ? "" : ", ") + (r ? r->name() : std::string("?"));
        return "the popup " + shown->name() + " shows, the queue holding " + queue;
    }
    if (UIDialogueController::Instance() && UIDialogueController::Instance()->isActiveAndEnabled())
        return "the conversation box shows";
    if (DialogueList::DialogueRunning()) return "a dialogue is marked running";
    return {};
}

bool GoPressable(const TapTarget& go) {
    const TapCheck c = TapPlayer::Check(go);
    return c.element && c.element->activeInHierarchy() && c.reason.empty();
}
}  // namespace

void PlayTourDriver::PressWanted(const std::string& step) {
    // Asked afresh each frame: what a person taps next changes as the route goes on, and a wait
    // lasts only while the same element stays wanted.
    const double now = engine::Time::unscaledTime();
    if (finished_ || tap_.busy() || now - lastPress_ < 0.5) return;
    std::optional<WantedPress> next = NextRoutePress();
    if (!next) next = SkillWanted();
    if (!next) {
        tap_.StopWaiting();
        return;
    }
    switch (tap_.Press(next->target, now)) {
        case TapPlayer::Outcome::Pressed:
            lastPress_ = now;
            Emit("press",
                 fmt::format(R"("step":{}{}{},"element":{})", QuotedJson(step),
                             next->fields.empty() ? "" : ",", next->fields, QuotedJson(tap_.lastPressed())));
            break;
        case TapPlayer::Outcome::Failed:
            Emit("press_failed",
                 fmt::format(R"("step":{},"failure":{})", QuotedJson(step), QuotedJson(tap_.failure())));
            Finish(fmt::format("press failed: {}: {}", step, tap_.failure()), 4);
            break;
        case TapPlayer::Outcome::Waiting:
            break;
    }
}

std::string PlayTourDriver::KindOfRun() const {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main || !main->CurSelectedLevel()) return "normal";
    const SelectedLevel& selected = *main->CurSelectedLevel();
    std::shared_ptr<GameData> data = Catalogue();
    if (selected.isFinal) return selected.stage == 1 ? "hard" : "final";
    if (selected.isQuest) return "delivery";
    if (data) {
        GameData::WorldPtr world = data->GetWorldByIndex(CurrentWorld());
        if (world && world->worldID == "headquarters") return "headquarters";
        if (GameData::LevelPtr level = data->GetLevel(selected.levelName()))
            for (const auto& stage : level->stages)
                if (stage && stage->name == selected.stageName() && stage->isEndless) return "endless";
    }
    return "normal";
}

void PlayTourDriver::PrepareWorld(int world) {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!data || !slot || world <= 0) return;
    int stages = 0;
    for (int w = 0; w < world && w < static_cast<int>(data->worlds.size()); ++w) {
        const auto& levels = data->worlds[static_cast<std::size_t>(w)]->assignedLevels;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            GameData::LevelPtr level = data->GetLevel(levels[l].name);
            if (!level) continue;
            // Written into the route's own record: a stage's completion is otherwise resolved in
            // the world the knight stands in, and the prepared worlds are not that one.
            LevelSavePtr route = slot->GetLevelSave(level->name);
            if (!route) continue;
            for (std::size_t s = 0; s < level->stages.size(); ++s) {
                if (!level->stages[s] || slot->GetStageSave(level->name, level->stages[s]->name, false))
                    continue;
                if (w == slot->CurrentWorldIndex())
                    slot->SetStageComplete(*data, SelectedLevel(static_cast<int>(l), static_cast<int>(s)),
                                           60.0f);
                else
                    route->AddStageSave(std::make_shared<StageSave>(level->stages[s]->name, -1.0f, false),
                                        false);
                ++stages;
            }
        }
    }
    Emit("prepared", fmt::format(R"("world":{},"stages":{})", world, stages));
}

engine::Routine PlayTourDriver::SettleTown(std::string step) {
    // As the tour's settling, but asked afresh each frame: the quest overlay and the lines after a
    // route come and go on their own, and a press waits only while its element stays wanted.
    const double since = engine::Time::unscaledTime();
    while (!finished_) {
        const std::string busy = TownBusy();
        const bool idle = busy.empty();
        UIQuestLoading* overlay = UIQuestLoading::Instance();
        const bool overlayUp = overlay && overlay->IsShowing() && overlay->content.get();
        if (idle && !overlayUp) co_return;
        if (engine::Time::unscaledTime() - since > kSettleTownBound) {
            Unreached(step, fmt::format("waited {:.0f} s for the town to be idle ({})", kSettleTownBound,
                                        busy.empty() ? std::string("the quest overlay shows") : busy));
            co_return;
        }
        const double now = engine::Time::unscaledTime();
        std::optional<WantedPress> next;
        if (overlayUp)
            next = WantedPress{TapTarget::Of(overlay->content->gameObject()), R"("on":"quest_progress")"};
        else if (!(next = NextRoutePress()))
            if (engine::GameObject* shown = ShownPopup(); shown && !SelectionShown())
                next = WantedPress{CloseButtonOf(shown),
                                   fmt::format(R"("on":"close","popup":{})", QuotedJson(shown->name()))};
        if (next && !tap_.busy() && now - lastPress_ >= 0.5) {
            switch (tap_.Press(next->target, now)) {
                case TapPlayer::Outcome::Pressed:
                    lastPress_ = now;
                    Emit("press", fmt::format(R"("step":{},{},"element":{})", QuotedJson(step), next->fields,
                                              QuotedJson(tap_.lastPressed())));
                    break;
                case TapPlayer::Outcome::Failed:
                    Emit("press_failed", fmt::format(R"("step":{},"failure":{})", QuotedJson(step),
                                                     QuotedJson(tap_.failure())));
                    Finish(fmt::format("press failed: {}: {}", step, tap_.failure()), 4);
                    co_return;
                case TapPlayer::Outcome::Waiting:
                    break;
            }
        } else if (!next) {
            tap_.StopWaiting();
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayTourDriver::GoOn(std::string step) {
    went_ = Went::Nowhere;
    co_await SettleTown(step);
    if (finished_) co_return;
    goWorld_ = CurrentWorld();
    UIVillageController* hud = UIVillageController::Instance();
    if (!hud) {
        Unreached(step, "no town HUD");
        co_return;
    }
    // A knight below half health is sent to rest by Go; a careful player lets the town heal him
    // fully before the next route.
    auto healed = [] {
        PlayerController* k = PlayerController::Instance();
        const float max = k && k->charStats() ? k->charStats()->MAXHP() : 0.0f;
        return !k || max <= 0.0f || k->GetHp() >= max;
    };
    if (PlayerController* knight = PlayerController::Instance(); knight && !healed()) {
        Emit("rest", fmt::format(R"("step":{},"hp":{:.0f})", QuotedJson(step), knight->GetHp()));
        co_await Await(healed, kRestBound, step, "the knight to heal in the town");
        if (finished_) co_return;
        co_await SettleTown(step);
        if (finished_) co_return;
    }
    const TapTarget go = TapTarget::Named("GoButton", hud->gameObject());
    // Go comes back up after the town settles; some towns hold it back and show a road sign instead.
    const double shownSince = engine::Time::unscaledTime();
    while (!finished_ && !GoPressable(go) && engine::Time::unscaledTime() - shownSince < kScreenBound)
        co_await engine::NextFrame{};
    if (finished_) co_return;
    if (GoPressable(go)) {
        co_await Press(go, step, R"("on":"go")");
    } else if (engine::GameObject* sign = RoadSign()) {
        co_await Press(TapTarget::Of(sign), step, R"("on":"road_sign")");
    } else {
        const TapCheck c = TapPlayer::Check(go);
        Unreached(step, "neither Go nor a road sign can be tapped in " + WorldName(goWorld_) +
                            " (Go: " + (c.reason.empty() ? std::string("hidden") : c.reason) + ")");
        co_return;
    }
    if (finished_) co_return;
    const double since = engine::Time::unscaledTime();
    double tapped = since;
    while (!finished_) {
        // A tap that landed while Go still slid in is lost: a person taps it again.
        if (engine::Time::unscaledTime() - tapped > kTapAgain && GoPressable(go) && !tap_.busy() &&
            engine::Time::unscaledTime() - since < kGoBound / 2) {
            tapped = engine::Time::unscaledTime();
            co_await Press(go, step, R"("on":"go","again":true)");
            if (finished_) co_return;
        }
        if (Arrived(MainController::State::BATTLE)) {
            went_ = Went::Battle;
            co_return;
        }
        if (SelectionShown()) {
            went_ = Went::Selection;
            co_return;
        }
        if (CurrentWorld() != goWorld_ && Arrived(MainController::State::VILLAGE)) {
            // Go may change the world and still leave for its first stage: only a town at rest
            // in the new world counts as arrived.
            VillageController* town = VillageController::Instance();
            if (town && !town->transitionInProcess && town->CurState() == VillageController::State::IDLE &&
                !DialogueList::DialogueRunning()) {
                went_ = Went::World;
                co_return;
            }
        }
        if (engine::Time::unscaledTime() - since > kGoBound) {
            engine::GameObject* shown = ShownPopup();
            (void)shown;
            Unreached(step, fmt::format("Go led nowhere within {:.0f} s{}", kGoBound, SelectionState()));
            co_return;
        }
        // A notice Go brings (the end of the story's routes) is read and closed; a line the
        // departure brings is read on.
        if (engine::GameObject* shown = ShownPopup();
            shown && !SelectionShown() && !tap_.busy() && !NextRoutePress()) {
            co_await Press(CloseButtonOf(shown), step,
                           fmt::format(R"("on":"close","popup":{})", QuotedJson(shown->name())));
            if (finished_) co_return;
            tapped = engine::Time::unscaledTime();
        }
        PressWanted(step);
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayTourDriver::PickInSelection(std::string step, int world, int route, bool hard) {
    UILevelController* selection = SelectionShown();
    if (!selection) {
        Unreached(step, "the route selection is not open");
        co_return;
    }
    Emit("screen", fmt::format(R"("step":{},"screen":"route selection","open":true)", QuotedJson(step)));
    if (!LayoutFine(step, selection->gameObject())) co_return;
    const UILevelController::State wanted =
        world >= 0 ? UILevelController::State::AREAS : UILevelController::State::ROUTES;
    if (selection->CurState() != wanted) {
        engine::Button* tab =
            (wanted == UILevelController::State::AREAS ? selection->btnAreas : selection->btnRoutes).get();
        if (!tab) {
            Unreached(step, "the route selection has no tab for that list");
            co_return;
        }
        co_await Press(TapTarget::Of(tab->gameObject()), step, R"("on":"tab")");
        if (finished_) co_return;
        co_await Await([wanted] { return SelectionShown() && SelectionShown()->CurState() == wanted; },
                       kScreenBound, step, "the other list of the route selection");
        if (finished_) co_return;
    }
    selection = SelectionShown();
    if (route >= 0 && selection->IsHard() != hard) {
        if (engine::Button* diff = selection->btnDiff.get())
            co_await Press(TapTarget::Of(diff->gameObject()), step, R"("on":"difficulty")");
        if (finished_) co_return;
        selection = SelectionShown();
        if (!selection || selection->IsHard() != hard) {
            Unreached(step, "the difficulty button did not switch the route selection");
            co_return;
        }
    }
    const int index = world >= 0 ? world : route;
    UILevelSlot* slot = nullptr;
    for (const auto& ref : selection->levelSlots)
        if (UILevelSlot* s = ref.get(); s && s->gameObject()->activeSelf() && s->curIndex == index) slot = s;
    if (!slot) {
        Unreached(step, fmt::format("the route selection shows no slot {}", index));
        co_return;
    }
    if (!slot->unlocked) {
        Unreached(step, fmt::format("the route selection's slot {} is locked{}", index,
                                    world >= 0 ? WorldGate(world) : std::string()));
        co_return;
    }
    co_await Press(TapTarget::Of(slot->gameObject()), step,
                   fmt::format(R"("on":"{}","index":{})", world >= 0 ? "area" : "route", index));
}

engine::Routine PlayTourDriver::PlayStage(std::string step, int route, int stage) {
    // The battle was entered by Go or by the route selection; `route` and `stage` name what the
    // tour expected to be played there (below 0: whatever the game chose).
    co_await Await([] { return Arrived(MainController::State::BATTLE); }, kScreenBound * 6, step,
                   "the battle after leaving the town");
    if (finished_) co_return;
    MainController* main = CachedObject::MAIN_GAME();
    const std::string played =
        main && main->CurSelectedLevel()
            ? main->CurSelectedLevel()->levelName() + "/" + main->CurSelectedLevel()->stageName()
            : std::string("?");
    const std::string kind = KindOfRun();
    Emit("screen", fmt::format(R"("step":{},"screen":"battle","open":true,"run":{},"kind":"{}")",
                               QuotedJson(step), QuotedJson(played), kind));
    if (route >= 0 && main && main->CurSelectedLevel() &&
        (main->CurSelectedLevel()->level != route ||
         (stage >= 0 && main->CurSelectedLevel()->stage != stage))) {
        Unreached(step, fmt::format("the battle plays {}, not the run picked", played));
        co_return;
    }
    bool defeated = false;
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !Arrived(MainController::State::VILLAGE)) {
        if (engine::Time::unscaledTime() - since > kRouteBound) {
            Unreached(step, fmt::format("the route {} did not end within {:.0f} s", played, kRouteBound));
            co_return;
        }
        // The set-up lays the knight down until the fight starts: only a knight out of health has lost.
        if (PlayerController* knight = PlayerController::Instance();
            knight && knight->CurState() == PlayerController::State::DEFEATED && knight->GetHp() < 1.0f)
            defeated = true;
        PressWanted(step);
        co_await engine::NextFrame{};
    }
    if (finished_) co_return;
    lastDefeat_ = defeated;
    auto note = [this](const std::string& k) {
        if (std::find(kinds_.begin(), kinds_.end(), k) == kinds_.end()) kinds_.push_back(k);
    };
    note(kind);
    if (defeated) note("defeat");
    Emit("screen", fmt::format(R"("step":{},"screen":"battle","open":false,"run":{},"defeated":{})",
                               QuotedJson(step), QuotedJson(played), defeated));
    Emit("save", fmt::format(R"("step":{},"world":{})", QuotedJson(step), CurrentWorld()));
    Reached(step + ": " + played + (defeated ? " (lost)" : ""));
}

engine::Routine PlayTourDriver::Routes() {
    std::shared_ptr<GameData> data = Catalogue();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!data || !slot) {
        Unreached("routes", "no catalogue");
        co_return;
    }
    const int worlds = static_cast<int>(data->worlds.size());
    if (tourWorld >= worlds) {
        Unreached("routes", fmt::format("the catalogue has {} worlds", worlds));
        co_return;
    }
    const int first = std::max(tourWorld, 0), last = tourWorld >= 0 ? tourWorld : worlds - 1;
    if (first > 0) {
        PrepareWorld(first);
        // The first world's Go leads on to the prepared one, as it would for a player who came this far.
    }
    // What is left to play: every stage of the worlds' routes, then the first world's final and hard run.
    auto stagesLeft = [&] {
        std::vector<std::string> left;
        for (int w = first; w <= last; ++w) {
            const auto& levels = data->worlds[static_cast<std::size_t>(w)]->assignedLevels;
            for (std::size_t l = 0; l < levels.size(); ++l) {
                GameData::LevelPtr level = data->GetLevel(levels[l].name);
                if (!level) continue;
                for (std::size_t s = 0; s < level->stages.size(); ++s)
                    if (!slot->GetStageSave(level->name, level->stages[s]->name, false))
                        left.push_back(level->name + "/" + level->stages[s]->name);
            }
        }
        return left;
    };
    bool finalDone = first != 0, hardDone = first != 0;
    std::string lastLeft;
    int tries = 0;
    // Detours to an open town since the last stage cleared; past a few the locked world is the end.
    int travels = 0;
    while (!finished_) {
        const std::vector<std::string> left = stagesLeft();
        const int here = CurrentWorld();
        if (left.empty() && finalDone && hardDone) break;
        if (here > last && !left.empty()) {
            Unreached("world " + WorldName(here),
                      fmt::format("the town went on to {} while {} is still to play", WorldName(here),
                                  left.front()));
            co_return;
        }
        if (!left.empty() && left.front() == lastLeft && lastDefeat_ && ++tries >= kTriesPerStage) {
            Unreached(left.front(), fmt::format("lost {} times in a row", tries));
            co_return;
        }
        if (left.empty() || left.front() != lastLeft) tries = travels = 0;
        lastLeft = left.empty() ? "" : left.front();
        const std::string step = WorldName(here);
        // The first world's routes done: its first route's final, then its hard run, from the route
        // selection.
        const bool wantFinal = here == 0 && !(finalDone && hardDone) && [&] {
            LevelSavePtr save = slot->GetLevelSave(*data, 0, 0);
            return save && save->RouteIsCompleted();
        }();
        // Once the world's stages are all done, so Go does not take the knight on first.
        if (wantFinal && left.empty()) {
            // Open the route selection from the road sign, as a player who wants a route's final does.
            co_await SettleTown(step + ": final");
            if (finished_) co_return;
            // The road signs stand at the street's ends: a player swipes the town to one.
            if (engine::GameObject* far = RoadSign() ? nullptr : RoadSignInTown()) {
                co_await BringIntoView(step + ": final", engine::Ref<engine::GameObject>(far), far->name());
                if (finished_) co_return;
                co_await SettleTown(step + ": final");
                if (finished_) co_return;
            }
            if (engine::GameObject* sign = RoadSign()) {
                co_await Press(TapTarget::Of(sign), step + ": final", R"("on":"road_sign")");
                if (finished_) co_return;
                const double tapped = engine::Time::unscaledTime();
                while (!finished_ && !SelectionShown() &&
                       engine::Time::unscaledTime() - tapped < kScreenBound)
                    co_await engine::NextFrame{};
                if (finished_) co_return;
                if (!SelectionShown()) {
                    // Left out with a line naming it; the whole tour then fails on the missing run.
                    Emit("left_out",
                         fmt::format(R"("step":{},"why":{})", QuotedJson(step + ": final run"),
                                     QuotedJson("tapping the road sign opened no route selection" +
                                                SelectionState())));
                    finalDone = hardDone = true;
                    continue;
                }
                const bool hard = finalDone;
                co_await PickInSelection(step + (hard ? ": hard" : ": final"), -1, 0, hard);
                if (finished_) co_return;
                const std::string ran = step + (hard ? ": hard run" : ": final run");
                co_await PlayStage(ran, data->GetLevelIndex(data->worlds[0]->assignedLevels[0].name),
                                   hard ? 1 : 0);
                if (finished_) co_return;
                (hard ? hardDone : finalDone) = !lastDefeat_ || hard;
                if (!gated_.empty() || !gatedServices_.empty() || petNaming_) co_await VisitGated(ran);
                continue;
            }
            // No road sign on screen: the final waits for the next time the town shows it, and
            // once the world has nothing else to play it is left out, with a line that says so
            // (the whole tour then fails on the missing kind of run).
            if (left.empty()) {
                Emit(
                    "left_out",
                    fmt::format(R"("step":{},"why":"no road sign on the screen to open the route selection")",
                                QuotedJson(step + (finalDone ? ": hard run" : ": final run"))));
                finalDone = hardDone = true;
                continue;
            }
        }
        co_await GoOn(step + ": go");
        if (finished_) co_return;
        switch (went_) {
            case Went::Battle:
                co_await PlayStage(step + ": stage", -1, -1);
                break;
            case Went::Selection: {
                // Go opens the route selection where the town lists worlds: on to the next one.
                if (here + 1 >= worlds) {
                    MainController* main = CachedObject::MAIN_GAME();
                    UIVillageController* hud = UIVillageController::Instance();
                    Unreached(step, fmt::format("the route selection opened in the last world with {} left{}",
                                                left.empty() ? std::string("nothing") : left.front(),
                                                hud && main && hud->AllLevelsDone()
                                                    ? ": Go opens it once " + main->lastRouteName + " is done"
                                                    : std::string()));
                    co_return;
                }
                // The next world locked: a player takes the nearest town the list opens, and its Go
                // leads on to the stage still to play.
                int to = here + 1;
                if (!WorldGate(to).empty() && ++travels <= kMostTravels)
                    for (int d = 1; d < worlds; ++d) {
                        if (here - d >= 0 && WorldGate(here - d).empty()) {
                            to = here - d;
                            break;
                        }
                        if (here + d < worlds && WorldGate(here + d).empty()) {
                            to = here + d;
                            break;
                        }
                    }
                if (to != here + 1)
                    Emit("detour", fmt::format(R"("step":{},"to":{},"locked":{})", QuotedJson(step),
                                               QuotedJson(WorldName(to)),
                                               QuotedJson(WorldName(here + 1) + WorldGate(here + 1))));
                co_await PickInSelection(step + ": travel", to, -1, false);
                if (finished_) co_return;
                co_await Await(
                    [here] { return CurrentWorld() != here && Arrived(MainController::State::VILLAGE); },
                    kGoBound, step + ": travel", "the walk to " + WorldName(to));
                break;
            }
            case Went::World:
                break;
            case Went::Nowhere:
                break;
        }
        if (finished_) co_return;
        if (CurrentWorld() != here) {
            Emit("world", fmt::format(R"("from":{},"to":{},"name":{})", here, CurrentWorld(),
                                      QuotedJson(WorldName(CurrentWorld()))));
            Reached("world " + WorldName(CurrentWorld()));
        }
        if (!gated_.empty() || !gatedServices_.empty() || petNaming_) co_await VisitGated(step);
    }
    if (finished_) co_return;
    if (tourWorld < 0)
        for (const char* kind : {"normal", "final", "hard", "endless", "delivery", "headquarters", "defeat"})
            if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) {
                Unreached("routes", fmt::format("no {} run was played", kind));
                co_return;
            }
}
