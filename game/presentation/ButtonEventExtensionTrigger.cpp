/*
 * Turns pointer events on a button into one current state and pushes that state to the visuals
 * beneath it. Awake gathers the visuals into itemList, and every later change travels through
 * ChangeState or another per-item call to that list. Pointer handlers update the shared flags
 * selected, pointerDown and pointerInButton, which the release handler reads to choose between
 * selecting and deselecting. Interactable is asked afresh at each step, so a button switched off
 * between press and release is treated as off on release.
 */
#include "game/presentation/ButtonEventExtensionTrigger.h"

#include "engine/core/GameObject.h"
#include "game/frame/MainController.h"

// Visuals destroyed since Awake come back null and are skipped, while their entries stay in the
// list. The template body lives in this source file, so only code here can instantiate it.
template <class F>
void ButtonEventExtensionTrigger::ForEachItem(F&& fn) {
    for (const auto& ref : itemList)
        if (ButtonEventExtension* item = ref.get()) fn(*item);
}

void ButtonEventExtensionTrigger::Awake() {
    localButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // Cleared first so that a repeated Awake cannot list a visual twice.
    itemList.clear();
    // Awake may run while activation is still reaching the children, so judge each visual by the
    // active flags between it and the button rather than by its hierarchy state.
    for (ButtonEventExtension* e : GetComponentsInChildren<ButtonEventExtension>(true)) {
        bool active = true;
        // Walks from the visual up to, but not including, the button. With button > Icon (off) >
        // Glow (on), Glow is left out because Icon is off; a visual on the button object itself
        // skips the loop and is kept.
        for (engine::Transform* t = e->transform(); t && t != transform(); t = t->parent())
            active = active && t->gameObject()->activeSelf();
        if (active) itemList.emplace_back(e);
    }
    if (!Interactable()) ChangeState(State::DISABLED, false, false, true);
}

void ButtonEventExtensionTrigger::Start() {
    // Asked again because the answer may have changed since Awake. An interactable button gets no
    // state pushed from either place.
    if (!Interactable()) ChangeState(State::DISABLED, false, false, true);
}

bool ButtonEventExtensionTrigger::Interactable() const {
    engine::Button* b = localButton.get();
    // Without a button component the trigger counts as switched off.
    return b && b->IsInteractable();
}

void ButtonEventExtensionTrigger::setInteractable(bool value) {
    if (engine::Button* b = localButton.get()) b->setInteractable(value);
    // Tests Interactable() again instead of using value: passing true inside a group that is
    // switched off still shows DISABLED.
    ChangeState(Interactable() ? State::IDLE : State::DISABLED, false, false, true);
}

void ButtonEventExtensionTrigger::ChangeState(State state, bool isSelected, bool hovering,
                                              bool interactable) {
    buttonState = state;
    ForEachItem([&](ButtonEventExtension& e) { e.ChangeState(state, isSelected, hovering, interactable); });
}

void ButtonEventExtensionTrigger::Select() {
    const bool on = Interactable();
    if (on) selected = true;
    // A switched-off button never changes selected here; with activeWhenDisabled it merely shows
    // the SELECTED look.
    if (on || activeWhenDisabled) ChangeState(State::SELECTED, selected, false, on);
}

void ButtonEventExtensionTrigger::Deselect() {
    const bool on = Interactable();
    if (on) selected = false;
    ChangeState(on ? State::IDLE : State::DISABLED, selected, false, on);
}

void ButtonEventExtensionTrigger::Down() {
    // Shows the pressed look only, without the sound, the pointerDown flag or the events of a real
    // press.
    ChangeState(State::MOUSE_DOWN, selected, false, Interactable());
}

void ButtonEventExtensionTrigger::OnPointerEnter(engine::PointerEventData&) {
    pointerInButton = true;
}

void ButtonEventExtensionTrigger::OnPointerExit(engine::PointerEventData&) {
    pointerInButton = false;
    if (!toggle && selected && pointerDown) Deselect();
}

void ButtonEventExtensionTrigger::OnPointerDown(engine::PointerEventData&) {
    const bool on = Interactable();
    if (MainController* mc = MainController::Instance())
        mc->PlayAudio(on ? "ui_tap" : "ui_tap_unavailable", true);
    pointerDown = true;
    // Pushed before the events, so handlers run with the pressed look already applied and may
    // replace it.
    ChangeState(State::MOUSE_DOWN, selected, false, on);
    onClickDown.Invoke();
    engine::InvokeBoundCalls(onClickDownCalls, {});
}

void ButtonEventExtensionTrigger::OnPointerUp(engine::PointerEventData& e) {
    pointerDown = false;
    if (!toggle) {
        // Without toggle a release keeps selected as it is and just replaces the pressed look:
        // SELECTED if it was set, otherwise IDLE or DISABLED.
        if (selected)
            Select();
        else
            Deselect();
    } else if (pointerInButton) {
        if (selected)
            Deselect();
        else
            Select();
    }
    // This holds back only the release events; the selection above has already been settled.
    if (cancelOnDrag && (!pointerInButton || e.dragging)) return;
    onClickUp.Invoke();
    engine::InvokeBoundCalls(onClickUpCalls, {});
}

void ButtonEventExtensionTrigger::OnBeginDrag(engine::PointerEventData&) {
    if (Interactable()) dragging = true;
}

void ButtonEventExtensionTrigger::OnEndDrag(engine::PointerEventData&) {
    if (Interactable()) dragging = false;
}

void ButtonEventExtensionTrigger::ShrinkScale(bool animate) {
    // The two scale shortcuts do nothing on a switched-off button, whereas the size shortcuts and
    // the explicit setters below apply regardless.
    if (Interactable()) ForEachItem([&](ButtonEventExtension& e) { e.ShrinkScale(animate); });
}
void ButtonEventExtensionTrigger::ExpandScale(bool animate) {
    if (Interactable()) ForEachItem([&](ButtonEventExtension& e) { e.ExpandScale(animate); });
}
void ButtonEventExtensionTrigger::ShrinkSize(bool animate) {
    ForEachItem([&](ButtonEventExtension& e) { e.ShrinkSize(animate); });
}
void ButtonEventExtensionTrigger::ExpandSize(bool animate) {
    ForEachItem([&](ButtonEventExtension& e) { e.ExpandSize(animate); });
}
void ButtonEventExtensionTrigger::ChangeScale(float x, float y, float z, bool animate) {
    ForEachItem([&](ButtonEventExtension& e) { e.ChangeScale({x, y, z}, animate); });
}
void ButtonEventExtensionTrigger::ChangeSize(float x, float y, float z, bool animate) {
    ForEachItem([&](ButtonEventExtension& e) { e.ChangeSize({x, y, z}, animate); });
}
void ButtonEventExtensionTrigger::UpdateIdleSprite(bool updateImage) {
    ForEachItem([&](ButtonEventExtension& e) { e.OnUpdateSprite(updateImage); });
}
void ButtonEventExtensionTrigger::RevertIdleSprite(bool updateImage) {
    ForEachItem([&](ButtonEventExtension& e) { e.OnRevertSprite(updateImage); });
}

ButtonEventExtensionTrigger* ButtonExtensionGeneric::ButtonEventTrigger(const engine::GameObject* go) {
    // The other overloads end here. It looks on that one object, and null input gives null back.
    return go ? go->GetComponent<ButtonEventExtensionTrigger>() : nullptr;
}
ButtonEventExtensionTrigger* ButtonExtensionGeneric::ButtonEventTrigger(const engine::Button* button) {
    return button ? ButtonEventTrigger(button->gameObject()) : nullptr;
}
ButtonEventExtensionTrigger* ButtonExtensionGeneric::ButtonEventTrigger(const engine::Image* image) {
    return image ? ButtonEventTrigger(image->gameObject()) : nullptr;
}
ButtonEventExtensionTrigger* ButtonExtensionGeneric::ButtonEventTrigger(const engine::Transform* transform) {
    return transform ? ButtonEventTrigger(transform->gameObject()) : nullptr;
}
