#pragma once
// The route selection ("Level Selection"): two lists in one scroll view. ROUTES holds the current
// world's routes, whose final run starts in normal or hard difficulty; AREAS holds the worlds, to
// travel to another town. Slots are made from the template as needed and kept for reuse. The
// world "headquarters_lobby" offers only travel. A chosen slot closes the popup; when the last
// popup has closed, the town either walks to the chosen town or presses Go again with the choice.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"

#include "game/battle/UILevelSlot.h"

class UILevelController : public Singleton<UILevelController> {
  public:
    enum class State : std::int32_t { NONE = 0, ROUTES = 1, AREAS = 2 };

    engine::Ref<engine::GameObject> routeTitleGO, areaTitleGO;
    engine::Ref<engine::Text> routeTitle;
    engine::Ref<engine::GameObject> bottomBar;
    engine::Ref<UILevelSlot> levelSlotTemplate;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Button> btnRoutes, btnAreas, btnShare, btnClose, btnDiff;
    engine::Ref<engine::Text> btnDiffLabel;
    bool buttonSlotClicked = false;
    bool areaSlotClicked = false;
    bool levelIsSelected = false;
    bool isHard = false;
    std::vector<engine::Ref<UILevelSlot>> levelSlots;

    State CurState() const { return curState_; }
    /// A new state shows that list (the same state does nothing).
    void setCurState(State state);
    bool IsHard() const { return isHard; }
    void setIsHard(bool hard) { isHard = hard; }
    bool LevelSlotClicked() const { return buttonSlotClicked; }
    void setLevelSlotClicked(bool v) { buttonSlotClicked = v; }
    bool AreaSlotClicked() const { return areaSlotClicked; }
    void setAreaSlotClicked(bool v) { areaSlotClicked = v; }

    void OnBtn_Routes() { setCurState(State::ROUTES); }
    void OnBtn_Areas() { setCurState(State::AREAS); }
    /// Flips the difficulty and fills the shown list again.
    void OnBtn_Difficulty();
    /// The achievements screen when the game service is connected, else (online) an offer to sign in.
    void OnBtn_Share();
    /// Back to the previous popup; the go button comes back.
    void OnBtn_Close();
    /// A chosen slot's close handler: once the last popup has closed, walks to the chosen town
    /// (AREAS) or presses Go again (ROUTES).
    void OnLastPopupClosed();
    /// Fills the list of the current state again.
    void Refresh();
    /// The difficulty button's label.
    void UpdateDiffLabel();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UILevelController"; }

    ENGINE_FIELDS(UILevelController,
                  ENGINE_FIELD(routeTitleGO) ENGINE_FIELD(areaTitleGO) ENGINE_FIELD(routeTitle)
                      ENGINE_FIELD(bottomBar) ENGINE_FIELD(levelSlotTemplate) ENGINE_FIELD(scrollView)
                          ENGINE_FIELD(btnRoutes) ENGINE_FIELD(btnAreas) ENGINE_FIELD(btnShare)
                              ENGINE_FIELD(btnClose) ENGINE_FIELD(btnDiff) ENGINE_FIELD(btnDiffLabel))

  private:
    void Fill(int count);
    State curState_ = State::NONE;
};
