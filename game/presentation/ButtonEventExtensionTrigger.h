#pragma once
// The trigger on every button: it hears the pointer, plays the tap sound (the unavailable one on
// a button that is switched off), keeps the pressed / selected / disabled state with an optional
// toggle mode, raises its own press and release events and pushes each state to the visuals under
// the button. Presses reach a switched-off button too: it still sounds, shows the pressed state and
// raises both events, so screens can explain why it is off.
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/registry/BoundCall.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/ButtonEventExtension.h"

class ButtonEventExtensionTrigger : public CachedObject,
                                    public engine::IPointerEnterHandler,
                                    public engine::IPointerExitHandler,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler,
                                    public engine::IBeginDragHandler,
                                    public engine::IEndDragHandler {
  public:
    using State = ButtonState;

    State buttonState = State::IDLE;
    bool toggle = false;
    bool activeWhenDisabled = false;
    std::vector<engine::Ref<ButtonEventExtension>> itemList;
    engine::Event<> onClickDown;
    engine::Event<> onClickUp;
    std::vector<engine::BoundCall> onClickDownCalls;  // bound in templates
    std::vector<engine::BoundCall> onClickUpCalls;
    bool cancelOnDrag = false;
    engine::Ref<engine::Button> localButton;
    bool selected = false, dragging = false, pointerDown = false, pointerInButton = false;

    /// The button's own interactable test (enclosing groups included).
    bool Interactable() const;
    /// Sets the button's flag and shows IDLE or DISABLED; selected is kept.
    void setInteractable(bool value);
    /// Stores the state and forwards it to every visual that still exists.
    void ChangeState(State state, bool isSelected, bool hovering, bool interactable);
    void Select();
    void Deselect();
    void Down();
    bool Selected() const { return selected; }
    void ShrinkScale(bool animate);
    void ExpandScale(bool animate);
    void ShrinkSize(bool animate);
    void ExpandSize(bool animate);
    void ChangeScale(float x, float y, float z, bool animate);
    void ChangeSize(float x, float y, float z, bool animate);
    void UpdateIdleSprite(bool updateImage);
    void RevertIdleSprite(bool updateImage);

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Awake() override;
    void Start() override;
    std::string_view typeName() const override { return "ButtonEventExtensionTrigger"; }

    ENGINE_FIELDS(ButtonEventExtensionTrigger,
                  ENGINE_FIELD(toggle) ENGINE_FIELD(activeWhenDisabled) ENGINE_FIELD(onClickDownCalls)
                      ENGINE_FIELD(onClickUpCalls) ENGINE_FIELD(cancelOnDrag))

  private:
    template <class F>
    void ForEachItem(F&& fn);
};

/// Finds the trigger of a button.
class ButtonExtensionGeneric {
  public:
    static ButtonEventExtensionTrigger* ButtonEventTrigger(const engine::Button* button);
    static ButtonEventExtensionTrigger* ButtonEventTrigger(const engine::Image* image);
    static ButtonEventExtensionTrigger* ButtonEventTrigger(const engine::Transform* transform);
    static ButtonEventExtensionTrigger* ButtonEventTrigger(const engine::GameObject* go);
};
