#pragma once
// The two generic choice dialogs. The opener fills them through Instance, subscribes to
// choiceSelected (remove, then add) and reacts to the answer: 1 the first button, 2 the second,
// 3 the close button. Closing a dialog drops every subscriber, so no handler outlives one showing.
// Each opening localizes the dialog's labels again; the three-choice dialog then re-fits its
// background three frame ends later, after the opener has written its texts.
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

namespace confirmation_detail {
/// Raises the answer when anyone listens.
void Answer(engine::Event<int>& choiceSelected, int code);
/// Re-applies the localized texts, sizes and titles under the dialog.
void Localize(const engine::Component* dialog);
}  // namespace confirmation_detail

class UIConfirmation : public Singleton<UIConfirmation> {
  public:
    engine::Event<int> choiceSelected;
    engine::Ref<engine::Text> title, desc;
    engine::Ref<engine::Button> button1, button2;
    engine::Ref<engine::Text> button1Label, button2Label;

    void Button1Clicked() { confirmation_detail::Answer(choiceSelected, 1); }
    void Button2Clicked() { confirmation_detail::Answer(choiceSelected, 2); }
    void CloseButtonClicked() { confirmation_detail::Answer(choiceSelected, 3); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIConfirmation"; }

    ENGINE_FIELDS(UIConfirmation,
                  ENGINE_FIELD(title) ENGINE_FIELD(desc) ENGINE_FIELD(button1) ENGINE_FIELD(button2)
                      ENGINE_FIELD(button1Label) ENGINE_FIELD(button2Label))
};

class UIConfirmationController : public Singleton<UIConfirmationController> {
  public:
    engine::Event<int> choiceSelected;
    engine::Ref<engine::Button> button1, button2, closeButton;
    engine::Ref<engine::Text> button1Label, button2Label;
    engine::Ref<engine::Image> adsIcon;
    std::string adsSprite;  // bundle key

    void Button1Clicked() { confirmation_detail::Answer(choiceSelected, 1); }
    void Button2Clicked() { confirmation_detail::Answer(choiceSelected, 2); }
    void CloseButtonClicked() { confirmation_detail::Answer(choiceSelected, 3); }
    /// Re-fits the background to the texts, three frame ends from now.
    void UpdateBackgroundSize();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIConfirmationController"; }

    ENGINE_FIELDS(UIConfirmationController,
                  ENGINE_FIELD(button1) ENGINE_FIELD(button2) ENGINE_FIELD(closeButton)
                      ENGINE_FIELD(button1Label) ENGINE_FIELD(button2Label) ENGINE_FIELD(adsIcon)
                          ENGINE_FIELD(adsSprite))

  private:
    engine::Routine Refit();
};
