/*
 * Gives one part of a button its look for each button state by changing sprite, colour, alpha,
 * size and scale. ChangeState picks a handler, which fills unset sprites, colours, sizes and
 * scales with the captured defaults and passes the results to the Apply methods; these do nothing
 * when their change switch is off. The defaults have to be captured before the first change, so
 * each state handler calls CaptureDefaults first. OnUpdateSprite and OnRevertSprite replace the
 * idle look itself, which later idle states then use.
 */
#include "game/presentation/ButtonEventExtension.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Vector3;

namespace {
// A zero vector counts as not configured, so a size or scale of exactly zero cannot be set for a
// state.
bool Unset(Vector3 v) {
    return v == Vector3{0.0f, 0.0f, 0.0f};
}

// The pressed-down target: the down value, offset by the pressed or hover look when those apply.
Vector3 RuleD(Vector3 rawDown, Vector3 idle, Vector3 pressed, Vector3 hover, Vector3 def, bool selected,
              bool hovering) {
    // The press keeps its distance from idle whatever the button looks like: idle 100, down 90 and
    // pressed 120 give 120 - (100 - 90) = 110 when selected, and hover 105 gives 95 when hovering.
    // Selected is tested first and wins over hovering.
    if (Unset(rawDown)) return def;
    if (selected) return pressed - (idle - rawDown);
    if (hovering) return hover - (idle - rawDown);
    return rawDown;
}

// The down value decides whether the other looks count at all: when it is unset the default is
// returned even for a selected button. Otherwise the pressed or hover value is used as it is,
// without the offset of RuleD, and the down value is the last resort.
Vector3 RuleS(Vector3 rawDown, Vector3 pressed, Vector3 hover, Vector3 def, bool selected, bool hovering) {
    if (Unset(rawDown)) return def;
    if (selected) return pressed;
    if (hovering) return hover;
    return rawDown;
}
}  // namespace

void ButtonEventExtension::Awake() {
    CaptureDefaults();
}

// The trigger on a parent may push a state before this part's own Awake, so the defaults are taken
// on first need as well, before anything has been changed.
void ButtonEventExtension::CaptureDefaults() {
    if (captured_) return;
    captured_ = true;
    // An image takes precedence over a text; without an image defaultSprite is not filled in.
    if (auto* img = GetComponent<engine::Image>()) {
        defaultColor = img->color();
        defaultSprite = img->spriteKey();
        defaultAlpha = img->color().a;
    } else if (auto* txt = GetComponent<engine::Text>()) {
        defaultColor = txt->color();
        defaultAlpha = txt->color().a;
    } else {
        defaultAlpha = 1.0f;
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        engine::Vector2 s = rt->rect().size();
        defaultSize = {s.x, s.y, 0.0f};
    }
    defaultScale = transform()->localScale();
}

Color ButtonEventExtension::Col(Color c) const {
    // Fully transparent black marks an unset colour, so it cannot serve as the colour of a state.
    return c == Color{0, 0, 0, 0} ? defaultColor : c;
}
Vector3 ButtonEventExtension::Size(Vector3 v) const {
    return Unset(v) ? defaultSize : v;
}
Vector3 ButtonEventExtension::Scale(Vector3 v) const {
    return Unset(v) ? defaultScale : v;
}
const std::string& ButtonEventExtension::Spr(const std::string& s) const {
    return s.empty() ? defaultSprite : s;
}

void ButtonEventExtension::ApplySprite(const std::string& key) {
    if (!changeSprite) return;
    if (auto* img = GetComponent<engine::Image>()) img->setSpriteKey(key);
}

void ButtonEventExtension::ApplyColor(Color c) {
    if (!changeColor) return;
    if (auto* img = GetComponent<engine::Image>()) img->setColor(c);
    if (auto* txt = GetComponent<engine::Text>()) txt->setColor(c);
}

void ButtonEventExtension::ApplyAlpha(float a) {
    if (!changeAlpha) return;
    if (auto* img = GetComponent<engine::Image>()) img->setAlpha(a);
    if (auto* txt = GetComponent<engine::Text>()) txt->setAlpha(a);
}

void ButtonEventExtension::ApplySize(Vector3 v, bool animate) {
    if (!changeSize) return;
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Vector2 target{v.x, v.y};
    if (animate) {
        // The running tween is stopped first; otherwise two quick state changes would leave two
        // tweens writing the size at once.
        engine::Tweens::KillTarget(rt);
        engine::Tweens::SizeDelta(rt, target, animationSpeed);
    } else {
        rt->setSizeDelta(target);
    }
}

void ButtonEventExtension::ApplyScale(Vector3 v, bool animate) {
    if (!changeScale) return;
    if (animate) {
        engine::Tweens::KillTarget(transform());
        engine::Tweens::Scale(transform(), v, animationSpeed);
    } else {
        transform()->setLocalScale(v);
    }
}

void ButtonEventExtension::ChangeState(ButtonState s, bool selected, bool hovering, bool interactable) {
    switch (s) {
        case ButtonState::IDLE:
            OnIdle(interactable);
            break;
        case ButtonState::HOVER:
            OnHover(interactable);
            break;
        case ButtonState::MOUSE_DOWN:
            OnClickDown(selected, hovering, interactable);
            break;
        case ButtonState::SELECTED:
            OnClickUp(selected, hovering);
            break;
        case ButtonState::DISABLED:
            OnDisabled();
            break;
    }
}

void ButtonEventExtension::OnIdle(bool interactable) {
    CaptureDefaults();
    if (interactable) {
        ApplySprite(Spr(idleSprite));
        ApplyColor(Col(idleColor));
    }
    // Alpha comes after colour because a colour brings its own alpha along; in the reverse order
    // the configured alpha would be overwritten. Alpha, size and scale change even when the button
    // is not interactable.
    ApplyAlpha(idleAlpha);
    ApplySize(Size(idleSize), toAnimate);
    ApplyScale(Scale(idleScale), toAnimate);
}

void ButtonEventExtension::OnHover(bool interactable) {
    CaptureDefaults();
    if (interactable) {
        ApplySprite(Spr(hoverSprite));
        ApplyColor(Col(hoverColor));
    }
    ApplyAlpha(hoverAlpha);
    ApplySize(Size(hoverSize), toAnimate);
    ApplyScale(Scale(hoverScale), toAnimate);
}

void ButtonEventExtension::OnClickDown(bool selected, bool hovering, bool interactable) {
    CaptureDefaults();
    // With ignoreWhenDisabled set, a part that is not interactable takes the down colour and size
    // as well. A selected button keeps its current sprite while pressed.
    const bool ok = interactable || ignoreWhenDisabled;
    if (ok && !selected) ApplySprite(Spr(downSprite));
    if (ok) ApplyColor(Col(downColor));
    ApplyAlpha(downAlpha);
    if (ok)
        ApplySize(RuleD(downSize, Size(idleSize), Size(pressedSize), Size(hoverSize), defaultSize, selected,
                        hovering),
                  toAnimate);
    ApplyScale(RuleD(downScale, Scale(idleScale), Scale(pressedScale), Scale(hoverScale), defaultScale,
                     selected, hovering),
               toAnimate);
}

void ButtonEventExtension::OnClickUp(bool selected, bool hovering) {
    CaptureDefaults();
    ApplySprite(Spr(pressedSprite));
    ApplyColor(Col(pressedColor));
    ApplyAlpha(pressedAlpha);
    ApplySize(RuleS(downSize, Size(pressedSize), Size(hoverSize), defaultSize, selected, hovering),
              toAnimate);
    ApplyScale(RuleS(downScale, Scale(pressedScale), Scale(hoverScale), defaultScale, selected, hovering),
               toAnimate);
}

void ButtonEventExtension::OnDisabled() {
    CaptureDefaults();
    ApplySprite(Spr(disabledSprite));
    ApplyColor(Col(disabledColor));
    ApplyAlpha(disabledAlpha);
    ApplySize(Size(disabledSize), toAnimate);
    ApplyScale(Scale(disabledScale), toAnimate);
}

void ButtonEventExtension::ChangeScale(Vector3 scale, bool animate) {
    // The value is used as given, so zero is not replaced by the default here; changeScale still
    // has to be on.
    ApplyScale(scale, animate);
}
void ButtonEventExtension::ChangeSize(Vector3 size, bool animate) {
    ApplySize(size, animate);
}

void ButtonEventExtension::OnUpdateSprite(bool updateImage) {
    CaptureDefaults();
    auto* img = GetComponent<engine::Image>();
    // An empty updatedSprite leaves the idle sprite as it is.
    if (changeSprite && img && !updatedSprite.empty()) {
        idleSprite = updatedSprite;
        // With updateImage false the new sprite and colour are only stored and show at the next
        // interactable idle state, whereas size and scale below are applied straight away.
        if (updateImage) img->setSpriteKey(idleSprite);
    }
    if (changeColor) {
        idleColor = updatedColor;
        if (updateImage) {
            if (img) img->setColor(idleColor);
            if (auto* txt = GetComponent<engine::Text>()) txt->setColor(idleColor);
        }
    }
    if (changeSize) {
        idleSize = updatedSize;
        ApplySize(idleSize, toAnimate);
    }
    if (changeScale) {
        idleScale = updatedScale;
        ApplyScale(idleScale, toAnimate);
    }
}

void ButtonEventExtension::OnRevertSprite(bool updateImage) {
    CaptureDefaults();
    auto* img = GetComponent<engine::Image>();
    if (changeSprite && img && !updatedSprite.empty()) {
        // The idle values go back to the captured defaults; the updated ones are kept, so
        // OnUpdateSprite can apply them again.
        idleSprite = defaultSprite;
        if (updateImage) img->setSpriteKey(idleSprite);
    }
    if (changeColor) {
        idleColor = defaultColor;
        if (updateImage) {
            if (img) img->setColor(idleColor);
            if (auto* txt = GetComponent<engine::Text>()) txt->setColor(idleColor);
        }
    }
    if (changeSize) {
        idleSize = defaultSize;
        ApplySize(idleSize, toAnimate);
    }
    if (changeScale) {
        idleScale = defaultScale;
        ApplyScale(idleScale, toAnimate);
    }
}
