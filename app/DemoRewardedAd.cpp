#include "app/DemoRewardedAd.h"

#include "app/DemoTown.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/platform/RewardedAds.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAdController.h"

namespace app {
namespace {

using engine::GameObject;

/// How long the demo's video plays before it ends by itself.
constexpr float kVideoSeconds = 8.0f;

class RewardedAdDemo : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Run()); }

  private:
    static engine::Routine Run() {
        // The town builds first; the video starts once one has loaded.
        co_await engine::WaitForSecondsRealtime(1.0f);
        while (!AdManager::advertisementController() || !AdManager::advertisementController()->IsVideoReady())
            co_await engine::WaitForSecondsRealtime(0.1f);
        AdManager::advertisementController()->LoadVideo(Quillora::Advertisement::AdSource::NONE, false);
        co_await engine::WaitForSecondsRealtime(kVideoSeconds);
        if (RewardedAdController* ads = RewardedAdController::Instance())
            engine::platform::RewardedAds::Get().Finish(ads->rewardedAd,
                                                        engine::platform::AdOutcome::Completed);
    }
};

/// A copy of one of the main scene's root objects.
GameObject* FromMainScene(const char* name) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto tmpl =
        bundle ? bundle->LoadTemplate("Assets/SCResources/MainSceneRoot/MainSceneRoot.template") : nullptr;
    engine::Transform* part = tmpl && tmpl->root() ? tmpl->root()->transform()->Find(name) : nullptr;
    if (!part) {
        engine::Log::Errorf("Rewarded-ad demo: the main scene has no {}", name);
        return nullptr;
    }
    return engine::Instantiate(part->gameObject());
}

}  // namespace

void BuildRewardedAdDemo() {
    BuildTownDemo();
    // The video plays until the demo ends it, so the placeholder stays up for the picture.
    engine::platform::RewardedAds::Get().setAutoFinish(std::nullopt);
    GameObject* canvas = FromMainScene("AdsCanvas");
    GameObject* managerGo = FromMainScene("AdManager");
    AdManager* manager = managerGo ? managerGo->GetComponent<AdManager>() : nullptr;
    engine::Transform* panel = canvas ? canvas->transform()->Find("AdsPanel") : nullptr;
    if (manager && panel) manager->editorPlaceholder = engine::Ref<GameObject>(panel->gameObject());
    GameObject::Create("RewardedAdDemo")->AddComponent<RewardedAdDemo>();
}

}  // namespace app
