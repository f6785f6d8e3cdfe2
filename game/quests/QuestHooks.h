#pragma once
// The quests' steps in the frame's start-up, save and town-entry lists.
class FrameHooks;

void RegisterQuestHooks(FrameHooks& hooks);
