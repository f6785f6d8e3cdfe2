#pragma once
// The conversation box. So far it carries its close: the component is switched on while a
// conversation shows, and switching it off runs the close handlers flows hang on it.
#include <string_view>

#include "engine/events/Event.h"
#include "game/frame/Singleton.h"

class UIDialogueController : public Singleton<UIDialogueController> {
  public:
    /// Run when the box closes.
    engine::Event<> onClose;
    /// Raised when the box closes.
    engine::Event<bool> OnDialogueClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIDialogueController"; }

  private:
    bool showing_ = false;
};
