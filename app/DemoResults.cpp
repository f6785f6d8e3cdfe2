// The skill bar and the result screens' developer scenes: start-up's finished state in small
// (catalogues, a main controller with its save slot, the inventory, the knight's stat block, a
// popup manager holding the result popups) and the screen opened over sample figures.
#include "app/DemoResults.h"

#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/skills/UISkillController.h"

namespace app {
namespace {

using engine::GameObject;

// Passes its own object name in place of MakeDemoCanvas's default "DemoCanvas", so name and tag
// both read "MainCanvas" in these scenes.
GameObject* Canvas() {
    return MakeDemoCanvas({0.3f, 0.4f, 0.32f, 1.0f}, "MainCanvas");
}

/// Start-up's finished state, the knight at level 9 with most of his bar filled.
PlayerController* StartUp() {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    // The inventory shares the main controller's object, while the UI controller and the knight
    // each get their own.
    main->gameObject()->AddComponent<InventoryController>();
    // The sprite lookup the loot cells' icons go through.
    GameObject::Create("UIGame")->AddComponent<UIGameController>();
    auto* knight = GameObject::Create("Knight")->AddComponent<PlayerController>();
    knight->setLevel(9);
    // Without a save slot the knight still stands at level 9, but no experience is stored for him.
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->exp = 900;
        slot->tut_result = true;
    }
    return knight;
}

// Names all three panels whatever kind is shown, so one manager setup serves every result scene.
PopupManager* Manager(GameObject* canvas) {
    return DemoPopupManager(canvas, {"Result Panel", "Stat Panel", "Loot Panel"});
}

// Opens one result screen once the popups are ready. BuildResult fills the public fields after
// AddComponent has returned, so the routine relies on Start running later than that.
class ResultsDemo : public engine::Behaviour {
  public:
    enum class Kind { LevelUp, Stats, Loot };
    Kind kind = Kind::LevelUp;
    engine::Ref<PopupManager> manager;
    engine::Ref<UIResultController> result;
    void Start() override { StartRoutine(Run(this)); }

  private:
    // The routine is static and keeps a plain pointer to its component, which therefore has to
    // outlive the wait below.
    static engine::Routine Run(ResultsDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        // The knight is found through the singleton because the builder does not hand him over. If
        // he or the result screen is absent, the routine ends and only the canvas shows.
        PlayerController* knight = PlayerController::Instance();
        UIResultController* result = self->result.get();
        if (!knight || !result) co_return;
        switch (self->kind) {
            case Kind::LevelUp:
                // Set before the screen is enabled, so the 150 is already in place when the screen
                // starts working. It comes on top of the 900 that StartUp stored.
                knight->accEXP = 150;
                result->setEnabled(true);
                break;
            case Kind::Stats:
                // Enabled first and switched second, which makes STAT_UP the last state set here.
                // The level-up case sets no state and leaves the screen to its own opening one.
                result->setEnabled(true);
                result->setCurState(UIResultController::State::STAT_UP);
                break;
            case Kind::Loot: {
                // Has to come before UIOTHERS is read, since the builder adds the component to an
                // empty object and wires no panel itself.
                result->PopulateUI();
                if (UIResult_Others* loot = result->UIOTHERS.get()) {
                    std::vector<std::shared_ptr<ItemData::SimpleItem>> stacks;
                    if (InitController* init = InitController::Instance(); init && init->curItemData())
                        for (const auto& item : init->curItemData()->items)
                            if (item && item->name != "Coin" && item->name != "Gem" && stacks.size() < 4)
                                stacks.push_back(std::make_shared<ItemData::SimpleItem>(item->id, 2));
                    loot->SetCollectedLoots(stacks);
                }
                result->setEnabled(true);
                result->setCurState(UIResultController::State::FULL_RESULT);
                break;
            }
        }
    }
};

/// Waits for the texts, then shows a cooling charge, an active shield and the charge's hint.
class SkillBarDemo : public engine::Behaviour {
  public:
    engine::Ref<UISkillController> bar;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(SkillBarDemo* self) {
        // This scene has no popup manager, hence the nullptr.
        co_await DemoPopupsReady(nullptr);
        UISkillController* bar = self->bar.get();
        if (!bar) co_return;
        bar->skill_1.setCurStatus(UISkillController::SkillBtn::Status::COOLDOWN);
        // Text and cover are written after the status, so these samples are the last values set
        // here. They are independent literals: changing the 4.5 seconds does not move the 0.45
        // fill.
        if (engine::Text* label = bar->skill_1.label.get())
            label->setText(UISkillController::CoolDownText(4.5f));
        if (engine::Image* cover = bar->skill_1.cover.get()) cover->setFillAmount(0.45f);
        bar->skill_2.setCurStatus(UISkillController::SkillBtn::Status::ACTIVATED);
        bar->BlinkSkill(0, true);
    }
};

// Start-up runs first, so the main controller, inventory and knight exist before the result
// component is added.
void BuildResult(ResultsDemo::Kind kind) {
    StartUp();
    GameObject* canvas = Canvas();
    auto* holder = GameObject::CreateWith<engine::RectTransform>("ResultScreen", canvas);
    auto* result = holder->AddComponent<UIResultController>();
    auto* demo = canvas->AddComponent<ResultsDemo>();
    demo->kind = kind;
    demo->manager = engine::Ref<PopupManager>(Manager(canvas));
    demo->result = engine::Ref<UIResultController>(result);
}

}  // namespace

void BuildSkillBarDemo() {
    StartUp();
    GameObject* canvas = Canvas();
    auto* scene = Quillora::Resources::Load<GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    engine::Transform* barTmpl = scene ? scene->transform()->Find("MainCanvas/SkillBar") : nullptr;
    // Either early return leaves the plain canvas, which still closes on the back key.
    if (!barTmpl) return;
    // Works on a copy under the demo canvas, so moving the bar below leaves the loaded scene
    // object as it was.
    GameObject* barGo = engine::Instantiate(barTmpl->gameObject(), canvas);
    auto* bar = barGo->GetComponent<UISkillController>();
    if (!bar) return;
    // Where a battle's run-in leaves it.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(barGo->transform()))
        rt->setAnchoredPosition({0.0f, 180.0f});
    canvas->AddComponent<SkillBarDemo>()->bar = engine::Ref<UISkillController>(bar);
}

void BuildResultLevelUpDemo() {
    BuildResult(ResultsDemo::Kind::LevelUp);
}
void BuildResultStatsDemo() {
    BuildResult(ResultsDemo::Kind::Stats);
}
void BuildResultLootDemo() {
    BuildResult(ResultsDemo::Kind::Loot);
}

}  // namespace app
