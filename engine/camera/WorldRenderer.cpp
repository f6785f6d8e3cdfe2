#include "engine/camera/WorldRenderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sprite/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

void Notify(Renderer* r, bool visible) {
    GameObject* go = r->gameObject();
    if (!go) return;
    std::vector<Component*> comps = go->components();
    for (Component* c : comps) {
        auto* l = c->As<VisibilityListener>();
        if (!l) continue;
        Ref<Component> alive(c);
        if (!alive) continue;
        Runtime::SafeCall(visible ? "OnBecameVisible" : "OnBecameInvisible", c,
                          [l, visible] { visible ? l->OnBecameVisible() : l->OnBecameInvisible(); });
    }
}
}  // namespace

WorldRenderer& WorldRenderer::Get() {
    Runtime& rt = Runtime::Get();
    auto* w = rt.GetService<WorldRenderer>();
    if (!w) w = &rt.AddService(std::make_unique<WorldRenderer>());
    return *w;
}

void WorldRenderer::OnBehaviourLive(Behaviour& b, bool live) {
    BehaviourList* list = b.As<Renderer>() ? &renderers_ : b.As<Camera>() ? &cameras_ : nullptr;
    if (!list) return;
    if (live)
        list->Add(b.creationNumber(), b.id());
    else
        list->Remove(b.creationNumber(), b.id());
}

void WorldRenderer::OnPhase(Phase p) {
    if (p == Phase::DrawWorld) {
        drawing_ = true;
        Draw();
    } else if (p == Phase::EndOfFrame) {
        drawing_ = false;
    }
}

void WorldRenderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    layers_ = std::move(names);
    unknownLogged_.clear();
}

int WorldRenderer::SortingLayerIndex(std::string_view name) {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    if (!unknownLogged_.count(name)) {
        unknownLogged_.emplace(name);
        Log::Warningf("Unknown sorting layer \"{}\"; drawn on \"Default\"", name);
    }
    return SortingLayerIndex("Default");
}

// A renderer under a canvas is left to the canvas, which draws it among its UI (UiRenderer.h).
// Renderers share their ancestors, so each transform's answer is kept for the pass: nothing can
// be reparented or gain a canvas while the renderers are listed.
bool WorldRenderer::UnderCanvas(const Transform* t) {
    if (!t) return false;
    CanvasMemo& m = canvasMemo_[(reinterpret_cast<std::uintptr_t>(t) >> 4) % canvasMemo_.size()];
    if (m.transform == t && m.pass == pass_) return m.under;
    const bool under = t->gameObject()->GetComponent<Canvas>() != nullptr || UnderCanvas(t->parent());
    m = {t, pass_, under};
    return under;
}

int WorldRenderer::DrawOrder(const Renderer& r) {
    // Orders keep the range of a 16-bit sorting order, so a layer always outranks any order.
    int order = std::clamp(r.sortingOrder(), -32768, 32767);
    return SortingLayerIndex(r.sortingLayerName()) * 65536 + order;
}

void WorldRenderer::Draw() {
    DrawList& list = DrawList::Get();
    ++pass_;  // a stretch of drawing in which no game code runs (see drawPass)
    items_.clear();
    Runtime& rt = Runtime::Get();
    renderers_.Walk([&](ObjectId id) {
        auto* r = static_cast<Renderer*>(rt.Lookup(id));
        if (!r) return false;
        if (!r->isActiveAndEnabled()) return true;
        Item it{r, {}, 0, r->transform()->position().z, UnderCanvas(r->transform()), false};
        if (!r->GetWorldBounds(it.bounds)) return true;
        it.order = DrawOrder(*r);
        items_.push_back(it);
        return true;
    });

    drawCameras_ = Camera::allCameras();
    for (std::size_t rank = 0; rank < drawCameras_.size(); ++rank) {
        const Camera* cam = drawCameras_[rank];
        Rect view = cam->viewRect();
        seen_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.onCanvas) continue;
            if (!cam->DrawsLayer(it.renderer->gameObject()->layer()) || !Overlaps(it.bounds, view)) continue;
            it.seen = true;
            seen_.push_back(i);
        }
        std::stable_sort(seen_.begin(), seen_.end(), [this](std::size_t ia, std::size_t ib) {
            const Item& a = items_[ia];
            const Item& b = items_[ib];
            if (a.order != b.order) return a.order < b.order;
            return a.z > b.z;
        });
        RenderView rv = cam->MakeView(kWorldLayerBase + static_cast<int>(rank));
        for (std::size_t i : seen_) {
            commands_.clear();
            items_[i].renderer->Render(rv, items_[i].order, commands_);
            for (DrawCommand& c : commands_) list.Add(std::move(c));
        }
    }

    // Under a canvas world units are screen pixels: such a renderer is seen while on the screen, as
    // a camera fitted to the screen would see it.
    const Vector2 screen = Screen::size();
    const Rect screenRect{0.0f, 0.0f, screen.x, screen.y};
    for (Item& it : items_)
        if (it.onCanvas && Overlaps(it.bounds, screenRect)) it.seen = true;

    // Visibility notices go out after the frame's commands, so listeners may change what draws
    // next frame without disturbing this one. A renderer's own flag tells whether it was seen last
    // frame; cleared for a moment on those seen now, it picks out the ones no longer seen.
    nowVisible_.clear();
    wasVisible_.clear();
    for (const Item& it : items_)
        if (it.seen) {
            nowVisible_.push_back(it.renderer->id());
            wasVisible_.push_back(it.renderer->visible_);
            it.renderer->visible_ = false;
        }
    exits_.clear();
    for (ObjectId id : visible_) {
        auto* r = static_cast<Renderer*>(rt.Lookup(id));
        if (r && r->visible_) exits_.push_back(id);
    }
    for (std::size_t i = 0; i < nowVisible_.size(); ++i)
        static_cast<Renderer*>(rt.Lookup(nowVisible_[i]))->visible_ = wasVisible_[i];
    visible_.swap(nowVisible_);
    for (ObjectId id : exits_) {
        if (auto* r = static_cast<Renderer*>(rt.Lookup(id))) {
            r->visible_ = false;
            Notify(r, false);
        }
    }
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        if (wasVisible_[i]) continue;
        if (auto* r = static_cast<Renderer*>(rt.Lookup(visible_[i]))) {
            r->visible_ = true;
            Notify(r, true);
        }
    }
    ++pass_;  // the listeners may have changed what draws
}

}  // namespace engine
