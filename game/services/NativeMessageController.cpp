/*
 * Delivers queued messages to the phone's native alerts and prepares the in-game message panel.
 * Show only stores the record and raises a flag; Update sees the flag, completes the button labels
 * through LabelsFor, opens the alert that fits the type and lowers the flag. Init is separate from
 * that path: it clears the flag and leaves a hidden panel behind when one can be found or made.
 */
#include "game/services/NativeMessageController.h"

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/PopupManager.h"
#include "game/services/QMobileNativeMessage.h"

using MessageType = UINativeMessage::NativeMessageType;

void NativeMessageController::Show(NativeMessageInfo messageInfo) {
    nativeMessageInfo = std::move(messageInfo);
    showMessage = true;
}

std::vector<std::string> NativeMessageController::LabelsFor(const NativeMessageInfo& info) {
    // A DIALOG given only {"Buy"} gets "btn_no" as its second label; given none, it gets "btn_ok"
    // and then "btn_no". Surplus labels are returned as they are. Update relies on this count when
    // it indexes labels[0] and labels[1].
    const std::size_t wanted = info.type == MessageType::DIALOG ? 2 : 1;
    std::vector<std::string> labels = info.labels;
    if (labels.size() >= wanted) return labels;
    engine::Log::Warningf("Message '{}' has {} button labels of the {} it needs; the rest read OK/No",
                          info.title, labels.size(), wanted);
    LocalizationManager* lm = CachedObject::Lm();
    auto local = [lm](const char* id) { return lm ? lm->GetLocalText(id) : std::string(id); };
    while (labels.size() < wanted) labels.push_back(local(labels.empty() ? "btn_ok" : "btn_no"));
    return labels;
}

void NativeMessageController::Update() {
    if (!showMessage) return;
    const NativeMessageInfo& info = nativeMessageInfo;
    if (info.type == MessageType::DIALOG) {
        const auto labels = LabelsFor(info);
        QMobileNativeDialog(info.title, info.description, labels[0], labels[1], info.yesCallback,
                            info.noCallback);
    } else if (info.type == MessageType::MESSAGE) {
        const auto labels = LabelsFor(info);
        QMobileNativeMessage(info.title, info.description, labels[0], info.dismissCallback);
    }
    showMessage = false;
}

void NativeMessageController::Init() {
    showMessage = false;
    UINativeMessage* panel = engine::FindObjectOfType<UINativeMessage>();
    // A panel already in the scene wins, so the template is loaded only when none was found and a
    // key is set.
    if (!panel && !nativeMessagePanel.empty()) {
        engine::Bundle* bundle = engine::Bundle::Current();
        auto tpl = bundle ? bundle->LoadTemplate(nativeMessagePanel) : nullptr;
        UINativeMessage* source = tpl && tpl->root() ? tpl->root()->GetComponent<UINativeMessage>() : nullptr;
        if (!source) {
            engine::Log::Errorf("Message panel template {} cannot be loaded", nativeMessagePanel);
        } else {
            PopupManager* popups = CachedObject::POPUP_MANAGER();
            engine::GameObject* made =
                engine::Instantiate(tpl->root(), popups ? popups->gameObject() : nullptr);
            panel = made ? made->GetComponent<UINativeMessage>() : nullptr;
        }
    }
    // Stored even when null, so a reference from an earlier Init does not linger after a failed
    // one.
    nativeMessagePanelLocal = engine::Ref<UINativeMessage>(panel);
    if (!panel) return;
    // A found panel and a new one may carry any placement, so both are reset to the same position,
    // scale and offsets before being hidden.
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        rect->setLocalPosition({0.0f, 0.0f, 0.0f});
        rect->setLocalScale({1.0f, 1.0f, 1.0f});
        rect->setOffsetMin({0.0f, 0.0f});
        rect->setOffsetMax({0.0f, 0.0f});
    }
    panel->gameObject()->SetActive(false);
}
