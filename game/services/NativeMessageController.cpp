#include "game/services/NativeMessageController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "game/presentation/PopupManager.h"

void NativeMessageController::Init() {
    if (nativeMessagePanelLocal) return;
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* panel =
        engine::GameObject::Create("NativeMessagePanel", popups ? popups->gameObject() : nullptr);
    panel->SetActive(false);
    nativeMessagePanelLocal = engine::Ref<engine::GameObject>(panel);
}

void NativeMessageController::Show(NativeMessageInfo info) {
    queue_.push_back(std::move(info));
    queuedFrame_ = engine::Time::frameCount();
}

const NativeMessageInfo* NativeMessageController::showing() const {
    const engine::GameObject* panel = nativeMessagePanelLocal.get();
    if (!current_ || !panel || !panel->activeSelf()) return nullptr;
    return &*current_;
}

void NativeMessageController::Update() {
    // The panel's owner may have switched it off itself: take its copy off the screen too.
    if (dialogId_ && !showing()) {
        engine::platform::NativeDialogs::Get().Withdraw(dialogId_);
        dialogId_ = 0;
    }
    if (queue_.empty() || engine::Time::frameCount() <= queuedFrame_) return;
    if (!nativeMessagePanelLocal) Init();
    if (dialogId_) engine::platform::NativeDialogs::Get().Withdraw(dialogId_);
    dialogId_ = 0;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    if (engine::GameObject* panel = nativeMessagePanelLocal.get()) panel->SetActive(true);
    if (showing()) PutOnScreen();
}

void NativeMessageController::PutOnScreen() {
    using engine::platform::DialogButton;
    using engine::platform::DialogButtonRole;
    engine::Ref<NativeMessageController> self(this);
    auto press = [self](int button) {
        return [self, button] {
            if (NativeMessageController* c = self.get()) c->Answer(button);
        };
    };
    const NativeMessageInfo& info = *current_;
    const std::size_t wanted = info.type == UINativeMessage::NativeMessageType::DIALOG ? 2 : 1;
    std::vector<DialogButton> buttons;
    for (std::size_t i = 0; i < wanted && i < info.labels.size(); ++i)
        buttons.push_back({info.labels[i], i == 0 ? DialogButtonRole::Positive : DialogButtonRole::Negative,
                           press(static_cast<int>(i))});
    // A record short of labels still needs a way out.
    if (buttons.empty()) buttons.push_back({"OK", DialogButtonRole::Positive, press(0)});
    auto& dialogs = engine::platform::NativeDialogs::Get();
    dialogId_ = dialogs.Show(info.title, info.description, std::move(buttons),
                             engine::platform::Binding::To(gameObject()));
    dialogs.SetCancel(dialogId_, [self] {
        if (NativeMessageController* c = self.get()) c->Dismiss();
    });
}

void NativeMessageController::Answer(int button) {
    if (!showing()) return;
    NativeMessageInfo info = std::move(*current_);
    Close();
    const bool first = button == 0;
    if (info.type == UINativeMessage::NativeMessageType::MESSAGE || first) {
        if (info.yesCallback) info.yesCallback();
    } else if (info.noCallback) {
        info.noCallback();
    }
}

void NativeMessageController::Dismiss() {
    if (!showing()) return;
    NativeMessageInfo info = std::move(*current_);
    Close();
    if (info.dismissCallback) info.dismissCallback();
}

void NativeMessageController::Close() {
    current_.reset();
    if (dialogId_) engine::platform::NativeDialogs::Get().Withdraw(dialogId_);
    dialogId_ = 0;
    if (engine::GameObject* panel = nativeMessagePanelLocal.get()) panel->SetActive(false);
}
