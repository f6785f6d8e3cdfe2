#pragma once
// The phone's alerts and busy indicator as this platform shows them: modal overlays drawn above
// everything else. The oldest waiting dialog is drawn as a box with its title, its message and
// its buttons; the busy indicator as a spinner with its message.
//
// Rules: while a dialog or the busy indicator is up, the game sees no key press, pointer event
// or typed text (the up of a key pressed then stays hidden too, even if the overlay is gone by
// then). A button is pressed by a pointer down and up both inside it. Enter presses the positive
// button (else the first); Escape, the back key (or Backspace), presses the negative one (else the neutral
// one, else the only one): what the phone's back key does to its alert. Only a dialog that was already on
// screen is answered, so a press never lands on a dialog the player has not seen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine::platform {

struct PendingDialog;

struct DialogLayout {
    Rect dim;    // the whole screen, darkened
    Rect box;    // the dialog's panel
    Rect title;  // one line
    float titleSize = 0.0f;
    std::vector<std::string> messageLines;
    std::vector<Rect> messageRects;  // one per line
    float messageSize = 0.0f;
    std::vector<Rect> buttons;  // in the dialog's button order, left to right
    std::vector<float> buttonTextSizes;
};

struct BusyLayout {
    Rect dim;
    Rect box;
    Rect spinner;
    Rect message;
    float messageSize = 0.0f;
};

class DialogOverlay : public Service {
  public:
    /// Draw layer of the overlays: above every camera and canvas.
    static constexpr int kLayer = 1 << 24;

    void OnPhase(Phase p) override;

    /// Where the parts of `d` go on a screen of `screen` pixels (origin bottom-left).
    static DialogLayout Layout(const PendingDialog& d, Vector2 screen);
    /// Where the busy indicator's parts go.
    static BusyLayout LayoutBusy(const std::string& message, Vector2 screen);

  private:
    void HandleInput();
    void DrawDialog(const PendingDialog& d);
    void DrawBusy();

    std::uint64_t drawnId_ = 0;  // the dialog drawn last frame
    int pressedButton_ = -1;     // button under the pointer's down, while it is held
};

}  // namespace engine::platform
