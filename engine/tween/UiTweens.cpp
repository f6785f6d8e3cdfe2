/*
 * Builds the typed tweens from one shared template that joins a getter and a setter for a single
 * property and hands both to the generic To. The public functions differ only in the component
 * type, the property they touch and the word put in the log. The accessors hold the component
 * through a handle captured by value, so they outlast the call that made them.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// The tween is bound to `target`, so neither accessor runs once it is gone; the handle test stays
// as the one guard against a raw pointer outliving its object.
template <class T, class V, class Get, class Set>
Tween Property(T* target, V end, float duration, const char* what, Get get, Set set) {
    if (!target) {
        Log::Errorf("A {} tween was asked for on no component", what);
        return {};
    }
    Ref<T> ref(target);
    // V comes from the end value alone, so a getter's result and a setter's argument must convert
    // to it. The getter has to return something even when the component is gone, hence the V{} (0
    // for a float); the setter then does nothing.
    return To(target, std::function<V()>([ref, get] { return ref ? get(*ref.get()) : V{}; }),
              std::function<void(V)>([ref, set](V v) {
                  if (T* t = ref.get()) set(*t, v);
              }),
              end, duration);
}

}  // namespace

Tween Fade(Graphic* g, float end, float duration) {
    return Property(
        g, end, duration, "fade", [](Graphic& x) { return x.alpha(); },
        [](Graphic& x, float a) { x.setAlpha(a); });
}
// The group's setter clamps to 0..1, so with an end of 1.5 the group sits at 1 while the tween's
// value is above that.
Tween Fade(CanvasGroup* g, float end, float duration) {
    return Property(
        g, end, duration, "fade", [](CanvasGroup& x) { return x.alpha(); },
        [](CanvasGroup& x, float a) { x.setAlpha(a); });
}
Tween Fade(SpriteRenderer* s, float end, float duration) {
    return Property(
        s, end, duration, "fade", [](SpriteRenderer& x) { return x.alpha(); },
        [](SpriteRenderer& x, float a) { x.setAlpha(a); });
}
Tween ColorTo(Graphic* g, Color end, float duration) {
    return Property(
        g, end, duration, "colour", [](Graphic& x) { return x.color(); },
        [](Graphic& x, Color c) { x.setColor(c); });
}
Tween ColorTo(SpriteRenderer* s, Color end, float duration) {
    return Property(
        s, end, duration, "colour", [](SpriteRenderer& x) { return x.color(); },
        [](SpriteRenderer& x, Color c) { x.setColor(c); });
}
Tween FillAmount(Image* i, float end, float duration) {
    return Property(
        i, end, duration, "fill", [](Image& x) { return x.fillAmount(); },
        [](Image& x, float f) { x.setFillAmount(f); });
}
Tween AnchorPos(RectTransform* rt, Vector2 end, float duration) {
    return Property(
        rt, end, duration, "anchored-position", [](RectTransform& x) { return x.anchoredPosition(); },
        [](RectTransform& x, Vector2 p) { x.setAnchoredPosition(p); });
}
// Canvas::FitToScreen writes the size delta of a root canvas each time it runs, so this suits
// rects below the root.
Tween SizeDelta(RectTransform* rt, Vector2 end, float duration) {
    return Property(
        rt, end, duration, "size", [](RectTransform& x) { return x.sizeDelta(); },
        [](RectTransform& x, Vector2 s) { x.setSizeDelta(s); });
}

}  // namespace engine::Tweens
