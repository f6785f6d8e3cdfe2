#pragma once
// The quest-progress popup shown on the way from a route to the town: one box per quest that
// moved forward or was completed on the route (moved ones first). While it shows, the main
// controller's load routine waits on its waitInput flag; Continue clears it, by a tap or by itself
// after waitDuration seconds of unscaled time. A claim on a box stops the wait; the treasure
// screen's close starts it again, so the popup stays a full wait after each claim.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Singleton.h"

#include "game/quests/UIQuestBox.h"

class UIQuestLoading : public Singleton<UIQuestLoading> {
  public:
    static constexpr const char* kTimerId = "delay_timer";
    /// Where the panel rests in a 1920-unit screen without a safe-area inset.
    static constexpr float kShownY = 960.0f;

    engine::Ref<UIQuestBox> questObj;
    engine::Ref<engine::RectTransform> content;
    float waitDuration = 5.0f;

    /// Fills the popup from the quest handler's lists and slides it in; true when any quest shows.
    bool Setup();
    /// Lets the main controller's load routine go on.
    void Continue();
    void KillTimer();
    /// Starts the auto-continue wait again.
    void ResetTimer();
    /// Slides the panel away over 0.5 s, then empties and hides it.
    void Hide();
    /// The panel is up.
    bool IsShowing() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIQuestLoading"; }

    ENGINE_FIELDS(UIQuestLoading, ENGINE_FIELD(questObj) ENGINE_FIELD(content) ENGINE_FIELD(waitDuration))

  private:
    void DestroyBoxes();
};
