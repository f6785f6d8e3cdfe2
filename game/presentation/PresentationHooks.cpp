/*
 * Adds the floating text, panel and popup set-up to the frame's start-up hooks.
 */
#include "game/presentation/PresentationHooks.h"

#include "game/frame/FrameHooks.h"
#include "game/presentation/BaseFloatFontFactory.h"
#include "game/presentation/PopupManager.h"

void RegisterPresentationHooks(FrameHooks& hooks) {
    hooks.AddFor<BaseFloatFontFactory>(FrameHook::StartUp, 180, "floating text",
                                       [](BaseFloatFontFactory& f) { f.Init(); });
    // The lambda returns the routine instead of dropping it: templates are instantiated one per
    // frame, so the work is unfinished when the call returns.
    hooks.AddAwaitedFor<PopupManager>(FrameHook::StartUp, 280, "panels",
                                      [](PopupManager& p) { return p.PopulateNonPopupArray(); });
    hooks.AddAwaitedFor<PopupManager>(FrameHook::StartUp, 290, "popups",
                                      [](PopupManager& p) { return p.PopulatePopupArray(); });
}
