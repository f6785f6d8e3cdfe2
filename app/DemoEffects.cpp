// A developer scene for the battle's effects: the meadow background scrolls in parallax behind
// a knight who runs right with the camera following him, and a training dummy running ahead of
// him takes a burst of blows every half second: pooled hit particles and floating numbers that
// the factory releases one per frame, staggered and stacked on their arcs, with now and then a
// critical, a heal, a miss or a blow taken by the knight. Background and factory are the
// bundle's own templates; only the figures' placement and the blows are made here.
#include "app/DemoEffects.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlayerFollow.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kGroundY = -430.0f;
constexpr float kRunSpeed = 150.0f;
constexpr float kDummyAhead = 230.0f;
constexpr float kBlowEvery = 0.5f;

/// Runs the knight and the dummy, scrolls the background and lands the blows.
class EffectsDemo : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> knight;
    engine::Ref<engine::Transform> dummy;
    engine::Ref<BackgroundController> background;

    void Update() override {
        engine::Transform* k = knight.get();
        engine::Transform* d = dummy.get();
        if (!k || !d) return;
        const float dt = engine::Time::deltaTime();
        Vector3 p = k->position();
        p.x += kRunSpeed * dt;
        k->setPosition(p);
        d->setPosition({p.x + kDummyAhead, kGroundY, 0.0f});
        // The battle's rule: minus the knight's speed while he runs.
        if (BackgroundController* bg = background.get()) bg->UpdateBG(-kRunSpeed);
        timer_ += dt;
        if (timer_ >= kBlowEvery) {
            timer_ -= kBlowEvery;
            Blow(k, d);
        }
    }

  private:
    static void Text(FloatTextType type, engine::Transform* owner, std::string text, bool isPlayer) {
        BaseFloatFontFactory* factory = BaseFloatFontFactory::Instance();
        if (!factory) return;
        auto info = std::make_shared<FloatTextInfo>();
        info->floatFontType = type;
        info->owner = engine::Ref<engine::Transform>(owner);
        info->text = std::move(text);
        info->isPlayer = isPlayer;
        factory->Spawn(info);
    }

    void Blow(engine::Transform* k, engine::Transform* d) {
        ++blows_;
        Vector3 at = d->position();
        ParticleController::Spawn(ParticleController::Type::HitMelee, false,
                                  {at.x - 20.0f, at.y + 45.0f, 0.0f});
        if (blows_ % 3 == 0)
            ParticleController::Spawn(ParticleController::Type::ChargeHit, false, {at.x, at.y + 60.0f, 0.0f});
        // A burst of three, released on three frames and stacked by their index.
        for (int i = 0; i < 3; ++i) {
            const bool critical = (blows_ + i) % 5 == 0;
            const float damage = engine::Random::Range(critical ? 60.0f : 8.0f, critical ? 120.0f : 45.0f);
            Text(critical ? FloatTextType::CRITICAL_ENEMY : FloatTextType::NORMAL_ENEMY_TWEEN, d,
                 MainController::GetDamageText(damage), false);
        }
        switch (blows_ % 4) {
            case 1:
                Text(FloatTextType::NORMAL_TWEEN, k,
                     MainController::GetDamageText(engine::Random::Range(5.0f, 20.0f)), true);
                break;
            case 2:
                Text(FloatTextType::HEAL_PLAYER, k, MainController::GetDamageText(-25.0f), true);
                break;
            case 3:
                Text(FloatTextType::MISS_ENEMY, k, "", false);
                break;
            default:
                break;
        }
    }

    float timer_ = kBlowEvery - 0.2f;  // the first blow lands soon after the start
    int blows_ = 0;
};

GameObject* FromBundle(const char* path) {
    GameObject* tmpl = Quillora::Resources::Load<GameObject>(path, CachedObjectTag::NONE);
    if (!tmpl) {
        engine::Log::Errorf("Effects demo: template {} is missing", path);
        return nullptr;
    }
    return engine::Instantiate(tmpl);
}

}  // namespace

void BuildEffectsDemo() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<PlayerFollow>();
    camGo->AddComponent<QuitOnBack>();
    // Sized by the screen's shape, as in the game: 576 units across on every phone.
    auto* cams = GameObject::Create("Cameras");
    cams->SetActive(false);
    cams->AddComponent<CameraManager>()->cameraSettings.push_back({"MainCamera", {}, 1.0f});
    cams->SetActive(true);

    auto* knight = GameObject::Create("Knight");
    knight->SetActive(false);  // its figure builds when it wakes, with the data named
    knight->setTag("Player");
    knight->transform()->setPosition({0.0f, kGroundY, 0.0f});
    knight->AddComponent<engine::SkeletonRenderer>()->setSortingOrder(9);
    auto* anim = knight->AddComponent<engine::SkeletonAnimation>();
    anim->setSkeletonDataKey("Skeletons/Knight");
    knight->SetActive(true);
    SkeletonWrapper::PlayWithDefault(anim, "run", true);

    auto* dummy = GameObject::Create("Dummy");
    dummy->transform()->setPosition({kDummyAhead, kGroundY, 0.0f});
    auto* look = dummy->AddComponent<engine::SpriteRenderer>();
    look->setCollectionKey("Sprites/Effects/Dummy");
    look->SetSprite("dummy");
    look->setSortingOrder(8);

    GameObject* bg = FromBundle("Prefabs/Background/Meadow");
    if (GameObject* factory = FromBundle("Prefabs/Effects/FloatFontFactory"))
        if (auto* f = factory->GetComponent<BaseFloatFontFactory>()) f->Init();

    auto* demo = GameObject::Create("EffectsDemo")->AddComponent<EffectsDemo>();
    demo->knight = engine::Ref<engine::Transform>(knight->transform());
    demo->dummy = engine::Ref<engine::Transform>(dummy->transform());
    if (bg) demo->background = engine::Ref<BackgroundController>(bg->GetComponent<BackgroundController>());
}

}  // namespace app
