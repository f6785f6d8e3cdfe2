/*
 * Adds a start-up step that checks the current bundle's skillbook content and does nothing when
 * there is no bundle.
 */
#include "game/skills/SkillHooks.h"

#include "engine/assets/Bundle.h"
#include "game/frame/FrameHooks.h"
#include "game/skills/SkillbookContentCheck.h"

void RegisterSkillHooks(FrameHooks& hooks) {
    hooks.Add(FrameHook::StartUp, 210, "skillbook content check", [] {
        if (engine::Bundle* bundle = engine::Bundle::Current()) (void)CheckSkillbookContent(*bundle);
    });
}
