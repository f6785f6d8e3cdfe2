/*
 * Writes a message record into the labels and choice buttons, and later turns a pressed button's
 * number into one of the controller's callbacks. Show takes its texts from the record passed in,
 * while ButtonClicked reads the record the controller holds at that moment, so the two match only
 * while the controller still holds the one shown.
 */
#include "game/services/UINativeMessage.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "game/services/NativeMessageController.h"

void UINativeMessage::ShowChoice(std::size_t index, const std::string& label) {
    if (index >= choices.size()) return;
    engine::Button* choice = choices[index].get();
    if (!choice) return;
    choice->gameObject()->SetActive(true);
    if (auto* text = choice->GetComponentInChildren<engine::Text>(true)) text->setText(label);
}

void UINativeMessage::Show(const NativeMessageInfo& messageInfo) {
    const bool dialog = messageInfo.type == NativeMessageType::DIALOG;
    if (dialog || messageInfo.type == NativeMessageType::MESSAGE) {
        if (engine::Text* t = titleLabel.get()) t->setText(messageInfo.title);
        if (engine::Text* t = descriptionLabel.get()) t->setText(messageInfo.description);
        // A message uses choice 0, a dialog choices 0 and 1. Later ones are hidden because an
        // earlier dialog may have left them on. LabelsFor has to return at least this many labels,
        // as labels[i] is read unchecked.
        const std::size_t shown = dialog ? 2 : 1;
        for (std::size_t i = shown; i < choices.size(); ++i)
            if (engine::Button* choice = choices[i].get()) choice->gameObject()->SetActive(false);
        const std::vector<std::string> labels = NativeMessageController::LabelsFor(messageInfo);
        for (std::size_t i = 0; i < shown; ++i) ShowChoice(i, labels[i]);
    }
    gameObject()->SetActive(true);
}

void UINativeMessage::ButtonClicked(int resultNum) {
    // A copy: the callback may hand the controller a new record.
    std::function<void()> callback;
    if (NativeMessageController* messages = NativeMessageController::Instance()) {
        const NativeMessageInfo& info = messages->nativeMessageInfo;
        if (resultNum == 7)
            callback = info.dismissCallback;
        else if (resultNum == 1)
            callback = info.yesCallback;
        else if (resultNum == 2)
            callback = info.noCallback;
    }
    // Empty for an unknown number, a missing controller or an unset callback; the panel then
    // simply closes.
    if (callback) callback();
    gameObject()->SetActive(false);
}
