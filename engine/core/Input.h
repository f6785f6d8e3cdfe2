#pragma once
// Keys and the pointer as the game reads them this frame. Backends (and tests, headless) feed
// events in between frames; at the start of a frame's input phase they become "this frame".
// Escape and the phone's back key both read as Key::Back; Backspace is its own key (text editing).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class Key {
    Unknown,
    Back,
    Return,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    D,
    Q,
    Backspace,
    Backquote,
    B,
    LeftShift,
    LeftAlt
};

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action;
    Vector2 screenPosition;  // pixels, origin bottom-left
};

class InputState : public Service {
  public:
    void OnPhase(Phase p) override;

    // Feeding (backend or test).
    void InjectKeyDown(Key k);
    void InjectKeyUp(Key k);
    void InjectPointer(PointerAction a, Vector2 screenPos);
    void InjectText(const std::string& utf8) { pendingText_ += utf8; }

    bool GetKeyDown(Key k) const;
    bool GetKeyUp(Key k) const;
    bool GetKey(Key k) const;
    bool anyKeyDown() const { return !downThisFrame_.empty() || pointerDownThisFrame_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    bool pointerUpThisFrame() const { return pointerUpThisFrame_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    /// Pointer events of this frame in arrival order (the UI event system consumes them).
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    /// Text typed this frame.
    const std::string& text() const { return frameText_; }
    /// Hides this frame's key presses and releases, pointer events and text from everyone read
    /// after this call (a modal overlay took them); a swallowed key's later release stays hidden.
    void Swallow();

  private:
    std::vector<Key> pendingDown_, pendingUp_;
    std::vector<PointerEvent> pendingEvents_;
    std::string pendingText_;
    std::vector<Key> downThisFrame_, upThisFrame_, held_;
    std::vector<Key> swallowedHeld_;  // pressed while swallowed: their release is not the game's
    std::vector<PointerEvent> frameEvents_;
    std::string frameText_;
    bool pointerPressed_ = false, pointerDownThisFrame_ = false, pointerUpThisFrame_ = false;
    Vector2 pointerPosition_{};
};

/// Static shorthand over the runtime's input state.
class Input {
  public:
    static InputState& state();
    static bool GetKeyDown(Key k) { return state().GetKeyDown(k); }
    static bool GetKeyUp(Key k) { return state().GetKeyUp(k); }
    static bool GetKey(Key k) { return state().GetKey(k); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static Vector2 mousePosition() { return state().pointerPosition(); }
    static bool GetMouseButton() { return state().pointerPressed(); }
    static bool GetMouseButtonDown() { return state().pointerDownThisFrame(); }
    static bool GetMouseButtonUp() { return state().pointerUpThisFrame(); }
};

}  // namespace engine
