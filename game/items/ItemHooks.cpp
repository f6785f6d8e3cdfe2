/*
 * Hooks BundleController into the frame's start-up, save and town-entry lists, so that the offers
 * load, save and get checked there.
 */
#include "game/items/ItemHooks.h"

#include "game/frame/CachedObject.h"
#include "game/frame/FrameHooks.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"

void RegisterItemHooks(FrameHooks& hooks) {
    hooks.AddFor<BundleController>(FrameHook::StartUp, 320, "bundle offers",
                                   [](BundleController& b) { b.Load(); });
    hooks.AddFor<BundleController>(FrameHook::Save, 31, "bundle offers",
                                   [](BundleController& b) { b.Save(); });
    // Offers start once the third route has two stages behind it.
    hooks.AddFor<BundleController>(FrameHook::TownEntry, 70, "bundle offer check", [](BundleController& b) {
        // Without a save slot the check is skipped. Both indices count from zero: (2, 1) is the
        // third route's second stage.
        if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT(); slot && slot->StageIsComplete(2, 1))
            b.CheckBundleOnTownEntry(*slot);
    });
}
