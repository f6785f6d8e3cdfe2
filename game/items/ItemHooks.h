#pragma once
// The offers' steps in the frame's start-up, save and town-entry lists.
class FrameHooks;

void RegisterItemHooks(FrameHooks& hooks);
