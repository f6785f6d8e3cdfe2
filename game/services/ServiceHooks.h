#pragma once
// The platform services' steps in the frame's start-up, focus and town lists.
class FrameHooks;

void RegisterServiceHooks(FrameHooks& hooks);
