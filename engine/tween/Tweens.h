#pragma once
// Making tweens. Every tween is bound to an object: its target, or for a value tween, delayed
// call or sequence the object that made it; it ends quietly once that object is destroyed.
// Passing no object makes an unbound tween (static code only). A delayed call's function belongs
// to the owner given with it. Start values are read when the tween begins (after its delay), so a
// tween queued behind another starts where that one ended. UiTweens.h has the typed UI forms.
//   Tweens::LocalMoveX(transform(), 40.0f, 0.5f).SetEase(Ease::OutBack).SetId("slide");
//   Tweens::To(image, getAlpha, setAlpha, 0.0f, 0.3f).SetUnscaled();
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace Tweens {

/// Tweens a value read and written through a getter and a setter.
Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
         float duration);
Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration);
Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration);
/// Tweens a number from `from` to `to`, handing each step's value to onUpdate.
Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onUpdate);
/// Calls fn after `delay` seconds; by default on unscaled time (the tween scale still applies).
Tween DelayedCall(Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale = true);
/// An empty sequence to fill with Append, Join, Insert, AppendInterval and AppendCallback.
Sequence NewSequence(Object* owner);

// Transform moves; the transform is the target.
Tween Move(Transform* t, Vector3 end, float duration);
Tween MoveX(Transform* t, float end, float duration);
Tween MoveY(Transform* t, float end, float duration);
Tween LocalMove(Transform* t, Vector3 end, float duration);
Tween LocalMoveX(Transform* t, float end, float duration);
Tween LocalMoveY(Transform* t, float end, float duration);
Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);
Tween ScaleX(Transform* t, float end, float duration);
Tween ScaleY(Transform* t, float end, float duration);
/// Rotates the local z angle to `degrees`.
Tween LocalRotate(Transform* t, float degrees, float duration);
/// Moves by `by`, adding only this step's change, so several such moves on one transform add up.
Tween BlendableMoveBy(Transform* t, Vector3 by, float duration);
Tween BlendableLocalMoveBy(Transform* t, Vector3 by, float duration);
/// Shakes the local position out towards `punch` and back, ending where it began. vibrato is
/// oscillations per second; elasticity 0..1 is how far each swing goes back past the start.
Tween PunchLocalPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform* t, float degrees, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Kills every tween with the id (on-complete does not run); returns how many.
int Kill(const TweenId& id);
/// Completes every tween with the id (on-complete runs); returns how many.
int Complete(const TweenId& id);
/// True while a tween with the id plays (its delay included).
bool IsTweening(const TweenId& id);
/// Kills every tween whose target (or maker) is `target`.
int KillTarget(const Object* target);
int CompleteTarget(const Object* target);
bool IsTweeningTarget(const Object* target);

}  // namespace Tweens
}  // namespace engine
