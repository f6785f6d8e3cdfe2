#include "game/services/FeedbackPopupController.h"

#include "engine/core/RuntimeStatic.h"

FeedbackPopupController::State& FeedbackPopupController::Get() {
    return engine::RuntimeStatic<State, FeedbackPopupController>();
}

void FeedbackPopupController::SetSwitch(std::string_view name, int value) {
    Get().switches[std::string(name)] = value;
}

int FeedbackPopupController::GetSwitch(std::string_view name, int fallback) {
    const auto& switches = Get().switches;
    auto it = switches.find(name);
    return it == switches.end() ? fallback : it->second;
}

void FeedbackPopupController::CheckSocialMedia(bool check) {
    if (check) ++Get().social;
}

void FeedbackPopupController::CheckGameRating(bool check) {
    if (check) ++Get().rating;
}

int FeedbackPopupController::socialChecks() {
    return Get().social;
}

int FeedbackPopupController::ratingChecks() {
    return Get().rating;
}
