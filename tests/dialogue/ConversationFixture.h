#pragma once
// A town with the conversation box: a start-up controller in its game state holding the sample
// catalogue, a main controller in VILLAGE with a fresh save, the dialogue handler (its store filled
// by each test), the selection, the reaction service with empty tables, and a box made in code
// with a container, the name and line texts, one choice button, the "next button" and five hearts.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameRegistration.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"
#include "tests/dialogue/DialogueFixture.h"

class ConversationFixture : public DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        RegisterGameComponents();
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        init->_curGameData = GameData::Load();
        init->_curCharData = CharData::Load();
        init->_dialogueHandler = engine::Ref<DialogueHandler>(handler);
        init->setCurState(InitController::State::Game);
        main = engine::GameObject::Create("Main")->AddComponent<MainController>();
        slot = std::make_shared<SaveSlot>();
        main->LoadSaveSlot(slot, nullptr);
        slot = main->saveSlot();
        main->setCurState(MainController::State::VILLAGE);
        village = engine::GameObject::Create("VILLAGE")->AddComponent<VillageController>();
        list = engine::GameObject::Create("DialogueList")->AddComponent<DialogueList>();
        auto* reactionsGo = engine::GameObject::Create("Reactions");
        customTable = reactionsGo->AddComponent<CustomDialogueDB>();
        deliveryTable = reactionsGo->AddComponent<DeliveryDialogueDB>();
        petTable = reactionsGo->AddComponent<PetDialogueDB>();
        reactions = reactionsGo->AddComponent<CustomDialogue>();
        MakeBox();
        StepFrames(1);
        engine::Log::ClearCaptured();
    }

    void MakeBox() {
        using engine::GameObject;
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("UI_DIALOGUE");
        GameObject* boxGo = GameObject::CreateWith<engine::RectTransform>("Box", root);
        GameObject* nameGo = GameObject::CreateWith<engine::RectTransform>("Name", boxGo);
        GameObject* bodyGo = GameObject::CreateWith<engine::RectTransform>("Body", boxGo);
        bodyGo->GetComponent<engine::RectTransform>()->setSizeDelta({600.0f, 160.0f});
        GameObject* choiceGo = GameObject::CreateWith<engine::RectTransform>("Choice 0", boxGo);
        GameObject* nextGo = GameObject::CreateWith<engine::RectTransform>("next button", boxGo);
        GameObject* hearts = GameObject::CreateWith<engine::RectTransform>("Hearts", boxGo);
        box = root->AddComponent<UIDialogueController>();
        box->container = engine::Ref<GameObject>(boxGo);
        // The scene's moves take time: the close sequence runs when the hide move ends.
        box->showUI.speed = box->hideUI.speed = kMoveSeconds;
        box->subject = engine::Ref<engine::Text>(nameGo->AddComponent<engine::Text>());
        box->body = engine::Ref<engine::Text>(bodyGo->AddComponent<engine::Text>());
        box->body->setFontSize(40);
        box->choiceBtns.emplace_back(choiceGo->AddComponent<engine::Button>());
        box->nextButton = engine::Ref<engine::Button>(nextGo->AddComponent<engine::Button>());
        box->loveDisplayGO = engine::Ref<GameObject>(hearts);
        for (int i = 0; i < 5; ++i) {
            GameObject* h =
                GameObject::CreateWith<engine::RectTransform>("Heart " + std::to_string(i), hearts);
            box->filledLoves.emplace_back(h->AddComponent<engine::Image>());
        }
    }

    /// A stored line: `choice` in the legacy form; a starter when `category` is set.
    DialoguePtr Line(const std::string& name, const std::string& choice = "none",
                     const std::string& category = "", const std::string& place = "pompon",
                     const std::string& speaker = "[mira]") {
        auto d = std::make_shared<Dialogue>(static_cast<int>(handler->dialogueData.dialogues.size()));
        d->name = name;
        d->subjectRaw = speaker;
        d->_body = "text of " + name;
        d->_bodyId = name + "_body_id";
        d->locationID = place;
        d->choices.push_back(DialogueHandler::StrToChoice_legacy(choice, 0, name));
        d->choices[0]->canUse = true;
        for (auto& r : d->choices[0]->results)
            if (r) r->canUse = true;
        if (!category.empty()) {
            d->isInit = true;
            d->type = category;
            handler->AddDialogueToCategory(category, name);
        }
        handler->dialogueData.rowIds[name] = d->id;
        handler->dialogueData.dialogues.push_back(d);
        return d;
    }

    /// Frames of 0.05 s until `seconds` have passed.
    void Wait(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) Step(0.05);
    }
    /// A tap, then time for the hide move a close starts.
    void Tap() {
        box->NextButtonClicked();
        Wait(kMoveSeconds + 0.1);
    }
    static constexpr float kMoveSeconds = 0.2f;
    std::string Shown() const { return box->CurDialogue() ? box->CurDialogue()->name : std::string(); }
    bool Spoken(const std::string& name) const {
        return std::find(main->spokenDialogues.begin(), main->spokenDialogues.end(), name) !=
               main->spokenDialogues.end();
    }
    /// A town figure of that name in house `room`.
    NPCController* Figure(const std::string& name, int room) {
        auto* npc = engine::GameObject::Create(name)->AddComponent<NPCController>();
        npc->roomIndex = room;
        return npc;
    }

    InitController* init = nullptr;
    MainController* main = nullptr;
    std::shared_ptr<SaveSlot> slot;
    VillageController* village = nullptr;
    DialogueList* list = nullptr;
    CustomDialogue* reactions = nullptr;
    CustomDialogueDB* customTable = nullptr;
    DeliveryDialogueDB* deliveryTable = nullptr;
    PetDialogueDB* petTable = nullptr;
    UIDialogueController* box = nullptr;
};
