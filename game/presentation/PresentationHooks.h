#pragma once
// The screens' steps in the frame's start-up list.
class FrameHooks;

void RegisterPresentationHooks(FrameHooks& hooks);
