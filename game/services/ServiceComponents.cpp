#include "game/services/ServiceComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/services/BaseNotificationsController.h"
#include "game/services/NativeMessageController.h"
#include "game/services/UINativeMessage.h"

void RegisterServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register<NativeMessageController>("NativeMessageController");
    registry.Register<UINativeMessage>("UINativeMessage")
        .Method("ButtonClicked", &UINativeMessage::ButtonClicked);
    registry.Register<AndroidNotificationsController>("AndroidNotificationsController");
    registry.Register<IOSNotificationsController>("IOSNotificationsController");
    registry.Register<DummyNotificationController>("DummyNotificationController");
    registry.Register<NotificationControllerSpawner>("NotificationControllerSpawner");
}
