/*
 * Builds the parallax background of the current world and shifts its layers as the town scrolls.
 * Init loads the template only while no layer list is held, so on a world change ClearBackground
 * has to run first to drop the list and the old object. The world name stored at build time is
 * what ClearBackground compares and what OnEnable reads to choose the sorting. Both Init and the
 * scroll end in Move, which places every moving layer from the content's x.
 */
#include "game/town/UIBackgroundController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/town/BundlePath.h"
#include "game/town/UIVillageController.h"

namespace {

std::string CurrentWorldName() {
    MainController* main = MainController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world ? world->name : std::string();
}

// Walks depth first, a parent before its children. An inactive object ends the walk for its whole
// branch, so layers below it are not collected even if they are active themselves.
void CollectLayers(engine::Transform* t, std::vector<engine::Ref<UIBackground>>& out) {
    if (!t->gameObject()->activeSelf()) return;
    if (dynamic_cast<engine::RectTransform*>(t))
        if (UIBackground* layer = t->gameObject()->GetComponent<UIBackground>()) {
            layer->Init();
            out.emplace_back(layer);
        }
    for (engine::Transform* child : t->children()) CollectLayers(child, out);
}

}  // namespace

void UIBackground::Move(float x) {
    engine::Vector3 p = transform()->localPosition();
    // With speed 0.5 and offset 0, a content x of -1080 puts the layer at -540, half as far as the
    // houses have moved.
    transform()->setLocalPosition({speed * x + offset, p.y, p.z});
}

void UIBackgroundController::Awake() {
    if (engine::ScrollRect* view = GetComponent<engine::ScrollRect>())
        mainContent = engine::Ref<engine::RectTransform>(view->content());
}

void UIBackgroundController::OnEnable() {
    Singleton<UIBackgroundController>::OnEnable();
    std::string lower = currentWorldName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The name is stored by Init, so an enable before the first build finds it empty and stops
    // here.
    if (lower.find("headquarters") == std::string::npos || !backgrounds) return;
    for (const auto& ref : *backgrounds)
        if (UIBackground* layer = ref.get())
            if (engine::Canvas* canvas = layer->GetComponent<engine::Canvas>())
                canvas->setOverrideSorting(true);
}

float UIBackgroundController::BackgroundY() {
    if (!Global::HasSafeArea()) return DEFAULT_Y;
    const float b = Global::safeAreaBottomOffset();
    const float r = Global::rescaleRatio();
    // With a bottom offset of 100 and a ratio of 1 this is 960 - 565 + 50 = 445. A ratio of zero
    // drops the last term instead of dividing by it.
    return 960.0f - (b / 2.0f + 1080.0f) / 2.0f + (r != 0.0f ? b / (2.0f * r) : 0.0f);
}

void UIBackgroundController::ClearBackground() {
    if (currentWorldName == CurrentWorldName()) return;
    backgrounds.reset();
    // Found by the name Init gives the instance; the two strings must stay the same.
    if (engine::Transform* old = transform()->Find("background")) engine::Object::Destroy(old->gameObject());
}

void UIBackgroundController::Init(const TownLayout& townLayout) {
    float x = 0.0f;
    if (UIVillageController* hud = UIVillageController::Instance())
        if (engine::ScrollRect* view = hud->scrollView.get(); view && view->content())
            x = view->content()->anchoredPosition().x;
    if (!backgrounds) {
        // The list exists from here on, even if the load below fails. Later calls then skip the
        // build until ClearBackground resets the list.
        backgrounds.emplace();
        currentWorldName = CurrentWorldName();
        InitController* init = InitController::Instance();
        const float w = init ? init->CurrentScreenSize().x : 1080.0f;
        totalWidth = w * static_cast<float>(townLayout.houses.size());
        // The name comes from the catalogue: it may only name a template inside the bundle.
        const std::string path = std::string(BACKGROUND_PATH) + townLayout.background;
        engine::GameObject* tmpl =
            BundlePathIsSafe(townLayout.background)
                ? Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE)
                : nullptr;
        if (!tmpl) {
            engine::Log::Warningf("Asset not found : {}", path);
            return;
        }
        engine::GameObject* made = engine::Instantiate(tmpl, gameObject());
        if (!made) return;
        made->setName("background");
        made->transform()->SetAsFirstSibling();
        made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(made->transform())) {
            rt->setSizeDelta({totalWidth, rt->sizeDelta().y});
            rt->setAnchoredPosition({0.0f, rt->anchoredPosition().y});
        }
        // Read back after the anchored position is written, so the x that it produced is kept and
        // only y is replaced.
        engine::Vector3 p = made->transform()->localPosition();
        made->transform()->setLocalPosition({p.x, BackgroundY(), p.z});
        CollectLayers(made->transform(), *backgrounds);
    }
    Move(x);
}

void UIBackgroundController::Move(float x) {
    if (!backgrounds) return;
    // Layers with a speed of zero or less keep the position the template gave them.
    for (const auto& ref : *backgrounds)
        if (UIBackground* layer = ref.get(); layer && layer->speed > 0.0f) layer->Move(x);
}
