// The memory screens. "memories": start-up's finished state in small with two of the sample's
// memories unlocked, then the collection of the first dateable NPC. "memories-unlocked": the
// whole game starts as usual, one dateable NPC stands in the square and is handed a gift that
// meets a sample memory's condition; her reaction is read through and the card opens with its
// entrance. On a data folder that already holds the memory (a second run), the game loads it and
// the card opens from the collection instead, so every run ends on the card.
#include "app/DemoMemories.h"

#include <algorithm>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "app/DemoTownGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/dialogue/UIMemoriesController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIPlayerName.h"
#include "game/records/SelectedLevel.h"
#include "game/town/Dateable.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace app {
namespace {

using engine::GameObject;
constexpr const char* kNpc = "mira";
constexpr const char* kMemory = "mira_picnic";
constexpr const char* kGift = "ITEM-3";  // liked; from love 3 it meets the picnic's condition

void AddRecord(MemoryController& memories, const std::string& id, const std::string& unixMs) {
    MemoryStatus status;
    status.memoryID = id;
    status.memoryName = memories.GetMemoryByID(id).memoryName;
    status.itemID = kGift;
    status.likeliness = 1;
    status.activatedTimeUnix = unixMs;
    memories.AddMemoryStatus(status);
}

/// Loads English and the popups, then opens the collection of the NPC.
class CollectionOpener : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;
    std::string_view typeName() const override { return "CollectionOpener"; }
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(CollectionOpener* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        pm->OpenPopup("Memories");
        if (UIMemoriesController* memories = UIMemoriesController::Instance()) memories->SetupPopup(kNpc);
    }
};

/// Waits for the town, hands the NPC her gift, reads her reaction through; the card follows.
class MemoriesUnlockedDriver : public engine::Behaviour {
  public:
    std::string_view typeName() const override { return "MemoriesUnlockedDriver"; }

    void Update() override {
        const bool wasReady = gate_.passed();
        if (!gate_.Pass([this](InitController& init, MainController& main) { Setup(init, main); })) return;
        if (!wasReady) at_ = 0.0f;
        at_ += engine::Time::unscaledDeltaTime();
        UIDialogueController* box = UIDialogueController::Instance();
        if (step_ == 0 && at_ > 0.5f) {
            step_ = 1;
            MemoryController* memories = MemoryController::Instance();
            if (memories && memories->HasStatusWithID(kMemory)) {
                // Kept from an earlier run: the card opens from the collection.
                engine::Log::Infof("Memories demo: {} kept ({} records), migration done {}", kMemory,
                                   memories->statusWrapper.memoryStatus.size(),
                                   memories->statusWrapper.checkOldData ? "true" : "false");
                PopupManager* pm = PopupManager::Instance();
                if (pm) pm->OpenPopup("Memories");
                if (UIMemoriesController* collection = UIMemoriesController::Instance()) {
                    collection->SetupPopup(kNpc);
                    collection->MemoryClicked(kNpc, memories->GetMemoryStatusByID(kMemory));
                }
                step_ = 3;
                return;
            }
            if (NPCController* npc = npc_.get()) npc->ReceivedGift(kGift);
        } else if (step_ == 1 && at_ > 1.5f) {
            // Her reaction is read through; the card opens as the box closes.
            if (box && box->isActiveAndEnabled() && box->CurDialogue()) {
                box->NextButtonClicked();
                at_ = 1.0f;
            } else if (!DialogueList::DialogueRunning()) {
                step_ = 2;
            }
        } else if (step_ == 2) {
            step_ = 3;
            MemoryController* memories = MemoryController::Instance();
            engine::Log::Infof("Memories demo: {} unlocked {}", kMemory,
                               memories && memories->HasStatusWithID(kMemory) ? "true" : "false");
        }
    }

  private:
    void Setup(InitController& init, MainController& main) {
        std::shared_ptr<SaveSlot> slot = main.saveSlot();
        const CharData* chars = init.curCharData().get();
        const GameData* data = init.CurGameData().get();
        UIDialogueController* box = UIDialogueController::Instance();
        if (!slot || !chars || !data || !box) {
            engine::Log::Error("Memories demo: the game did not start its town");
            return;
        }
        // Far enough into the game that her gifts count and the game saves.
        for (int level = 0; level <= 2; ++level)
            slot->SetStageComplete(*data, SelectedLevel(level, 0, false, false), 30.0f);
        main.setCanSaveGameVar(main.IsGameInit());
        if (std::find(slot->unlockedDateables.begin(), slot->unlockedDateables.end(), kNpc) ==
            slot->unlockedDateables.end())
            slot->unlockedDateables.push_back(kNpc);
        if (CharData::NPCPtr record = chars->GetNPCDataByPrefabID(kNpc)) {
            if (!slot->GetNPCSave(chars, kNpc)) slot->AddNPCSave(*record);
            MemoryController* memories = MemoryController::Instance();
            auto save = slot->GetNPCSave(chars, kNpc);
            if (save && !(memories && memories->HasStatusWithID(kMemory))) {
                save->setLove(3.0f);
                save->prevLoveLevel = 3.0f;
            }
        }
        if (DialogueHandler* handler = DialogueHandler::Find())
            handler->GetGameVars("dating_tutorial")->value = "3";
        main.spokenDialogues.push_back("MIRA_FIRST_MEET");
        engine::Transform* canvas = box->transform()->parent();
        GameObject* go =
            GameObject::CreateWith<engine::RectTransform>(kNpc, canvas ? canvas->gameObject() : nullptr);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setSizeDelta({180.0f, 180.0f});
        go->AddComponent<engine::Image>()->setSpriteKey(std::string("Assets/SCResources/Sprites/NPC/icon_") +
                                                        kNpc);
        go->AddComponent<Dateable>();
        npc_ = engine::Ref<NPCController>(go->AddComponent<NPCController>());
        rt->setAnchoredPosition({0.0f, -170.0f});
        go->transform()->SetSiblingIndex(box->transform()->GetSiblingIndex());
    }

    DemoTownGate gate_;
    int step_ = 0;
    float at_ = 0.0f;
    engine::Ref<NPCController> npc_;
};

}  // namespace

void BuildMemoriesDemo() {
    InitController* init = DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->setCurState(MainController::State::VILLAGE);
    std::shared_ptr<SaveSlot> slot = main->saveSlot();
    if (slot && init && init->curCharData()) {
        slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->unlockedDateables = {kNpc};
        if (auto save = slot->GetNPCSave(init->curCharData().get(), kNpc)) slot->npcSaves.push_back(save);
    }
    auto* memories = GameObject::Create("MemoryController")->AddComponent<MemoryController>();
    AddRecord(*memories, kMemory, "1700000000000");
    AddRecord(*memories, "five_star_mira", "1710000000000");
    GameObject* canvas = MakeDemoCanvas({0.33f, 0.5f, 0.42f, 1.0f});
    auto* opener = canvas->AddComponent<CollectionOpener>();
    opener->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, {"Memories", "Memories Unlocked"}));
}

void BuildMemoriesUnlockedDemo() {
    // The game starts from its first scene, as a player's does; the driver stays across the loads.
    GameObject* driver = GameObject::Create("MemoriesUnlockedDemo");
    driver->AddComponent<MemoriesUnlockedDriver>();
    engine::Scenes().DontDestroyOnLoad(driver);
    engine::Scenes().LoadScene("FirstScene");
}

}  // namespace app
