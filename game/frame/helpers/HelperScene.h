#pragma once
// The scene-object half of the helper library: single components of positions and scales,
// directions on the ground plane (x right, z forward), colours, alpha together with visibility,
// alpha tweens, sprites and their frame animations, and the screen's aspect.
//
// "Sets one component" reads the three current values, replaces one and writes all three back.
// Showing and hiding follow alpha: the alpha setters switch the object on exactly while alpha is
// above 0, so an alpha tween to 0 ends with the object off. The world is flat (rotation is about
// z only), so only the z angle can be set here. A missing object (nullptr) is skipped quietly
// where the game tests for it, and with one log line where it would be the caller's error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/frame/helpers/Color32.h"
#include "game/frame/helpers/InvariantText.h"

namespace engine {
class GameObject;
class Transform;
class RectTransform;
class Image;
class CanvasGroup;
class SpriteRenderer;
class SpriteAnimator;
class TextMesh;
class ParticleSystem;
struct SpriteAnimationClip;
}  // namespace engine

class EnemyController;

namespace Helper {

/// A middle grey.
inline constexpr engine::Color dark{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float aspect16x9 = 1.7777778f;
inline constexpr float aspect16x10 = 1.6f;
inline constexpr float aspectRev16x9 = 0.5625f;
inline constexpr float aspectRev16x10 = 0.625f;

// ---------------------------------------------------------------- positions, scales, rotations

/// Sets one component of the world position.
void reposX(engine::Transform* value, float x);
void reposY(engine::Transform* value, float y);
void reposZ(engine::Transform* value, float z);
/// Sets one component of the local position.
void reposLocalX(engine::Transform* value, float x);
void reposLocalY(engine::Transform* value, float y);
void reposLocalZ(engine::Transform* value, float z);
/// Sets the local position.
void reposLocal(engine::Transform* value, engine::Vector3 pos);
/// Sets the anchored position to the vector's x and y.
void reposAnchored(engine::RectTransform* value, engine::Vector3 pos);
/// Sets one component of the anchored position.
void reposAnchoredX(engine::RectTransform* value, float x);
void reposAnchoredY(engine::RectTransform* value, float y);
/// Changes nothing: an anchored position has no depth.
inline void reposAnchoredZ(engine::RectTransform*, float) {}
/// The world position with zAdd added to its z; moves nothing.
engine::Vector3 addPosZ(engine::Transform* value, float zAdd);
/// Sets the local scale.
void rescale(engine::Transform* value, engine::Vector3 scale);
/// Sets one component of the local scale; a value that is not a number sets 0.
void rescaleX(engine::Transform* value, float x);
void rescaleY(engine::Transform* value, float y);
void rescaleZ(engine::Transform* value, float z);
/// Sets the sprite's own scale.
void rescale(engine::SpriteRenderer* value, engine::Vector3 scale);
/// Sets the text mesh's scale to the number on all three axes.
void rescale(engine::TextMesh* value, float scale);
/// Sets one component of the sprite's own scale.
void rescaleX(engine::SpriteRenderer* value, float x);
void rescaleY(engine::SpriteRenderer* value, float y);
void rescaleZ(engine::SpriteRenderer* value, float z);
inline void setScaleX(engine::SpriteRenderer* value, float x) {
    rescaleX(value, x);
}
inline void setScaleY(engine::SpriteRenderer* value, float y) {
    rescaleY(value, y);
}
inline void setScaleZ(engine::SpriteRenderer* value, float z) {
    rescaleZ(value, z);
}
/// Sets the sprite's own scale.
inline void UpdateScale(engine::SpriteRenderer* value, engine::Vector3 scale) {
    rescale(value, scale);
}
/// Sets the world angle about z.
void rerotateZ(engine::Transform* value, float degrees);
/// Sets the width (or height) of the image's rectangle, keeping the other.
void rewidth(engine::Image* value, float width);
void reheight(engine::Image* value, float height);

// ---------------------------------------------------------------- ground-plane directions

inline engine::Vector3 yZeroed(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}
inline engine::Vector3 zZeroed(engine::Vector3 v) {
    return {v.x, v.y, 0.0f};
}
/// The unit vector from start to end on the ground plane; zero when they share x and z.
engine::Vector3 DirectionXZ(engine::Vector3 start, engine::Vector3 end);
/// -1 when the target lies to the caller's left, else 1.
int ViewDirectionXZ(engine::Vector3 caller, engine::Vector3 target);
/// -1 left of -offset, 1 right of offset, 0 in between.
int ViewDirectionXZ(engine::Vector3 caller, engine::Vector3 target, float offset);
/// ViewDirectionXZ as a float.
float ViewDirectionXZ_Right(engine::Vector3 caller, engine::Vector3 target);
/// -1 when the target lies behind the caller, else 1.
int ViewDirectionXZUp(engine::Vector3 caller, engine::Vector3 target);
/// 1 ahead, -1 behind, 0 level.
int ViewDirectionXZ_Forward(engine::Vector3 caller, engine::Vector3 target);
/// Euler angles (degrees, 0..360) of the rotation looking from caller to target, world up as up.
engine::Vector3 LookEulerAngle(engine::Vector3 target, engine::Vector3 caller);
engine::Vector3 LookEulerAngle(engine::Transform* target, engine::Transform* caller);
/// posAmt points on a ring around centre, then the first again; empty (logged) below 1.
std::vector<engine::Vector3> CirclePositions(engine::Vector3 centre, int posAmt, float radius);

// ---------------------------------------------------------------- colours and rich text

/// "RRGGBB" in upper case; alpha dropped.
std::string ColorToHex(Color32 value);
/// Red, green and blue from the first six hex digits, opaque; white (logged) for bad text.
engine::Color HexToColor(std::string_view hex);
/// The colours' average; white for none.
engine::Color MixColours(const std::vector<engine::Color>& value);
/// Each sprite's colour, in order (white, logged, for a missing sprite).
std::vector<engine::Color> GetColours(const std::vector<engine::SpriteRenderer*>& value);
/// Each enemy's own transform, in order (none for a missing enemy).
std::vector<engine::Transform*> ToTransforms(const std::vector<EnemyController*>& value);
/// "<color=#RRGGBBAA>".
std::string ToUGUIStyle(engine::Color value);
/// "<color=#RRGGBBAA>" + the object's text + "</color>".
template <class A>
std::string ToUGUIStyle(engine::Color value, const A& obj) {
    return ToUGUIStyle(value) + invariant::ToText(obj) + "</color>";
}

// ---------------------------------------------------------------- visibility and alpha

/// Changes the object's own active flag only when it differs.
void SetActive(engine::GameObject* value, bool isActive);
/// Switches an off renderer on first when showing; then the object's own active flag.
void SetActive(engine::SpriteRenderer* value, bool isActive);
/// The sprite object's own active flag.
bool IsActive(const engine::SpriteRenderer* value);
/// Deactivates the image's object.
void SetInactive(engine::Image* value);
/// Sets the alpha; with checkActive the object is on exactly while alpha is above 0.
void SetAlpha(engine::Image* value, float alpha, bool checkActive = true);
/// Sets the group's alpha; its object is on exactly while alpha is above 0.
void SetAlpha(engine::CanvasGroup* value, float alpha);
/// Sets the renderer's alpha; its object is on exactly while alpha is above 0.
void SetAlpha(engine::SpriteRenderer* value, float alpha);
/// Tweens the sprite's alpha from where it is to toAlpha.
engine::Tween TweenAlpha(engine::SpriteRenderer* value, float toAlpha, float time);
/// Tweens the image's alpha through SetAlpha (so it hides at 0), after delay seconds when above 0.
engine::Tween TweenAlpha(engine::Image* value, float toAlpha, float time, float delay);
/// Activates the system's object and plays it (with its child systems when asked).
void PlayActive(engine::ParticleSystem* value, bool withChildren);
/// Shows the named sprite of the sprite's collection; a null or empty name logs and changes nothing.
void ChangeSprite(engine::SpriteRenderer* value, std::string_view spriteName);
template <class T>
bool IsDefined(const T* value) {
    return value != nullptr;
}
template <class T>
bool IsNull(const T* value) {
    return value == nullptr;
}

// ---------------------------------------------------------------- frame animations

/// Frame count over frames per second.
float Length(const engine::SpriteAnimationClip& value);
/// Length of the clip the animator holds now; 0 when it holds none.
float CurrentClipLength(const engine::SpriteAnimator* value);
/// Length of the named clip; -1 when the library has none of that name.
float ClipLength(const engine::SpriteAnimator* value, std::string_view animName);
/// True for a non-empty name the library has a clip of.
bool ContainsAnim(const engine::SpriteAnimator* value, std::string_view animName);
/// Plays the clip once unless it is the one running; from a random frame when asked.
void PlayOnce(engine::SpriteAnimator* value, std::string_view animName, bool useRandomFrame,
              bool byPassCheck);
inline void PlayOnce(engine::SpriteAnimator* value, std::string_view animName) {
    PlayOnce(value, animName, false, false);
}
/// Plays the clip from frame 0 at its rate divided by speedMultiplier (0 counts as 0.01).
void PlayOnce(engine::SpriteAnimator* value, std::string_view animName, float speedMultiplier);
/// Puts the animator's world y at 0, then plays the clip.
void Play(engine::SpriteAnimator* value, std::string_view animName);
/// The pixel size of the sprite shown now inside its atlas.
engine::Vector2 SpriteSize(const engine::SpriteRenderer* value);
engine::Vector2 SpriteSize(const engine::SpriteAnimator* value);
/// orthoSize / (sprite height / screen height x orthoSize).
float SpriteSizeMultiplier(engine::Vector2 spriteSize, float orthoSize, float screenHeight);

// ---------------------------------------------------------------- screen aspect

/// Screen width / height.
float curAspect();
/// Screen height / width.
float curAspectRev();
bool curAspectIs16x10();
bool curAspectRevIs16x9();
bool curAspectRevIs16x10();

}  // namespace Helper
