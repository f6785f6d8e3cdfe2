#pragma once
// The result screens' controller: moves between the experience panel (LEVEL_UP), the stat panel
// (STAT_UP) and the experience and loot panels together (FULL_RESULT, only with loot), and at
// CLOSED tidies up and, in a battle, ends the route half a second later.
#include <cstdint>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/battle/UIResult_LevelUp.h"
#include "game/battle/UIResult_Others.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/frame/Singleton.h"

class PlayerController;

class UIResultController : public Singleton<UIResultController> {
  public:
    enum class State : std::int32_t { CLOSED = 0, LEVEL_UP = 1, STAT_UP = 2, FULL_RESULT = 3 };

    engine::Ref<engine::Image> blocker;
    engine::Ref<UIResult_LevelUp> UILEVELUP;
    engine::Ref<UIResult_StatUp> UISTATUP;
    engine::Ref<UIResult_Others> UIOTHERS;
    /// Raised each time a result is shown, with the knight and the main state.
    engine::Event<PlayerController*, int> OnShowResult;
    bool hasStatUp = false;

    /// Binds the three panels from their popups and the popup manager's dimmer.
    void PopulateUI();
    /// Resets the panels, enters LEVEL_UP and raises OnShowResult.
    void ShowResult();
    State CurState() const { return curState_; }
    /// Runs the state's entry; the current state again does nothing.
    void setCurState(State state);
    /// Plays "ui_result_<code>" and returns its length.
    float PlayAudio(std::string_view code);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIResultController"; }
    ENGINE_FIELDS(UIResultController,
                  ENGINE_FIELD(blocker) ENGINE_FIELD(UILEVELUP) ENGINE_FIELD(UISTATUP) ENGINE_FIELD(UIOTHERS))

  private:
    void CloseSequence();
    void FullResult();
    State curState_ = State::CLOSED;
};
