/*
 * Works out how a canvas maps to the screen and how the groups above an object combine. Canvas
 * queries climb the parents to the outermost canvas, whose scaler turns the screen size into
 * pixels per unit, and FitToScreen writes that scale and the matching size into the root's rect.
 * The group queries share one upward walk and differ in what they gather from it. Results are not
 * cached here, so a change of parent or screen shows on the next call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/camera/WorldRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

int SortingLayer::IndexOf(std::string_view name) {
    return WorldRenderer::Get().SortingLayerIndex(name);
}

void Canvas::setSortingLayerName(std::string name) {
    (void)SortingLayer::IndexOf(name);  // an unknown name is reported where it is set
    sortingLayerName_ = std::move(name);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // The climb goes on past the first canvas found, so the last match, the outermost, wins.
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(Screen::size()) : 1.0f;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        Log::Errorf("Canvas '{}' has no RectTransform; make it with CreateWith<RectTransform>", name());
        return;
    }
    Vector2 screen = Screen::size();
    float s = scaleFactor();
    rt->setLocalRotation(0.0f);
    rt->setLocalScale({s, s, 1.0f});
    rt->setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    if (rt->anchorMin() != Vector2(0.5f, 0.5f)) rt->setAnchorMin({0.5f, 0.5f});
    if (rt->anchorMax() != Vector2(0.5f, 0.5f)) rt->setAnchorMax({0.5f, 0.5f});
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->setPivot({0.5f, 0.5f});
    // Dividing by the scale makes the scaled rect cover the screen: at 540x960 with a scale of 0.5
    // the size is 1080x1920 units, which is 540x960 pixels again.
    rt->setSizeDelta(screen / s);
    // Written again at the end so the centre holds whatever the anchor, pivot and size setters did
    // to the position.
    rt->setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

void Canvas::OnEnable() {
    FitToScreen();
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    // A zero or negative side would give a division by zero or a logarithm with no finite value,
    // so the scale falls back to 1.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms lets a doubling and a halving cancel out. A 2160x960 screen against
    // 1080x1920 gives 1 and -1; at match 0.5 the blend is 0 and the scale 1, where a plain average
    // of 2 and 0.5 would give 1.25.
    float lw = std::log2(screen.x / referenceResolution_.x);
    float lh = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(math::Lerp(lw, lh, match_));
}

namespace {
// Visits enabled groups from the object upwards until f returns false. A group that ignores its
// parents ends the climb only after the other groups on its own object were visited; a disabled
// one neither counts nor ends it.
template <class F>
void ForGroups(const GameObject* g, F&& f) {
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!f(*cg)) return;
            stop = stop || cg->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* g) {
    float a = 1.0f;
    ForGroups(g, [&](const CanvasGroup& cg) {
        a *= cg.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool ok = true;
    // The assignment is also the return value, so the first false both records the answer and
    // stops the walk.
    ForGroups(g, [&](const CanvasGroup& cg) { return ok = cg.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool ok = true;
    ForGroups(g, [&](const CanvasGroup& cg) { return ok = cg.blocksRaycasts(); });
    return ok;
}

}  // namespace engine
