#pragma once
// The statistics page of the settings screen and its save deletion. So far it carries the wipe
// that the deletion and the beta-save claim share: the pending-revision step, then deleting every
// preference except the game settings, the save file with its backup, the idle stamp and the
// scheduled notifications, and a restart from the first scene.
//
// Kept across a wipe: the two volume steps, the cloud switch, the language, the pending revision,
// "gems_reward_for_beta_tester", "purchased_ids" and "first_time_launch_two_point_two";
// "player_id_for_beta_tester" is rewritten with the live slot's player id.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/frame/CachedObject.h"

class SaveSlot;

class UIStatistics : public CachedObject {
  public:
    /// Stores the slot's revision + customIncrement as the pending revision (nothing for no slot),
    /// so the next game outranks every copy of the deleted one.
    static void UpdateSaveSlotRevision(const std::shared_ptr<SaveSlot>& soonToDeleteSaveSlot,
                                       std::int64_t customIncrement);
    /// Wipes the preferences (but the game settings) and the save files, then loads "SplashScene".
    static void DeleteAllDataAndRestart();
    /// Deletes every preference, then writes the game settings back.
    static void DeleteAllPrefsExceptGameSettings();
    /// Deletes the save file and its backup, the idle stamp and the scheduled notifications.
    static void DeleteSaveSlotFile();

    std::string_view typeName() const override { return "UIStatistics"; }
};
