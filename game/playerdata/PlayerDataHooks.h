#pragma once
// The cloud saves' steps in the frame's start-up and entry lists.
class FrameHooks;

void RegisterPlayerDataHooks(FrameHooks& hooks);
