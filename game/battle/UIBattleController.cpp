/*
 * Runs the battle panel. Each frame Update hands the active projectile to setActiveProjectile,
 * which starts the off-screen warning, and then stops the warning once the projectile is near. The
 * game's pause follows the panel's state, and setCurState is where both change together. The auto
 * button holds no state of its own: its look is copied from the knight's allowEndlessAI after each
 * change made here. The stopwatch and tooltip methods wait for a caller and share nothing with the
 * per-frame work.
 */
#include "game/battle/UIBattleController.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"

void UIBattleController::setCurState(State state) {
    if (state == curState) return;
    // Stored before the main controller is looked up: without one the state still changes, but the
    // pause is left as it was.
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

// Each term is a reason to stand still, so callers return early on true. A missing start-up or
// main controller counts as such a reason too.
bool UIBattleController::CanRun() {
    InitController* init = InitController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    return !init || !init->isGameState() || !main || main->CurState() != MainController::State::BATTLE;
}

void UIBattleController::OnEnable() {
    Singleton<UIBattleController>::OnEnable();
    // The press is taken on the release, which reaches the button whatever its interactable look:
    // the look is the toggle's state, so a click (gated by it) could never switch auto back on.
    if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(autoBtn.get())) {
        // Removing first keeps a single listener over repeated enables; with two, one press would
        // flip auto-battle twice and change nothing. The hook-up comes before the CanRun check, so
        // the button is wired even when the panel is enabled outside a battle.
        trigger->onClickUp.RemoveListener(this, &UIBattleController::OnAutoBtn);
        trigger->onClickUp.AddListener(this, &UIBattleController::OnAutoBtn);
    }
    if (CanRun()) return;
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    if (engine::Button* btn = autoBtn.get()) {
        BattleController* battle = BattleController::Instance();
        const bool endless = battle && battle->CurStage() && battle->CurStage()->isEndless;
        btn->gameObject()->SetActive(endless);
        if (endless)
            if (PlayerController* knight = PlayerController::Instance())
                btn->setInteractable(knight->allowEndlessAI);
    }
    transform()->setLocalPosition({0.0f, 0.0f, transform()->localPosition().z});
    // Straight to SETTING and back, so the game is unpaused whatever state was left behind.
    curState = State::SETTING;
    setCurState(State::IDLE);
}

void UIBattleController::Update() {
    if (CanRun()) return;
    setActiveProjectile(ProjectileController::activeProjectile());
    ProjectileController* p = _activeProjectile.get();
    // The warning stops further out than it may start. With the default threshold of 50, a
    // projectile taken at 600 ahead keeps its warning until it is 250 or less from the camera,
    // while one taken at 230 has it stopped within the same step. The projectile stays stored
    // after the stop, so the warning does not start again for it.
    if (!p || p->transform()->position().x <= CameraX() + kWarnAhead + exclamationThreshold)
        if (UIProjectileIndicator* warning = projectileIndicator.get()) warning->StopInstantly();
}

void UIBattleController::OnAutoBtn() {
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return;
    knight->allowEndlessAI = !knight->allowEndlessAI;
    if (engine::Button* btn = autoBtn.get()) btn->setInteractable(knight->allowEndlessAI);
}

ProjectileController* UIBattleController::activeProjectile() const {
    return _activeProjectile.get();
}

void UIBattleController::setActiveProjectile(ProjectileController* projectile) {
    // Update calls this every frame; the early return makes the warning start once per projectile
    // instead of once per frame.
    if (projectile == _activeProjectile.get()) return;
    _activeProjectile = engine::Ref<ProjectileController>(projectile);
    if (!projectile) return;
    if (projectile->transform()->position().x <= CameraX() + kWarnAhead) {
        // Emptied so that the same projectile counts as a change on the next frame and is tested
        // again, in case it is more than 200 ahead by then.
        _activeProjectile = {};
        return;
    }
    UIProjectileIndicator* warning = projectileIndicator.get();
    if (!warning) return;
    // A warning still moving for the previous projectile is ended first. The type is set before
    // the switch-on, so it is already in place when the indicator starts.
    if (warning->isTweening()) warning->StopInstantly();
    warning->type = projectile->isDangerous ? UIProjectileIndicator::Type::Dangerous
                                            : UIProjectileIndicator::Type::Normal;
    warning->setEnabled(true);
}

// Prefers the main controller's camera, then the engine's main camera. With neither, distances are
// measured from x 0.
float UIBattleController::CameraX() {
    if (MainController* main = CachedObject::MAIN_GAME())
        if (engine::Transform* cam = main->camTransform()) return cam->position().x;
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform()->position().x;
    return 0.0f;
}

void UIBattleController::CheckTimer() {
    engine::GameObject* timer = compiledStageTimer.get();
    if (!timer) return;
    MainController* main = CachedObject::MAIN_GAME();
    const bool isFinal = main && main->CurSelectedLevel() && main->CurSelectedLevel()->isFinal;
    // Also called with false, which hides a stopwatch left showing by an earlier final stage. No
    // main controller or no selected level counts as not final.
    timer->SetActive(isFinal);
    if (engine::Text* label = timerLabel.get()) label->setText("00:00:00");
}

void UIBattleController::UpdateTimer(float time) {
    engine::Text* label = timerLabel.get();
    if (!label) return;
    // NaN, infinite and negative times all read as zero.
    const double t = std::isfinite(time) && time > 0.0f ? static_cast<double>(time) : 0.0;
    const double whole = std::floor(t);
    const long long total = static_cast<long long>(whole);
    // Example: 3725.5 s gives a total of 3725, so 62 minutes wrap to 2, 5 seconds remain and the
    // half second becomes 50 hundredths. Hours are dropped, and rounding down keeps the hundredths
    // from reaching 100.
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    const int hundredths = static_cast<int>(std::floor((t - whole) * 100.0));
    label->setText(Misc::DoubleDigit(minutes) + ":" + Misc::DoubleDigit(seconds) + ":" +
                   Misc::DoubleDigit(hundredths));
}

void UIBattleController::ShowTooltip() {
    UITooltipChild* tip = tooltip.get();
    if (!tip) return;
    LocalizationManager* lm = CachedObject::Lm();
    // Without a localization manager the key itself is shown as the text.
    const std::string text =
        lm ? lm->GetLocalText("tool_tip_auto_battle") : std::string("tool_tip_auto_battle");
    tip->Display(text, {0.0f, 100.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
    tip->ShowByScale(true, true);
    engine::Ref<UITooltipChild> ref(tip);
    engine::Tweens::DelayedCall(this, 2.5f, [ref] {
        if (UITooltipChild* t = ref.get()) t->ShowByScale(false, true);
    });
}

// The service locator's accessor, beside the class it reads.
UIBattleController* CachedObject::UI_BATTLE() {
    return UIBattleController::Instance();
}
