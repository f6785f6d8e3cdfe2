// The conversation box in the town: the whole game starts as usual, then two of the sample NPCs
// stand in the square. A tap on the pet runs its town line; a tap on the dateable NPC runs her
// reaction with her hearts and the gift and receive buttons. The demo taps them itself, one after
// the other, so a headless run ends on the reaction; in a window they can be tapped again.
#include "app/DemoDialogue.h"

#include <string>

#include "app/DemoTownGate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIPlayerName.h"
#include "game/records/SelectedLevel.h"
#include "game/town/Dateable.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace app {
namespace {

using engine::GameObject;

/// One NPC figure: its portrait standing on the square, its name under it, tappable.
NPCController* MakeFigure(const std::string& id, const std::string& label, engine::Vector2 pos,
                          engine::Transform* parent) {
    GameObject* go =
        GameObject::CreateWith<engine::RectTransform>(id, parent ? parent->gameObject() : nullptr);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setAnchorMin({0.5f, 0.5f});
    rt->setAnchorMax({0.5f, 0.5f});
    rt->setSizeDelta({180.0f, 180.0f});
    rt->setAnchoredPosition(pos);
    auto* picture = go->AddComponent<engine::Image>();
    picture->setSpriteKey("Assets/SCResources/Sprites/NPC/icon_" + id);
    GameObject* nameGo = GameObject::CreateWith<engine::RectTransform>("Name", go);
    auto* nameRt = static_cast<engine::RectTransform*>(nameGo->transform());
    nameRt->setAnchoredPosition({0.0f, -115.0f});
    nameRt->setSizeDelta({320.0f, 50.0f});
    auto* text = nameGo->AddComponent<engine::Text>();
    text->setText(label);
    text->setFontSize(34);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setRaycastTarget(false);
    // Only a dateable NPC answers a tap with her reaction.
    if (id == "mira") go->AddComponent<Dateable>();
    auto* npc = go->AddComponent<NPCController>();
    // A figure the town did not place waits switched off, which parks it above the screen: this
    // one stands where the demo puts it.
    rt->setAnchoredPosition(pos);
    return npc;
}

/// Waits for the town, places the two NPCs and taps them in turn.
class DialogueTownDriver : public engine::Behaviour {
  public:
    std::string_view typeName() const override { return "DialogueTownDriver"; }

    void Update() override {
        const bool wasReady = gate_.passed();
        if (!gate_.Pass([this](InitController& init, MainController& main) { Setup(init, main); })) return;
        if (!wasReady) at_ = 0.0f;
        at_ += engine::Time::unscaledDeltaTime();
        UIDialogueController* box = UIDialogueController::Instance();
        if (step_ == 0 && at_ > 0.5f) {
            if (NPCController* pet = pet_.get()) pet->NPCClicked();
            step_ = 1;
        } else if (step_ == 1 && at_ > 1.5f) {
            Report(box);
            if (box) box->NextButtonClicked();
            step_ = 2;
        } else if (step_ == 2 && at_ > 2.0f) {
            if (NPCController* mira = mira_.get()) mira->NPCClicked();
            step_ = 3;
        } else if (step_ == 3 && at_ > 3.0f) {
            Report(box);
            step_ = 4;
        }
    }

    /// One line on what the box shows, for whoever watches the log.
    static void Report(UIDialogueController* box) {
        if (!box || !box->CurDialogue()) {
            engine::Log::Info("Dialogue town demo: no line is shown");
            return;
        }
        auto shown = [](const auto& ref) { return ref && ref->gameObject()->activeInHierarchy(); };
        engine::Log::Infof("Dialogue town demo: {} says \"{}\" ({}); hearts {}, gift {}, receive {}",
                           box->subject ? box->subject->text() : std::string(),
                           box->body ? box->body->text() : std::string(), box->CurDialogue()->name,
                           box->LoveDisplay(), shown(box->giftButton) ? "on" : "off",
                           shown(box->receiveButton) ? "on" : "off");
    }

  private:
    void Setup(InitController& init, MainController& main) {
        std::shared_ptr<SaveSlot> slot = main.saveSlot();
        const CharData* chars = init.curCharData().get();
        const GameData* data = init.CurGameData().get();
        UIDialogueController* box = UIDialogueController::Instance();
        if (!slot || !chars || !data || !box) {
            engine::Log::Error("Dialogue town demo: the game did not start its town");
            return;
        }
        // Far enough into the game that the dateable NPC offers her presents.
        for (int level = 0; level <= 2; ++level)
            slot->SetStageComplete(*data, SelectedLevel(level, 0, false, false), 30.0f);
        // That save now counts as a started game, which the town entry would have let save live.
        main.setCanSaveGameVar(main.IsGameInit());
        if (CharData::NPCPtr mira = chars->GetNPCDataByPrefabID("mira")) {
            if (!slot->GetNPCSave(chars, "mira")) slot->AddNPCSave(*mira);
            if (auto save = slot->GetNPCSave(chars, "mira")) {
                save->setLove(2.5f);
                save->prevLoveLevel = 2.5f;
            }
        }
        if (DialogueHandler* handler = DialogueHandler::Find())
            handler->GetGameVars("dating_tutorial")->value = "3";
        // She has been met already: her first-meeting walk-on belongs to a new game.
        main.spokenDialogues.push_back("MIRA_FIRST_MEET");
        // The figures stand on the lawn, on the canvas the box is drawn on, behind it.
        engine::Transform* canvas = box->transform()->parent();
        pet_ = engine::Ref<NPCController>(MakeFigure("pet_biscuit", "Biscuit", {-230.0f, -170.0f}, canvas));
        mira_ = engine::Ref<NPCController>(MakeFigure("mira", "Mira", {230.0f, -170.0f}, canvas));
        for (NPCController* npc : {pet_.get(), mira_.get()})
            if (npc) npc->transform()->SetSiblingIndex(box->transform()->GetSiblingIndex());
    }

    DemoTownGate gate_;
    int step_ = 0;
    float at_ = 0.0f;
    engine::Ref<NPCController> pet_, mira_;
};

}  // namespace

void BuildDialogueTownDemo() {
    // The game starts from its first scene, as a player's does (the language is loaded there);
    // the driver stays across the loads.
    GameObject* driver = GameObject::Create("DialogueTownDemo");
    driver->AddComponent<DialogueTownDriver>();
    engine::Scenes().DontDestroyOnLoad(driver);
    engine::Scenes().LoadScene("FirstScene");
}

}  // namespace app
