#pragma once
// The profile ("Profile" popup) with its two tabs, Stats and Bonds. Every opening shows Stats and
// keeps the profile's assets cached (tag PROFILE) while it is open; closing drops the equipment
// icons, hides both panels and lets the assets go once the game has finished starting.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "game/dialogue/UIProfileBonds.h"
#include "game/frame/Singleton.h"
#include "game/items/UIProfileStats.h"

class UIMainProfile : public Singleton<UIMainProfile> {
  public:
    enum class State : std::int32_t { Stats = 0, Bonds = 1 };

    engine::Ref<engine::Button> btnStats, btnBonds;
    engine::Ref<UIProfileStats> profileStats;
    engine::Ref<UIProfileBonds> profileBonds;

    State curState() const { return curState_; }
    /// Shows the tab's panel and makes only the other tab's button pressable; the current tab
    /// again does nothing.
    void setCurState(State state);

    void OnBtn_Stats() { setCurState(State::Stats); }
    void OnBtn_Bonds() { setCurState(State::Bonds); }
    /// Rebuilds the stats panel.
    void OnBtn_Share();
    /// Brings the town's go button back and steps back to the previous popup.
    void OnBtn_Close();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIMainProfile"; }

    ENGINE_FIELDS(UIMainProfile, ENGINE_FIELD(btnStats) ENGINE_FIELD(btnBonds) ENGINE_FIELD(profileStats)
                                     ENGINE_FIELD(profileBonds))

  private:
    void ShowPanel(engine::Component* panel, bool show);
    static void SetButton(engine::Button* button, bool on);

    State curState_ = State::Stats;
};
