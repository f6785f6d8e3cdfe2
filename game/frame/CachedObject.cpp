/*
 * Looks up sibling components on first request and hands out the remembered result afterwards. The
 * accessors share the Once helper, except camera2dAnchors, which keeps a list, and the two small
 * helpers at the end. Some lookups call other accessors, so asking for one component can also
 * settle the cached answer for another.
 */
#include "game/frame/CachedObject.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sprite/CameraAnchor.h"
#include "engine/sprite/Renderer.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// Looks up once and keeps the result, absent or not.
template <class T, class F>
T* Once(bool& tried, engine::Ref<T>& slot, F&& lookup) {
    if (!tried) {
        // The flag is set before the lookup runs, and it alone decides whether to search. An empty
        // slot therefore never triggers a second search, whether the component was missing or has
        // been destroyed since.
        tried = true;
        slot = engine::Ref<T>(lookup());
    }
    return slot.get();
}
}  // namespace

engine::Transform* CachedObject::cachedTransform() {
    return Once(tryGetTransform, _cachedTransform, [this] { return transform(); });
}

engine::RectTransform* CachedObject::cachedRectTransform() {
    return Once(tryGetRectTransform, _cachedRectTransform,
                [this] { return GetComponent<engine::RectTransform>(); });
}

engine::GameObject* CachedObject::cachedSceneObject() {
    return Once(tryGetSceneObject, _cachedSceneObject, [this] { return gameObject(); });
}

engine::BoxCollider2D* CachedObject::cachedBoxCollider() {
    return Once(tryGetBoxCollider, _cachedBoxCollider,
                [this] { return GetComponent<engine::BoxCollider2D>(); });
}

engine::Rigidbody2D* CachedObject::cachedRigidbody() {
    return Once(tryGetRigidbody, _cachedRigidbody, [this]() -> engine::Rigidbody2D* {
        if (auto* body = GetComponent<engine::Rigidbody2D>()) return body;
        // Asking for the collider here also fixes its cached answer. If neither a body nor a
        // collider exists at this moment, a collider added later brings no body.
        if (!cachedBoxCollider() || !gameObject()) return nullptr;
        // A trigger volume needs a body to report contacts; one that never falls or reacts.
        auto* body = gameObject()->AddComponent<engine::Rigidbody2D>();
        body->setGravityScale(0.0f);
        body->setIsKinematic(true);
        return body;
    });
}

engine::SpriteAnimator* CachedObject::cachedAnimator() {
    return Once(tryGetAnimator, _cachedAnimator, [this]() -> engine::SpriteAnimator* {
        engine::Transform* t = cachedTransform();
        if (!t) return nullptr;
        // The first direct child named "Sprite" decides the result. If it has no animator the
        // answer is null, even when a later child has the same name.
        for (engine::Transform* child : t->children())
            if (child->gameObject()->name() == "Sprite")
                return child->gameObject()->GetComponent<engine::SpriteAnimator>();
        return nullptr;
    });
}

engine::Renderer* CachedObject::cachedRenderer() {
    return Once(tryGetRenderer, _cachedRenderer,
                [this] { return GetComponentInChildren<engine::Renderer>(); });
}

std::vector<engine::CameraAnchor*> CachedObject::camera2dAnchors() {
    if (!tryGetAnchors) {
        tryGetAnchors = true;
        for (auto* a : GetComponentsInChildren<engine::CameraAnchor>()) _camera2dAnchors.emplace_back(a);
    }
    std::vector<engine::CameraAnchor*> out;
    // Destroyed anchors are filtered out on each call, so the returned list can shrink but never
    // gains anchors.
    for (auto& r : _camera2dAnchors)
        if (auto* a = r.get()) out.push_back(a);
    return out;
}

engine::Button* CachedObject::uButton() {
    return Once(tryGetUButton, _uButton, [this] { return GetComponent<engine::Button>(); });
}

engine::Transform* CachedObject::CustomTransform() {
    if (auto* t = cachedTransform()) return t;
    if (auto* rt = cachedRectTransform()) return rt;
    // Reached when both cached answers are absent; asking again can still find a transform that
    // was missing at the first lookup.
    return transform();
}

engine::WaitForSeconds CachedObject::cachedWFS(float _time) {
    _cachedWFS.emplace(_time);
    // The caller gets a copy, so a later call that replaces the stored wait leaves it unchanged.
    return *_cachedWFS;
}
