/*
 * Moves, scales, fades and animates engine scene objects, and computes the directions, ring
 * points, colours and screen ratios that go with them. Nothing is kept between calls: a setter for
 * a single axis reads the object's current vector, replaces one component and writes the whole
 * vector back. The ground-plane functions all start from UnitXZ, which drops height and yields
 * length one or zero, and the aspect tests all compare through Thousandths. The alpha setters also
 * switch the owning object on or off through SetActive, so transparency and activity move
 * together. Where a function does not test its pointer, the caller must pass a live object.
 */
#include "game/frame/helpers/HelperScene.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/sprite/SpriteAnimation.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/Helper.h"

namespace Helper {

namespace {
using engine::Vector3;

// Rounded halves-to-even: the aspect tests compare thousandths.
float Thousandths(float v) {
    // Ratios such as 1.6 have no exact float form, so whole thousandths are what make the equality
    // tests usable. The tests are therefore slightly tolerant: 1080/1920 (0.5625) and 768/1366
    // (about 0.5622) both give 562.
    return std::nearbyint(v * 1000.0f);
}

// From (0, 5, 0) to (3, 9, 4) the height difference is ignored and the result is (0.6, 0, 0.8).
Vector3 UnitXZ(Vector3 from, Vector3 to) {
    Vector3 d{to.x - from.x, 0.0f, to.z - from.z};
    float m = d.magnitude();
    // Points that share x and z have no ground direction.
    return m > 1e-5f ? d / m : Vector3{};
}

// Used by the single-axis scale setters for Transform, where a NaN from a caller's division
// becomes a scale of 0. Infinities pass through unchanged.
float NotNaN(float v) {
    return std::isnan(v) ? 0.0f : v;
}

// Angle in [0, 360), without a negative zero.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and leaves as 270.
    if (w < 0.0f) w += 360.0f;
    // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in float, which would
    // fall outside the range. The same assignment turns -0 into plain 0.
    if (w >= 360.0f || w == 0.0f) w = 0.0f;
    return w;
}
}  // namespace

// ---------------------------------------------------------------- positions, scales, rotations

void reposX(engine::Transform* value, float x) {
    Vector3 p = value->position();
    value->setPosition({x, p.y, p.z});
}
void reposY(engine::Transform* value, float y) {
    Vector3 p = value->position();
    value->setPosition({p.x, y, p.z});
}
void reposZ(engine::Transform* value, float z) {
    Vector3 p = value->position();
    value->setPosition({p.x, p.y, z});
}
// The Local setters work in the parent's space; mixing them with the world-space setters above
// gives different results as soon as the parent is moved, turned or scaled.
void reposLocalX(engine::Transform* value, float x) {
    Vector3 p = value->localPosition();
    value->setLocalPosition({x, p.y, p.z});
}
void reposLocalY(engine::Transform* value, float y) {
    Vector3 p = value->localPosition();
    value->setLocalPosition({p.x, y, p.z});
}
void reposLocalZ(engine::Transform* value, float z) {
    Vector3 p = value->localPosition();
    value->setLocalPosition({p.x, p.y, z});
}
void reposLocal(engine::Transform* value, Vector3 pos) {
    value->setLocalPosition(pos);
}
// The z component is dropped, since an anchored position has only x and y.
void reposAnchored(engine::RectTransform* value, Vector3 pos) {
    value->setAnchoredPosition({pos.x, pos.y});
}
void reposAnchoredX(engine::RectTransform* value, float x) {
    value->setAnchoredPosition({x, value->anchoredPosition().y});
}
void reposAnchoredY(engine::RectTransform* value, float y) {
    value->setAnchoredPosition({value->anchoredPosition().x, y});
}
// Only computes the shifted world position; the transform stays where it is until the caller
// applies the result.
Vector3 addPosZ(engine::Transform* value, float zAdd) {
    Vector3 p = value->position();
    return {p.x, p.y, p.z + zAdd};
}
void rescale(engine::Transform* value, Vector3 scale) {
    value->setLocalScale(scale);
}
void rescaleX(engine::Transform* value, float x) {
    Vector3 s = value->localScale();
    value->setLocalScale({NotNaN(x), s.y, s.z});
}
void rescaleY(engine::Transform* value, float y) {
    Vector3 s = value->localScale();
    value->setLocalScale({s.x, NotNaN(y), s.z});
}
void rescaleZ(engine::Transform* value, float z) {
    Vector3 s = value->localScale();
    value->setLocalScale({s.x, s.y, NotNaN(z)});
}
void rescale(engine::SpriteRenderer* value, Vector3 scale) {
    value->setScale(scale);
}
void rescale(engine::TextMesh* value, float scale) {
    value->setScale({scale, scale, scale});
}
void rescaleX(engine::SpriteRenderer* value, float x) {
    Vector3 s = value->scale();
    value->setScale({x, s.y, s.z});
}
void rescaleY(engine::SpriteRenderer* value, float y) {
    Vector3 s = value->scale();
    value->setScale({s.x, y, s.z});
}
void rescaleZ(engine::SpriteRenderer* value, float z) {
    Vector3 s = value->scale();
    value->setScale({s.x, s.y, z});
}
void rerotateZ(engine::Transform* value, float degrees) {
    value->setRotation(degrees);
}
// An image without a rect transform is left alone, but the image pointer itself is not tested.
void rewidth(engine::Image* value, float width) {
    engine::RectTransform* rt = value->rectTransform();
    if (!rt) return;
    rt->setSizeDelta({width, rt->sizeDelta().y});
}
void reheight(engine::Image* value, float height) {
    engine::RectTransform* rt = value->rectTransform();
    if (!rt) return;
    rt->setSizeDelta({rt->sizeDelta().x, height});
}

// ---------------------------------------------------------------- ground-plane directions

Vector3 DirectionXZ(Vector3 start, Vector3 end) {
    return UnitXZ(start, end);
}
// A target straight ahead, straight behind or at the caller's own spot has x = 0 and counts as
// right (1), so the result can be used directly as a facing sign and is never 0.
int ViewDirectionXZ(Vector3 caller, Vector3 target) {
    return UnitXZ(caller, target).x < 0.0f ? -1 : 1;
}
// The offset is a dead zone on the unit direction, not a distance. With offset 0.1, a target 1 to
// the right and 20 ahead has x of about 0.05 and gives 0, while one 1 to the right and 1 ahead has
// about 0.71 and gives 1.
int ViewDirectionXZ(Vector3 caller, Vector3 target, float offset) {
    float x = UnitXZ(caller, target).x;
    if (x < -offset) return -1;
    if (x > offset) return 1;
    return 0;
}
float ViewDirectionXZ_Right(Vector3 caller, Vector3 target) {
    return static_cast<float>(ViewDirectionXZ(caller, target));
}
int ViewDirectionXZUp(Vector3 caller, Vector3 target) {
    return UnitXZ(caller, target).z < 0.0f ? -1 : 1;
}
// Unlike ViewDirectionXZUp, which answers 1 when there is no difference in z, this one answers 0.
int ViewDirectionXZ_Forward(Vector3 caller, Vector3 target) {
    float z = UnitXZ(caller, target).z;
    if (z > 0.0f) return 1;
    if (z < 0.0f) return -1;
    return 0;
}

// The target comes first here, the reverse of the direction functions above. The result is in
// degrees as pitch, yaw, roll: a target at (1, 1, 0) seen from the origin gives a pitch of -45,
// wrapped to 315, and a yaw of 90.
Vector3 LookEulerAngle(Vector3 target, Vector3 caller) {
    Vector3 d = target - caller;
    float m = d.magnitude();
    if (m <= 1e-5f) {
        engine::Log::Warning("Helper.LookEulerAngle: caller and target are the same point");
        return {};
    }
    d = d / m;
    // After the division, rounding can leave y a hair beyond 1 or -1, where asin returns NaN; the
    // clamp on the pitch line prevents that.
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    // Yaw about up, then pitch (positive looks down); no roll with the world's up as up.
    float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDeg;
    // Looking straight up or down leaves only rounding noise in x and z, so the yaw is fixed at 0
    // rather than taken from that noise.
    float yaw = (std::fabs(d.x) < 1e-7f && std::fabs(d.z) < 1e-7f) ? 0.0f : std::atan2(d.x, d.z) * kDeg;
    return {Wrap360(pitch), Wrap360(yaw), 0.0f};
}
Vector3 LookEulerAngle(engine::Transform* target, engine::Transform* caller) {
    return LookEulerAngle(target->position(), caller->position());
}

// Returns posAmt + 1 points, the last repeating the first so that a line drawn through them
// closes. Four points of radius 1 around the origin are (-1, 0, 1), (1, 0, 1), (1, 0, -1), (-1, 0,
// -1) and again (-1, 0, 1).
std::vector<Vector3> CirclePositions(Vector3 centre, int posAmt, float radius) {
    if (posAmt < 1) {
        engine::Log::Warningf("Helper.CirclePositions: {} points make no ring", posAmt);
        return {};
    }
    std::vector<Vector3> out(static_cast<std::size_t>(posAmt) + 1);
    // The radius is applied on both axes, so each point lies about 1.414 times the radius from the
    // centre.
    const Vector3 offset{-radius, 0.0f, radius};
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < posAmt; ++i) {
        float a = 360.0f / static_cast<float>(posAmt) * static_cast<float>(i) * kRad;
        float c = std::cos(a), s = std::sin(a);
        // Rotation about the vertical axis, clockwise seen from above (left-handed, y up).
        Vector3 r{offset.x * c + offset.z * s, 0.0f, -offset.x * s + offset.z * c};
        out[static_cast<std::size_t>(i)] = centre + r;
    }
    // Copied rather than computed at 360 degrees, so the two ends are identical and rounding
    // leaves no gap.
    out.back() = out.front();
    return out;
}

// ---------------------------------------------------------------- colours and rich text

std::string ColorToHex(Color32 value) {
    return Misc::ColorToHex(value);
}

// Characters past the sixth are ignored, so the last two of an eight-digit code have no effect. A
// shorter text is never passed on to Misc.
engine::Color HexToColor(std::string_view hex) {
    if (hex.size() < 6) {
        engine::Log::Warningf("Not a colour code: '{}'", hex);
        return engine::Color::white();
    }
    return Misc::HexToColor(hex.substr(0, 6));
}

// A plain average that includes alpha: opaque red and opaque blue give (0.5, 0, 0.5, 1). The test
// for an empty list also keeps the weight from dividing by zero.
engine::Color MixColours(const std::vector<engine::Color>& value) {
    if (value.empty()) return engine::Color::white();
    float w = 1.0f / static_cast<float>(value.size());
    engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (const engine::Color& c : value) {
        sum.r += c.r * w;
        sum.g += c.g * w;
        sum.b += c.b * w;
        sum.a += c.a * w;
    }
    return sum;
}

// The result keeps the length and order of the input, so index i in one matches index i in the
// other even when a sprite is null.
std::vector<engine::Color> GetColours(const std::vector<engine::SpriteRenderer*>& value) {
    std::vector<engine::Color> out;
    out.reserve(value.size());
    for (const engine::SpriteRenderer* s : value) {
        if (!s) engine::Log::Warning("Helper.GetColours: a sprite is missing; white in its place");
        out.push_back(s ? s->color() : engine::Color::white());
    }
    return out;
}

// Yields only the opening tag; the caller adds the text and the closing tag. Each byte becomes two
// digits, high half first: 200 is 12 and 8, written C8.
std::string ToUGUIStyle(engine::Color value) {
    Color32 c = Color32::FromColor(value);
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "<color=#";
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) {
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out + ">";
}

// ---------------------------------------------------------------- visibility and alpha

void SetActive(engine::GameObject* value, bool isActive) {
    // The engine call is made only on a real change of the object's own flag; the state of its
    // parents plays no part.
    if (value->activeSelf() != isActive) value->SetActive(isActive);
}
// Showing also enables a disabled renderer, since an active object alone would not draw it. Hiding
// leaves the renderer's enabled flag as it was.
void SetActive(engine::SpriteRenderer* value, bool isActive) {
    if (isActive && !value->enabled()) value->setEnabled(true);
    SetActive(value->gameObject(), isActive);
}
bool IsActive(const engine::SpriteRenderer* value) {
    return value->gameObject()->activeSelf();
}
void SetInactive(engine::Image* value) {
    value->gameObject()->SetActive(false);
}
// A null image is accepted here, unlike in the two overloads below. With checkActive, alpha 0
// deactivates the object and any alpha above 0 activates it again.
void SetAlpha(engine::Image* value, float alpha, bool checkActive) {
    if (!value) return;
    value->setAlpha(alpha);
    if (checkActive) SetActive(value->gameObject(), alpha > 0.0f);
}
void SetAlpha(engine::CanvasGroup* value, float alpha) {
    value->setAlpha(alpha);
    SetActive(value->gameObject(), alpha > 0.0f);
}
void SetAlpha(engine::SpriteRenderer* value, float alpha) {
    value->setAlpha(alpha);
    SetActive(value->gameObject(), alpha > 0.0f);
}

engine::Tween TweenAlpha(engine::SpriteRenderer* value, float toAlpha, float time) {
    return engine::Tweens::Fade(value, toAlpha, time);
}

// Each step writes through SetAlpha instead of setting the alpha directly, so its null test and
// activity handling apply during the fade.
engine::Tween TweenAlpha(engine::Image* value, float toAlpha, float time, float delay) {
    engine::Ref<engine::Image> ref(value);
    // Bound to the image, so neither accessor runs once it is gone.
    engine::Tween t = engine::Tweens::To(
        value, [ref] { return ref->alpha(); }, [ref](float a) { SetAlpha(ref.get(), a); }, toAlpha, time);
    if (delay > 0.0f) t.SetDelay(delay);
    return t;
}

// Activation comes first so that Play acts on an object that is already active.
void PlayActive(engine::ParticleSystem* value, bool withChildren) {
    value->gameObject()->SetActive(true);
    value->Play(withChildren);
}

// An empty name keeps the current sprite and only logs, naming the collection if there is one.
void ChangeSprite(engine::SpriteRenderer* value, std::string_view spriteName) {
    if (spriteName.empty()) {
        auto c = value->collection();
        engine::Log::Warningf("Sprite: {} doesn't exist in Collection: {}", spriteName, c ? c->name() : "");
        return;
    }
    value->SetSprite(spriteName);
}

// ---------------------------------------------------------------- frame animations

float Length(const engine::SpriteAnimationClip& value) {
    return value.length();
}
float CurrentClipLength(const engine::SpriteAnimator* value) {
    const engine::SpriteAnimationClip* clip = value->CurrentClip();
    return clip ? Length(*clip) : 0.0f;
}
// Answers -1 when the library or the clip is missing, whereas CurrentClipLength answers 0 when no
// clip is current; callers must not treat the two alike.
float ClipLength(const engine::SpriteAnimator* value, std::string_view animName) {
    auto lib = value->library();
    const engine::SpriteAnimationClip* clip = lib ? lib->GetClipByName(animName) : nullptr;
    return clip ? Length(*clip) : -1.0f;
}
bool ContainsAnim(const engine::SpriteAnimator* value, std::string_view animName) {
    if (animName.empty()) return false;
    auto lib = value->library();
    return lib && lib->GetClipByName(animName) != nullptr;
}

// An empty name or, without byPassCheck, a clip the library lacks is ignored without a log line.
// With byPassCheck the name goes to the animator unchecked.
void PlayOnce(engine::SpriteAnimator* value, std::string_view animName, bool useRandomFrame,
              bool byPassCheck) {
    if (animName.empty()) return;
    if (!byPassCheck && !ContainsAnim(value, animName)) return;
    // A running clip is never restarted.
    const engine::SpriteAnimationClip* current = value->CurrentClip();
    // Both conditions matter: a finished clip of the same name may play again, and a different
    // running clip is replaced.
    if (value->Playing() && current && SafeEquals(current->name, animName)) return;
    if (useRandomFrame) {
        // The clip is looked up again because byPassCheck may have let an unknown name through;
        // that case and a single-frame clip start at frame 0.
        auto lib = value->library();
        const engine::SpriteAnimationClip* clip = lib ? lib->GetClipByName(animName) : nullptr;
        int frames = clip ? clip->frameCount() : 0;
        int frame = frames > 1 ? engine::Random::Range(0, frames - 1) : 0;
        value->PlayFromFrame(animName, frame);
        return;
    }
    value->Play(animName);
}

// Has no test for a running clip, so a repeated call issues Play again.
void PlayOnce(engine::SpriteAnimator* value, std::string_view animName, float speedMultiplier) {
    auto lib = value->library();
    const engine::SpriteAnimationClip* clip = lib ? lib->GetClipByName(animName) : nullptr;
    if (!clip) {
        engine::Log::Warningf("Helper.PlayOnce: no clip '{}' to play", animName);
        return;
    }
    // The value divides the frame rate, so larger means slower: a 12 fps clip with 2 runs at 6
    // fps. Zero is replaced to avoid dividing by it.
    float speed = speedMultiplier == 0.0f ? 0.01f : speedMultiplier;
    value->Play(animName, 0.0f, clip->fps / speed);
}

// Puts the object back at world height 0 before playing, writing the position only when it
// differs.
void Play(engine::SpriteAnimator* value, std::string_view animName) {
    engine::Transform* t = value->transform();
    if (t && t->position().y != 0.0f) reposY(t, 0.0f);
    value->Play(animName);
}

engine::Vector2 SpriteSize(const engine::SpriteRenderer* value) {
    return value ? value->spritePixelSize() : engine::Vector2{};
}
// An animator without a sprite renderer ends in the null case of the overload above and gets the
// default size.
engine::Vector2 SpriteSize(const engine::SpriteAnimator* value) {
    return SpriteSize(value->GetComponent<engine::SpriteRenderer>());
}
// A sprite 200 high on a screen 1000 high with orthoSize 5 gives 5 / (0.2 * 5) = 5, the factor
// that makes it fill the height. The sprite height, screen height and orthoSize must all be
// nonzero.
float SpriteSizeMultiplier(engine::Vector2 spriteSize, float orthoSize, float screenHeight) {
    return orthoSize / (spriteSize.y / screenHeight * orthoSize);
}

// ---------------------------------------------------------------- screen aspect

float curAspect() {
    // Both sides are cast before dividing; integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
float curAspectRev() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}
bool curAspectIs16x10() {
    return Thousandths(curAspect()) == 1600.0f;
}
bool curAspectRevIs16x9() {
    // The expected value goes through the same halves-to-even rounding as the measured one: 562.5
    // becomes 562 on both sides, while a comparison with 562.5 itself could never match.
    return Thousandths(curAspectRev()) == std::nearbyint(562.5f);
}
bool curAspectRevIs16x10() {
    // Height over width, so a 1280 by 800 screen (0.625) passes, and it passes curAspectIs16x10 as
    // well.
    return Thousandths(curAspectRev()) == 625.0f;
}

}  // namespace Helper
