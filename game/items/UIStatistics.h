#pragma once
// The statistics page of the settings screen and its save deletion. The page shows the save's
// lifetime counters and records, the play time (ticking while shown) and the days since the
// first play. Deleting asks twice (after warning about gem-bought rings that will go), removes
// the cloud copy first when cloud saves are on, then wipes and restarts. The wipe, shared with
// the beta-save claim: the pending-revision step, then deleting every preference except the
// game settings, the save file with its backup, the idle stamp and the scheduled notifications,
// and a restart from the first scene.
//
// A cloud copy that cannot be reached (pre-load or delete failing) keeps everything: the player
// is told and stays on the page.
//
// Kept across a wipe: the two volume steps, the cloud switch, the language, the pending revision,
// "gems_reward_for_beta_tester", "purchased_ids" and "first_time_launch_two_point_two";
// "player_id_for_beta_tester" is rewritten with the live slot's player id.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/services/MobileNativeUI.h"

class SaveSlot;

class UIStatistics : public CachedObject {
  public:
    engine::Ref<engine::Text> levelLabel, rankLabel, derezizevaLabel, itemCollectedLabel, enemyDefeatedLabel,
        questCompletedLabel, gearsUpgradedLabel, herbsInfusedLabel, highestRelationshipLabel,
        highestDamageLabel, highestCriticalLabel, playTimeLabel, firstPlayLabel, totalCoinLabel;
    std::shared_ptr<IMobileNativeUI> nativeUI = std::make_shared<MobileNativeUI>();

    /// Starts the deletion: the ring warning when needed, then the two confirmations.
    void DeleteSaveButtonClicked();
    /// Back to the previous popup.
    void CloseButtonClicked();
    /// Fills the page from the save slot (and repairs the damage records in it).
    void Refresh();
    /// The ids of owned rings that no bought offer gave: gem-bought, so lost with the save.
    static std::vector<std::string> GemBoughtRings();
    /// "<m>M <s>S" (or "<s>S") of the seconds, with the localized unit words.
    static std::string PlayTimeText(std::int64_t seconds);
    /// Days since the first play, as the page writes them in the loaded language.
    static std::string FirstPlayText(const std::string& startGameTime);
    /// The deletion after both confirmations.
    engine::Routine DeleteRoutine();

    void OnEnable() override;
    void Update() override;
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

    ENGINE_FIELDS(UIStatistics,
                  ENGINE_FIELD(levelLabel) ENGINE_FIELD(rankLabel) ENGINE_FIELD(derezizevaLabel)
                      ENGINE_FIELD(itemCollectedLabel) ENGINE_FIELD(enemyDefeatedLabel)
                          ENGINE_FIELD(questCompletedLabel) ENGINE_FIELD(gearsUpgradedLabel)
                              ENGINE_FIELD(herbsInfusedLabel) ENGINE_FIELD(highestRelationshipLabel)
                                  ENGINE_FIELD(highestDamageLabel) ENGINE_FIELD(highestCriticalLabel)
                                      ENGINE_FIELD(playTimeLabel) ENGINE_FIELD(firstPlayLabel)
                                          ENGINE_FIELD(totalCoinLabel))

  private:
    void AskToDelete();
    void OnDeleteChoice(int choice);
    void ConfirmDelete();
    engine::RoutineHandle deletion_;
};
