/*
 * Fills a component registry with the service types, pairing each C++ type with a string name and,
 * for some, method names with member pointers. Each statement stands alone: a chained Method call
 * adds to the type registered at the head of its own chain, and no statement uses the result of
 * another. The function works only on the registry passed in, so a second registry needs its own
 * call.
 */
#include "game/services/ServiceComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/services/AdManager.h"
#include "game/services/AppTracking.h"
#include "game/services/BaseAnalyticsManager.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/DummyIapController.h"
#include "game/services/FeedbackPopupController.h"
#include "game/services/IapControllerSpawner.h"
#include "game/services/InternetCheckController.h"
#include "game/services/NativeMessageController.h"
#include "game/services/PlayerDebuggerActivator.h"
#include "game/services/PlayerDebuggerController.h"
#include "game/services/RewardedAdController.h"
#include "game/services/ScAnalyticsListener.h"
#include "game/services/ScLeaderboardsListener.h"
#include "game/services/StoreIapController.h"
#include "game/services/UIAdsPanel.h"
#include "game/services/UINativeMessage.h"
#include "game/services/UIRedeem.h"
#include "game/services/UISocialPopup.h"
#include "game/services/UserReporting.h"

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register<IapControllerSpawner>("IapControllerSpawner");
    registry.Register<StoreIapController>("StoreIapController");
    registry.Register<DummyIapController>("DummyIapController");
    // The registered name has a dotted prefix although the type is written here without a
    // namespace, so it cannot be derived from the C++ spelling.
    registry.Register<AdManager>("Quillora.Advertisement.AdManager");
    registry.Register<RewardedAdController>("RewardedAdController");
    // The compiler checks the member pointer but not the string beside it: after a method is
    // renamed in C++, the old string still compiles and still stands for it.
    registry.Register<AppTracking>("AppTracking")
        .Method("RequestAdTracking", &AppTracking::RequestAdTracking);
    registry.Register<UIAdsPanel>("UIAdsPanel")
        .Method("VideoLoadedClicked", &UIAdsPanel::VideoLoadedClicked)
        .Method("VideoFailedToLoadClicked", &UIAdsPanel::VideoFailedToLoadClicked)
        .Method("VideoOpenedClicked", &UIAdsPanel::VideoOpenedClicked)
        .Method("VideoStartedClicked", &UIAdsPanel::VideoStartedClicked)
        .Method("VideoRewardedClicked", &UIAdsPanel::VideoRewardedClicked)
        .Method("VideoClosedClicked", &UIAdsPanel::VideoClosedClicked)
        .Method("VideoLeftAppClicked", &UIAdsPanel::VideoLeftAppClicked)
        .Method("CompleteFlowClicked", &UIAdsPanel::CompleteFlowClicked);
    registry.Register<NativeMessageController>("NativeMessageController");
    registry.Register<UINativeMessage>("UINativeMessage")
        .Method("ButtonClicked", &UINativeMessage::ButtonClicked);
    // The Android, iOS and dummy controllers are registered with no platform condition, so their
    // names exist in every build; nothing here picks which one is used.
    registry.Register<AndroidNotificationsController>("AndroidNotificationsController");
    registry.Register<IOSNotificationsController>("IOSNotificationsController");
    registry.Register<DummyNotificationController>("DummyNotificationController");
    registry.Register<NotificationControllerSpawner>("NotificationControllerSpawner");
    // This is the same text that the class returns from typeName(), but the two are separate
    // literals, so a rename has to touch both to keep them equal.
    registry.Register<ScLeaderboardsListener>("ScLeaderboardsListener");
    registry.Register<ScAnalyticsListener>("ScAnalyticsListener");
    registry.Register<Quillora::PlatformAnalyticsManager>("Quillora.PlatformAnalyticsManager");
    // Namespace and class share one name, so the string repeats it. The named methods belong to
    // UserReportingScript, a separate type.
    registry.Register<UserReporting::UserReporting>("UserReporting.UserReporting");
    registry.Register<UserReportingScript>("UserReportingScript")
        .Method("CreateUserReport", &UserReportingScript::CreateUserReport)
        .Method("SubmitUserReport", &UserReportingScript::SubmitUserReport)
        .Method("CancelUserReport", &UserReportingScript::CancelUserReport)
        .Method("ClearForm", &UserReportingScript::ClearForm);
    registry.Register<UIRedeem>("UIRedeem")
        .Method("ValueChanged", &UIRedeem::ValueChanged)
        .Method("SubmitButtonClicked", &UIRedeem::SubmitButtonClicked);
    registry.Register<InternetCheckController>("InternetCheckController");
    registry.Register<FeedbackPopupController>("FeedbackPopupController");
    registry.Register<UISocialPopup>("UISocialPopup")
        .Method("Button1Clicked", &UISocialPopup::Button1Clicked)
        .Method("Button2Clicked", &UISocialPopup::Button2Clicked)
        .Method("CloseButtonClicked", &UISocialPopup::CloseButtonClicked);
    registry.Register<PlayerDebuggerController>("PlayerDebuggerController");
    registry.Register<PlayerDebuggerActivator>("PlayerDebuggerActivator")
        .Method("DebugButtonClicked", &PlayerDebuggerActivator::DebugButtonClicked)
        .Method("LongPressActionTriggered", &PlayerDebuggerActivator::LongPressActionTriggered)
        .Method("SendBugReport", &PlayerDebuggerActivator::SendBugReport);
}
