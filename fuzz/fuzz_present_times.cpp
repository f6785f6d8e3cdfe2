// The saved present and gift times of a dateable NPC and of the pet, damaged in any way: start-up
// caps them, the town turns them into next allowed times and the conversation box counts its four
// buttons down from those. Nothing may overflow, whatever the stamps hold.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/NPC.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"
#include "support/FuzzRuntime.h"

namespace {

struct Town {
    std::shared_ptr<SaveSlot> slot;
    VillageController* village = nullptr;
    UIDialogueController* box = nullptr;
    NPCController* mira = nullptr;
    NPCController* pet = nullptr;
    std::shared_ptr<NPC::Save> miraSave, petSave;
};

engine::Ref<engine::Button> Button(engine::GameObject* parent, const char* name,
                                   engine::Ref<engine::Text>& label) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* text =
        engine::GameObject::CreateWith<engine::RectTransform>("Label", go)->AddComponent<engine::Text>();
    label = engine::Ref<engine::Text>(text);
    return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
}

// Made once: the objects live for the whole process, each input only rewrites the two saves.
Town& TheTown() {
    static Town town = [] {
        Town t;
        auto* init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        init->_curGameData = GameData::Load();
        init->_curCharData = CharData::Load();
        init->setCurState(InitController::State::Game);
        auto* main = engine::GameObject::Create("Main")->AddComponent<MainController>();
        main->LoadSaveSlot(std::make_shared<SaveSlot>(), nullptr);
        main->setCurState(MainController::State::VILLAGE);
        t.slot = main->saveSlot();
        t.slot->unlockedDateables.push_back("mira");
        t.village = engine::GameObject::Create("VILLAGE")->AddComponent<VillageController>();
        auto* boxGo = engine::GameObject::CreateWith<engine::RectTransform>("UI_DIALOGUE");
        t.box = boxGo->AddComponent<UIDialogueController>();
        t.box->receiveButton = Button(boxGo, "Receive", t.box->receiveCountDownLabel);
        t.box->giftButton = Button(boxGo, "Gift", t.box->giftCountDownLabel);
        t.box->feedButton = Button(boxGo, "Feed", t.box->feedCountDownLabel);
        t.box->getButton = Button(boxGo, "Get", t.box->getCountDownLabel);
        t.mira = engine::GameObject::Create("mira")->AddComponent<NPCController>();
        t.pet = engine::GameObject::Create("pet_biscuit")->AddComponent<NPCController>();
        // The saves sit in the slot, so the town's lookups find these records and not fresh copies.
        for (auto [name, save] : {std::pair{"mira", &t.miraSave}, std::pair{"pet_biscuit", &t.petSave}}) {
            if (CharData::NPCPtr record = init->_curCharData->GetNPCDataByPrefabID(name))
                *save = std::make_shared<NPC::Save>(*record);
            else
                *save = std::make_shared<NPC::Save>();
            t.slot->npcSaves.push_back(*save);
        }
        return t;
    }();
    return town;
}

void CapAtStartUp(NPC::Save& save) {
    for (std::string* stamp : {&save.lastReceivedUnix, &save.lastGiftReceivedUnix, &save.lastInteractedUnix,
                               &save.lastFoodReceivedUnix, &save.lastGetReceivedUnix})
        *stamp = InitController::SaveSlotUnixCapCooldown(*stamp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    Town& town = TheTown();
    NPC::Save read;
    std::string error;
    if (!engine::FromJson(fuzz_support::AsText(data, size), read, &error)) return 0;
    for (auto [npc, save] : {std::pair{town.mira, town.miraSave}, std::pair{town.pet, town.petSave}}) {
        const std::string id = save->prefabID;
        *save = read;
        save->prefabID = id;  // the stamps are the input; whose record it is stays fixed
        CapAtStartUp(*save);
        for (bool log : {false, true}) {
            (void)town.village->CheckCanGift(npc, log);
            (void)town.village->CheckCanReceive(npc, log);
            (void)town.village->CheckCanFeed(npc, log);
            (void)town.village->CheckCanGet(npc, log);
        }
        NPCController::setTalkingNPC(npc);
        for (const auto* b :
             {&town.box->receiveButton, &town.box->giftButton, &town.box->feedButton, &town.box->getButton})
            if (engine::Button* button = b->get()) button->setInteractable(false);
        town.box->UpdateCountDownLabels();
        NPCController::setTalkingNPC(nullptr);
    }
    return 0;
}
