// The local-notification variants and their spawner, on the platform's notification stand-in with
// the engine's seeded generator and the fixed calendar clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/LocalNotifications.h"
#include "game/services/BaseNotificationsController.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::LocalNotifications;

// The controllers under test share one platform object, where the tests read what is pending and
// what is shown. Permission and scheduling replies arrive some frames later, and Answer steps just
// that many.
class NotificationsTest : public testing_support::EngineFixture {
  protected:
    LocalNotifications& platform() { return LocalNotifications::Get(); }
    void Answer() { StepFrames(platform().replyFrames()); }
    // Every call makes a new object, so one test can hold several controllers side by side.
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Notifications")->AddComponent<T>();
    }
};

TEST_F(NotificationsTest, IdsArePositiveDistinctAndFollowTheSeed) {
    // Each draw seeds the generator again and uses a new controller, so equal results can come
    // only from the seed and not from a counter kept in the controller.
    auto draw = [&] {
        engine::Random::InitState(99);
        auto* android = Make<AndroidNotificationsController>();
        std::vector<int> ids;
        for (int i = 0; i < 200; ++i) ids.push_back(android->SetLocalNotification("Gift", "Ready", 60));
        return ids;
    };
    const std::vector<int> first = draw();
    for (int id : first) EXPECT_GE(id, 1);
    // A set drops duplicates, so equal sizes mean that all 200 ids differ.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size()) << "same title, new ids";
    // Counted before the second draw, which schedules under the same ids again.
    EXPECT_EQ(platform().pending().size(), first.size());
    EXPECT_EQ(draw(), first) << "one seed, one sequence";
}

TEST_F(NotificationsTest, AndroidFiresAtItsTimeAndCancelsByIdAndAll) {
    auto* android = Make<AndroidNotificationsController>();
    const int gift = android->SetLocalNotification("Gift", "A present waits", 60);
    const int angry = android->SetLocalNotification("Angry", "Someone is cross", 600);
    android->CancelLocalNotificationByID(12345);  // never scheduled: nothing
    ASSERT_EQ(platform().pending().size(), 2u);
    EXPECT_EQ(platform().pending()[0].smallIcon, "small_icon");
    // The delays are in seconds and the clock in milliseconds: 61 seconds on, the 60-second
    // notification has fired and the 600-second one is still pending.
    engine::Clock::SetFixed(testing_support::kFixedDateMs + 61 * 1000, 0);
    ASSERT_EQ(platform().shown().size(), 1u);
    EXPECT_EQ(platform().shown()[0].title, "Gift");
    EXPECT_EQ(platform().shown()[0].text, "A present waits");
    // Cancelling by id also reaches a notification that is already shown, and it leaves the other
    // one pending.
    android->CancelLocalNotificationByID(gift);
    EXPECT_TRUE(platform().shown().empty()) << "a fired one is taken off the list";
    EXPECT_EQ(platform().pending().size(), 1u);
    android->SetLocalNotification("Idle", "Full", 60);
    android->CancelAllLocalNotifications();
    EXPECT_TRUE(platform().pending().empty());
    (void)angry;
}

TEST_F(NotificationsTest, IOSSchedulesOnlyOnceAllowedAndNamesRequestsByTheId) {
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        // Both rounds share the platform, so leftovers are cleared and the permission is set
        // before Init asks for it.
        platform().CancelAll();
        platform().setAuthorizationGranted(granted);
        auto* ios = Make<IOSNotificationsController>();
        EXPECT_EQ(ios->SetLocalNotification("Gift", "Ready", 60), -1) << "not asked yet";
        engine::Log::ClearCaptured();
        ios->Init();
        // The options are bit flags: 2 for sound plus 4 for alert gives 6.
        EXPECT_EQ(platform().requestedOptions(), 6) << "sound and alert";
        // The answer is not there when Init returns; the approval flag may be read only after
        // these frames.
        Answer();
        EXPECT_EQ(ios->requestAuthorizationApproved, granted);
        EXPECT_TRUE(
            engine::Log::Contains(granted ? "RequestAuthorization: True" : "RequestAuthorization: False"));
        const int id = ios->SetLocalNotification("Gift", "Ready", 60);
        if (!granted) {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(platform().pending().empty());
            continue;
        }
        ASSERT_GE(id, 1);
        const int other = ios->SetLocalNotification("Angry", "Cross", 600);
        ASSERT_EQ(platform().pending().size(), 2u);
        // The platform knows a request by a string, so the id is turned into decimal text, and
        // cancelling has to form the same text.
        EXPECT_EQ(platform().pending()[0].identifier, std::to_string(id));
        EXPECT_EQ(platform().pending()[0].text, "Ready");
        Answer();
        // Each of the two requests is confirmed by its own reply.
        EXPECT_EQ(engine::Log::Count("AddNotificationRequest: True"), 2);
        engine::Clock::SetFixed(testing_support::kFixedDateMs + 61 * 1000, 0);
        ios->CancelLocalNotificationByID(id);
        EXPECT_TRUE(platform().shown().empty()) << "the delivered one is removed by its identifier";
        ASSERT_EQ(platform().pending().size(), 1u);
        EXPECT_EQ(platform().pending()[0].identifier, std::to_string(other));
        ios->CancelAllLocalNotifications();
        EXPECT_TRUE(platform().pending().empty());
        // The clock goes back so that a following round would start from the same time.
        engine::Clock::SetFixed(testing_support::kFixedDateMs, 0);
    }
}

TEST_F(NotificationsTest, WithoutPermissionIOSCancelsNothingAndTheDummySchedulesNothing) {
    auto* android = Make<AndroidNotificationsController>();
    // This notification serves as a witness: the calls below must leave it pending.
    android->SetLocalNotification("Gift", "Ready", 60);
    // Init is not called, so this controller never received permission.
    auto* ios = Make<IOSNotificationsController>();
    ios->CancelAllLocalNotifications();
    ios->CancelLocalNotificationByID(1);
    EXPECT_EQ(platform().pending().size(), 1u) << "iOS without permission leaves the platform alone";
    auto* dummy = Make<DummyNotificationController>();
    dummy->Init();
    // The dummy returns 0, which differs both from the -1 of a refused iOS request and from real
    // ids, which start at 1.
    EXPECT_EQ(dummy->SetLocalNotification("Gift", "Ready", 60), 0);
    dummy->CancelAllLocalNotifications();
    EXPECT_EQ(platform().pending().size(), 1u);
}

// Adding the spawner creates nothing yet. Its start step in the first frame adds the Android
// controller to the spawner's own object, and that controller becomes the shared instance.
TEST_F(NotificationsTest, TheSpawnerAddsTheAndroidVariantWhenTheSceneStarts) {
    auto* go = engine::GameObject::Create("Spawner");
    go->AddComponent<NotificationControllerSpawner>();
    EXPECT_EQ(BaseNotificationsController::Instance(), nullptr) << "empty before its start step";
    StepFrames(1);
    auto* made = go->GetComponent<AndroidNotificationsController>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(BaseNotificationsController::Instance(), made);
}

}  // namespace
