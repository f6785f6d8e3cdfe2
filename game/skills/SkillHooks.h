#pragma once
// The skills' step in the frame's start-up list.
class FrameHooks;

void RegisterSkillHooks(FrameHooks& hooks);
