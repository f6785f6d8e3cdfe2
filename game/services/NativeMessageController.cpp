#include "game/services/NativeMessageController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
    if (queue_.empty() || engine::Time::frameCount() <= queuedFrame_) return;
    if (!nativeMessagePanelLocal) Init();
    current_ = std::move(queue_.front());
    queue_.pop_front();
    if (engine::GameObject* panel = nativeMessagePanelLocal.get()) panel->SetActive(true);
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
    if (engine::GameObject* panel = nativeMessagePanelLocal.get()) panel->SetActive(false);
}
