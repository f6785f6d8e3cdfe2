#pragma once
// The local-notification service: every scheduler reaches the one live variant through
// Instance(), keeps the returned id in the save and cancels that id, when it is above 0, before
// scheduling again. Ids are drawn in 1..INT32_MAX from the game's seeded generator; the iOS
// variant answers -1 while the player has not allowed notifications in this run, the dummy 0.
// Scheduled notifications belong to the platform and outlive the game. No variant receives push
// messages, so the push event is never raised.
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/net/CancelToken.h"
#include "game/frame/Singleton.h"

/// A received push message.
class NotificationResult {
  public:
    std::map<std::string, std::any> additionalData;
    bool isActive = false;
    std::string message;
};

class BaseNotificationsController : public Singleton<BaseNotificationsController> {
  public:
    /// Readies notifications once the player allowed them (iOS asks for the permission).
    virtual void Init() = 0;
    /// Schedules a notification `timeInSeconds` from now; its id.
    virtual int SetLocalNotification(const std::string& title, const std::string& message,
                                     int timeInSeconds) = 0;
    virtual void CancelAllLocalNotifications() = 0;
    virtual void CancelLocalNotificationByID(int _id) = 0;

    engine::Event<NotificationResult> OnReceivedPushNotification;
    void AddOnReceivedPushNotification(void (*fn)(NotificationResult)) {
        OnReceivedPushNotification.AddListener(fn);
    }
    void RemoveOnReceivedPushNotification(void (*fn)(NotificationResult)) {
        OnReceivedPushNotification.RemoveListener(fn);
    }
    /// Raises the push event for its subscribers.
    void OnReceivedPushNotificationEventHandler(const NotificationResult& result) {
        OnReceivedPushNotification.Invoke(result);
    }

  protected:
    /// A new notification id in 1..INT32_MAX.
    static int NewNotificationId();
};

class AndroidNotificationsController : public BaseNotificationsController {
  public:
    void Init() override {}
    int SetLocalNotification(const std::string& title, const std::string& message,
                             int timeInSeconds) override;
    void CancelAllLocalNotifications() override;
    void CancelLocalNotificationByID(int _id) override;
    std::string_view typeName() const override { return "AndroidNotificationsController"; }
};

class IOSNotificationsController : public BaseNotificationsController {
  public:
    /// The player allowed alerts and sounds in this run.
    bool requestAuthorizationApproved = false;

    void Init() override;
    int SetLocalNotification(const std::string& title, const std::string& message,
                             int timeInSeconds) override;
    void CancelAllLocalNotifications() override;
    void CancelLocalNotificationByID(int _id) override;
    std::string_view typeName() const override { return "IOSNotificationsController"; }
};

class DummyNotificationController : public BaseNotificationsController {
  public:
    void Init() override {}
    int SetLocalNotification(const std::string&, const std::string&, int) override { return 0; }
    void CancelAllLocalNotifications() override {}
    void CancelLocalNotificationByID(int) override {}
    std::string_view typeName() const override { return "DummyNotificationController"; }
};

/// Adds the Android variant to its own object when the scene starts.
class NotificationControllerSpawner : public engine::Behaviour {
  public:
    void Start() override;
    std::string_view typeName() const override { return "NotificationControllerSpawner"; }
};
