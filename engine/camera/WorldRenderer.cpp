#include "engine/camera/WorldRenderer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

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

// A renderer under a canvas is left to the canvas, which draws it among its UI (UiRenderer.h).
bool UnderCanvas(const GameObject* g) {
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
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
    BehaviourList* list = b.As<Renderer>() ? &renderers_
                          : b.As<Camera>()   ? &cameras_
                                                      : nullptr;
    if (!list) return;
    if (live)
        list->Add(b.creationNumber(), b.id());
    else
        list->Remove(b.creationNumber(), b.id());
}

void WorldRenderer::OnPhase(Phase p) {
    if (p == Phase::DrawWorld) Draw();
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

int WorldRenderer::DrawOrder(const Renderer& r) {
    // Orders keep the range of a 16-bit sorting order, so a layer always outranks any order.
    int order = std::clamp(r.sortingOrder(), -32768, 32767);
    return SortingLayerIndex(r.sortingLayerName()) * 65536 + order;
}

void WorldRenderer::Draw() {
    struct Item {
        Renderer* renderer;
        Rect bounds;
        int order;
        float z;
        bool onCanvas;
        bool seen;
    };
    std::vector<Item> items;
    Runtime& rt = Runtime::Get();
    renderers_.Walk([&](ObjectId id) {
        auto* r = static_cast<Renderer*>(rt.Lookup(id));
        if (!r) return false;
        if (!r->isActiveAndEnabled()) return true;
        Item it{r, {}, 0, r->transform()->position().z, UnderCanvas(r->gameObject()), false};
        if (!r->GetWorldBounds(it.bounds)) return true;
        it.order = DrawOrder(*r);
        items.push_back(it);
        return true;
    });

    DrawList& list = DrawList::Get();
    std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<Item*> seen;
    std::vector<DrawCommand> commands;
    for (std::size_t rank = 0; rank < cameras.size(); ++rank) {
        const Camera* cam = cameras[rank];
        Rect view = cam->viewRect();
        seen.clear();
        for (Item& it : items) {
            if (it.onCanvas) continue;
            if (!cam->DrawsLayer(it.renderer->gameObject()->layer()) || !Overlaps(it.bounds, view)) continue;
            it.seen = true;
            seen.push_back(&it);
        }
        std::stable_sort(seen.begin(), seen.end(), [](const Item* a, const Item* b) {
            if (a->order != b->order) return a->order < b->order;
            return a->z > b->z;
        });
        RenderView rv = cam->MakeView(kWorldLayerBase + static_cast<int>(rank));
        for (Item* it : seen) {
            commands.clear();
            it->renderer->Render(rv, it->order, commands);
            for (DrawCommand& c : commands) list.Add(std::move(c));
        }
    }

    // Under a canvas world units are screen pixels: such a renderer is seen while on the screen, as
    // a camera fitted to the screen would see it.
    const Vector2 screen = Screen::size();
    const Rect screenRect{0.0f, 0.0f, screen.x, screen.y};
    for (Item& it : items)
        if (it.onCanvas && Overlaps(it.bounds, screenRect)) it.seen = true;

    // Visibility notices go out after the frame's commands, so listeners may change what draws
    // next frame without disturbing this one.
    std::vector<ObjectId> nowVisible;
    for (const Item& it : items)
        if (it.seen) nowVisible.push_back(it.renderer->id());
    std::vector<ObjectId> before = std::move(visible_);
    visible_ = nowVisible;
    auto key = [](ObjectId id) { return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation; };
    std::unordered_set<std::uint64_t> nowSet, beforeSet;
    for (ObjectId id : nowVisible) nowSet.insert(key(id));
    for (ObjectId id : before) beforeSet.insert(key(id));
    for (ObjectId id : before) {
        if (nowSet.count(key(id))) continue;
        if (auto* r = dynamic_cast<Renderer*>(Runtime::Get().Lookup(id))) {
            r->visible_ = false;
            Notify(r, false);
        }
    }
    for (ObjectId id : nowVisible) {
        if (beforeSet.count(key(id))) continue;
        if (auto* r = dynamic_cast<Renderer*>(Runtime::Get().Lookup(id))) {
            r->visible_ = true;
            Notify(r, true);
        }
    }
}

}  // namespace engine
