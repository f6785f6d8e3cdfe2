#pragma once
// The town HUD. So far it carries what the main controller moves at each state change: the
// resource bar (y 0 shown, 1150 hidden), the town view that fades in and out, the Go button's
// lowered place (320 below the bottom safe-area offset) and the settings button.
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/skills/UISkillController.h"

class UIVillageController : public Singleton<UIVillageController> {
  public:
    engine::Ref<engine::RectTransform> resourceBar;
    /// The town's scroll view and knight, faded together.
    engine::Ref<engine::CanvasGroup> villageView;
    engine::Ref<engine::RectTransform> goBtn;
    engine::Ref<engine::Button> settingBtn;
    /// The town HUD's own knight figure.
    engine::Ref<engine::SkeletonAnimation> knightFigure;
    /// The route signboard shown on leaving a route, with its two texts.
    engine::Ref<engine::RectTransform> signboard;
    engine::Ref<engine::Text> signboardArea;
    engine::Ref<engine::Text> signboardRoute;
    /// The battle's skill button panel.
    engine::Ref<engine::RectTransform> skillPanel;
    bool initKnight = false;
    /// The town HUD's skill bar.
    engine::Ref<UISkillController> skillUI;
    /// The dialogue being started had a staged action.
    bool DialogueHasAction = false;
    /// When set, the town checks for a dialogue again once the knight arrives at a house.
    bool flowCheckDialogue = false;
    /// Every level of the game is done: dialogue transfers to other worlds stop.
    bool AllLevelsDone = false;
    /// The town's scroll view; figures moved by dialogue steps go under its content.
    engine::Ref<engine::ScrollRect> scrollView;

    /// Moves the resource bar to y 0 (show) or 1150, over 0.3 s when tweened, else at once.
    void ShowResourceBar(bool show, bool tween);
    /// Fades the town view in or out over speed seconds; instant only switches it on or off.
    void ShowVillage(bool show, bool instant, float speed);
    /// Puts the Go button at its lowered place, over speed seconds when tweened.
    void SlideGoBtnDown(bool tween, float speed);
    /// Brings the Go button back up (-70 above the bottom safe area), after delay, unless a town
    /// entry runs; in the headquarters worlds it stays down.
    void SlideGoBtnUp(bool tween, float duration, float delay);
    /// The Go button back after a screen closed, in the town only.
    void ShowGoButtonAfterUI();
    /// The HUD's side of leaving for a route: the knight walks off and the Go button goes down.
    void GoToBattle(bool skipWalkToBattle);
    /// Resets the town knight; its "reset_completed" reports the town knight's reset to start-up
    /// once. A figure without the reset animation reports at once.
    void InitKnight();
    /// The settings button: the town's settings in the town; in a battle the battle's own, unless
    /// the battle is over or the knight is dead.
    void OnSettingBtn();
    /// Writes the signboard's texts, upper-cased.
    void SetupSignboard(const std::string& area, const std::string& route);
    /// Slides the signboard in from the right (or out to the left) after delay, over 0.5 s.
    void TransitionSignboard(bool show, float delay);
    /// Shows the next item gained on the route; with none left the battle goes to RESULT_FINAL.
    void CheckNewlyAddedItems();
    /// Slides the skill panel in or out (untweened: at once).
    void TransitionSkillBtn(bool show, bool tween, float delay);
    /// Shows or hides the skill panel at once.
    void ShowSkillBtn(bool show);
    /// Re-localizes the HUD's texts, sizes and titles (a language change needs no restart).
    void UpdateLocalizedText();

    std::string_view typeName() const override { return "UIVillageController"; }

    // Public: the registry reads and copies only fields it can see.
    ENGINE_FIELDS(UIVillageController,
                  ENGINE_FIELD(resourceBar) ENGINE_FIELD(villageView) ENGINE_FIELD(goBtn)
                      ENGINE_FIELD(settingBtn) ENGINE_FIELD(knightFigure) ENGINE_FIELD(signboard)
                          ENGINE_FIELD(signboardArea) ENGINE_FIELD(signboardRoute) ENGINE_FIELD(skillPanel))

  private:
    void OnKnightEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void KnightReset();
};
