// The "Skills" screen's developer scene: start-up's finished state in small, the shipped perk
// categories copied from the main scene, a knight at level 12 (some categories still locked) who
// chose his first charge category, and the screen opened; after a moment the block tab shows.
#include "app/DemoSkills.h"

#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/Yielders.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/UISkillPerk.h"

namespace app {
namespace {

using engine::GameObject;

// Drives the screen once the scene is built. Start launches Run as a routine, so the waits spread
// over frames while the engine keeps updating and drawing.
class SkillsDemo : public engine::Behaviour {
  public:
    // Filled in by BuildSkillsDemo after the component is added; Run ends without opening anything
    // when it is empty.
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(SkillsDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        // The popups must be ready before OpenPopup asks for one by name.
        co_await DemoPopupsReady(pm);
        pm->OpenPopup("Skills");
        co_await Yielders::Get(0.2f);
        // The screen is looked up only after the wait, and a missing instance just skips the tab
        // change.
        if (UISkillPerk* screen = UISkillPerk::Instance()) screen->BlockTabButtonClicked();
    }
};

}  // namespace

void BuildSkillsDemo() {
    DemoCatalogues();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->gameObject()->AddComponent<InventoryController>();
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->level = 12;
        slot->skillChargeIndex = 0;
        // Below every valid index, so no block category is chosen, while the 0 above picks the
        // first charge category.
        slot->skillBlockIndex = -1;
        slot->new_shield_skill = false;
    }
    auto* perks = GameObject::Create("SkillPerkController")->AddComponent<SkillPerkController>();
    // The main scene is only loaded here, not instantiated: its controller serves as the source of
    // the two perk lists. If the scene, the child or its component is missing, the new controller
    // keeps its own lists and the demo carries on.
    auto* scene = Quillora::Resources::Load<GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    engine::Transform* shipped = scene ? scene->transform()->Find("SkillPerkController") : nullptr;
    if (auto* from = shipped ? shipped->gameObject()->GetComponent<SkillPerkController>() : nullptr) {
        perks->chargeSkillPerk = from->chargeSkillPerk;
        perks->blockSkillPerk = from->blockSkillPerk;
    }
    GameObject* canvas = MakeDemoCanvas({0.3f, 0.4f, 0.32f, 1.0f}, "MainCanvas");
    // The name listed here is the one Run later passes to OpenPopup, so the two must stay the
    // same.
    PopupManager* pm = DemoPopupManager(canvas, {"Skills"});
    if (!pm) return;
    auto* demo = canvas->AddComponent<SkillsDemo>();
    demo->manager = engine::Ref<PopupManager>(pm);
}

}  // namespace app
