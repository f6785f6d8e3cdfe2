#pragma once
// The first battles' skill hints: the charge and shield buttons blink while their enemies are on
// the lane, the potion button by the knight's health, each until the save records it learnt.
// The potion hint's step is the battle's _tut_skill_potion_index: -1 none, 0 blinking, 1 paused,
// 2 done.
class BattleController;

/// One frame's hint check of the battle step.
void CheckSkillHints(BattleController& battle);
/// A changed step relights the potion button; 1 pauses the battle (time scale 0) while the
/// button blinks, 2 resumes it and, past level 1, records the potion as learnt.
void SetPotionHintStep(BattleController& battle, int value);
