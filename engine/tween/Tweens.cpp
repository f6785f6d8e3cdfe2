/*
 * Builds tweens and hands them to the TweenManager, which owns them and steps them from then on;
 * the caller gets back a handle made from an id. The value tweens fill a TweenCore with two
 * closures: startup reads or resets the starting state, and apply writes the value for an eased
 * progress. Both closures share one small heap state, so startup has to run before the first
 * apply. MakeTo, Blendable and MakePunch are the three patterns behind the transform functions. A
 * missing transform, getter or setter is logged and gives an empty Tween. The functions at the end
 * forward to the manager and answer 0 or false when there is none.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

using detail::TweenCore;

namespace {
constexpr float kPi = 3.14159265358979323846f;

// These overloads let the templates below write one expression for float, vector and color values.
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
// Sums all four channels, alpha included, without clamping: red 0.8 plus 0.5 gives 1.3 here.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// t is not clamped, so an ease that overshoots carries the value past its end: from 0 to 10 at t =
// 1.1 gives 11.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Takes seconds and stores microseconds. Everything else keeps the TweenCore defaults, such as one
// loop and no delay, until the caller changes it.
std::unique_ptr<TweenCore> NewCore(float duration) {
    auto c = std::make_unique<TweenCore>();
    c->duration = Time::ToMicros(duration);
    return c;
}

// Ownership of the core moves to the manager. Without a manager the core is destroyed here,
// closures and all, and the caller gets an empty Tween.
Tween Register(std::unique_ptr<TweenCore> core, const Object* target) {
    TweenManager* m = TweenManager::Find();
    if (!m) {
        Log::Error("A tween was made but the engine has no tween manager");
        return {};
    }
    return Tween(m->Add(std::move(core), target));
}

template <class T>
Tween MakeTo(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    if (!get || !set) {
        Log::Error("A tween was made without a getter or a setter");
        return {};
    }
    struct State {
        std::function<T()> get;
        std::function<void(T)> set;
        T input, start, end;
    };
    // The state is shared because startup and apply must see the same start and end. Those two are
    // only placeholders until startup runs; input keeps the value as it was asked for.
    auto s = std::make_shared<State>(State{std::move(get), std::move(set), end, end, end});
    auto c = NewCore(duration);
    c->startup = [s](bool relative) {
        s->start = s->get();
        // Computed from input rather than from the old end, so running startup again does not add
        // up. With a start of 10 and an input of 5, a relative tween ends at 15 and an absolute
        // one at 5.
        s->end = relative ? Add(s->start, s->input) : s->input;
    };
    c->apply = [s](float e) {
        // The ends are written exactly, so a finished tween leaves no rounding behind.
        s->set(e == 1.0f ? s->end : (e == 0.0f ? s->start : Lerp(s->start, s->end, e)));
    };
    return Register(std::move(c), target);
}

// Adds only the difference from the last step, so movement from elsewhere is kept. For a move of
// 10 along x, progress 0.25 adds 2.5 and progress 0.5 adds another 2.5.
Tween Blendable(Transform* t, Vector3 by, float duration, bool local) {
    if (!t) {
        Log::Error("A blendable move was asked for on no transform");
        return {};
    }
    auto prev = std::make_shared<Vector3>();
    auto c = NewCore(duration);
    Ref<Transform> ref(t);
    // The first step must measure from a zero offset. The relative flag is ignored because `by` is
    // already an offset.
    c->startup = [prev](bool) { *prev = Vector3{}; };
    c->apply = [prev, ref, by, local](float e) {
        const Vector3 offset = e == 1.0f ? by : by * e;
        const Vector3 delta = offset - *prev;
        *prev = offset;
        Transform* tr = ref.get();
        if (!tr) return;
        if (local)
            tr->setLocalPosition(tr->localPosition() + delta);
        else
            tr->setPosition(tr->position() + delta);
    };
    return Register(std::move(c), t);
}

/// The punch's offset as a share of the punch at linear progress t: swings that die out by the end.
float PunchShape(float t, int vibrato, float elasticity, float duration) {
    // An exact zero here makes the last write the captured start value itself.
    if (t >= 1.0f) return 0.0f;
    // A whole number of cycles, at least one, brings the sine back to zero at the end. Vibrato 10
    // over 0.25 s gives 2.5, rounded to 3; over 0.04 s it gives 0.4, raised to 1.
    const float cycles = std::max(1.0f, std::round(static_cast<float>(vibrato) * duration));
    float s = std::sin(2.0f * kPi * cycles * t);
    // Only the backward half of a swing is scaled. With one cycle, t = 0.75 and elasticity 0.5,
    // the sine of -1 becomes -0.5, and the fade of 0.25 leaves -0.125.
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - t);
}

// Each step writes the captured start plus an offset, not a change as Blendable does, so other
// writes to the same property during the punch are overwritten.
template <class T>
Tween MakePunch(Transform* t, T punch, float duration, int vibrato, float elasticity,
                std::function<T(Transform&)> get, std::function<void(Transform&, T)> set) {
    if (!t) {
        Log::Error("A punch was asked for on no transform");
        return {};
    }
    elasticity = math::Clamp01(elasticity);
    vibrato = std::max(vibrato, 1);
    auto start = std::make_shared<T>();
    Ref<Transform> ref(t);
    auto c = NewCore(duration);
    c->ease = Ease::Linear;  // the swing has its own shape
    // Read when the tween begins rather than when it is made, so a delayed punch swings around the
    // value found at that time.
    c->startup = [start, ref, get](bool) {
        if (Transform* tr = ref.get()) *start = get(*tr);
    };
    c->apply = [start, ref, set, punch, vibrato, elasticity, duration](float e) {
        if (Transform* tr = ref.get())
            set(*tr, Add(*start, punch * PunchShape(e, vibrato, elasticity, duration)));
    };
    return Register(std::move(c), t);
}

// Run before a Ref is taken, so the closures below are never built around a null transform.
bool Present(Transform* t) {
    if (!t) Log::Error("A transform tween was asked for on no transform");
    return t != nullptr;
}
}  // namespace

Tween To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
    return MakeTo<float>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
         float duration) {
    return MakeTo<Vector2>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
         float duration) {
    return MakeTo<Vector3>(target, std::move(get), std::move(set), end, duration);
}
Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration) {
    return MakeTo<Color>(target, std::move(get), std::move(set), end, duration);
}

// The shared float stands in for a property: the getter reads it and the setter stores into it
// before calling onUpdate. From 2 to 6, progress 0.5 reports 4.
Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    std::function<void(float)> set = [value, onUpdate = std::move(onUpdate)](float v) {
        *value = v;
        // MakeTo sees only the wrapping lambda, which is never empty, so an empty onUpdate has to
        // be handled here.
        if (onUpdate) onUpdate(v);
    };
    return MakeTo<float>(
        owner, [value] { return *value; }, std::move(set), to, duration);
}

// A tween of zero duration whose delay does the waiting. fn is its on-complete callback, so
// killing the tween cancels the call, while completing it runs fn early.
Tween DelayedCall(Object* owner, float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto c = NewCore(0.0f);
    c->delay = Time::ToMicros(delay);
    c->unscaled = ignoreTimeScale;
    c->onComplete = detail::TweenCallback(owner, std::move(fn));
    return Register(std::move(c), owner);
}

// Starts with zero length and no items; its content is nested into it later.
Sequence NewSequence(Object* owner) {
    auto c = NewCore(0.0f);
    c->isSequence = true;
    c->ease = Ease::Linear;
    return Sequence(Register(std::move(c), owner).id());
}

// The closures use the Ref without checking it, so they rely on the manager ending a tween whose
// target is gone before it calls them.
Tween Move(Transform* t, Vector3 end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->position(); }, [r](Vector3 v) { r->setPosition(v); }, end, duration);
}
// The setter reads the whole position again on each step and replaces x alone, so y and z can be
// driven by something else meanwhile, such as MoveY. The other single-axis tweens work the same
// way.
Tween MoveX(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->position().x; },
        [r](float v) {
            Vector3 p = r->position();
            p.x = v;
            r->setPosition(p);
        },
        end, duration);
}
Tween MoveY(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->position().y; },
        [r](float v) {
            Vector3 p = r->position();
            p.y = v;
            r->setPosition(p);
        },
        end, duration);
}
Tween LocalMove(Transform* t, Vector3 end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localPosition(); }, [r](Vector3 v) { r->setLocalPosition(v); }, end, duration);
}
Tween LocalMoveX(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localPosition().x; },
        [r](float v) {
            Vector3 p = r->localPosition();
            p.x = v;
            r->setLocalPosition(p);
        },
        end, duration);
}
Tween LocalMoveY(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localPosition().y; },
        [r](float v) {
            Vector3 p = r->localPosition();
            p.y = v;
            r->setLocalPosition(p);
        },
        end, duration);
}
Tween Scale(Transform* t, Vector3 end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localScale(); }, [r](Vector3 v) { r->setLocalScale(v); }, end, duration);
}
// Each axis still starts from its own scale: (1, 2, 1) going to 3 is (2, 2.5, 2) at progress 0.5.
Tween Scale(Transform* t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}
Tween ScaleX(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localScale().x; },
        [r](float v) {
            Vector3 s = r->localScale();
            s.x = v;
            r->setLocalScale(s);
        },
        end, duration);
}
Tween ScaleY(Transform* t, float end, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localScale().y; },
        [r](float v) {
            Vector3 s = r->localScale();
            s.y = v;
            r->setLocalScale(s);
        },
        end, duration);
}
// Interpolates the angle as a plain number and does not look for the shorter way round: a start
// read as 350 going to 10 passes through 180.
Tween LocalRotate(Transform* t, float degrees, float duration) {
    if (!Present(t)) return {};
    Ref<Transform> r(t);
    return To(
        t, [r] { return r->localRotation(); }, [r](float v) { r->setLocalRotation(v); }, degrees, duration);
}

Tween BlendableMoveBy(Transform* t, Vector3 by, float duration) {
    return Blendable(t, by, duration, false);
}
Tween BlendableLocalMoveBy(Transform* t, Vector3 by, float duration) {
    return Blendable(t, by, duration, true);
}

Tween PunchLocalPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch<Vector3>(
        t, punch, duration, vibrato, elasticity, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.setLocalPosition(v); });
}
// The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 is 1.1 where
// the shape is 0.5.
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch<Vector3>(
        t, punch, duration, vibrato, elasticity, [](Transform& tr) { return tr.localScale(); },
        [](Transform& tr, Vector3 v) { tr.setLocalScale(v); });
}
Tween PunchRotation(Transform* t, float degrees, float duration, int vibrato, float elasticity) {
    return MakePunch<float>(
        t, degrees, duration, vibrato, elasticity, [](Transform& tr) { return tr.localRotation(); },
        [](Transform& tr, float v) { tr.setLocalRotation(v); });
}

int Kill(const TweenId& id) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillById(id, false) : 0;
}
// Shares KillById with Kill; the flag alone decides whether matching tweens are completed or
// dropped.
int Complete(const TweenId& id) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillById(id, true) : 0;
}
bool IsTweening(const TweenId& id) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweeningId(id);
}
int KillTarget(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillByTarget(target, false) : 0;
}
int CompleteTarget(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillByTarget(target, true) : 0;
}
bool IsTweeningTarget(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweeningTarget(target);
}

}  // namespace engine::Tweens
