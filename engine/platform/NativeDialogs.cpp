/*
 * Alerts wait in a vector in order of arrival and are found again by id. Show appends one; Answer,
 * Cancel and Withdraw take one out, and the first two move it out of the vector before running its
 * action. The busy indicator is a separate flag with two strings and does not touch the queue.
 */
#include "engine/platform/NativeDialogs.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::platform {

std::uint64_t NativeDialogs::Show(std::string title, std::string message, std::vector<DialogButton> buttons,
                                  Binding binding) {
    if (buttons.empty() || buttons.size() > 3) {
        Log::Errorf("Native dialog '{}' has {} buttons (one to three are allowed); not shown", title,
                    buttons.size());
        // Ids start at 1, so 0 cannot be mistaken for a dialog.
        return 0;
    }
    PendingDialog d;
    // Ids count up and are not reused, so a late answer to a closed dialog cannot hit a newer one.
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
        // A wrong index leaves the dialog waiting, so it can still be answered.
        if (index >= it->buttons.size()) {
            Log::Errorf("Native dialog {} has no button {}", id, index);
            return false;
        }
        // Out of the queue before the action runs: the action may show the next dialog.
        PendingDialog d = std::move(*it);
        pending_.erase(it);
        const auto& action = d.buttons[index].action;
        // The dialog is already gone here, so the result is true even when the action is empty or
        // its binding has lapsed.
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

bool NativeDialogs::SetCancel(std::uint64_t id, std::function<void()> action) {
    for (PendingDialog& d : pending_)
        if (d.id == id) {
            // Replaces an earlier action; an empty function brings back the choice among the
            // buttons in Cancel.
            d.cancel = std::move(action);
            return true;
        }
    return false;
}

bool NativeDialogs::Cancel(std::uint64_t id) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [id](const PendingDialog& d) { return d.id == id; });
    if (it == pending_.end()) return false;
    if (it->cancel) {
        // Moved out first for the same reason as in Answer: the action may change the queue and
        // invalidate the iterator.
        PendingDialog d = std::move(*it);
        pending_.erase(it);
        if (d.binding.wanted()) Runtime::SafeCall("native dialog cancel", d.binding.owner.get(), d.cancel);
        return true;
    }
    auto role = [&](DialogButtonRole r) {
        for (std::size_t i = 0; i < it->buttons.size(); ++i)
            if (it->buttons[i].role == r) return static_cast<int>(i);
        return -1;
    };
    // Positive, Neutral, Negative picks index 2; Positive, Neutral picks 1; a lone Positive picks
    // 0. Two Positive buttons pick nothing, and the dialog stays.
    int index = role(DialogButtonRole::Negative);
    if (index < 0) index = role(DialogButtonRole::Neutral);
    if (index < 0 && it->buttons.size() == 1) index = 0;
    if (index < 0) return false;
    return Answer(id, static_cast<std::size_t>(index));
}

bool NativeDialogs::Withdraw(std::uint64_t id) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [id](const PendingDialog& d) { return d.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

void NativeDialogs::ShowPreloader(std::string title, std::string message) {
    // A second call just replaces the texts. Calls are not counted, so one HidePreloader ends them
    // all, leaving the texts readable.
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
