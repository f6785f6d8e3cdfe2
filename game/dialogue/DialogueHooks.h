#pragma once
// The dialogue's steps in the frame's start-up, save and entry lists.
class FrameHooks;

void RegisterDialogueHooks(FrameHooks& hooks);
