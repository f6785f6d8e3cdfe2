// The town controller's life on its route: the entry work when the route is switched on, the
// closed-beta announcement wait, the finds over the built street, focusing a house and leaving.
#include "game/town/VillageController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueData.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestHandler.h"
#include "game/services/FeedbackPopupController.h"
#include "game/town/GameIdle.h"
#include "game/town/NPCController.h"
#include "game/town/TownBound.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"

namespace {
void StartDeadFlow(VillageController& town);

// FocusOnNPC takes this as the width of one house section; 1080 stands in while there is no
// InitController.
float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

// Changes ASCII letters and leaves other bytes alone, so multi-byte characters in translated texts
// stay intact.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

/// The signboard's area and route texts for the world now current, upper-cased.
void SignboardTexts(GameData::World& world, std::string& area, std::string& route) {
    const std::string& name = world.transitionName;
    std::string routeId;
    // Without a transition name the area is the general village label and the route text comes
    // from the location id as it stands, with no underscoring.
    if (name.empty()) {
        area = UIVillageController::LocalText("top_label_village");
        routeId = world.locationID();
    } else if (const auto bar = name.find('|'); bar != std::string::npos) {
        // A bar splits the name into two text keys: "old_town | pier_road" gives the area key
        // "old_town" and the route key "pier_road". Spaces around the bar are trimmed, but inner
        // ones are kept, unlike in the branch below.
        area = UIVillageController::LocalText(Trim(std::string_view(name).substr(0, bar)));
        routeId = Trim(std::string_view(name).substr(bar + 1));
    } else {
        // A plain name becomes a key by underscoring, so "Coral Coast" is looked up as
        // "Coral_Coast"; the location id is treated the same way.
        area = UIVillageController::LocalText(Underscored(name));
        routeId = Underscored(world.locationID());
    }
    // Upper-casing comes after the lookup, so the text tables are asked with the key as written.
    area = Upper(area);
    route = Upper(UIVillageController::LocalText(routeId));
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace

void VillageController::Awake() {
    // Nothing of the town runs before its first entry.
    setEnabled(false);
}

void VillageController::OnEnable() {
    Singleton<VillageController>::OnEnable();
    // Switching the component on outside the game state does no entry work.
    if (!InGameState()) return;
    EntryWork();
}

void VillageController::OnDisable() {
    // The switch-off at creation (before any town entry) leaves the HUD alone.
    if (!InGameState() || curState != State::IDLE) return;
    if (UIVillageController* hud = UIVillageController::Instance())
        hud->setCurState(UIVillageController::State::CLOSED);
    engine::Tweens::Kill("move_pet");
    // The name entry is the town's own ask: a route started from elsewhere while it still waits
    // must not run under it. The next town entry asks again.
    if (WaitsForPlayerName())
        if (PopupManager* popups = PopupManager::Instance())
            if (engine::GameObject* entry = popups->GetQueuePanel("Player Name", false))
                popups->HidePopup(entry);
}

// Does the part of a town entry that needs no waiting, then hands over to CloseBetaFlow for the
// rest. transitionInProcess stays set beyond this method; the delayed arrival step of FocusOnNPC
// clears it.
void VillageController::EntryWork() {
    transitionInProcess = true;
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    UIVillageController* hud = UIVillageController::Instance();
    if (hud) hud->ShowSkillBtn(false);
    curState = State::IDLE;
    // Must be reset before SceneStopMoving below, which gives the go button back on condition that
    // no walk is under way.
    walkingTo = WalkingTo::NONE;
    hasItemToUpgrade = false;
    ApplyHeroName();
    if (hud) {
        hud->setEnabled(true);
        hud->setCurState(UIVillageController::State::IDLE);
        if (engine::RectTransform* go = hud->goBtn.get()) go->gameObject()->SetActive(enableBattleBtnOnStart);
    }
    HideAllIndicators();
    if (PlayerController* knight = PlayerController::Instance()) {
        knight->setCurState(PlayerController::State::IDLE);
        knight->ResetVars();
    }
    if (QuestHandler* quests = QUEST_HANDLER()) quests->AutoAcceptQuests();
    if (main)
        if (GameData::WorldPtr world = main->CurrentWorld()) main->PlayMusic(world->townTheme, false);
    SceneStopMoving();
    if (GameIdle* idle = GameIdle::Instance()) {
        idle->CalculateIdleReward(true);
        idle->CalculateGirlHate();
    }
    CalculateIdleHPRegen(true);
    // Worked out afresh on each entry, so an old value in the save is overwritten either way.
    if (slot) slot->offlineBonus = slot->StageIsComplete(1, 4);
    // Done before the routine starts, because CloseBetaFlow goes on to look for a LOCATION
    // dialogue.
    if (DialogueHandler* dialogue = DialogueHandler::Find()) dialogue->dialogueData.ResetGameVarsToDefault();
    StartRoutine("CloseBetaFlow");
    GameIdle::fromMenu() = false;
}

// Runs twice on a first start: EntryWork calls it when there may be no profile yet, and then it
// changes nothing; CloseBetaFlow repeats it once the name entry has closed.
void VillageController::ApplyHeroName() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || !slot->playerProfile) return;
    DialogueHandler* dialogue = DialogueHandler::Find();
    if (!dialogue) return;
    // The tag is written "Hero" in the tables and "HERO" here: character tags ignore case.
    for (auto& name : dialogue->charNames) {
        // The comparison works on a copy, so the stored tag keeps its own spelling. The unsigned
        // char parameter matters, because toupper is undefined for negative char values.
        std::string tag = name.tag;
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (tag == "HERO") name.actualName = slot->playerProfile->name;
    }
}

// True means the name entry was opened and the caller has to wait for it. A ready profile, a
// missing save, a finished first stage or a missing popup gives false, and the entry goes on at
// once.
bool VillageController::AskForPlayerName() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || (slot->playerProfile && slot->playerProfile->isReady())) return false;
    // Only a first start: once the first route is under way the entry would not set itself up
    // for the knight's name.
    if (slot->StageIsComplete("Floret Lane", 1)) return false;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return false;
    try {
        // The entry sets itself up for the knight's own name when it is switched on.
        popups->OpenPopup("Player Name");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Town entry: {}; the knight stays unnamed", e.what());
        return false;
    }
    return true;
}

bool VillageController::WaitsForPlayerName() {
    PopupManager* popups = PopupManager::Instance();
    // Without a popup manager the answer is false, which ends the wait in CloseBetaFlow instead of
    // holding it for good.
    return popups && popups->IsPopupInQueue("Player Name");
}

engine::Routine VillageController::CloseBetaFlow() {
    // A first start asks for the knight's name before anything else: the profile it makes is what
    // the resource bar, the bottom bar and the hero's lines wait for.
    if (AskForPlayerName()) {
        while (WaitsForPlayerName()) co_await engine::NextFrame{};
        ApplyHeroName();
    }
    // Read after the name entry, since the profile it may just have made decides whether the
    // resource bar shows.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (UIVillageController* hud = UIVillageController::Instance()) {
        hud->ShowResourceBar(slot && slot->playerProfile, false);
        // Until the announcement is settled the bottom bar stays hidden. The loop below fetches
        // the save anew each frame, so it follows a changed slot and also ends when there is none.
        if (slot && !slot->tut_closed_beta) {
            hud->ShowBottomUI(false);
            if (PopupManager* popups = PopupManager::Instance()) {
                try {
                    popups->OpenPopup("Announcement");
                } catch (const PopupNotFoundException& e) {
                    engine::Log::Warningf("Town entry: {}", e.what());
                }
            }
        }
    }
    while ((slot = SAVE_SLOT()) && !slot->tut_closed_beta) co_await engine::NextFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (UILevelController* routes = UILevelController::Instance()) {
        routes->buttonSlotClicked = false;
        routes->areaSlotClicked = false;
    }
    DialogueList::CheckForDialogue("LOCATION", false, false);
    if (UIVillageController* hud = UIVillageController::Instance()) {
        hud->UpdateToBattleBtnSprite();
        hud->TransitionIn();
    }
    MainController* main = MAIN_GAME();
    if (main && main->deadFlow) StartDeadFlow(*this);
    // The follow-up checks wait for the entry transition to finish: a delay of 2.0 and a speed of
    // 0.5 put them 2.5 seconds from here.
    const float wait = main ? main->villageTransitionDelay + main->villageTransitionSpeed : 2.5f;
    engine::Ref<VillageController> self(this);
    engine::Tweens::DelayedCall(
        this, wait,
        [self] {
            MainController* m = MainController::Instance();
            if (!self.get() || !m) return;
            // The defeat flag is read when the call fires, not when it was scheduled. After a
            // defeat no reward or prompt is checked; the running delivery is reset to an empty one
            // in place.
            if (!m->deadFlow) {
                if (DeliveryController* delivery = DeliveryController::Instance()) delivery->CheckReward();
                if (FeedbackPopupController* feedback = FeedbackPopupController::Instance()) {
                    feedback->CheckSocialMedia(true);
                    feedback->CheckGameRating(true);
                }
            } else if (std::shared_ptr<SaveSlot> s = SAVE_SLOT(); s && s->curDelivery) {
                *s->curDelivery = OngoingDelivery{};
            }
        },
        false);
}

namespace {
/// After a lost route: picks the NPC who speaks the defeat line and the house the town opens on.
void StartDeadFlow(VillageController& town) {
    DeathFlowController* flow = DeathFlowController::Instance();
    if (!flow) return;
    flow->CheckDeadFlow();
    // A negative start position leaves the house already chosen for focus as it was.
    if (flow->startingPos >= 0) town.npcToBeFocused = flow->startingPos;
    // Copied because the delayed call runs a second later and must not depend on the flow
    // controller still holding the same target.
    const std::string target = flow->chosenTarget;
    // The HUD lays the knight down on entry; the chosen NPC speaks a second later.
    engine::Tweens::DelayedCall(&town, 1.0f, [target] {
        if (target.empty() || !NPCController::GetNPCType(target, false)) return;
        CustomDialogue* reactions = CustomDialogue::Instance();
        MainController* m = MainController::Instance();
        GameData::WorldPtr world = m ? m->CurrentWorld() : nullptr;
        if (reactions) reactions->CheckDefeatedDialogue(target, world ? world->maxTier : 0);
    });
}
}  // namespace

// ---------------------------------------------------------------- finds

engine::Transform* VillageController::Content() const {
    UIVillageController* hud = UIVillageController::Instance();
    engine::ScrollRect* view = hud ? hud->scrollView.get() : nullptr;
    return view ? view->content() : nullptr;
}

// Only the house names are lower-cased, so the text must already be lower case: "postbox" finds
// "Old_Postbox", "Postbox" finds nothing. The result counts locked houses too, so it fits
// sceneSections and not a section's place on the street.
int VillageController::FindBuildingIndex(std::string_view text) const {
    if (!curWorld) return -1;
    const auto& houses = curWorld->townLayout.houses;
    for (std::size_t i = 0; i < houses.size(); ++i)
        if (Lower(houses[i].name).find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Looks at direct children of the scroll content, with exact case; deeper objects are not
// searched.
engine::Transform* VillageController::FindBuildingByName(std::string_view name) const {
    engine::Transform* content = Content();
    if (!content) return nullptr;
    for (int i = 0; i < content->childCount(); ++i)
        if (engine::Transform* child = content->GetChild(i); child && child->gameObject()->name() == name)
            return child;
    return nullptr;
}

NPCController* VillageController::GetNPC(std::string_view objectName) const {
    // Entries whose NPC was destroyed or is disabled are passed over, so a name can be in the list
    // and still give null.
    for (const auto& ref : npcs)
        if (NPCController* npc = ref.get(); npc && npc->enabled() && npc->gameObject()->name() == objectName)
            return npc;
    return nullptr;
}

NPCController* VillageController::GetNPC(int roomIndex) const {
    for (const auto& ref : npcs)
        if (NPCController* npc = ref.get(); npc && npc->enabled() && npc->roomIndex == roomIndex) return npc;
    return nullptr;
}

// ---------------------------------------------------------------- focus and departure

void VillageController::FocusOnNPC(int houseIndex, float speed, bool walk) {
    // Callers may step past either end: SnapScrollView asks for -1 when dragged back from house 0
    // and gets 0. An empty street also gives 0.
    const int index = totalHouse > 0 ? std::clamp(houseIndex, 0, totalHouse - 1) : 0;
    const float w = CanvasWidth();
    const float houseStart = w * static_cast<float>(index);
    // With a canvas 1080 wide, house 2 starts at 2160 and the knight stops at 2160 + 540 - 340 =
    // 2360.
    const float knightX = houseStart + w / 2.0f - OFFSET_POS;
    UIVillageController* hud = UIVillageController::Instance();
    engine::ScrollRect* view = hud ? hud->scrollView.get() : nullptr;
    const float contentWidth = view && view->content() ? view->content()->sizeDelta().x : w;
    // Scroll position is a share of the scrollable width. Five houses of 1080 make 5400, of which
    // 4320 can scroll, so house 2 lands at 2160 / 4320 = 0.5. Content no wider than the canvas
    // gives 0 and avoids dividing by zero.
    const float target =
        contentWidth - w > 0.0f ? std::clamp(houseStart / (contentWidth - w), 0.0f, 1.0f) : 0.0f;
    const bool fromLeft = hud ? hud->KnightLocalX() < knightX : true;
    // Staying or going back hides the go button. This compares with the old focus, so it has to
    // come before currentFocusIndex changes.
    if (currentFocusIndex >= index && !enableBattleBtnOnStart && hud)
        if (engine::RectTransform* go = hud->goBtn.get()) go->gameObject()->SetActive(false);
    // Zero is kept as it is and makes MoveScrollView jump without a tween.
    const float duration = speed < 0.0f ? 0.4f : speed;
    // The new index is stored before the scroll ends, so a drag in between counts from the new
    // house; the old one is kept for the arrival step to compare.
    const int previous = currentFocusIndex;
    currentFocusIndex = index;
    focusMoving_ = true;
    if (hud) hud->MoveScrollView(target, duration > 0.0f, duration);
    engine::Ref<VillageController> self(this);
    engine::Tweens::DelayedCall(
        this, duration, TownBound([self, index, previous, houseStart, knightX, fromLeft, walk, speed] {
            VillageController* town = self.get();
            if (!town) return;
            town->focusMoving_ = false;
            // A short drag that snapped back to the same house: the knight and the pet stay where
            // they are.
            if (index == previous) {
                town->transitionInProcess = false;
                return;
            }
            if (UIVillageController* h = UIVillageController::Instance()) {
                // The knight is put at the start of the section, told which side he came from, and
                // then walks to his place, rather than crossing the whole street.
                h->TeleportKnight(houseStart, fromLeft);
                h->MoveKnight(knightX, walk, 1.0f);
            }
            // The pet does not move during a dialogue; petHidden records that it missed this move.
            if (DialogueList::DialogueRunning())
                town->petHidden = true;
            else
                town->MovePet(index, speed);
            town->transitionInProcess = false;
        }),
        false);
}

void VillageController::CheckForDialogue(bool canAlter) {
    UIDialogueController* box = UIDialogueController::Instance();
    if (box && box->enabled()) return;
    if (DialogueList::CheckForDialogue("LOCATION", false, true)) {
        if ((box = UIDialogueController::Instance())) {
            // Removing first keeps a single registration when another dialogue opens before the
            // last one reported its close.
            box->OnDialogueClose.RemoveListener(this, &VillageController::OnDialogueClose);
            box->OnDialogueClose.AddListener(this, &VillageController::OnDialogueClose);
        }
        if (UIVillageController* hud = UIVillageController::Instance()) hud->DialogueHasAction = false;
        return;
    }
    curState = State::IDLE;
    // Without canAlter the running flag and the go button are left to the caller.
    if (!canAlter) return;
    DialogueList::setDialogueRunning(false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnUp(true, 0.3f, 0.0f);
}

void VillageController::OnDialogueClose(bool) {
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &VillageController::OnDialogueClose);
    // The dialogue may close after the town was switched off, and then no bubbles may appear.
    if (enabled()) ShowIndicators();
}

bool VillageController::SceneIsMoving() const {
    return focusMoving_;
}

void VillageController::SceneStopMoving() {
    UIVillageController* hud = UIVillageController::Instance();
    if (!enableBattleBtnOnStart && walkingTo == WalkingTo::NONE && hud)
        if (engine::RectTransform* go = hud->goBtn.get()) go->gameObject()->SetActive(true);
    curState = State::IDLE;
    ShowIndicators();
}

void VillageController::StartBattle() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::BATTLE);
    // Reset after the state change, so whatever runs inside ChangeState still sees the walk.
    walkingTo = WalkingTo::NONE;
}

void VillageController::GoToVillage() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::VILLAGE);
    walkingTo = WalkingTo::NONE;
}

void VillageController::GoToBattleOrNextWorld(bool worldCheck, bool goToBattle) {
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    bool toBattle = goToBattle;
    if (worldCheck && slot) {
        // Taken before UpdateWorldIndex, so the choice below rests on the journey as it was saved.
        int pending = slot->nextWorldIndex;
        // A new save waits for world 0, the world it stands in: that is no journey, and taking it
        // for one only walked the knight to the road sign and back into the same town.
        if (pending == slot->CurrentWorldIndex()) {
            pending = -1;
            slot->nextWorldIndex = -1;
        }
        slot->UpdateWorldIndex();
        UILevelController* routes = UILevelController::Instance();
        // A route picked on the map wins and is used up. Otherwise a pending world means a walk to
        // its town: with next world 3, current world 2 and no transferToBattle, toBattle ends
        // false even if goToBattle was true.
        if (routes && routes->levelIsSelected) {
            routes->levelIsSelected = false;
            toBattle = true;
        } else if (pending < 0 || slot->transferToBattle) {
            toBattle = main && main->CheckLatestLevel();
        } else {
            toBattle = false;
        }
        // Cleared before saving, so the request for a battle is not stored and repeated.
        slot->transferToBattle = false;
        if (main) main->SaveGame(false, false);
    }
    // Serves as a busy flag while the knight leaves; CheckWalkingKnightDialogue can drop it after
    // the walk.
    DialogueList::setDialogueRunning(true);
    UIVillageController* hud = UIVillageController::Instance();
    if (hud)
        if (engine::ScrollRect* view = hud->scrollView.get()) view->setHorizontal(false);
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
        bubbles->ShowFeedbackIndicator(false, UIIndicatorController::ScreenPosition::RIGHT);
    if (!toBattle) {
        WalkToNextVillage();
        return;
    }
    CheckDebug();
    if (QuestController* quests = QuestController::Instance()) quests->QuestRefresher();
    EquipSkillPerks();
    // Without a HUD the walk is started directly, so the route still begins.
    if (hud)
        hud->GoToBattle(false);
    else
        WalkToBattle();
    if (main && main->CurSelectedLevel() && slot)
        OnGoingBattle.Invoke(slot->CurrentWorldIndex(), *main->CurSelectedLevel(),
                             PlayerController::Instance());
}

void VillageController::WalkToNextVillage() {
    UIVillageController* hud = UIVillageController::Instance();
    if (hud)
        if (engine::ScrollRect* view = hud->scrollView.get()) view->setHorizontal(false);
    // No house has index -1, so the next FocusOnNPC counts as a real move and places the knight.
    currentFocusIndex = -1;
    walkingTo = WalkingTo::VILLAGE;
    if (hud) hud->TransitionBottomUI(false, 0.0f);
    MainController* main = MAIN_GAME();
    if (hud && main)
        if (GameData::WorldPtr world = main->CurrentWorld()) {
            std::string area, route;
            SignboardTexts(*world, area, route);
            hud->SetupSignboard(area, route);
            hud->TransitionSignboard(true, 0.5f);
        }
    if (UIBlockScreen* blocker = UIBlockScreen::Instance()) blocker->BlockScreen(true);
    // The fallback of 2 seconds equals the knight's walk in DepartureMove, which starts at once
    // below while this call waits.
    const float delay = main ? main->villageTransitionDelay : 2.0f;
    engine::Ref<VillageController> self(this);
    engine::Tweens::DelayedCall(
        this, delay,
        [self] {
            if (VillageController* town = self.get()) town->GoToVillage();
        },
        false);
    if (hud) hud->DepartureMove();
}

// The service locator's accessor, beside the class it reads.
VillageController* CachedObject::VILLAGE() {
    return VillageController::Instance();
}
