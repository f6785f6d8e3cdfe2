#include "app/DemoBattleHud.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "engine/routine/Routine.h"
#include "engine/sprite/SpriteRenderer.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/SliderController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBuffIndicatorController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/skills/UISkillController.h"

namespace app {
namespace {

using engine::GameObject;

constexpr const char* kMainScene = "Assets/SCResources/MainSceneRoot/MainSceneRoot.template";
// The stopwatch starts well into the run, so every field of it shows digits.
constexpr float kRunTime = 83.4f;

/// Copies one subtree of the main scene's template under parent.
GameObject* FromMainScene(const std::string& path, GameObject* parent) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(kMainScene) : nullptr;
    engine::Transform* found = t && t->root() ? t->root()->transform()->Find(path) : nullptr;
    if (!found) {
        engine::Log::Errorf("Demo: the main scene has no {}", path);
        return nullptr;
    }
    return engine::Instantiate(found->gameObject(), parent);
}

GameObject* HurtEnemy(const std::string& name, float x, int max, int hp) {
    GameObject* enemy = DemoTemplate("Assets/SCResources/Prefabs/Enemies/" + name + ".template", nullptr);
    if (!enemy) return nullptr;
    // Shown as a spawned enemy would be, without a battle to run it.
    if (auto* unit = enemy->GetComponent<EnemyController>()) unit->ShowAnimSprite(true);
    enemy->transform()->setPosition({x, -210.0f, 0.0f});
    enemy->transform()->setLocalScale({-1.0f, 1.0f, 1.0f});  // facing the knight
    if (auto* bar = enemy->GetComponentInChildren<SliderController>(true)) {
        bar->Init(max);
        bar->setCurValue(hp);
    }
    return enemy;
}

/// Loads the demo's language, then fills the HUD the way a final run would: stopwatch, buffs, a shot.
class BattleHudDriver : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Run(this)); }
    void Update() override {
        if (UIBattleController* hud = UIBattleController::Instance())
            hud->UpdateTimer(kRunTime + static_cast<float>(engine::Time::time()));
    }

  private:
    static engine::Routine Run(BattleHudDriver*) {
        if (LocalizationManager* lm = CachedObject::Lm()) co_await lm->LoadLanguage(DemoLanguage());
        if (UIBattleController* hud = UIBattleController::Instance()) hud->CheckTimer();
        UISkillController* skills = UISkillController::Instance();
        if (UIBuffIndicatorController* buffs = UIBuffIndicatorController::Instance()) {
            buffs->IndicateBuff({CharData::Stat::Type::Attack, 12.0f});
            if (skills) skills->setLatestSkill(UISkillController::Skill::SHIELD);
            buffs->IndicateBuff({CharData::Stat::Type::Defense, 8.0f});
        }
        // A fireball off the right edge of the view: the warning turns dangerous.
        auto* shot = GameObject::Create("Fireball");
        auto* sprite = shot->AddComponent<engine::SpriteRenderer>();
        sprite->setCollectionKey("Sprites/Battle/Loot");
        sprite->SetSprite("projectile_fireball");
        auto* p = shot->AddComponent<ProjectileController>();
        p->type = Projectile::Type::fireball;
        p->isDangerous = true;
        if (ProjectileController::Spawn(Projectile::Attack(Projectile::Type::fireball, 1.0f, 1.0f),
                                        static_cast<EnemyController*>(nullptr)))
            p->transform()->setPosition({720.0f, -160.0f, 0.0f});
    }
};

}  // namespace

void BuildBattleHudDemo() {
    InitController* init = DemoCatalogues();
    (void)init;
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    main->setCurState(MainController::State::BATTLE);
    main->setCurSelectedLevel(SelectedLevel(0, 0, true, false));

    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0.0f, -200.0f, -10.0f});  // where the battle's camera stands
    camGo->AddComponent<engine::Camera>()->setOrthographicSize(480.0f);
    DemoRunningKnight({-170.0f, -210.0f, 0.0f});
    HurtEnemy("Slime", 40.0f, 120, 78);
    HurtEnemy("Goblin Archer", 190.0f, 90, 31);

    // The lane shows through: the canvas draws nothing of its own behind the panel.
    GameObject* canvas = MakeDemoCanvas({0.0f, 0.0f, 0.0f, 0.0f}, "MainCanvas");
    GameObject::Create("Skills")->AddComponent<UISkillController>();
    FromMainScene("MainCanvas/BattleHUD", canvas);
    canvas->AddComponent<BattleHudDriver>();
}

}  // namespace app
