/*
 * Converts points between an object's local space and the world by walking the parent chain, and
 * edits that chain. A transform stores only values relative to its parent, so world position,
 * rotation and scale are worked out on each read and nothing needs refreshing when an ancestor
 * moves. A link is held twice, as the child's parent_ and as an entry in the parent's children_,
 * and SetParent changes both. The sibling methods only reorder children_.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scales, rotates, then moves, and hands the result up to the parent. With scale 2, rotation 90
// and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    Vector3 local = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The ancestors are undone first, outermost inwards, then this transform's own steps in
    // reverse order.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // An axis scaled to zero has no inverse; it yields 0 so that no infinity or NaN spreads into
    // positions.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles add up along the chain and are not wrapped: 350 under a parent at 20 reads 370.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
void Transform::setRotation(float degrees) { localRotation_ = parent_ ? degrees - parent_->rotation() : degrees; }

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* g = gameObject();
    if (newParent && !newParent->gameObject()->AcceptsChild("SetParent", g->name())) return;
    // Linking below a descendant would close a loop, and the walks up parent_ would never end. No
    // link has been touched yet, so returning leaves the hierarchy as it was.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) {
            Log::Errorf("Cannot parent '{}' under its own descendant", name());
            return;
        }
    // The world values must be read while the old parent is still linked; they are turned into
    // local ones after the switch.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    // Moved out of a tree being destroyed by one of its hooks: it leaves the tree and lives on.
    if (g->destroying_ && !g->destroyRoot_) g->LeaveDestruction();
    if (newParent) {
        newParent->children_.push_back(this);
        g->sceneHandle_ = newParent->gameObject()->sceneHandle_;
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. Under a zero parent
            // scale the world value is kept as it is.
            auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localScale_ = worldScale;
        }
    }
    if (!g->isInert()) g->PropagateActive();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Removal comes first, so the index counts positions without this child: in A, B, C, moving A
    // to 1 gives B, A, C. SetAsLastSibling passes 3 there, which the clamp turns into 2, the end.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Goes down one path part per round. An empty path returns this transform, and among children of
// the same name the first in sibling order wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself; a null argument gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
