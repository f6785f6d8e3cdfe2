#pragma once
// Typed tweens of the properties the game fades and moves on its UI and sprites. Each takes its
// component as the target and reaches it by handle, so callers write no getter/setter pair and
// no liveness test of their own: the tween ends quietly with its component. Asking for one on no
// component logs and gives an empty handle, on which every call does nothing.
//   Tweens::Fade(canvasGroup, 0.0f, 0.3f).SetUnscaled().OnComplete(this, [this] { Hide(); });
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Image;
class SpriteRenderer;

namespace Tweens {

/// Tweens the alpha of an image or a text, keeping its colour.
Tween Fade(Graphic* g, float end, float duration);
/// Tweens a canvas group's alpha (and so everything under it).
Tween Fade(CanvasGroup* g, float end, float duration);
/// Tweens a sprite's alpha, keeping its colour.
Tween Fade(SpriteRenderer* s, float end, float duration);
/// Tweens the whole colour, alpha included.
Tween ColorTo(Graphic* g, Color end, float duration);
Tween ColorTo(SpriteRenderer* s, Color end, float duration);
/// Tweens how much of a filled image shows (0..1).
Tween FillAmount(Image* i, float end, float duration);
/// Moves a rect by its anchored position.
Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
/// Resizes a rect by its size delta.
Tween SizeDelta(RectTransform* rt, Vector2 end, float duration);

}  // namespace Tweens
}  // namespace engine
