/*
 * Runs the figures of the town and the routes: each registers itself when it wakes, can be looked
 * up by name, type or room, and moves through a set of states. A tap or the knight's approach
 * leads to a search for a dialogue, and its close goes to OnDialogueClose, which hands over to the
 * figure's service or ends the visit through Ended. When no dialogue opens, OnDialogueClose is
 * called directly, so both paths go on alike. The talking, battle and interacted figures are
 * shared slots that may read as null.
 */
#include "game/town/NPCController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleController.h"
#include "game/battle/CheckpointUpgrade.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelper.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/records/TownLayout.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/town/Dateable.h"
#include "game/town/NPCAddOn.h"
#include "game/town/Pet.h"
#include "game/town/RandomNPCController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"

namespace {
// Created by the first figure, as the town expects; emptied when the runtime is reset.
std::unique_ptr<std::vector<engine::Ref<NPCController>>>& Npcs() {
    static std::unique_ptr<std::vector<engine::Ref<NPCController>>> list;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Npcs().reset(); });
        return true;
    }();
    (void)registered;
    return list;
}

// Held as Refs and emptied with the runtime, so a destroyed figure reads as absent.
struct TalkingTag {};
struct BattleTag {};
struct InteractedTag {};
// The three slots hold the same value type, so the tag is what gives each one its own storage.
engine::Ref<NPCController>& TalkingSlot() {
    return engine::RuntimeStatic<engine::Ref<NPCController>, TalkingTag>();
}
engine::Ref<NPCController>& BattleSlot() {
    return engine::RuntimeStatic<engine::Ref<NPCController>, BattleTag>();
}
engine::Ref<NPCController>& InteractedSlot() {
    return engine::RuntimeStatic<engine::Ref<NPCController>, InteractedTag>();
}

MainController::State MainState() {
    MainController* main = MainController::Instance();
    return main ? main->CurState() : MainController::State::NONE;
}

bool InBattle() {
    return MainState() == MainController::State::BATTLE;
}

bool InVillage() {
    return MainState() == MainController::State::VILLAGE;
}

bool BattleIsOver() {
    BattleController* battle = BattleController::Instance();
    return battle && battle->IsOver();
}

bool OnQuestRoute() {
    MainController* main = MainController::Instance();
    return main && main->CurSelectedLevel() && main->CurSelectedLevel()->isQuest;
}

void SetGameVar(std::string_view id, std::string_view value) {
    if (DialogueHandler* handler = DialogueHandler::Find())
        handler->dialogueData.SetVarValue(id, value, true);
}

void SetLayerDeep(engine::GameObject* go, int layer) {
    go->setLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = t->GetChild(i)) SetLayerDeep(c->gameObject(), layer);
}

void PlaySfx(std::string_view id) {
    if (MainController* main = MainController::Instance()) main->PlayAudio(id, true);
}
}  // namespace

// ---------------------------------------------------------------- statics

NPCController* NPCController::talkingNPC() {
    return TalkingSlot().get();
}
void NPCController::setTalkingNPC(NPCController* npc) {
    TalkingSlot() = engine::Ref<NPCController>(npc);
}
NPCController* NPCController::BattleNPC() {
    return BattleSlot().get();
}
void NPCController::setBattleNPC(NPCController* npc) {
    if (BattleSlot().get() != npc) BattleSlot() = engine::Ref<NPCController>(npc);
}
NPCController* NPCController::interactedNPC() {
    return InteractedSlot().get();
}
void NPCController::setInteractedNPC(NPCController* npc) {
    InteractedSlot() = engine::Ref<NPCController>(npc);
}

// Builds a snapshot of the figures that still exist, in the order they woke, so a caller may
// enable or move figures while it loops. With skipIfEnabled only the disabled ones are left.
std::vector<NPCController*> NPCController::Live(bool skipIfEnabled) {
    std::vector<NPCController*> out;
    if (const auto& list = Npcs())
        for (const auto& ref : *list)
            if (NPCController* npc = ref.get(); npc && !(skipIfEnabled && npc->enabled())) out.push_back(npc);
    return out;
}

bool NPCController::NameEqualsTo(std::string_view name) const {
    // Only the figure's own name is put in id form: a query in display form never matches.
    const std::string& own = gameObject()->name();
    return own == name || invariant::IdForm(own) == name;
}

bool NPCController::NameContains(std::string_view name) const {
    const std::string& own = gameObject()->name();
    return own.find(name) != std::string::npos || invariant::IdForm(own).find(name) != std::string::npos;
}

// When several figures share a name, the one that woke first is returned.
NPCController* NPCController::GetNPC(std::string_view npcName, bool skipIfEnabled) {
    for (NPCController* npc : Live(skipIfEnabled))
        if (npc->NameEqualsTo(npcName)) return npc;
    return nullptr;
}

NPCController* NPCController::GetNPCType(std::string_view npcType, bool skipIfEnabled) {
    InitController* init = InitController::Instance();
    const auto& chars = init ? init->curCharData() : nullptr;
    if (!chars) return nullptr;
    for (NPCController* npc : Live(skipIfEnabled)) {
        const CharData::NPCPtr data = chars->GetNPCDataByPrefabID(npc->gameObject()->name());
        if (data && data->npcType == npcType) return npc;
    }
    return nullptr;
}

std::vector<NPCController*> NPCController::GetNPCsByRoomIndex(int index) {
    std::vector<NPCController*> out;
    for (NPCController* npc : Live(false))
        if (npc->roomIndex == index) out.push_back(npc);
    return out;
}

NPCController* NPCController::GetNpcByRoomIndex(int index) {
    const auto all = GetNPCsByRoomIndex(index);
    return all.empty() ? nullptr : all.front();
}

// Creates nothing: it takes a registered figure by name and prepares it for the route. An unforced
// call is refused while a battle figure is set, and fills that slot itself; a forced one may come
// in addition and leaves the slot alone.
NPCController* NPCController::Spawn(std::string_view name, bool forced) {
    if (!Npcs()) return nullptr;
    if (!forced && BattleNPC()) return nullptr;
    NPCController* npc = nullptr;
    for (NPCController* n : Live(false))
        if (n->NameEqualsTo(name)) {
            npc = n;
            break;
        }
    if (!npc) return nullptr;
    if (!forced) setBattleNPC(npc);
    // Left set from an earlier stop, the flag would keep CheckpointStep from treating this figure
    // as the battle one.
    npc->battleNPCActivated = false;
    SetLayerDeep(npc->gameObject(), 0);
    npc->setEnabled(true);
    engine::Vector3 at{0.0f, -200.0f, 0.0f};
    if (BattleController* battle = BattleController::Instance()) {
        // The spawn point supplies x, while y is fixed at -200, the route height that Reposition
        // uses too. Without a battle x is 0.
        at = battle->SpawnPos();
        at.y = -200.0f;
    }
    npc->transform()->setPosition(at);
    npc->isPasserby = false;
    npc->setCurState(State::IDLE);
    return npc;
}

void NPCController::DestroyAll() {
    auto& list = Npcs();
    if (!list) return;
    for (const auto& ref : *list)
        if (NPCController* npc = ref.get()) engine::Object::Destroy(npc->gameObject());
    list->clear();
}

// Shifts the figures by one common distance, so the gaps between them stay. From 1000 to 100, a
// figure at 1250 goes to 100 - (1000 - 1250) = 350, still 250 past the reference point.
void NPCController::Repos(float oldPosX, float newPosX) {
    for (NPCController* npc : Live(false)) {
        engine::Vector3 p = npc->transform()->position();
        p.x = newPosX - (oldPosX - p.x);
        npc->transform()->setPosition(p);
    }
}

// Gives one past the highest room among the unlocked figures: rooms 1 and 3 give 4. With no
// unlocked names the result is 0; with names that match no registered figure it is 0 + 1 = 1.
int NPCController::HighestUnlockedNpcRoomIndex() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!Npcs() || !slot) return 0;
    int highest = 0;
    for (NPCController* npc : Live(false))
        if (std::find(slot->unlockedNPCs.begin(), slot->unlockedNPCs.end(), npc->gameObject()->name()) !=
            slot->unlockedNPCs.end())
            highest = std::max(highest, npc->roomIndex);
    return slot->unlockedNPCs.empty() ? highest : highest + 1;
}

// Enables the occupants of unlocked houses. One marked unlockable also needs its name in the save,
// while the others come with the house. Nobody is disabled here.
void NPCController::UnlockNPC() {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (!world || !slot) return;
    for (const TownLayout::House& house : world->townLayout.houses) {
        if (!house.IsUnlocked(*slot)) continue;
        for (const auto& occupant : house.occupants) {
            const bool unlocked = std::find(slot->unlockedNPCs.begin(), slot->unlockedNPCs.end(),
                                            occupant.name) != slot->unlockedNPCs.end();
            if (occupant.unlockable && !unlocked) continue;
            if (NPCController* npc = GetNPC(occupant.name, false))
                npc->setEnabled(true);
            else
                engine::Log::Warningf("{} cannot be found. Check Character Editor.", occupant.name);
        }
    }
}

// ---------------------------------------------------------------- parts

engine::SkeletonAnimation* NPCController::SkelAnim() {
    // Looked up again while none is found: a figure's skeleton may be added after the controller.
    if (!tryGetSkelAnim_ || !skelAnim_) {
        tryGetSkelAnim_ = true;
        skelAnim_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    }
    return skelAnim_.get();
}

// Null may be passed, but it does not settle the matter: SkelAnim then searches the children
// again.
void NPCController::setSkelAnim(engine::SkeletonAnimation* skel) {
    tryGetSkelAnim_ = true;
    skelAnim_ = engine::Ref<engine::SkeletonAnimation>(skel);
}

RandomNPCController* NPCController::RandomNPC() {
    if (!tryGetRandomNPC_) {
        tryGetRandomNPC_ = true;
        randomNPC_ = engine::Ref<RandomNPCController>(GetComponent<RandomNPCController>());
    }
    return randomNPC_.get();
}

NPCAddOn* NPCController::NpcAddOn() {
    if (!tryGetAddOn_) {
        tryGetAddOn_ = true;
        addOn_ = engine::Ref<NPCAddOn>(GetComponent<NPCAddOn>());
    }
    return addOn_.get();
}

BaseSkillStaff* NPCController::SkillStaff() {
    if (!tryGetStaff_) {
        tryGetStaff_ = true;
        staff_ = engine::Ref<BaseSkillStaff>(GetComponentInChildren<BaseSkillStaff>(true));
    }
    return staff_.get();
}

std::shared_ptr<NPC::Save> NPCController::NpcSave() {
    if (!tryGetSave_) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        // The flag is set only once a slot exists, so a call made before the save is there does
        // not fix null for good. After that the result is kept, even a null one.
        if (!slot) return nullptr;
        tryGetSave_ = true;
        // The slot keeps records only for the NPCs that change (dateables, pets); the others get
        // one made from their catalogue row, so only an NPC missing from the catalogue has none.
        InitController* init = InitController::Instance();
        save_ = slot->GetNPCSave(init ? init->curCharData().get() : nullptr, gameObject()->name());
    }
    return save_;
}

// Tries the object's name as a prefab id first, then as the NPC's own name; null when neither
// lookup finds a row.
std::shared_ptr<const NPC> NPCController::Record() const {
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    if (!chars) return nullptr;
    const std::string& name = gameObject()->name();
    CharData::NPCPtr data = chars->GetNPCDataByPrefabID(name);
    if (!data) data = chars->GetNPCData(name);
    return data;
}

// ---------------------------------------------------------------- lifecycle

void NPCController::Awake() {
    // The figure registers first and switches itself off at the end: lookups find it from now on,
    // but it takes part only once something such as UnlockNPC or Spawn enables it.
    auto& list = Npcs();
    if (!list) list = std::make_unique<std::vector<engine::Ref<NPCController>>>();
    list->emplace_back(this);
    PlayAnim_Idle();
    clickedOn = false;
    isPet = GetComponent<Pet>() != nullptr;
    isDateable = GetComponent<Dateable>() != nullptr;
    AddNPCButton();
    setEnabled(false);
}

void NPCController::AddNPCButton() {
    if (!npcButton) {
        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>("NPC Button", gameObject());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
            rect->setSizeDelta({100.0f, 160.0f});
        auto* text = go->AddComponent<engine::Text>();
        text->setColor(Misc::ClickableColor);
        npcButton = engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
        go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        go->transform()->setLocalPosition({0.0f, 50.0f, 0.0f});
    }
    if (engine::Button* button = npcButton.get()) {
        // Drops other listeners on the button too, so repeated calls leave NPCClicked as the
        // single one.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(this, &NPCController::NPCClicked);
    }
}

void NPCController::OnEnable() {
    SetupMainVariables();
    clickedOn = false;
    angrySpeech = false;
    // Enabling a figure on a route, unless it is a passer-by, renews its right to give one heal
    // and service; Ended sets the flag once they are given.
    if (InBattle() && !isPasserby) buffed = false;
    isDateable = GetComponent<Dateable>() != nullptr;
    if (isDateable) SetupSkin();
    PlayAnim_Idle();
    if (engine::SkeletonAnimation* skel = SkelAnim(); skel && skel->skeleton())
        if (auto* shadow = skel->skeleton()->FindSlot("shadow"))
            if (MainController* main = MainController::Instance()) shadow->color.a = main->inGameAlpha;
}

// Copies the animation settings from the catalogue. When the save or the record is missing it logs
// and returns early, so the values the figure already holds stay in force.
void NPCController::SetupMainVariables() {
    const std::string& name = gameObject()->name();
    if (!NpcSave()) {
        engine::Log::Warningf(
            "Unable to find save slot for this NPC. Please make sure a data for this NPC ( {} ) is created "
            "in "
            "CharEditor.",
            name);
        return;
    }
    std::shared_ptr<const NPC> record = Record();
    if (!record) {
        engine::Log::Warningf(
            "{}'s NPCData > prefab settings aren't setup. Open your CharEditor and click SAVE for a quick "
            "setup.",
            name);
        return;
    }
    const NPC::PrefabSettings& settings = record->prefabSettings;
    idleAnim = settings.idleAnim;
    interactedAnim = settings.interactedAnim;
    walkAnim = settings.walkAnim;
    endAnim = settings.endAnim;
    if (RandomNPCController* look = RandomNPC()) look->SetSkin(record->randomize);
}

void NPCController::OnDisable() {
    Hide();
    // Frees the slot, so that the next unforced Spawn is not refused because of a figure that is
    // gone.
    if (BattleNPC() == this) setBattleNPC(nullptr);
    battleNPCActivated = false;
    // A pending end animation would otherwise run Ended on a figure that is switched off.
    stateTween_.Kill();
    // A figure switched off while walking to the village moves the battle on to RESULT_TREASURE,
    // unless it is there already. WalkStep triggers this when the figure reaches the spawn point.
    if (curState_ == State::WALK_TO_VILLAGE)
        if (BattleController* battle = BattleController::Instance();
            battle && battle->CurState() != BattleController::State::RESULT_TREASURE)
            battle->setCurState(BattleController::State::RESULT_TREASURE);
}

void NPCController::OnDestroy() {
    engine::Tweens::KillTarget(this);
    stateTween_.Kill();
    if (auto& list = Npcs())
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [this](const engine::Ref<NPCController>& r) { return r.get() == this; }),
                    list->end());
}

void NPCController::Hide() {
    engine::Vector3 p = transform()->localPosition();
    p.y = 20000.0f;
    transform()->setLocalPosition(p);
}

void NPCController::Reposition(bool inVillage) {
    engine::Vector3 p = transform()->localPosition();
    p.y = inVillage ? -15.0f : -200.0f;
    transform()->setLocalPosition(p);
}

void NPCController::setIsFacingLeft(bool left) {
    isFacingLeft_ = left;
    // A half turn about the vertical axis is a mirror in x on our flat figures.
    engine::Vector3 s = transform()->localScale();
    // The absolute value is taken first, so repeated calls do not flip the figure back: facing
    // left turns -2 into 2, and a second call leaves 2. A positive scale is the left-facing side.
    s.x = left ? std::abs(s.x) : -std::abs(s.x);
    transform()->setLocalScale(s);
}

void NPCController::PlayerFullRegen(int amount) {
    ScHelper::PlayerFullRegen(amount, this);
}

// ---------------------------------------------------------------- states

void NPCController::setCurState(State state) {
    // Setting the present state again does nothing, so the entry actions run once per change and a
    // running end animation is not restarted.
    if (state == curState_) return;
    // Stored before EnterState, because entering can change the state again: INTERACTED without a
    // dialogue may run on to IDLE within this call. The old tween is killed first, so that its
    // delayed Ended cannot strike the new state.
    curState_ = state;
    stateTween_.Kill();
    // An exception is logged and goes no further; the new state stays set even when its entry
    // stopped halfway.
    try {
        EnterState(state);
    } catch (const std::exception& e) {
        engine::Log::Warningf("{}: entering state {} failed: {}", gameObject()->name(),
                              static_cast<int>(state), e.what());
    }
}

void NPCController::EnterState(State state) {
    UIDialogueController* box = UIDialogueController::Instance();
    switch (state) {
        case State::IDLE:
            PlayAnim_Idle();
            if (engine::SkeletonAnimation* skel = SkelAnim()) {
                engine::Vector3 s = skel->transform()->localScale();
                s.x = 1.0f;
                skel->transform()->setLocalScale(s);
            }
            hasDialogue = false;
            break;
        case State::INTERACTED:
            EnterInteracted();
            break;
        case State::WALK_AWAY:
        case State::WALK_TO_VILLAGE:
            PlayAnim(walkAnim);
            setIsFacingLeft(false);
            break;
        case State::END: {
            if (box) box->openUI = false;
            hasDialogue = DialogueList::CheckForDialogue("LOCATION", false, true);
            // Without an end animation the visit ends within this call; otherwise Ended waits for
            // the length that PlayAnim returns.
            if (endAnim.anim.empty()) {
                Ended();
                break;
            }
            const float duration = PlayAnim(endAnim);
            engine::Ref<NPCController> self(this);
            stateTween_ = engine::Tweens::DelayedCall(
                this, duration,
                [self] {
                    if (NPCController* npc = self.get()) npc->Ended();
                },
                false);
            break;
        }
        case State::NONE:
            // In the town a figure in NONE still listens for the dialogue's close. Unless it is a
            // pet, OnDialogueClose then ends the visit without starting a service.
            if (InVillage()) AttachClose();
            break;
    }
}

// Three ways lead on from here. A pet gets its pet line and its service; a tapped dateable looks
// for a town message and falls back to a mood line; the rest, an untapped dateable included, take
// the plain message search.
void NPCController::EnterInteracted() {
    UIDialogueController* box = UIDialogueController::Instance();
    if (box) box->openUI = false;
    const std::string& name = gameObject()->name();
    if (MainController* main = MainController::Instance()) main->PlayAudio("npc_" + name, true);
    Global::npcInteracted = name;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (name.find("travelling_merchant_bundle") != std::string::npos) {
        // The variable is 1 for a new bundle not yet shown and 2 for another meeting, a missing
        // save included; Ended puts it back to 0.
        const bool fresh = slot && slot->new_bundle && !slot->new_bundle_showed;
        SetGameVar("meet_bundle_merchant", fresh ? "1" : "2");
        if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
            bubbles->RemoveIndicator("Travelling Merchant Indicator");
    }
    if (isDivisionMember)
        SetGameVar("can_join_division", slot && slot->StageIsComplete("Rovu Ruvoduz", 5) ? "1" : "2");
    if (isPet) {
        std::shared_ptr<NPC::Save> save = NpcSave();
        CheckPetDialogue(0, -1, save && save->pet.isAdopted ? 2 : 0);
        if (NPCAddOn* addOn = NpcAddOn()) addOn->Interact();
        return;
    }
    if (isDateable && clickedOn) {
        std::shared_ptr<NPC::Save> save = NpcSave();
        if (!CheckForMessage() && save) {
            // Angry means that love has dropped since the stored visit: 2.5 against 3 brings the
            // angry line, and the next visit compares with the new 2.5 and is normal. It is worked
            // out before the call below, which sets angrySpeech and would make the test false.
            const bool angry = save->Love() < save->prevLoveLevel && !angrySpeech;
            CheckForCustomMessage(angry ? "angry" : "normal", -1);
            if (angry)
                if (engine::SkeletonAnimation* skel = SkelAnim(); skel && skel->state())
                    if (skel->state()->HasAnimation("dislike")) {
                        PlaySfx("dateable_dislike");
                        skel->state()->SetAnimation(0, DEFAULT_ANIM, false);
                        skel->state()->AddAnimation(0, "dislike", false, 0.0f);
                        skel->state()->AddAnimation(0, "idle", true, 0.0f);
                    }
            // Stored after the comparison above, which an updated prevLoveLevel would defeat. A
            // visit answered by a town message skips this block, so a drop in love stays on record
            // for a later one.
            save->lastInteractedUnix = std::to_string(engine::Clock::UtcNowMs());
            save->prevLoveLevel = save->Love();
            save->ResetHateCharge();
        }
        if (std::shared_ptr<const NPC> record = Record(); record && !record->displayName.empty()) {
            std::string bubble = record->displayName;
            // The indicator's name begins with a capital, so "rose" leads to "Rose Indicator".
            // Only a to z is raised; another first byte, such as the start of a multi-byte letter,
            // is left as it is.
            if (bubble[0] >= 'a' && bubble[0] <= 'z') bubble[0] = static_cast<char>(bubble[0] - 'a' + 'A');
            if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
                bubbles->RemoveIndicator(bubble + " Indicator");
        }
        return;
    }
    CheckForMessage();
}

// ---------------------------------------------------------------- taps and messages

void NPCController::OnMouseClickUp() {
    // One conversation at a time: the town's blocker stops such taps, and a direct call keeps to it.
    if (DialogueList::DialogueRunning()) {
        PlaySfx("ui_tap_unavailable");
        return;
    }
    if (curState_ != State::IDLE && curState_ != State::END && curState_ != State::NONE) return;
    if (InBattle() && (isPasserby || OnQuestRoute() || BattleIsOver())) return;
    // Must precede the state change, since EnterInteracted runs inside it and reads the flag to
    // choose the dateable's branch.
    clickedOn = true;
    setCurState(State::INTERACTED);
    PlaySfx("ui_tap");
}

void NPCController::AttachClose() {
    if (UIDialogueController* box = UIDialogueController::Instance()) {
        // Removing first keeps a single registration, so one close does not run OnDialogueClose
        // twice when several dialogues were opened.
        box->OnDialogueClose.RemoveListener(this, &NPCController::OnDialogueClose);
        box->OnDialogueClose.AddListener(this, &NPCController::OnDialogueClose);
    }
}

// Looks for a line that fits where the game is. True means a dialogue opened and OnDialogueClose
// follows when it closes. On false OnDialogueClose has already run, so the visit has moved on
// before the caller gets the answer.
bool NPCController::CheckForMessage() {
    setTalkingNPC(this);
    std::string place;
    bool opened = false;
    const MainController::State state = MainState();
    if (state == MainController::State::VILLAGE) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        if (isDivisionMember) {
            const int division = slot ? slot->divisionID : 0;
            SetGameVar("division_id", std::to_string(division));
            SetGameVar("in_division_manual", division > 0 ? "1" : "0");
        }
        // These start at "0" and are written on each search in the town, so a flag raised by the
        // event's merchant does not linger for the next figure.
        std::string valentine = "0", halloween = "0", christmas = "0";
        if (gameObject()->name() == "valentine_merchant" && Global::HasSpecialEvent()) {
            const std::string& event = Global::specialEvent;
            if (event == "christmas")
                christmas = "1";
            else if (event == "halloween")
                halloween = "1";
            else if (event == "valentine" || event == "valentines")
                valentine = "1";
        }
        SetGameVar("valentine_event", valentine);
        SetGameVar("halloween_event", halloween);
        SetGameVar("christmas_event", christmas);
        place = "LOCATION";
    } else if (state == MainController::State::BATTLE && BattleIsOver()) {
        // After a quest route the delivery's own dialogue is tried by its id; other routes look in
        // POST-BATTLE. If a quest has no dialogue to open, place stays empty and the search ends
        // as a failed one.
        if (OnQuestRoute()) {
            MainController* main = MainController::Instance();
            std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
            GameData::StagePtr quest = main && slot && slot->curDelivery
                                           ? main->GetDeliveryQuestByName(slot->curDelivery->name)
                                           : nullptr;
            if (quest && !quest->delivery.dlgID.empty())
                if (CustomDialogue* custom = CustomDialogue::Instance())
                    opened = custom->OpenDialogueByID(quest->delivery.dlgID, quest->delivery.recipient);
            if (opened) {
                AttachClose();
                return true;
            }
        } else {
            place = "POST-BATTLE";
        }
    } else if (state == MainController::State::BATTLE) {
        if (!isPasserby) return CheckForCustomMessage("checkpoint", -1);
        place = "BATTLE";
    }
    if (!place.empty()) opened = DialogueList::CheckForDialogue(place);
    if (opened) {
        AttachClose();
        return true;
    }
    // The figure leaves the talking slot before it moves on, so what OnDialogueClose starts does
    // not find it still talking.
    setTalkingNPC(nullptr);
    OnDialogueClose();
    return false;
}

bool NPCController::CheckForCustomMessage(std::string_view type, int reaction) {
    setTalkingNPC(this);
    // Remembered until the next enabling, even when no angry line is found, so the mood is tried
    // once.
    if (type == "angry") angrySpeech = true;
    bool opened = false;
    if (CustomDialogue* custom = CustomDialogue::Instance()) {
        std::shared_ptr<const NPC> record = Record();
        if (record && record->dateable.isDateable) {
            std::shared_ptr<NPC::Save> save = NpcSave();
            // Love is cut down to a whole tier: 2.9 gives 2, and a missing save gives 0.
            const int tier = save ? static_cast<int>(std::floor(save->Love())) : 0;
            opened = custom->CheckDialogue(record->prefabID, type, reaction, tier, true, buffed ? 1 : 0);
        } else {
            opened = custom->CheckDialogue(gameObject()->name(), type, reaction, 0, false, buffed ? 1 : 0);
        }
    }
    if (opened) {
        // The reaction line keeps the town's input blocker up, as a town dialogue does.
        if (InVillage()) DialogueList::setDialogueRunning(true);
        AttachClose();
        return true;
    }
    OnDialogueClose();
    return false;
}

// As in CheckForMessage, false means that OnDialogueClose has already run.
bool NPCController::CheckPetDialogue(int tier, int like, int unlocked) {
    setTalkingNPC(this);
    bool opened = false;
    if (CustomDialogue* custom = CustomDialogue::Instance()) {
        std::shared_ptr<const NPC> record = Record();
        opened =
            custom->CheckPetDialogue(record ? record->prefabID : gameObject()->name(), tier, like, unlocked);
    }
    if (opened) {
        AttachClose();
        return true;
    }
    OnDialogueClose();
    return false;
}

void NPCController::OnDialogueClose(bool) {
    UIDialogueController* box = UIDialogueController::Instance();
    // Detached first, since the steps below can open another dialogue, and its close must not be
    // answered by a registration left from this one.
    if (box) box->OnDialogueClose.RemoveListener(this, &NPCController::OnDialogueClose);
    PlayerController* knight = PlayerController::Instance();
    NPCAddOn* addOn = NpcAddOn();
    if (InBattle() && BattleIsOver()) {
        BattleController* battle = BattleController::Instance();
        if (battle && battle->CurState() == BattleController::State::SAVE_NPC)
            setCurState(State::WALK_TO_VILLAGE);
        else if (isPasserby) {
            if (knight) knight->setCurState(PlayerController::State::VICTORY);
        } else if (addOn) {
            const bool opened = addOn->Interact();
            // Records whether the service took over; entering INTERACTED or END sets it back to
            // false.
            if (box) box->openUI = opened;
        } else if (knight) {
            knight->ContinueBattle(false);
        }
    } else if (InBattle()) {
        BattleController* battle = BattleController::Instance();
        ::Spawn* spawn = battle ? battle->ActiveSpawn() : nullptr;
        // Ended does not move the knight on for a passer-by, so when the spawn depends on the
        // dialogue it is done here.
        if (isPasserby && spawn && spawn->PasserbyIsDialogueDependent()) {
            if (knight) knight->ContinueBattle(false);
        } else {
            Ended();
        }
    } else {
        if (isPet) {
            if (Pet* pet = GetComponent<Pet>()) pet->AdoptCheck();
        } else if (isPasserby || !addOn || curState_ == State::NONE) {
            Ended();
        } else {
            const bool opened = addOn->Interact();
            if (box) box->openUI = opened;
        }
    }
    // Checked first, because the steps above may have put another figure into the slot, and that
    // one must stay.
    if (talkingNPC() == this) setTalkingNPC(nullptr);
}

void NPCController::Ended() {
    // Without this a late close would stop a figure that is already leaving and put it back to
    // IDLE.
    if (curState_ == State::WALK_AWAY) return;
    // NONE is kept: CheckpointStep gives it to a passer-by that has been met, and IDLE would let
    // the meeting start again.
    if (curState_ != State::NONE) setCurState(State::IDLE);
    UIDialogueController* box = UIDialogueController::Instance();
    if (!InBattle()) {
        // The go button returns only when the dialogue box is off and has nothing to open or check
        // next. The popup queue matters just for a figure with an end animation, since popupsClear
        // is true without one.
        const bool boxIdle =
            !box || (!box->enabled() && !box->uiToOpen && box->checkForDialogueAfter.empty());
        PopupManager* popups = PopupManager::Instance();
        const bool popupsClear = endAnim.anim.empty() || !popups || !popups->AnyPopupInQueue();
        if (boxIdle && !hasDialogue && popupsClear)
            if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
    } else if (!isPasserby) {
        // One heal and one service per visit, however often the interaction ends.
        const bool alreadyServed = buffed;
        // The three blocks test alreadyServed and not buffed, because the first one to run sets
        // buffed and the others must still get their turn on the same visit.
        if (!alreadyServed && SkillStaff()) {
            buffed = true;
            // The heal is a share of maximum health, rounded down: 90 at a multiplier of 0.25 is
            // 22.5 and heals 22.
            if (PlayerController* knight = PlayerController::Instance())
                if (const auto& stats = knight->charStats())
                    PlayerFullRegen(static_cast<int>(std::floor(stats->MAXHP() * GetLoveMultiplier())));
        }
        if (NPCAddOn* addOn = NpcAddOn(); addOn && !alreadyServed) {
            buffed = true;
            addOn->Interact();
        }
        if (CheckpointUpgrade* upgrade = GetComponent<CheckpointUpgrade>(); upgrade && !alreadyServed) {
            buffed = true;
            upgrade->Interact();
        }
        if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    }
    SetGameVar("meet_bundle_merchant", "0");
}

// ---------------------------------------------------------------- the route

void NPCController::Update() {
    if (!InBattle()) return;
    if (curState_ == State::IDLE)
        CheckpointStep();
    else if (curState_ == State::WALK_AWAY || curState_ == State::WALK_TO_VILLAGE)
        WalkStep();
}

void NPCController::CheckpointStep() {
    PlayerController* knight = PlayerController::Instance();
    // This also stops repeats: once the knight is set to IDLE or VICTORY below, later frames
    // return here until he is back in BATTLE.
    if (!knight || knight->CurState() != PlayerController::State::BATTLE) return;
    const float x = transform()->position().x;
    // A figure more than 400 units to the left of the camera has been passed. With the camera at
    // 1000 the limit is 600: a figure at 590 is switched off, one at 610 stays.
    if (engine::Camera* cam = engine::Camera::main(); cam && x < cam->transform()->position().x - 400.0f) {
        setEnabled(false);
        return;
    }
    if (std::abs(x - knight->transform()->position().x) >= 200.0f) return;
    BattleController* battle = BattleController::Instance();
    if (BattleNPC() == this && !battleNPCActivated) {
        const std::shared_ptr<GameData::Stage>& stage = battle ? battle->CurStage() : nullptr;
        if (stage && stage->isEndless && knight->allowEndlessAI) {
            knight->ContinueBattle(false);
        } else if (battle && battle->CurState() == BattleController::State::SAVE_NPC) {
            knight->TalkToNPC();
            // Set before INTERACTED is entered, since a talk without a line runs through
            // OnDialogueClose inside that call. The flag keeps later frames from starting the
            // rescue again.
            battleNPCActivated = true;
            setCurState(State::INTERACTED);
        } else {
            knight->ResetSkills();
            if (BattleIsOver()) {
                knight->setCurState(PlayerController::State::VICTORY);
            } else if (!isPasserby) {
                // The knight is stopped before the talk starts. With no line to show, the next
                // call can run through to the service and send him on; stopping him after that
                // would hold him there.
                knight->setCurState(PlayerController::State::IDLE);
                setCurState(State::INTERACTED);
            }
        }
        return;
    }
    if (isPasserby) {
        // The knight stops only if a line opened. In either case NONE then marks the passer-by as
        // met, so that it does not speak again on the next frame.
        if (CheckForMessage()) knight->setCurState(PlayerController::State::IDLE);
        setCurState(State::NONE);
    }
}

void NPCController::WalkStep() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    engine::Vector3 p = transform()->position();
    // Scaled by the frame time, so the pace does not depend on the frame rate: at a move speed of
    // 100 and a frame of 0.02 seconds the step is 2 * 100 * 0.02 = 4 units.
    p.x += 2.0f * battle->moveSpeed * engine::Time::deltaTime();
    transform()->setPosition(p);
    if (p.x >= battle->SpawnPos().x) setEnabled(false);
}
