#pragma once
// One visual part of a button: it changes colour, sprite, size, scale and alpha per button state,
// animated or at once. A per-state value left unset (colour (0,0,0,0), size or scale (0,0,0), no
// sprite) falls back to what the part looked like when it was created. Size and scale tweens run on
// the game's ordinary time, unlike popups.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

enum class ButtonState : int { IDLE = 0, HOVER = 1, MOUSE_DOWN = 2, SELECTED = 3, DISABLED = 4 };

class ButtonEventExtension : public CachedObject {
  public:
    bool ignoreWhenDisabled = false;
    bool changeColor = false, changeSprite = false, changeSize = false, changeScale = false,
         changeAlpha = false;
    bool toAnimate = true;
    float animationSpeed = 0.1f;
    engine::Color idleColor{1, 1, 1, 1}, hoverColor{1, 1, 1, 1}, downColor{1, 1, 1, 1},
        pressedColor{1, 1, 1, 1}, disabledColor{0.5f, 0.5f, 0.5f, 1.0f}, updatedColor{1, 1, 1, 1};
    // Sprites are bundle keys; empty is none.
    std::string idleSprite, hoverSprite, downSprite, pressedSprite, disabledSprite, updatedSprite;
    engine::Vector3 idleSize{1, 1, 1}, hoverSize{1, 1, 1}, downSize{1, 1, 1}, pressedSize{1, 1, 1},
        disabledSize{1, 1, 1}, updatedSize{1, 1, 1};
    engine::Vector3 idleScale{1, 1, 1}, hoverScale{1, 1, 1}, downScale{1, 1, 1}, pressedScale{1, 1, 1},
        disabledScale{1, 1, 1}, updatedScale{1, 1, 1};
    float idleAlpha = 1, hoverAlpha = 1, downAlpha = 1, pressedAlpha = 1, disabledAlpha = 1, updatedAlpha = 1;
    engine::Color defaultColor{1, 1, 1, 1};
    std::string defaultSprite;
    engine::Vector3 defaultSize{}, defaultScale{1, 1, 1};
    float defaultAlpha = 1.0f;

    /// Shows the look of a button state.
    void ChangeState(ButtonState buttonState, bool selected, bool hovering, bool interactable);
    void OnIdle(bool interactable);
    void OnHover(bool interactable);
    void OnClickDown(bool selected, bool hovering, bool interactable);
    void OnClickUp(bool selected, bool hovering);
    void OnDisabled();
    /// The local scale to that value (when changeScale), tweened or at once.
    void ChangeScale(engine::Vector3 scale, bool animate);
    /// The rectangle's size to (x, y) (when changeSize), tweened or at once.
    void ChangeSize(engine::Vector3 size, bool animate);
    void ShrinkScale(bool animate) { ChangeScale(idleScale, animate); }
    void ExpandScale(bool animate) { ChangeScale(pressedScale, animate); }
    void ShrinkSize(bool animate) { ChangeSize(idleSize, animate); }
    void ExpandSize(bool animate) { ChangeSize(pressedSize, animate); }
    /// Makes the updated look the idle look.
    void OnUpdateSprite(bool updateImage);
    /// Makes the captured default look the idle look again.
    void OnRevertSprite(bool updateImage);

    void Awake() override;
    std::string_view typeName() const override { return "ButtonEventExtension"; }

    ENGINE_FIELDS(
        ButtonEventExtension,
        ENGINE_FIELD(ignoreWhenDisabled) ENGINE_FIELD(changeColor) ENGINE_FIELD(changeSprite)
            ENGINE_FIELD(changeSize) ENGINE_FIELD(changeScale) ENGINE_FIELD(changeAlpha)
                ENGINE_FIELD(toAnimate) ENGINE_FIELD(animationSpeed) ENGINE_FIELD(idleColor)
                    ENGINE_FIELD(hoverColor) ENGINE_FIELD(downColor) ENGINE_FIELD(pressedColor)
                        ENGINE_FIELD(disabledColor) ENGINE_FIELD(updatedColor) ENGINE_FIELD(idleSprite)
                            ENGINE_FIELD(hoverSprite) ENGINE_FIELD(downSprite) ENGINE_FIELD(pressedSprite)
                                ENGINE_FIELD(disabledSprite) ENGINE_FIELD(updatedSprite)
                                    ENGINE_FIELD(idleSize) ENGINE_FIELD(hoverSize) ENGINE_FIELD(downSize)
                                        ENGINE_FIELD(pressedSize) ENGINE_FIELD(disabledSize)
                                            ENGINE_FIELD(updatedSize) ENGINE_FIELD(idleScale)
                                                ENGINE_FIELD(hoverScale) ENGINE_FIELD(downScale)
                                                    ENGINE_FIELD(pressedScale) ENGINE_FIELD(disabledScale)
                                                        ENGINE_FIELD(updatedScale) ENGINE_FIELD(idleAlpha)
                                                            ENGINE_FIELD(hoverAlpha) ENGINE_FIELD(downAlpha)
                                                                ENGINE_FIELD(pressedAlpha)
                                                                    ENGINE_FIELD(disabledAlpha)
                                                                        ENGINE_FIELD(updatedAlpha))

  private:
    void CaptureDefaults();
    engine::Color Col(engine::Color c) const;
    engine::Vector3 Size(engine::Vector3 v) const;
    engine::Vector3 Scale(engine::Vector3 v) const;
    const std::string& Spr(const std::string& s) const;
    void ApplySprite(const std::string& key);
    void ApplyColor(engine::Color c);
    void ApplyAlpha(float a);
    void ApplySize(engine::Vector3 v, bool animate);
    void ApplyScale(engine::Vector3 v, bool animate);
    bool captured_ = false;
};
