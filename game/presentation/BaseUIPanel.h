#pragma once
// A popup that answers the back key itself: the main controller asks the front popup for this
// interface and, when it has it, hands the press over instead of stepping back in the queue, so a
// screen with inner popups can close those first.

class BaseUIPanel {
  public:
    virtual ~BaseUIPanel() = default;
    /// The back key on this popup.
    virtual void EscapeButtonClicked() = 0;
};
