#pragma once
// The battle's steps in the frame's start-up, save, pause, resume and route-entry lists.
class FrameHooks;

void RegisterBattleHooks(FrameHooks& hooks);
