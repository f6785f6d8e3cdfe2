#include "game/battle/UIBattleController.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"

void UIBattleController::setCurState(State state) {
    if (state == curState) return;
    curState = state;
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    if (state == State::SETTING) {
        main->StopShakeCam();
        main->setGameIsPaused(true);
    } else {
        main->setGameIsPaused(false);
    }
}

void UIBattleController::CheckTimer() {
    engine::GameObject* timer = compiledStageTimer.get();
    if (!timer) return;
    MainController* main = CachedObject::MAIN_GAME();
    const bool isFinal = main && main->CurSelectedLevel() && main->CurSelectedLevel()->isFinal;
    timer->SetActive(isFinal);
    if (engine::Text* label = timerLabel.get()) label->setText("00:00:00");
}

void UIBattleController::UpdateTimer(float time) {
    engine::Text* label = timerLabel.get();
    if (!label) return;
    const double whole = std::floor(static_cast<double>(time));
    const long long total = static_cast<long long>(whole);
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    const int hundredths = static_cast<int>(std::floor((static_cast<double>(time) - whole) * 100.0));
    label->setText(Misc::DoubleDigit(minutes) + ":" + Misc::DoubleDigit(seconds) + ":" +
                   Misc::DoubleDigit(hundredths));
}

void UIBattleController::ShowTooltip() {
    UITooltipChild* tip = tooltip.get();
    if (!tip) return;
    LocalizationManager* lm = CachedObject::Lm();
    const std::string text =
        lm ? lm->GetLocalText("tool_tip_auto_battle") : std::string("tool_tip_auto_battle");
    tip->Display(text, {0.0f, 100.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
    tip->ShowByScale(true, true);
    engine::Ref<UITooltipChild> ref(tip);
    engine::Tweens::DelayedCall(this, 2.5f, [ref] {
        if (UITooltipChild* t = ref.get()) t->ShowByScale(false, true);
    });
}
