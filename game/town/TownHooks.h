#pragma once
// The town's steps in the frame's start-up, pause, resume and focus lists.
class FrameHooks;

void RegisterTownHooks(FrameHooks& hooks);
