/*
 * Each Start reads a screen flag from Global and applies the matching before or after value to its
 * own object. Reposition and Rescale write absolute values, while Resize adds to the size already
 * there.
 */
#include "game/presentation/scene/PlatformReposition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Global.h"

void PlatformReposition::Start() {
    engine::RectTransform* rect = useAnchor ? cachedRectTransform() : nullptr;
    if (useAnchor && !rect) {
        engine::Log::Warningf("{} asks for anchored placement but has no UI rectangle", gameObject()->name());
        // Leaves both axes as they are; there is no fallback to the local position.
        return;
    }
    if (x) {
        float v = Global::isTallPhone ? afterPos : beforePos;
        if (rect) {
            engine::Vector2 a = rect->anchoredPosition();
            rect->setAnchoredPosition({v, a.y});
        } else {
            engine::Vector3 p = transform()->localPosition();
            transform()->setLocalPosition({v, p.y, p.z});
        }
    }
    if (y) {
        float v = Global::HasSafeArea() ? afterPos : beforePos;
        if (rect) {
            // Read again here so that an x written above is kept.
            engine::Vector2 a = rect->anchoredPosition();
            rect->setAnchoredPosition({a.x, v});
        } else {
            engine::Vector3 p = transform()->localPosition();
            transform()->setLocalPosition({p.x, v, p.z});
        }
    }
}

void PlatformResize::Start() {
    engine::RectTransform* rect = cachedRectTransform();
    if (!rect) {
        engine::Log::Warningf("{} has no UI rectangle to resize", gameObject()->name());
        return;
    }
    // A size of (0, 100) with afterPos (0, 40) becomes (0, 140); without a safe area beforePos is
    // added the same way.
    rect->setSizeDelta(rect->sizeDelta() + (Global::HasSafeArea() ? afterPos : beforePos));
}

void PlatformRescale::Start() {
    float s = Global::isTallPhone ? afterScale : beforeScale;
    transform()->setLocalScale({s, s, s});
}
