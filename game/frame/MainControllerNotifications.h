#pragma once
// The main controller's NPC notifications, kept beside it.
class MainController;

/// Schedules the dateable NPCs' gift, angry and exciting notifications (on pause).
void MainControllerCheckNotification(MainController& main);
