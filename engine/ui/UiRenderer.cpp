/*
 * Turns the live root canvases into one ordered list of items and draws it. Collect fits each root
 * to the screen and walks its objects into one batch per sorting canvas, carrying alpha, raycast
 * and clip state downwards. It lays out and walks again when the layout version, the hash of what
 * was met or the screen size has changed. The batches are then sorted and joined, and the draw
 * phase goes through the result, which is a reused member and holds until the next Collect.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/camera/WorldRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Passed by value, so what a node changes reaches its own subtree and never its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool raycasts = true;
    bool hasClip = false;
    Rect clip;
};

// Rectangles that do not meet give a zero size, not a negative one: x ranges 0 to 10 and 20 to 30
// give x 20, width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

using Batch = UiRenderer::Batch;

// Fills the renderer's kept batches: their lists keep their storage from frame to frame.
class Walker {
  public:
    explicit Walker(std::vector<Batch>& pool) : batches(pool) {}
    std::vector<Batch>& batches;
    std::size_t used = 0;
    static constexpr std::uint64_t kShapeSeed = 1469598103934665603ull;
    // What was met, in order, with what layout reads of the graphics: a change lays out again.
    std::uint64_t shape = kShapeSeed;

    void WalkCanvas(GameObject* g, Canvas* canvas, WalkState st) {
        // An index, not a reference, goes down the walk: a nested sorting canvas can grow the pool
        // and move the batches, so b must not be used once Walk has started.
        const std::size_t index = used++;
        if (index == batches.size()) batches.emplace_back();
        Batch& b = batches[index];
        b.layerIndex = canvas->sortingLayerIndex();
        b.order = canvas->sortingOrder();
        b.items.clear();
        Walk(g, index, st, true);
    }

  private:
    void Walk(GameObject* g, std::size_t batch, WalkState st, bool isBatchRoot) {
        if (!g->activeInHierarchy() || g->isInert()) return;
        Mix((static_cast<std::uint64_t>(g->id().slot) << 32) | g->id().generation);
        if (!isBatchRoot) {
            if (auto* c = g->GetComponent<Canvas>()) {
                if (!c->enabled()) return;
                // A nested canvas with its own sorting starts a new batch but keeps the inherited
                // alpha and clip; one without stays in its parent's batch.
                if (c->overrideSorting()) {
                    WalkCanvas(g, c, st);
                    return;
                }
            }
        } else if (auto* c = g->GetComponent<Canvas>(); c && !c->enabled()) {
            return;
        }
        // Components are read in place: a list made per node was most of the walk's allocations.
        const std::vector<Component*>& comps = g->components();
        for (Component* c : comps) {
            auto* cg = c->As<CanvasGroup>();
            if (!cg || !cg->enabled()) continue;
            // Under a parent at 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores parents; the
            // clip is kept either way.
            if (cg->ignoreParentGroups()) {
                st.alpha = 1.0f;
                st.raycasts = true;
            }
            st.alpha *= cg->alpha();
            st.raycasts = st.raycasts && cg->blocksRaycasts();
        }
        Mask* mask = g->GetComponent<Mask>();
        if (mask && !mask->enabled()) mask = nullptr;
        for (Component* c : comps) {
            auto* gr = c->As<Graphic>();
            if (!gr || !gr->enabled()) continue;
            Mix(gr->LayoutKey());
            UiItem it;
            it.graphic = gr;
            it.layer = SortingLayer::kUiDrawLayerBase + batches[batch].layerIndex;
            it.order = batches[batch].order;
            it.groupAlpha = st.alpha;
            it.raycastable = st.raycasts;
            // A mask that hides its graphic leaves the item in the list with its raycast flag;
            // OnPhase skips it when drawing.
            it.drawn = !(mask && !mask->showMaskGraphic());
            it.hasClip = st.hasClip;
            it.clip = st.clip;
            batches[batch].items.push_back(it);
        }
        for (Component* c : comps) {
            auto* r = c->As<Renderer>();
            if (!r || !r->enabled()) continue;
            UiItem it;
            it.renderer = r;
            it.z = r->transform()->position().z;
            it.layer = SortingLayer::kUiDrawLayerBase + batches[batch].layerIndex;
            it.order = batches[batch].order;
            it.groupAlpha = st.alpha;
            it.raycastable = false;
            it.hasClip = st.hasClip;
            it.clip = st.clip;
            batches[batch].items.push_back(it);
        }
        // Set after the object's own items are stored, so a mask clips its children and not
        // itself.
        if (mask) {
            if (auto* rt = dynamic_cast<RectTransform*>(g->transform())) {
                Rect r = rt->screenRect();
                st.clip = st.hasClip ? Intersect(st.clip, r) : r;
                st.hasClip = true;
            }
        }
        // By index: the walk runs no game code, but a list that changed would be read in bounds.
        const std::vector<Transform*>& children = g->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), batch, st, false);
    }
    // Xor then multiply makes the order of the values count, so reordered siblings change the hash
    // too.
    void Mix(std::uint64_t v) { shape = (shape ^ v) * 1099511628211ull; }
};

// Each run of renderers with no graphic between them stacks as a camera would stack it.
void SortRendererRuns(std::vector<UiItem>& items) {
    // Graphics stay where they are and split the runs: neighbouring renderers of draw order 2 and
    // 1 swap, but neither passes a graphic.
    WorldRenderer& world = WorldRenderer::Get();
    auto isRenderer = [](const UiItem& it) { return it.renderer != nullptr; };
    for (auto it = items.begin(); it != items.end();) {
        it = std::find_if(it, items.end(), isRenderer);
        auto end = std::find_if_not(it, items.end(), isRenderer);
        if (end - it > 1)
            std::stable_sort(it, end, [&world](const UiItem& a, const UiItem& b) {
                int oa = world.DrawOrder(*a.renderer), ob = world.DrawOrder(*b.renderer);
                if (oa != ob) return oa < ob;
                // Greater z goes first, so smaller z ends up on top; full ties keep the walk
                // order.
                return a.z > b.z;
            });
        it = end;
    }
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}
}  // namespace

UiRenderer* UiRenderer::current_ = nullptr;

UiRenderer::UiRenderer() {
    current_ = this;
}
UiRenderer::~UiRenderer() {
    if (current_ == this) current_ = nullptr;
}

// Marks made during the layout are dropped, or a layout that moves things would call for another
// on the next frame. With no renderer alive nothing happens.
void UiRenderer::MarkLayoutDirty() {
    if (current_ && !current_->layingOut_) ++current_->layoutVersion_;
}

UiRenderer& UiRenderer::Get() {
    Runtime& rt = Runtime::Get();
    auto* r = rt.GetService<UiRenderer>();
    if (!r) r = &rt.AddService(std::make_unique<UiRenderer>());
    return *r;
}

void UiRenderer::OnBehaviourLive(Behaviour& b, bool live) {
    if (b.As<Graphic>() || b.As<LayoutElement>() || b.As<LayoutGroup>()) MarkLayoutDirty();
    if (!b.As<Canvas>()) return;
    if (live)
        canvases_.Add(b.creationNumber(), b.id());
    else
        canvases_.Remove(b.creationNumber(), b.id());
}

const std::vector<UiItem>& UiRenderer::Collect() {
    std::vector<std::pair<GameObject*, Canvas*>>& roots = roots_;
    roots.clear();
    Runtime& rt = Runtime::Get();
    canvases_.Walk([&](ObjectId id) {
        auto* c = static_cast<Canvas*>(rt.Lookup(id));
        if (!c) return false;
        // The first canvas of an object is the one that counts, as a search for it would give.
        GameObject* g = c->gameObject();
        if (c->isActiveAndEnabled() && g->GetComponent<Canvas>() == c && c->isRootCanvas())
            roots.emplace_back(g, c);
        return true;
    });
    // Fitting comes before the walk, which reads screen rectangles for the mask clips.
    for (auto& [g, c] : roots) c->FitToScreen();
    Walker w(batches_);
    for (auto& [g, c] : roots) w.WalkCanvas(g, c, {});
    const Vector2 screen = Screen::size();
    // The hash catches a changed tree or layout key even if nothing called MarkLayoutDirty.
    if (layoutVersion_ != laidOutVersion_ || w.shape != laidOutShape_ || !(screen == laidOutScreen_)) {
        // The layout's own moves do not count as changes; the walk is redone on the new places.
        layingOut_ = true;
        for (auto& [g, c] : roots)
            if (auto* rect = dynamic_cast<RectTransform*>(g->transform()))
                LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        layingOut_ = false;
        laidOutVersion_ = layoutVersion_;
        laidOutScreen_ = screen;
        // The batches are refilled from the start and the hash restarts from its seed; carried on,
        // it would not match the next frame's first walk, and layout would run every frame.
        w.used = 0;
        w.shape = Walker::kShapeSeed;
        for (auto& [g, c] : roots) w.WalkCanvas(g, c, {});
        laidOutShape_ = w.shape;
    }
    order_.clear();
    for (std::size_t i = 0; i < w.used; ++i) order_.push_back(&batches_[i]);
    // Equal layer and order keep the walk order, so a canvas met later draws later.
    std::stable_sort(order_.begin(), order_.end(), [](const Batch* a, const Batch* b) {
        return a->layerIndex != b->layerIndex ? a->layerIndex < b->layerIndex : a->order < b->order;
    });
    items_.clear();
    for (Batch* b : order_) {
        SortRendererRuns(b->items);
        items_.insert(items_.end(), b->items.begin(), b->items.end());
    }
    return items_;
}

void UiRenderer::OnPhase(Phase p) {
    if (p != Phase::Draw) return;
    // Drawing runs no game code that could collect again, so the kept list can be walked.
    for (const UiItem& it : Collect()) {
        if (!it.drawn) continue;
        if (it.renderer) {
            DrawRenderer(it);
            continue;
        }
        UiDrawContext ctx{it.layer, it.order, it.groupAlpha, it.hasClip, it.clip};
        Graphic* g = it.graphic;
        Runtime::SafeCall("UI draw", g, [&] { g->Populate(ctx); });
    }
}

void UiRenderer::DrawRenderer(const UiItem& it) {
    Renderer* r = it.renderer;
    if (it.groupAlpha <= 0.0f) return;
    Rect bounds;
    if (!r->GetWorldBounds(bounds)) return;
    const Vector2 screen = Screen::size();
    Rect shown{0.0f, 0.0f, screen.x, screen.y};
    // Bounds are tested against the clipped screen area, so a renderer wholly outside it is never
    // asked to render.
    if (it.hasClip) shown = Intersect(shown, it.clip);
    if (!Overlaps(bounds, shown)) return;
    // A view that maps world units one to one onto screen pixels, as the fitted root canvas does.
    RenderView view;
    view.layer = it.layer;
    // On a 1920 by 1080 screen the view centres on (960, 540), which puts world (0, 0) on a screen
    // corner.
    view.cameraPosition = screen * 0.5f;
    view.screenSize = screen;
    view.pixelsPerUnit = 1.0f;
    std::vector<DrawCommand>& commands = commands_;
    commands.clear();
    Runtime::SafeCall("UI renderer draw", r, [&] { r->Render(view, it.order, commands); });
    UiDrawContext ctx{it.layer, it.order, it.groupAlpha, it.hasClip, it.clip};
    for (DrawCommand& c : commands) {
        // Group alpha is folded into the colour here: 0.8 under a group of 0.5 becomes 0.4.
        c.color.a *= it.groupAlpha;
        ctx.Add(std::move(c));
    }
}

}  // namespace engine
