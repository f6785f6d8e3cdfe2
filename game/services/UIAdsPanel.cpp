/*
 * Switches its object off on waking, strips the panel to its background at each opening, and
 * forwards the test buttons to the ad controller that AdManager holds. No handler keeps state;
 * each looks the controller up at the moment of the click.
 */
#include "game/services/UIAdsPanel.h"

#include "engine/core/GameObject.h"
#include "game/services/AdManager.h"

ENGINE_FIELDS_DEFINE(UIAdsPanel, ENGINE_FIELD(title) ENGINE_FIELD(closeButton) ENGINE_FIELD(buttons))

namespace {
void Hide(engine::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}
// Takes a pointer to a member function of the controller interface, so a handler just names its
// hook. With no controller the click is dropped.
template <class Fn>
void Call(Fn fn) {
    if (IAdvertisementController* ads = AdManager::advertisementController()) (ads->*fn)();
}
}  // namespace

void UIAdsPanel::Awake() {
    gameObject()->SetActive(false);
}

// Runs on every activation, so a widget switched on since the last opening is hidden again; unset
// references are skipped.
void UIAdsPanel::OnEnable() {
    Hide(title.get());
    Hide(closeButton.get());
    for (const auto& b : buttons) Hide(b.get());
}

void UIAdsPanel::VideoLoadedClicked() {
    Call(&IAdvertisementController::VideoLoadedClicked);
}
void UIAdsPanel::VideoFailedToLoadClicked() {
    Call(&IAdvertisementController::VideoFailedToLoadClicked);
}
void UIAdsPanel::VideoOpenedClicked() {
    Call(&IAdvertisementController::VideoOpenedClicked);
}
void UIAdsPanel::VideoStartedClicked() {
    Call(&IAdvertisementController::VideoStartedClicked);
}
void UIAdsPanel::VideoRewardedClicked() {
    Call(&IAdvertisementController::VideoRewardedClicked);
}
void UIAdsPanel::VideoClosedClicked() {
    Call(&IAdvertisementController::VideoClosedClicked);
}
void UIAdsPanel::VideoLeftAppClicked() {
    Call(&IAdvertisementController::VideoLeftAppClicked);
}
void UIAdsPanel::CompleteFlowClicked() {
    Call(&IAdvertisementController::CompleteFlow);
}
