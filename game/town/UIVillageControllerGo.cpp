// The town HUD's go button: its slides, its face, the decision tree behind a press, and the HUD's
// side of entering the town and of leaving it for a route.
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/UIQuestLoading.h"
#include "game/town/GameIdle.h"
#include "game/town/NPCController.h"
#include "game/town/RankingController.h"
#include "game/town/TownBound.h"
#include "game/town/UIAnnouncement.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
/// The end-of-content note: the announcement shows its description in place of the labels.
void ShowAnnouncementDescription() {
    // Does nothing unless the popup is queued, so OpenPopup("Announcement") has to come first. A
    // PopupNotFoundException from the panel lookup is swallowed, and the go button's handler then
    // carries on.
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupInQueue("Announcement")) return;
    try {
        if (engine::GameObject* go = popups->GetQueuePanel("Announcement", false))
            if (UIAnnouncement* note = go->GetComponent<UIAnnouncement>()) note->ShowDescription();
    } catch (const PopupNotFoundException&) {
    }
}
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// False without a main controller, so callers then take the town's branch.
bool InBattle() {
    MainController* main = MainController::Instance();
    return main && main->CurState() == MainController::State::BATTLE;
}

GameData::WorldPtr CurrentWorld() {
    MainController* main = MainController::Instance();
    return main ? main->CurrentWorld() : nullptr;
}

/// The story game variable's value ("" without a dialogue handler).
std::string Var(std::string_view id) {
    DialogueHandler* dialogue = DialogueHandler::Find();
    if (!dialogue) return "";
    // An unknown variable reads as "", the same as a missing handler. Comparisons with "0" or "1"
    // therefore all fail, and no story step fires by accident.
    auto v = dialogue->GetGameVars(std::string(id));
    return v ? v->value : "";
}

// Writes only to a variable that the handler already returns; for an unknown id the call has no
// effect.
void SetVar(std::string_view id, std::string_view value) {
    if (DialogueHandler* dialogue = DialogueHandler::Find())
        if (auto v = dialogue->GetGameVars(std::string(id))) v->value = std::string(value);
}

bool Spoken(const MainController& main, std::string_view id) {
    for (const auto& s : main.spokenDialogues)
        if (s == id) return true;
    return false;
}

/// Sets "go_button_clicked" back to "0" on every way out of the go button's handler.
struct GoClickedScope {
    bool active;
    explicit GoClickedScope(bool on) : active(on) {
        // The constructor and destructor form a pair around the handler's body, so an early return
        // needs no reset of its own.
        if (active) SetVar("go_button_clicked", "1");
    }
    ~GoClickedScope() {
        if (active) SetVar("go_button_clicked", "0");
    }
    // A copy would have its own destructor and could set the variable back to "0" while the
    // handler is still running.
    GoClickedScope(const GoClickedScope&) = delete;
    GoClickedScope& operator=(const GoClickedScope&) = delete;
};
}  // namespace

// ---------------------------------------------------------------- slides and face

void UIVillageController::SlideGoBtnDown(bool tween, float duration) {
    engine::RectTransform* btn = goBtn.get();
    if (!btn) return;
    // Stops a slide still in progress, so that two tweens don't pull the button to different
    // heights.
    engine::Tweens::KillTarget(btn);
    // The rest position below the screen drops further as the bottom safe area grows. With an
    // offset of 100 and a ratio of 1 it is -(100 * 1) / 2 - 320 = -370; without an offset it is
    // -320.
    const float y = -(Global::safeAreaBottomOffset() * Global::rescaleRatio()) / 2.0f - 320.0f;
    const engine::Vector2 p = btn->anchoredPosition();
    if (!tween) {
        btn->setAnchoredPosition({p.x, y});
        return;
    }
    engine::Ref<UIVillageController> self(this);
    // The button's face is refreshed once it has arrived below, out of the player's view. The
    // untweened path above returns without this refresh.
    engine::Tweens::AnchorPos(btn, {p.x, y}, duration).SetUnscaled().OnComplete(this, [self] {
        if (UIVillageController* hud = self.get()) hud->UpdateToBattleBtnSprite();
    });
}

void UIVillageController::SlideGoBtnUp(bool tween, float duration, float delay) {
    engine::RectTransform* btn = goBtn.get();
    if (!btn) return;
    VillageController* town = VillageController::Instance();
    // While the town is in a transition or goOut is set, the button can't be raised, with or
    // without a tween. Callers can therefore ask for it freely.
    if ((town && town->transitionInProcess) || goOut) return;
    const float b = Global::safeAreaBottomOffset();
    const float r = Global::rescaleRatio();
    // The raised height: -70 normally, higher with a safe area. An offset of 100 and a ratio of 2
    // give 100 / 4 - 70 = -45. The test for a zero ratio avoids the division.
    const float y = Global::HasSafeArea() && r != 0.0f ? b / (2.0f * r) - 70.0f : -70.0f;
    // Done ahead of the checks below, so the face matches the knight's health even if the button
    // then stays down.
    UpdateToBattleBtnSprite();
    const engine::Vector2 p = btn->anchoredPosition();
    // The untweened path snaps into place and skips the headquarters and knighting room checks,
    // which apply to tweened calls only.
    if (!tween) {
        engine::Log::Infof("slide go button up no tween: {} : {}", duration, delay);
        engine::Tweens::KillTarget(btn);
        btn->setAnchoredPosition({p.x, y});
        return;
    }
    if (GameData::WorldPtr world = CurrentWorld(); world && !InBattle()) {
        // Only the town's button: inside a battle the walk back would abandon a headquarters stage
        // mid-fight, and its checkpoints need Go as any route's do.
        if (world->worldID == VillageController::HEADQUARTERS_STR) {
            // The headquarters have no road out: asking for the button walks the knight back.
            UIDialogueController* box = UIDialogueController::Instance();
            std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
            if ((!box || !box->enabled()) && slot && town) {
                // The index goes back to the previous world before the walk is requested. With the
                // dialogue box enabled nothing is changed and the button just stays down; a later
                // call can start the walk.
                slot->setCurrentWorldIndex(slot->prevWorldIndex);
                town->WalkToNextVillage();
            }
            return;
        }
        // Matches any world whose id contains this text, so variants with a prefix or suffix keep
        // the button down too.
        if (world->worldID.find("knighting_room") != std::string::npos) return;
    }
    // The kill comes after the early returns above, so in those worlds a slide down that is
    // already running can finish.
    engine::Tweens::KillTarget(btn);
    // A focus move back along the street hides the button's object; coming up brings it back in
    // the town as in battle, or a snap to the same house would lose it until the next town entry.
    if (!btn->gameObject()->activeSelf() && (InBattle() || !town || !town->IsWalking()))
        btn->gameObject()->SetActive(true);
    engine::Tweens::AnchorPos(btn, {p.x, y}, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled();
}

// With the 0.6 s delay the button is fully up 0.9 s after the call. The transition test repeats
// the one in SlideGoBtnUp.
void UIVillageController::ShowGoButtonAfterUI() {
    if (InBattle()) return;
    VillageController* town = VillageController::Instance();
    if (town && town->transitionInProcess) return;
    SlideGoBtnUp(true, 0.3f, 0.6f);
}

void UIVillageController::UpdateGoButton() {
    if (InBattle()) return;
    SlideGoBtnDown(true, 0.2f);
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::DelayedCall(this, 0.35f, TownBound([self] {
                                    if (UIVillageController* hud = self.get())
                                        hud->SlideGoBtnUp(true, 0.3f, 0.0f);
                                }));
}

void UIVillageController::UpdateToBattleBtnSprite() {
    PlayerController* knight = PlayerController::Instance();
    // In battle, or without a knight, the normal face is used whatever the health. The rest face
    // is for the town only, where a press leads to recovery instead of the road.
    const bool enough = InBattle() || !knight || knight->HpIsEnough();
    // The button stays pressable with low health too, because OnBattleBtn answers that press with
    // the recovery screen.
    if (engine::RectTransform* btn = goBtn.get())
        if (auto* button = btn->gameObject()->GetComponent<engine::Button>()) button->setInteractable(true);
    if (engine::GameObject* normal = goIconNormal.get()) normal->SetActive(enough);
    if (engine::GameObject* rest = goIconRest.get()) rest->SetActive(!enough);
    if (engine::Image* label = goBtnLabel.get()) {
        engine::Color c = label->color();
        c.a = enough ? 1.0f : 0.2f;
        label->setColor(c);
    }
    if (engine::Image* text = goButtonTextImage.get()) {
        // Starts from the normal sprite, which remains the choice for each language not named
        // below.
        const std::string* key = &normalGoSprite;
        LocalizationManager* lm = Lm();
        const SystemLanguage lang = lm ? lm->CurrentLoadedLanguage() : SystemLanguage::English;
        if (ScHelper::IsChineseLanguage())
            key = &chinaGoSprite;
        else if (lang == SystemLanguage::German)
            key = &germanGoSprite;
        else if (lang == SystemLanguage::Portuguese)
            key = &portugeseGoSprite;
        else if (lang == SystemLanguage::Russian)
            key = &russianGoSprite;
        else if (lang == SystemLanguage::Spanish)
            key = &spanishGoSprite;
        else if (lang == SystemLanguage::Thai)
            key = &thaiGoSprite;
        // An empty key leaves the current sprite in place. The native size is taken after the
        // change because sprites for different languages can differ in size.
        if (!key->empty()) {
            text->setSpriteKey(*key);
            text->SetNativeSize();
        }
    }
    if (engine::Animator* bubble = toBattleBubble.get()) {
        if (!enough) {
            bubble->setEnabled(true);
            bubble->Play("recover_bubble_anim");
        } else {
            // The bubble's animator is switched off once health is enough, so the recovery
            // animation doesn't run on behind the normal face.
            bubble->setEnabled(false);
        }
    }
}

// ---------------------------------------------------------------- progress

bool UIVillageController::AllLevelsDone() {
    // Quest routes and null entries don't count. The scan runs in saved order and stops at the
    // first incomplete route, or at the one whose name contains lastRouteName. With routes A, B, C
    // and B as the last one, A and B must be complete and C is never looked at. Without a slot or
    // main controller the answer is true.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    bool done = true;
    if (slot && main)
        for (const auto& route : slot->levelSaves) {
            if (!route || route->isQuest) continue;
            if (route->name.find(main->lastRouteName) != std::string::npos) {
                done = route->RouteIsCompleted();
                break;
            }
            if (!route->RouteIsCompleted()) {
                done = false;
                break;
            }
        }
    // The result is also kept in the member, so the member is only as fresh as the last call.
    allLevelsDone = done;
    return done;
}

// The same scan as AllLevelsDone, but with a fixed last route and no stored result. If that route
// isn't in the save, all non-quest routes must be complete.
bool UIVillageController::PrevAllLevelsDone() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return true;
    for (const auto& route : slot->levelSaves) {
        if (!route || route->isQuest) continue;
        if (route->name.find("Trove Cove") != std::string::npos) return route->RouteIsCompleted();
        if (!route->RouteIsCompleted()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- the go button's tree

void UIVillageController::OnBattleBtn(bool forceRecoveryUI) {
    if (InBattle()) {
        // The checkpoint flag is cleared before the battle is told to continue. After that the
        // button is just lowered and the skill panel's alpha restored; nothing of the town's tree
        // below applies.
        if (BattleController* battle = BattleController::Instance()) battle->isCheckpoint = false;
        if (PlayerController* knight = PlayerController::Instance()) knight->ContinueBattle(true);
        SlideGoBtnDown(true, 0.2f);
        ShowSkillBtn(true);
        return;
    }
    // Created after the battle branch, so a press at a checkpoint never touches the story
    // variable.
    GoClickedScope clicked(true);
    UILevelController* routes = UILevelController::Instance();
    PlayerController* knight = PlayerController::Instance();
    const bool hpEnough = !knight || knight->HpIsEnough();
    // When the content is finished, the first press shows the announcement and sets
    // finalLevelToggle, so later presses reach the level selection. A clicked area slot skips the
    // announcement. A clicked button slot, or low health, falls through to the normal tree.
    if (AllLevelsDone() && !Global::ignoreFinalChecking) {
        if (!Global::finalLevelToggle && !(routes && routes->areaSlotClicked)) {
            Global::finalLevelToggle = true;
            if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->tut_closed_beta_end = true;
            OpenPopup("Announcement");
            ShowAnnouncementDescription();
            DialogueList::setDialogueRunning(false);
            return;
        }
        if (!(routes && routes->buttonSlotClicked) && hpEnough) {
            OpenPopup("Level Selection");
            return;
        }
    }
    GameData::WorldPtr world = CurrentWorld();
    // Tested before health, so in the lobby a weakened knight still gets the level selection and
    // not the recovery screen.
    if (world && world->worldID == "headquarters_lobby") {
        OpenPopup("Level Selection");
        SlideGoBtnDown(true, 0.2f);
        return;
    }
    if (!hpEnough || forceRecoveryUI) {
        OpenRecovery();
        return;
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    // Three story variables can arm the rank check. The limit on highestWorldIndex belongs to the
    // first one only: at index 5 "to_check_rank" counts, at index 6 it no longer does, while the
    // other two still can.
    const bool armed = (Var("to_check_rank") == "1" && slot && slot->highestWorldIndex < 6) ||
                       Var("valley_of_gold_end") == "1" || Var("to_check_rank_a") == "1";
    if (Global::showLog)
        engine::Log::Infof("checking rank: {} {} {}", Var("to_check_rank"), Var("valley_of_gold_end"),
                           Var("to_check_rank_a"));
    // Non-null only if a slot exists, which is why the rank fallback below can read slot->rank
    // without testing it. If there is no next world, the rank check is skipped and the press goes
    // on to travel.
    GameData::WorldPtr next =
        armed && slot && data ? data->GetWorldByIndex(slot->highestWorldIndex + 1) : nullptr;
    if (armed && !(routes && routes->buttonSlotClicked) && next) {
        // The rank must exceed the world's minimumRank: with a minimum of 3, required is 4, so
        // rank 3 is held back and rank 4 passes.
        const int required = next->minimumRank + 1;
        RankingController* ranking = RankingController::Instance();
        const int rank = ranking ? ranking->GeneralRank() : RankingController::GeneralRank(slot->rank);
        if (Global::showLog) engine::Log::Infof("checking rank2: {} / {}", rank, required);
        NPCController::setTalkingNPC(nullptr);
        if (rank < required) {
            const bool opened = DialogueList::CheckForDialogue("LOCATION", true, true);
            if (Global::showLog) {
                engine::Log::Infof("cannot go next level because of rank: {}", rank);
                engine::Log::Infof("has dialogue: {}", opened);
            }
            if (opened)
                if (UIDialogueController* box = UIDialogueController::Instance()) {
                    // Removed before it is added, so that repeated presses leave one listener and
                    // the ranking opens once.
                    box->OnDialogueClose.RemoveListener(this, &UIVillageController::OpenRankingAfterDialogue);
                    box->OnDialogueClose.AddListener(this, &UIVillageController::OpenRankingAfterDialogue);
                }
            // A rank that is too low ends the press here whether or not a dialogue was found.
            return;
        }
        // With enough rank, a dialogue found here takes the press, and the journey has to wait for
        // another one.
        if (DialogueList::CheckForDialogue("LOCATION", false, true)) return;
    }
    // Reached only when no popup, recovery screen or dialogue has claimed the press. From here the
    // town controller decides between battle and next world, and the HUD clears the quest loading
    // and the indicators.
    if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_button_go", true);
    if (VillageController* town = VillageController::Instance()) town->GoToBattleOrNextWorld(true, false);
    if (UIQuestLoading* loading = UIQuestLoading::Instance()) loading->Hide();
    if (VillageController* town = VillageController::Instance()) town->HideAllIndicators();
}

void UIVillageController::OpenRankingAfterDialogue(bool) {
    // Removes itself first so that it runs once; otherwise the ranking would open after later,
    // unrelated dialogues as well.
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &UIVillageController::OpenRankingAfterDialogue);
    OpenPopup("Ranking");
}

// ---------------------------------------------------------------- leaving for a route

std::string UIVillageController::StageLabel(std::string_view stageName) {
    // Turns a number after the first dash into a coloured Roman numeral: "cave-4" becomes "CAVE",
    // a space and "IV". The whole tail must be a positive number, so "cave-0", "cave-4b" and
    // "cave-a-2" come back merely in capitals.
    std::string label = Upper(std::string(stageName));
    const std::size_t dash = label.find('-');
    if (dash == std::string::npos) return label;
    const std::string tail = label.substr(dash + 1);
    int number = 0;
    const char* end = tail.data() + tail.size();
    auto [ptr, ec] = std::from_chars(tail.data(), end, number);
    // The pointer test rejects trailing characters, since from_chars would accept the 4 in "4B"
    // and stop there.
    if (ec != std::errc() || ptr != end || number <= 0) return label;
    return label.substr(0, dash) + " <color=#996633FF>" + Misc::IntegerToRoman(number) + "</color>";
}

std::string UIVillageController::GetRouteName(const std::vector<NameAndID>& assignedLevels,
                                              std::string_view levelName) const {
    // The world's own list has priority; if a name occurs twice, the last entry wins. The route's
    // specialID from the game data is used only when the list gives no id, and an empty string is
    // returned when neither does.
    std::string id;
    for (const auto& entry : assignedLevels)
        if (entry.name == levelName) id = entry.id;
    if (id.empty()) {
        InitController* init = InitController::Instance();
        const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
        if (const GameData::LevelPtr route = data ? data->GetLevel(levelName) : nullptr)
            id = route->specialID;
    }
    return id.empty() ? std::string() : LocalText(id);
}

void UIVillageController::GoToBattle(bool skipWalkToBattle) {
    if (VillageController* town = VillageController::Instance()) town->WalkToBattle();
    MainController* main = MAIN_GAME();
    const std::optional<SelectedLevel> selected = main ? main->CurSelectedLevel() : std::nullopt;
    TransitionBottomUI(false, 0.0f);
    // Without a world or a selected level there is nothing to write on the board, so it is not
    // shown. The rest of the departure goes on regardless.
    if (GameData::WorldPtr world = CurrentWorld(); world && selected) {
        const std::string label = StageLabel(selected->stageName());
        SetupSignboard(LocalText(Lower(world->worldID)),
                       GetRouteName(world->assignedLevels, selected->levelName()) + " " + label);
        // The delay lets the bottom bar, which starts leaving at once, clear the screen before the
        // board comes in.
        TransitionSignboard(true, 0.5f);
    }
    if (engine::RectTransform* btn = goBtn.get()) {
        // A running slide is first brought to its end and then dropped, so the position read next
        // is a settled one. The button then goes down by a tween of its own, without the face
        // refresh of SlideGoBtnDown.
        engine::Tweens::CompleteTarget(btn);
        engine::Tweens::KillTarget(btn);
        const engine::Vector2 p = btn->anchoredPosition();
        engine::Tweens::AnchorPos(btn, {p.x, -320.0f}, 0.2f).SetUnscaled();
    }
    if (skipWalkToBattle) setEnabled(true);
    setCurState(State::BATTLE);
    if (main) {
        engine::AudioManager::Get().StopMusic(1.0f);
        // Waits the same 1.0 that StopMusic was given, so the two tracks don't overlap. The battle
        // controller is looked up only when the call fires, so it needn't exist yet at this point.
        engine::Tweens::DelayedCall(this, 1.0f, [] {
            if (BattleController* battle = BattleController::Instance()) battle->PlayBattleMusic();
        });
    }
}

// ---------------------------------------------------------------- entering the town

void UIVillageController::TransitionIn() {
    if (engine::RectTransform* btn = goBtn.get()) {
        const float s = Global::isTallPhone ? Global::scrollViewRescale() : 1.0f;
        btn->setLocalScale({s, s, 1.0f});
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    ShowResourceBar(slot && slot->playerProfile, false);
    MainController* main = MAIN_GAME();
    VillageController* town = VillageController::Instance();
    if (slot && main) {
        auto& spoken = main->spokenDialogues;
        // Takes a story step back for saves with item tier 2 whose earlier routes are unfinished.
        // Both variables are reset and the spoken mark is removed, so that the dialogue can play
        // again. takenBackSpoken keeps this from happening a second time.
        if (slot->MaxItemTier() == 2 && Spoken(*main, "TO_GRIFFONDELL_1") && !PrevAllLevelsDone() &&
            !slot->takenBackSpoken) {
            slot->takenBackSpoken = true;
            SetVar("to_griffondell", "0");
            SetVar("dahlia_missing", "7");
            spoken.erase(std::remove(spoken.begin(), spoken.end(), "TO_GRIFFONDELL_1"), spoken.end());
        }
        // The counterpart of the block above: once tier 3 is reached, it restores the step. It
        // needs exactly the values written there, "0" and "7", so progress made by other means
        // isn't overwritten.
        if (slot->MaxItemTier() == 3 && slot->takenBackSpoken && Var("to_griffondell") == "0" &&
            Var("dahlia_missing") == "7" && !Spoken(*main, "TO_GRIFFONDELL_1")) {
            SetVar("to_griffondell", "1");
            SetVar("dahlia_missing", "8");
            spoken.push_back("TO_GRIFFONDELL_1");
        }
        // Arms the rank check that OnBattleBtn reads. Requiring "0" means that any other value,
        // such as one set by later progress, is left alone.
        if (Spoken(*main, "SCANDIT_SOLVED_1") && Var("scandit_chief_battle") == "4" &&
            Var("tangerine_missing") == "6" && Var("to_check_rank") == "0")
            SetVar("to_check_rank", "1");
        // Arms the second rank variable while "valley_of_gold_end" is still "0"; at "1" that
        // variable arms the check in OnBattleBtn by itself.
        if (Var("chief_miner_fight") == "4" && Var("valley_of_gold_end") == "0" &&
            Var("to_check_rank_a") == "0")
            SetVar("to_check_rank_a", "1");
        // While both story variables are "0", progress is capped at world 7: an index of 9 becomes
        // 7, and an index of 5 stays.
        if (Var("to_fractured_forest") == "0" && Var("sir_kale_greeting") == "0" &&
            slot->highestWorldIndex > 7)
            slot->highestWorldIndex = 7;
    }
    CheckNewButton();
    if (main && main->deadFlow && town) {
        // The death flow picks the wake-up place when it lands; until then the start house.
        town->petHidden = true;
        town->FocusOnNPC(town->npcToBeFocused, 0.0f, false);
        if (engine::SkeletonAnimation* figure = LocationSatchelier())
            if (engine::AnimationState* state = figure->state()) {
                // The first call replaces what is on track 0 and the next two queue behind it:
                // fall, get up, then idle in a loop. Each name is checked because a figure may
                // lack some of these animations.
                if (state->HasAnimation("defeatedDown")) state->SetAnimation(0, "defeatedDown", false);
                if (state->HasAnimation("defeatedUp")) state->AddAnimation(0, "defeatedUp", false, 0.5f);
                if (state->HasAnimation(IDLE_ANIM_STR)) state->AddAnimation(0, IDLE_ANIM_STR, true, 0.0f);
            }
        // If the speech flag is already set, this branch doesn't raise the go button.
        if (!main->deadFlowSpeech) {
            engine::Ref<UIVillageController> self(this);
            engine::Tweens::DelayedCall(this, 1.0f, TownBound([self] {
                                            MainController* m = MainController::Instance();
                                            // Set even if the HUD is gone by then; only the button
                                            // needs the HUD.
                                            if (m) m->deadFlowSpeech = true;
                                            if (UIVillageController* hud = self.get())
                                                hud->SlideGoBtnUp(true, 0.3f, 0.0f);
                                        }));
        }
    } else if (town) {
        // Dialogue is marked as running before the delay, so the 0.2 s until the focus is chosen
        // are covered as well.
        DialogueList::setDialogueRunning(true);
        DialogueHasAction = true;
        MoveScrollView(-0.4f, false, 0.0f);
        engine::Ref<UIVillageController> self(this);
        engine::Tweens::DelayedCall(
            this, 0.2f, TownBound([self] {
                // Cleared ahead of the null checks, so the start-up flag is reset even when the
                // focus below is skipped.
                if (InitController* init = InitController::Instance()) init->fromInit = false;
                VillageController* v = VillageController::Instance();
                std::shared_ptr<SaveSlot> s = SAVE_SLOT();
                if (!v || !self.get()) return;
                // A negative index means that nobody has picked a place yet. The order is an
                // unseen bundle's merchant, then house 1 in the lobby with a valid delivery quest,
                // then the first active house. An index chosen earlier is kept.
                if (v->npcToBeFocused < 0) {
                    GameData::WorldPtr world = CurrentWorld();
                    NPCController* merchant = s && s->new_bundle && !s->new_bundle_showed
                                                  ? NPCController::GetNPCType("travelling_bundle", false)
                                                  : nullptr;
                    if (merchant) {
                        // A new offer is shown once, by its merchant, at the start of the street.
                        merchant->NPCClicked();
                        s->new_bundle_showed = true;
                        v->npcToBeFocused = 0;
                    } else if (world && world->worldID == "headquarters_lobby" &&
                               DeliveryController::HasValidQuest()) {
                        v->npcToBeFocused = 1;
                    } else {
                        v->npcToBeFocused = v->firstActiveHouse;
                        InventoryController* inventory = InventoryController::Instance();
                        InitController* init = InitController::Instance();
                        const auto items = init ? init->curItemData() : nullptr;
                        // Gives the armour to a save that has completed the stage but doesn't hold
                        // the item. Once it is in the inventory, the lookup stops a second copy on
                        // the next entry.
                        if (s && inventory && items && s->StageIsComplete("Goldin Grotto", 2) &&
                            !inventory->GetItem("ARMOUR-65", false))
                            if (const ItemData::ItemPtr armour = items->GetArmour("ARMOUR-65"))
                                inventory->Add(armour, false);
                    }
                }
                v->FocusOnNPC(v->npcToBeFocused, 1.2f, true);
            }));
    }
    // The reverse of GoToBattle: the board leaves at once, and the bar follows 0.5 s later when
    // the board is out.
    TransitionSignboard(false, 0.0f);
    TransitionBottomUI(true, 0.5f);
    if (slot && slot->offlineBonus && GameIdle::hasReward())
        if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
            bubbles->ShowFeedbackIndicator(true, UIIndicatorController::ScreenPosition::RIGHT);
    // Both positions are computed from the offsets and not added to the current y, so repeated
    // entries don't shift them further. With bottom 40, top 60 and ratio 1, the top holder sits at
    // 40 / 2 - 60 = -40 and the profile at -20.
    if (Global::HasSafeArea()) {
        const float b = Global::safeAreaBottomOffset();
        const float t = Global::safeAreaTopOffset();
        const float r = Global::rescaleRatio();
        if (engine::RectTransform* top = topHolder.get())
            top->setAnchoredPosition({top->anchoredPosition().x, b * r / 2.0f - t});
        if (engine::GameObject* profile = profileUIObject.get())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(profile->transform()))
                rt->setAnchoredPosition({rt->anchoredPosition().x, -b / 2.0f});
    }
}

void UIVillageController::DoneGameIdleFlow() {
    // Ends the idle reward flow. It takes itself off the popup callback, so closing other popups
    // later doesn't move the focus again.
    if (InitController* init = InitController::Instance()) init->fromInit = false;
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIVillageController::DoneGameIdleFlow);
    VillageController* town = VillageController::Instance();
    if (!town) return;
    // Falls back to the first active house only if no place was chosen, by the same rule as in
    // TransitionIn.
    if (town->npcToBeFocused < 0) town->npcToBeFocused = town->firstActiveHouse;
    town->FocusOnNPC(town->npcToBeFocused, -1.0f, true);
}
