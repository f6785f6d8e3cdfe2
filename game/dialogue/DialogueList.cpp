/*
 * Picks the scripted line to start for a category and hands it to the dialogue box. A pass works
 * out the speaker and the place, then tries the category's starters in order against conditions,
 * spoken list, place, speaker and repeatability. The first match may be swapped for a random
 * variant and may move the town camera first. The registered instance and the busy flag live in
 * function statics, so callers need no reference to the component. The speaker name kept in the
 * instance links one pass to the next.
 */
#include "game/dialogue/DialogueList.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueText.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// The inner static makes the reset register once, on the first call; the flag then goes back to
// false at runtime teardown.
bool& Running() {
    static bool running = false;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { running = false; });
        return true;
    }();
    (void)registered;
    return running;
}

engine::Ref<DialogueList>& Registered() {
    static engine::Ref<DialogueList> instance;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

MainController::State MainState() {
    MainController* main = MainController::Instance();
    return main ? main->CurState() : MainController::State::NONE;
}
}  // namespace

DialogueList* DialogueList::Instance() {
    return Registered().get();
}

bool DialogueList::DialogueRunning() {
    return Running();
}

void DialogueList::setDialogueRunning(bool running) {
    Running() = running;
}

void DialogueList::Awake() {
    Registered() = engine::Ref<DialogueList>(this);
}

void DialogueList::OnDestroy() {
    // Only the registered instance clears the slot, so an older one destroyed after a newer one
    // has awoken leaves the newer registered.
    if (Registered().get() == this) Registered().reset();
}

// One-off lines get the first chance; repeatable ones are tried only if that pass returns false.
bool DialogueList::CheckForDialogue(std::string_view category) {
    if (CheckForDialogue(category, false, true)) return true;
    return CheckForDialogue(category, true, true);
}

bool DialogueList::CheckForDialogue(std::string_view category, bool focusOnRepeat, bool toExecute) {
    DialogueList* list = Instance();
    return list && list->CheckForDialogue_p(category, focusOnRepeat, toExecute);
}

// In battle the battle NPC comes before the talking one, in town only the talking one counts, and
// otherwise the last stored name stands.
std::string DialogueList::SpeakerName() const {
    const MainController::State state = MainState();
    if (state == MainController::State::BATTLE) {
        if (NPCController* npc = NPCController::battleNPC()) return npc->gameObject()->name();
        if (NPCController* npc = NPCController::talkingNPC()) return npc->gameObject()->name();
    } else if (state == MainController::State::VILLAGE) {
        if (NPCController* npc = NPCController::talkingNPC()) return npc->gameObject()->name();
    }
    return talkingNPCName;
}

// World "w1" with stage "Gate" gives "w1_Gate" on a route and "w1" outside battle; a delivery
// level whose stage has dlgID "7" gives "delivery_7". A missing selection or missing game data
// falls back to the world id, and a missing controller to an empty key.
std::string DialogueList::PlaceKey() {
    MainController* main = MainController::Instance();
    if (!main) return {};
    GameData::WorldPtr world = main->CurrentWorld();
    const std::string worldID = world ? world->worldID : std::string();
    if (main->CurState() != MainController::State::BATTLE) return worldID;
    InitController* init = InitController::Instance();
    const std::optional<SelectedLevel>& selected = main->CurSelectedLevel();
    if (!init || !init->CurGameData() || !selected || !world) return worldID;
    const GameData& data = *init->CurGameData();
    GameData::StagePtr stage = data.GetStage(*selected, *world);
    GameData::LevelPtr level = selected->isQuest ? data.GetLevel(selected->level) : nullptr;
    if (level && level->type == GameData::Level::Type::Quest) {
        const std::string id = stage ? stage->delivery.dlgID : std::string();
        return id.empty() ? std::string("delivery_any") : "delivery_" + id;
    }
    return worldID + "_" + std::string(dialogue_text::Trim(stage ? stage->name : std::string()));
}

bool DialogueList::CheckForDialogue_p(std::string_view category, bool focusOnRepeat, bool toExecute) {
    UIDialogueController* box = UIDialogueController::Instance();
    DialogueHandler* handler = DialogueHandler::Find();
    if (!box || !handler) return false;
    if (std::string speaker = SpeakerName(); !speaker.empty()) talkingNPCName = speaker;
    const std::vector<std::string>* starters = handler->GetStarterDialogues(category);
    if (!starters) return false;
    const std::string place = PlaceKey();
    const bool inTown = MainState() != MainController::State::BATTLE;
    MainController* main = MainController::Instance();
    std::vector<std::string>* spoken = main ? &main->spokenDialogues : nullptr;

    // A copy: opening a line may change the category lists.
    const std::vector<std::string> names = *starters;
    for (const std::string& name : names) {
        DialoguePtr dialogue = handler->GetDialogue(name, true);
        if (!dialogue) continue;
        if (spoken) {
            auto it = std::find(spoken->begin(), spoken->end(), name);
            if (it != spoken->end()) {
                if (!dialogue->repeatable) continue;
                spoken->erase(it);  // a repeatable starter never stays in the list
            }
        }
        if (dialogue->locationID != place) continue;
        // A line bound to a character needs that character as the speaker, unless its first action
        // is a walk, which in town sets the speaker itself further down. Any other first action
        // rules the starter out.
        if (!dialogue->charID.empty()) {
            if (dialogue->actions.empty()) {
                if (dialogue->charID != talkingNPCName) continue;
            } else if (dialogue->actions.front().type != Dialogue::Action::Type::WALK) {
                continue;
            }
        }
        if (dialogue->repeatable != focusOnRepeat) continue;

        if (dialogue->bodyRand.size() > 1) {
            // The upper bound must be exclusive for the index to fit: with three variants pick is
            // 0, 1 or 2. The variant is fetched without a condition check, the starter's own
            // conditions having held.
            const int pick = engine::Random::Range(0, static_cast<int>(dialogue->bodyRand.size()));
            dialogue = handler->GetDialogue(dialogue->bodyRand[static_cast<std::size_t>(pick)], false);
            if (!dialogue) return false;
        }

        if (inTown) {
            UIVillageController* hud = UIVillageController::Instance();
            if (hud) hud->DialogueHasAction = false;
            if (!dialogue->actions.empty()) {
                if (hud) hud->DialogueHasAction = true;
                // Copied, because the erase below destroys the list's first element while its
                // value is still needed.
                const Dialogue::Action action = dialogue->actions.front();
                if (Global::showLog)
                    engine::Log::Info(
                        fmt::format("checking action: {} : {}", ToString(action.type), action.value));
                if (action.type == Dialogue::Action::Type::WALK) {
                    setDialogueRunning(true);
                    talkingNPCName = action.value;
                    // The walk happens once per run: the stored line loses it whatever follows.
                    dialogue->actions.erase(dialogue->actions.begin());
                    NPCController* npc = NPCController::GetNPC(action.value, false);
                    VillageController* village = VillageController::Instance();
                    if (!npc) {
                        GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
                        engine::Log::Warning(action.value + " does not exist in " +
                                             (world ? world->name : "") + "!\nAdd them in LevelEditor.");
                    } else if (village && toExecute) {
                        // The camera has to move first, so the pass stops before opening or
                        // recording the line. With the walk erased and no other action left, a
                        // later pass matches charID against the speaker name, which was stored
                        // above.
                        if (village->currentFocusIndex != npc->roomIndex) {
                            if (hud) hud->flowCheckDialogue = true;
                            village->FocusOnNPC(npc->roomIndex, -1.0f, true);
                            return false;
                        }
                    } else if (village) {
                        // A query only notes the room and leaves the camera where it is.
                        village->npcToBeFocused = npc->roomIndex;
                    }
                }
            }
        }

        if (Global::showLog)
            engine::Log::Info(
                fmt::format("new dialogue : {}: {}", dialogue->name, engine::Time::realtimeSinceStartup()));
        // A query stops before the box opens and before the line is recorded as spoken.
        if (!toExecute) return true;
        box->SetDialogue(dialogue, false);
        setDialogueRunning(true);
        if (!dialogue->repeatable && spoken) spoken->push_back(dialogue->name);
        return true;
    }
    return false;
}
