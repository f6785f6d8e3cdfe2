#include "game/town/UIBackgroundController.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/town/BundlePath.h"

void UIBackground::Move(float x) {
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({speed * x + offset, p.y, p.z});
}

void UIBackgroundController::ClearBackground() {
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (world && world->name == currentWorldName) return;
    backgrounds.clear();
    loaded = false;
    if (engine::Transform* old = transform()->Find("background")) engine::Object::Destroy(old->gameObject());
}

void UIBackgroundController::Init(const TownLayout& layout) {
    if (!loaded) {
        MainController* main = MAIN_GAME();
        GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
        InitController* init = InitController::Instance();
        const float w = init ? init->CurrentScreenSize().x : 1080.0f;
        backgrounds.clear();
        loaded = true;
        currentWorldName = world ? world->name : "";
        totalWidth = w * static_cast<float>(layout.houses.size());
        const std::string path = std::string(BACKGROUND_PATH) + layout.background;
        engine::GameObject* tmpl =
            BundlePathIsSafe(layout.background)
                ? Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE)
                : nullptr;
        if (!tmpl) {
            engine::Log::Warningf("Asset not found : {}", path);
            return;
        }
        engine::GameObject* made = engine::Instantiate(tmpl, gameObject());
        if (!made) return;
        made->setName("background");
        made->transform()->SetSiblingIndex(0);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(made->transform())) {
            rt->setSizeDelta({totalWidth, rt->sizeDelta().y});
            rt->setLocalPosition({0.0f, 0.0f, 0.0f});
            rt->setAnchoredPosition({0.0f, rt->anchoredPosition().y});
        }
        for (UIBackground* layer : made->GetComponentsInChildren<UIBackground>(false)) {
            layer->Init();
            backgrounds.emplace_back(layer);
        }
    }
    engine::ScrollRect* view = GetComponent<engine::ScrollRect>();
    Move(view && view->content() ? view->content()->anchoredPosition().x : 0.0f);
}

void UIBackgroundController::Move(float x) {
    for (const auto& ref : backgrounds)
        if (UIBackground* layer = ref.get(); layer && layer->speed > 0.0f) layer->Move(x);
}
