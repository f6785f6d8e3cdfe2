/*
 * Edits the sorting of sprites and text meshes gathered through Under, which each step except
 * HierachySorting uses to reach them. HierachySorting walks the transforms level by level instead,
 * because its order depends on depth and sibling index. Steps that write fixed values can be
 * repeated with the same result, while those that add, subtract or multiply build on what the
 * previous run left.
 */
#include "game/presentation/scene/ManageSortingOrder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Arrangement runs on templates too, whose objects are inert; those count as present.
template <class T>
std::vector<T*> Under(const engine::Component& self) {
    return self.GetComponentsInChildren<T>(false);
}
}  // namespace

void ManageSortingOrder::AddSortingOrder() {
    auto add = [this](engine::Renderer* r) {
        // Relative to the current order, so each run shifts again: with value 1, order 3 becomes
        // 4, then 5.
        r->setSortingOrder(r->sortingOrder() + value);
        engine::Log::Infof("{} - order: {}", r->gameObject()->name(), r->sortingOrder());
    };
    for (auto* s : Under<engine::SpriteRenderer>(*this)) add(s);
    for (auto* t : Under<engine::TextMesh>(*this)) add(t);
}

void ManageSortingOrder::GetBaseSprites() {
    // Emptied first so that a second run does not list the same sprites twice.
    baseSprites.clear();
    for (auto* s : Under<engine::SpriteRenderer>(*this)) {
        if (!layer.empty()) s->setSortingLayerName(layer);
        baseSprites.emplace_back(s);
    }
}

void ManageSortingOrder::GetTextMeshes() {
    textMeshes.clear();
    for (auto* t : Under<engine::TextMesh>(*this)) {
        if (!layer.empty()) t->setSortingLayerName(layer);
        textMeshes.emplace_back(t);
    }
}

void ManageSortingOrder::HierachySorting() {
    std::vector<std::pair<engine::Transform*, int>> level{{transform(), 0}};
    while (!level.empty()) {
        std::vector<std::pair<engine::Transform*, int>> next;
        for (auto [parent, depth] : level)
            for (int k = 0; k < parent->childCount(); ++k) {
                engine::Transform* child = parent->GetChild(k);
                engine::GameObject* g = child->gameObject();
                // With base 10, the object's third child gets 10 + 0 + 2 = 12 and that child's
                // first child 10 + 1 + 0 = 11. The object itself is not touched.
                const int order = hierachyLayerMain + depth + k;
                for (engine::Renderer* r :
                     {static_cast<engine::Renderer*>(g->GetComponent<engine::SpriteRenderer>()),
                      static_cast<engine::Renderer*>(g->GetComponent<engine::TextMesh>())})
                    if (r) {
                        r->setSortingLayerName(hierachySortingName);
                        r->setSortingOrder(order);
                    }
                // Children without a renderer are queued as well, so drawn objects below them are
                // still reached.
                next.emplace_back(child, depth + 1);
            }
        level = std::move(next);
    }
}

void FixSprite::FixSortingOrder() {
    auto fix = [this](engine::Renderer* r) {
        switch (type) {
            case Type::Set:
                r->setSortingOrder(value);
                break;
            case Type::Add:
                r->setSortingOrder(r->sortingOrder() + value);
                break;
            case Type::Minus:
                r->setSortingOrder(r->sortingOrder() - value);
                break;
        }
    };
    for (auto* s : Under<engine::SpriteRenderer>(*this)) fix(s);
    for (auto* t : Under<engine::TextMesh>(*this)) fix(t);
}

void FixSprite::FixSortingLayer() {
    for (auto* s : Under<engine::SpriteRenderer>(*this)) s->setSortingLayerName(desiredLayer);
    for (auto* t : Under<engine::TextMesh>(*this)) t->setSortingLayerName(desiredLayer);
}

void MakeSpritesDoStuff::MakePixelPerfect() {
    // A sprite at its own scale 1 shows its atlas pixels at the collection's native size.
    for (auto* s : Under<engine::SpriteRenderer>(*this)) s->setScale({1.0f, 1.0f, 1.0f});
    for (auto* t : Under<engine::TextMesh>(*this)) {
        engine::Transform* tr = t->transform();
        if (t->gameObject()->name() == "Quantity")
            tr->setLocalPosition({30.0f, -32.0f, 0.0f});
        else if (t->gameObject()->name() == "Equip")
            tr->setLocalPosition({-50.0f, 65.0f, 0.0f});
        // Multiplies the present scale, so a label at 1 goes to 2 and a second run takes it to 4.
        t->setScale(t->scale() * 2.0f);
    }
}
