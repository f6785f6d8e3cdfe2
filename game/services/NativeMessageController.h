#pragma once
// The in-game message panel: one-button messages and two-button dialogs drawn by the game itself
// (the phone's own alerts are engine::platform::NativeDialogs). Show queues a message; the panel
// shows the oldest one at the next frame and stays up until a button or the dismiss answers it,
// or its owner switches the panel off. Callbacks may be absent; an absent one does nothing.
// The panel is drawn by the platform's alert overlay: its buttons press the panel's buttons and
// the back key dismisses it.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/frame/Singleton.h"

class UINativeMessage {
  public:
    enum class NativeMessageType : std::int32_t { MESSAGE = 0, DIALOG = 1 };
};

/// One message: texts already localized; labels[0] the first (yes) button, [1] the second.
struct NativeMessageInfo {
    UINativeMessage::NativeMessageType type = UINativeMessage::NativeMessageType::MESSAGE;
    std::string title;
    std::string description;
    std::vector<std::string> labels;
    std::function<void()> dismissCallback;
    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};

class NativeMessageController : public Singleton<NativeMessageController> {
  public:
    engine::Ref<engine::GameObject> nativeMessagePanelLocal;

    /// Finds or makes the panel object under the popup manager.
    void Init();
    /// Queues one message; it shows at the next frame.
    void Show(NativeMessageInfo info);
    /// The message on the panel, when the panel is up.
    const NativeMessageInfo* showing() const;
    /// Presses the first (0) or second (1) button of the message on the panel.
    void Answer(int button);
    /// Dismisses the message on the panel.
    void Dismiss();

    void Update() override;
    std::string_view typeName() const override { return "NativeMessageController"; }

  private:
    void Close();
    void PutOnScreen();
    std::uint64_t dialogId_ = 0;  // the overlay's copy of the message on the panel
    std::deque<NativeMessageInfo> queue_;
    std::optional<NativeMessageInfo> current_;
    int queuedFrame_ = -1;
};
