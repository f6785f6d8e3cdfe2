#pragma once
// The phone's alert dialogs and its busy indicator. A dialog waits in a queue until it is
// answered (by the window, which draws the oldest one, or by a test); the game keeps no handle
// on it and never closes it itself.
//
// Rules: a dialog has one to three buttons, each a text, a role and an action. Answering runs the
// button's action (when its binding is still wanted) and removes the dialog; an empty action just
// closes it. A dialog without buttons could never be closed, so it is refused with a log line.
// A dialog may carry its own back-key action (an in-game panel's dismiss).
// The busy indicator is one flag with the message it shows; the title is kept but not shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

enum class DialogButtonRole { Positive, Negative, Neutral };

struct DialogButton {
    std::string text;
    DialogButtonRole role = DialogButtonRole::Positive;
    std::function<void()> action;
};

struct PendingDialog {
    std::uint64_t id = 0;
    std::string title;
    std::string message;
    std::vector<DialogButton> buttons;  // in the order they were added
    std::function<void()> cancel;       // the back key's action, when it is not a button's
    Binding binding;
};

class NativeDialogs : public Service {
  public:
    /// Shows an alert; returns its id, or 0 when it was refused.
    std::uint64_t Show(std::string title, std::string message, std::vector<DialogButton> buttons,
                       Binding binding = {});
    /// Dialogs waiting for an answer, oldest first.
    const std::vector<PendingDialog>& pending() const { return pending_; }
    /// The oldest waiting dialog (the one on screen), or nullptr.
    const PendingDialog* front() const { return pending_.empty() ? nullptr : &pending_.front(); }
    /// Presses button `index` of dialog `id`; false (one log line) when there is no such button.
    bool Answer(std::uint64_t id, std::size_t index);
    /// Presses button `index` of the oldest dialog.
    bool AnswerFront(std::size_t index);
    /// Gives dialog `id` an action of its own for the back key; false when it is not waiting.
    bool SetCancel(std::uint64_t id, std::function<void()> action);
    /// The back key on dialog `id`: runs its cancel action when it has one, else presses the
    /// button the phone's back key would (the negative one, else the neutral one, else the only
    /// one, so an action the game waits on is never lost); false when nothing could be pressed.
    bool Cancel(std::uint64_t id);
    /// Takes dialog `id` off the screen without running any action (for an in-game panel that
    /// its owner closed itself); false when it is not waiting.
    bool Withdraw(std::uint64_t id);

    /// Locks the screen with the busy indicator showing `message`.
    void ShowPreloader(std::string title, std::string message);
    /// Unlocks the screen.
    void HidePreloader() { preloaderShown_ = false; }
    bool preloaderShown() const { return preloaderShown_; }
    /// The text the busy indicator shows.
    const std::string& preloaderMessage() const { return preloaderMessage_; }
    /// The title passed with the message (the phone does not show it).
    const std::string& preloaderTitle() const { return preloaderTitle_; }

    /// The runtime's service, made on first use when Boot did not add one.
    static NativeDialogs& Get();

  private:
    std::vector<PendingDialog> pending_;
    std::uint64_t nextId_ = 1;
    bool preloaderShown_ = false;
    std::string preloaderTitle_;
    std::string preloaderMessage_;
};

}  // namespace engine::platform
