#pragma once
// The local-notification service: every scheduler reaches the one live variant through
// Instance(), keeps the returned id in the save and cancels that id before scheduling again.
// The Android variant hands the notifications to the platform, which keeps them past the game.
#include <string>
#include <string_view>

#include "game/frame/Singleton.h"

class BaseNotificationsController : public Singleton<BaseNotificationsController> {
  public:
    /// (Re)initialises local notifications once the player allowed them.
    virtual void Init();
    /// Init ran since the runtime started.
    static bool Initialized();
    /// Schedules a notification `timeInSeconds` from now; its id.
    virtual int SetLocalNotification(const std::string& title, const std::string& message,
                                     int timeInSeconds) = 0;
    virtual void CancelAllLocalNotifications() = 0;
    virtual void CancelLocalNotificationByID(int id) = 0;
};

class AndroidNotificationsController : public BaseNotificationsController {
  public:
    int SetLocalNotification(const std::string& title, const std::string& message,
                             int timeInSeconds) override;
    void CancelAllLocalNotifications() override;
    void CancelLocalNotificationByID(int id) override;

    std::string_view typeName() const override { return "AndroidNotificationsController"; }
};
