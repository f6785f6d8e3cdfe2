#pragma once
// The platform services' steps in the frame's start-up and focus lists.
class FrameHooks;

void RegisterServiceHooks(FrameHooks& hooks);
