#include "game/town/NPCController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeStatic.h"
#include "game/battle/BattleController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCAddOn.h"
#include "game/town/TownLayout.h"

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

std::string IdForm(std::string_view name) {
    std::string id(name);
    for (char& c : id) {
        if (c == ' ') c = '_';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return id;
}
}  // namespace

namespace {
// Held as Refs and emptied with the runtime, so a destroyed figure reads as absent.
struct TalkingTag {};
struct BattleTag {};
engine::Ref<NPCController>& TalkingSlot() {
    return engine::RuntimeStatic<engine::Ref<NPCController>, TalkingTag>();
}
engine::Ref<NPCController>& BattleSlot() {
    return engine::RuntimeStatic<engine::Ref<NPCController>, BattleTag>();
}
}  // namespace

NPCController* NPCController::talkingNPC() {
    return TalkingSlot().get();
}
void NPCController::setTalkingNPC(NPCController* npc) {
    TalkingSlot() = engine::Ref<NPCController>(npc);
}
NPCController* NPCController::battleNPC() {
    return BattleSlot().get();
}
void NPCController::setBattleNPC(NPCController* npc) {
    BattleSlot() = engine::Ref<NPCController>(npc);
}

NPCController* NPCController::Spawn(std::string_view name, bool forced) {
    if (!Npcs()) return nullptr;
    if (!forced && battleNPC()) return nullptr;
    NPCController* npc = nullptr;
    for (NPCController* n : Live(false))
        if (n->NameEqualsTo(name)) {
            npc = n;
            break;
        }
    if (!npc) return nullptr;
    if (!forced) setBattleNPC(npc);
    npc->setEnabled(true);
    engine::Vector3 at{0.0f, -200.0f, 0.0f};
    if (BattleController* battle = BattleController::Instance()) {
        at = battle->SpawnPos();
        at.y = -200.0f;
    }
    npc->transform()->setPosition(at);
    npc->isPasserby = false;
    npc->setCurState(State::IDLE);
    return npc;
}

void NPCController::Awake() {
    auto& list = Npcs();
    if (!list) list = std::make_unique<std::vector<engine::Ref<NPCController>>>();
    list->emplace_back(this);
}

std::vector<NPCController*> NPCController::Live(bool skipIfEnabled) {
    std::vector<NPCController*> out;
    if (const auto& list = Npcs())
        for (const auto& ref : *list)
            if (NPCController* npc = ref.get(); npc && !(skipIfEnabled && npc->enabled())) out.push_back(npc);
    return out;
}

bool NPCController::NameEqualsTo(std::string_view name) const {
    const std::string& own = gameObject()->name();
    return own == name || IdForm(own) == name;
}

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

engine::SkeletonAnimation* NPCController::SkelAnim() {
    if (!tryGetSkelAnim_) {
        tryGetSkelAnim_ = true;
        skelAnim_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    }
    return skelAnim_.get();
}

NPCAddOn* NPCController::NpcAddOn() {
    if (!tryGetAddOn_) {
        tryGetAddOn_ = true;
        addOn_ = engine::Ref<NPCAddOn>(GetComponent<NPCAddOn>());
    }
    return addOn_.get();
}

void NPCController::DestroyAll() {
    auto& list = Npcs();
    if (!list) return;
    for (const auto& ref : *list)
        if (NPCController* npc = ref.get()) engine::Object::Destroy(npc->gameObject());
    list->clear();
}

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

void NPCController::OnPointerClick(engine::PointerEventData& e) {
    (void)e;
    Interact();
}

void NPCController::Interact() {
    MainController* main = MainController::Instance();
    // One conversation at a time: a second tap during a line would stack boxes and presents.
    if (DialogueList::DialogueRunning() || curState_ == State::INTERACTED) {
        if (main) main->PlayAudio("ui_tap_unavailable", true);
        return;
    }
    if (main) main->PlayAudio("ui_tap", true);
    const bool inBattle = main && main->CurState() == MainController::State::BATTLE;
    if (!inBattle) setTalkingNPC(this);
    curState_ = State::INTERACTED;
    bool opened = !inBattle && DialogueList::CheckForDialogue("LOCATION");
    if (!opened) {
        InitController* init = InitController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        std::shared_ptr<NPC::Save> save =
            (chars && slot) ? slot->GetNPCSave(chars, gameObject()->name()) : nullptr;
        const char* kind = inBattle ? "checkpoint" : (save && save->hateCharge > 0.0f ? "angry" : "normal");
        opened = CheckForCustomMessage(kind, -1);
        if (opened) DialogueList::setDialogueRunning(true);
    }
    if (!opened) {
        curState_ = State::IDLE;
        if (talkingNPC() == this) setTalkingNPC(nullptr);
        return;
    }
    if (UIDialogueController* box = UIDialogueController::Instance()) {
        box->OnDialogueClose.RemoveListener(this, &NPCController::OnConversationClosed);
        box->OnDialogueClose.AddListener(this, &NPCController::OnConversationClosed);
    }
}

void NPCController::OnConversationClosed(bool running) {
    (void)running;
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->OnDialogueClose.RemoveListener(this, &NPCController::OnConversationClosed);
    curState_ = State::IDLE;
    if (talkingNPC() == this) setTalkingNPC(nullptr);
}
