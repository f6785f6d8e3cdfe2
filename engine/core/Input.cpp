/*
 * Turns input injected between frames into one frame's stable view. Injected events wait in
 * pending lists until the Input phase swaps them in and derives the held keys and pointer flags,
 * so queries give the same answer throughout a frame unless Swallow empties the view. Swallowed
 * presses are remembered across frames so that their releases can be dropped later.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

InputState& Input::state() {
    auto* s = Runtime::Get().GetService<InputState>();
    if (!s) throw std::logic_error("the runtime has no input state");
    return *s;
}

void InputState::OnPhase(Phase p) {
    if (p != Phase::Input) return;
    // The swap brings in the new presses and the clear drops last frame's, which now sit in the
    // pending list.
    downThisFrame_.swap(pendingDown_);
    pendingDown_.clear();
    upThisFrame_.swap(pendingUp_);
    pendingUp_.clear();
    frameEvents_.swap(pendingEvents_);
    pendingEvents_.clear();
    frameText_.swap(pendingText_);
    pendingText_.clear();
    for (Key k : downThisFrame_)
        if (std::find(held_.begin(), held_.end(), k) == held_.end()) held_.push_back(k);
    // Releases apply after presses: a key tapped between two frames reads true from GetKeyDown and
    // GetKeyUp, but false from GetKey.
    for (Key k : upThisFrame_) held_.erase(std::remove(held_.begin(), held_.end(), k), held_.end());
    auto swallowed = [this](Key k) {
        auto it = std::find(swallowedHeld_.begin(), swallowedHeld_.end(), k);
        if (it == swallowedHeld_.end()) return false;
        swallowedHeld_.erase(it);
        return true;
    };
    // Each match uses up its swallowedHeld_ entry, so the key's next full press and release is
    // visible again.
    upThisFrame_.erase(std::remove_if(upThisFrame_.begin(), upThisFrame_.end(), swallowed),
                       upThisFrame_.end());
    pointerDownThisFrame_ = pointerUpThisFrame_ = false;
    for (auto& e : frameEvents_) {
        pointerPosition_ = e.screenPosition;
        if (e.action == PointerAction::Down) {
            pointerPressed_ = true;
            pointerDownThisFrame_ = true;
        } else if (e.action == PointerAction::Up) {
            pointerPressed_ = false;
            pointerUpThisFrame_ = true;
        }
    }
}

void InputState::Swallow() {
    for (Key k : downThisFrame_) {
        bool releasedToo = std::find(upThisFrame_.begin(), upThisFrame_.end(), k) != upThisFrame_.end();
        // A key already released this frame has no later release to hide; remembering it would eat
        // the release of its next press.
        if (!releasedToo &&
            std::find(swallowedHeld_.begin(), swallowedHeld_.end(), k) == swallowedHeld_.end())
            swallowedHeld_.push_back(k);
        held_.erase(std::remove(held_.begin(), held_.end(), k), held_.end());
    }
    downThisFrame_.clear();
    upThisFrame_.clear();
    frameEvents_.clear();
    frameText_.clear();
    pointerDownThisFrame_ = pointerUpThisFrame_ = false;
}

void InputState::InjectKeyDown(Key k) { pendingDown_.push_back(k); }
void InputState::InjectKeyUp(Key k) { pendingUp_.push_back(k); }
void InputState::InjectPointer(PointerAction a, Vector2 pos) { pendingEvents_.push_back({a, pos}); }

bool InputState::GetKeyDown(Key k) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), k) != downThisFrame_.end();
}
bool InputState::GetKeyUp(Key k) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), k) != upThisFrame_.end();
}
bool InputState::GetKey(Key k) const { return std::find(held_.begin(), held_.end(), k) != held_.end(); }

}  // namespace engine
