#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
struct Batch {
    int layerIndex = 0;
    int order = 0;
    std::vector<UiItem> items;
};

struct WalkState {
    float alpha = 1.0f;
    bool raycasts = true;
    bool hasClip = false;
    Rect clip;
};

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Walker {
  public:
    std::vector<Batch> batches;

    void WalkCanvas(GameObject* g, Canvas* canvas, WalkState st) {
        std::size_t index = batches.size();
        batches.push_back({canvas->sortingLayerIndex(), canvas->sortingOrder(), {}});
        Walk(g, index, st, true);
    }

  private:
    void Walk(GameObject* g, std::size_t batch, WalkState st, bool isBatchRoot) {
        if (!g->activeInHierarchy() || g->isInert()) return;
        if (!isBatchRoot) {
            if (auto* c = g->GetComponent<Canvas>()) {
                if (!c->enabled()) return;
                if (c->overrideSorting()) {
                    WalkCanvas(g, c, st);
                    return;
                }
            }
        } else if (auto* c = g->GetComponent<Canvas>(); c && !c->enabled()) {
            return;
        }
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (cg->ignoreParentGroups()) {
                st.alpha = 1.0f;
                st.raycasts = true;
            }
            st.alpha *= cg->alpha();
            st.raycasts = st.raycasts && cg->blocksRaycasts();
        }
        Mask* mask = g->GetComponent<Mask>();
        if (mask && !mask->enabled()) mask = nullptr;
        for (Graphic* gr : g->GetComponents<Graphic>()) {
            if (!gr->enabled()) continue;
            UiItem it;
            it.graphic = gr;
            it.layer = SortingLayer::kUiDrawLayerBase + batches[batch].layerIndex;
            it.order = batches[batch].order;
            it.groupAlpha = st.alpha;
            it.raycastable = st.raycasts;
            it.drawn = !(mask && !mask->showMaskGraphic());
            it.hasClip = st.hasClip;
            it.clip = st.clip;
            batches[batch].items.push_back(it);
        }
        if (mask) {
            if (auto* rt = dynamic_cast<RectTransform*>(g->transform())) {
                Rect r = rt->screenRect();
                st.clip = st.hasClip ? Intersect(st.clip, r) : r;
                st.hasClip = true;
            }
        }
        // Copy: a graphic's walk must not see a sibling list changed by a nested canvas walk.
        std::vector<Transform*> children = g->transform()->children();
        for (Transform* ch : children) Walk(ch->gameObject(), batch, st, false);
    }
};
}  // namespace

UiRenderer& UiRenderer::Get() {
    Runtime& rt = Runtime::Get();
    auto* r = rt.GetService<UiRenderer>();
    if (!r) r = &rt.AddService(std::make_unique<UiRenderer>());
    return *r;
}

std::vector<UiItem> UiRenderer::Collect() {
    std::vector<std::pair<GameObject*, Canvas*>> roots;
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->isInert() || !g->activeInHierarchy()) continue;
        Canvas* c = g->GetComponent<Canvas>();
        if (!c || !c->enabled() || !c->isRootCanvas()) continue;
        c->FitToScreen();
        roots.emplace_back(g, c);
    }
    for (auto& [g, c] : roots)
        if (auto* rt = dynamic_cast<RectTransform*>(g->transform()))
            LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    Walker w;
    for (auto& [g, c] : roots) w.WalkCanvas(g, c, {});
    std::stable_sort(w.batches.begin(), w.batches.end(), [](const Batch& a, const Batch& b) {
        return a.layerIndex != b.layerIndex ? a.layerIndex < b.layerIndex : a.order < b.order;
    });
    std::vector<UiItem> out;
    for (Batch& b : w.batches) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

void UiRenderer::OnPhase(Phase p) {
    if (p != Phase::Draw) return;
    for (const UiItem& it : Collect()) {
        if (!it.drawn) continue;
        UiDrawContext ctx{it.layer, it.order, it.groupAlpha, it.hasClip, it.clip};
        Graphic* g = it.graphic;
        Runtime::SafeCall("UI draw", g, [&] { g->Populate(ctx); });
    }
}

}  // namespace engine
