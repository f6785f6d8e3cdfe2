/*
 * Builds a reference-size rectangle under the component's own object and hangs the target in it,
 * from Awake when callOnAwake is set or on an explicit Init call. Without a target it only logs a
 * warning and creates nothing.
 */
#include "game/presentation/UICentralize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void UICentralize::Init(engine::Transform* newTarget) {
    target = engine::Ref<engine::Transform>(newTarget);
    Init();
}

void UICentralize::Init() {
    engine::Transform* t = target.get();
    if (!t) {
        engine::Log::Warningf("UICentralize on {}: no target to centre", gameObject()->name());
        return;
    }
    engine::GameObject* mid = engine::GameObject::CreateWith<engine::RectTransform>("Mid", gameObject());
    auto* rt = mid->GetComponent<engine::RectTransform>();
    rt->setLocalScale({1.0f, 1.0f, 1.0f});
    rt->setAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    rt->setSizeDelta({1080.0f, 1920.0f});
    const float h = static_cast<float>(engine::Screen::height());
    // A 1080 x 1920 screen gives 0.5625 and an x of 540; 1200 x 1920 gives 0.625 and 600. A zero
    // height yields 0 instead of a division by zero.
    const float ratio = h > 0.0f ? static_cast<float>(engine::Screen::width()) / h : 0.0f;
    rt->setAnchoredPosition({ratio * 960.0f, -960.0f});
    t->SetParent(rt, false);
    // Set after the re-parenting, because local values are relative to the new parent.
    t->setLocalPosition({0.0f, 0.0f, 0.0f});
    t->setLocalScale({1.0f, 1.0f, 1.0f});
}

void UICentralize::Awake() {
    if (callOnAwake) Init();
}
