#include "engine/platform/NativeDialogs.h"

#include "engine/core/Log.h"

namespace engine::platform {

std::uint64_t NativeDialogs::Show(std::string title, std::string message, std::vector<DialogButton> buttons,
                                  Binding binding) {
    if (buttons.empty() || buttons.size() > 3) {
        Log::Errorf("Native dialog '{}' has {} buttons (one to three are allowed); not shown", title,
                    buttons.size());
        return 0;
    }
    PendingDialog d;
    d.id = nextId_++;
    d.title = std::move(title);
    d.message = std::move(message);
    d.buttons = std::move(buttons);
    d.binding = std::move(binding);
    pending_.push_back(std::move(d));
    return pending_.back().id;
}

bool NativeDialogs::Answer(std::uint64_t id, std::size_t index) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->id != id) continue;
        if (index >= it->buttons.size()) {
            Log::Errorf("Native dialog {} has no button {}", id, index);
            return false;
        }
        // Out of the queue before the action runs: the action may show the next dialog.
        PendingDialog d = std::move(*it);
        pending_.erase(it);
        const auto& action = d.buttons[index].action;
        if (action && d.binding.wanted())
            Runtime::SafeCall("native dialog button", d.binding.owner.get(), action);
        return true;
    }
    Log::Errorf("No native dialog {} is waiting", id);
    return false;
}

bool NativeDialogs::AnswerFront(std::size_t index) {
    if (pending_.empty()) {
        Log::Error("No native dialog is waiting");
        return false;
    }
    return Answer(pending_.front().id, index);
}

void NativeDialogs::ShowPreloader(std::string title, std::string message) {
    preloaderShown_ = true;
    preloaderTitle_ = std::move(title);
    preloaderMessage_ = std::move(message);
}

NativeDialogs& NativeDialogs::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<NativeDialogs>();
    if (!s) s = &rt.AddService(std::make_unique<NativeDialogs>());
    return *s;
}

}  // namespace engine::platform
