#pragma once
// The battle pause, the popup "Settings": while it is open the battle stands still. It offers the
// music and effect levels, resume, and giving up the route. Opening it (once start-up is in its
// game state) puts the battle HUD in SETTING, which pauses the game; closing it by any path puts
// the HUD back to IDLE, so the game never stays paused behind a closed popup. The level buttons
// stay pressable in their off look, so the next press turns the sound back on.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

class UISetting : public Singleton<UISetting> {
  public:
    engine::Ref<engine::Button> sfxBtn, musicBtn, returnBtn;
    engine::Ref<engine::Text> bgmLabel, sfxLabel;

    /// The next music level (past the last, off).
    void OnBtn_Music();
    /// The next effect level (past the last, off).
    void OnBtn_Sfx();
    /// Gives up the route: closes the popup and lets the battle walk the knight back to the town.
    void OnBtn_Return();
    /// Resumes: closes the popup and resumes the game once the last popup has closed.
    void OnBtn_Close();
    /// Runs once on the popup manager's last-closed callback: the battle HUD back to IDLE.
    void ResumeGame();
    /// The level labels and looks, and whether the route can be given up (only in BATTLE).
    void RefreshButtons();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UISetting"; }

    ENGINE_FIELDS(UISetting, ENGINE_FIELD(sfxBtn) ENGINE_FIELD(musicBtn) ENGINE_FIELD(returnBtn)
                                 ENGINE_FIELD(bgmLabel) ENGINE_FIELD(sfxLabel))
};
