// The town HUD's Go button coming back after a screen, and the HUD's side of leaving for a route.
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

void UIVillageController::SlideGoBtnUp(bool tween, float duration, float delay) {
    engine::RectTransform* btn = goBtn.get();
    if (!btn) return;
    VillageController* town = VillageController::Instance();
    if (town && town->transitionInProcess) return;
    const float bottom = Global::safeAreaBottomOffset();
    const float ratio = Global::rescaleRatio();
    const float y = bottom != 0.0f && ratio != 0.0f ? bottom / (2.0f * ratio) - 70.0f : -70.0f;
    engine::Tweens::KillTarget(btn);
    const engine::Vector2 p = btn->anchoredPosition();
    if (!tween) {
        engine::Log::Infof("slide go button up no tween: {} : {}", duration, delay);
        btn->setAnchoredPosition({p.x, y});
        return;
    }
    MainController* mc = MAIN_GAME();
    // The headquarters have no route to leave for.
    if (GameData::WorldPtr world = mc ? mc->CurrentWorld() : nullptr)
        if (world->worldID == "headquarters" || world->worldID.find("knighting_room") != std::string::npos)
            return;
    if (mc && mc->CurState() == MainController::State::BATTLE) btn->gameObject()->SetActive(true);
    engine::Tweens::AnchorPos(btn, {p.x, y}, duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled();
}

void UIVillageController::ShowGoButtonAfterUI() {
    MainController* mc = MAIN_GAME();
    if (mc && mc->CurState() == MainController::State::BATTLE) return;
    VillageController* town = VillageController::Instance();
    if (town && town->transitionInProcess) return;
    SlideGoBtnUp(true, 0.3f, 0.6f);
}

void UIVillageController::GoToBattle(bool skipWalkToBattle) {
    if (VillageController* town = VillageController::Instance()) town->WalkToBattle();
    if (engine::RectTransform* btn = goBtn.get()) {
        engine::Tweens::CompleteTarget(btn);
        engine::Tweens::KillTarget(btn);
        const engine::Vector2 p = btn->anchoredPosition();
        engine::Tweens::AnchorPos(btn, {p.x, -320.0f}, 0.2f).SetUnscaled();
    }
    if (skipWalkToBattle) setEnabled(true);
}
