#include "game/town/UIVillageController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/ScHelperLocalization.h"

namespace {
void MoveY(engine::RectTransform* rt, float y, bool tween, float time) {
    if (!rt) return;
    engine::Tweens::KillTarget(rt);
    engine::Vector2 p = rt->anchoredPosition();
    if (!tween) {
        rt->setAnchoredPosition({p.x, y});
        return;
    }
    engine::Tweens::AnchorPos(rt, {p.x, y}, time);
}
}  // namespace

void UIVillageController::ShowResourceBar(bool show, bool tween) {
    MoveY(resourceBar.get(), show ? 0.0f : 1150.0f, tween, 0.3f);
}

void UIVillageController::ShowVillage(bool show, bool instant, float speed) {
    engine::CanvasGroup* view = villageView.get();
    if (!view) return;
    engine::Tweens::KillTarget(view);
    if (instant) {
        view->gameObject()->SetActive(show);
        return;
    }
    if (show) view->gameObject()->SetActive(true);
    engine::Tweens::Fade(view, show ? 1.0f : 0.0f, speed);
}

void UIVillageController::SlideGoBtnDown(bool tween, float speed) {
    MoveY(goBtn.get(), Global::safeAreaBottomOffset() - 320.0f, tween, speed);
}

void UIVillageController::UpdateLocalizedText() {
    // The Go button's picture per language comes with the town's own art.
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIVillageController::OnSettingBtn() {
    MainController* main = MainController::Instance();
    PopupManager* popups = PopupManager::Instance();
    if (!main || !popups) return;
    std::string name = "Settings Village";
    if (main->CurState() == MainController::State::BATTLE) {
        BattleController* battle = BattleController::Instance();
        PlayerController* knight = PlayerController::Instance();
        if ((battle && battle->IsOver()) || (knight && knight->IsDead())) return;
        name = "Settings";
    }
    try {
        popups->OpenPopup(name);
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Settings button: {}", e.what());
    }
}

void UIVillageController::InitKnight() {
    engine::SkeletonAnimation* figure = knightFigure.get();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state || !state->HasAnimation("resetWeapon")) {
        engine::Log::Warning("The town knight has no resetWeapon animation; reset reported at once");
        KnightReset();
        return;
    }
    state->Event.RemoveListener(this, &UIVillageController::OnKnightEvent);
    state->Event.AddListener(this, &UIVillageController::OnKnightEvent);
    state->SetAnimation(0, "resetWeapon", false);
}

void UIVillageController::OnKnightEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "reset_completed") KnightReset();
}

void UIVillageController::KnightReset() {
    if (initKnight) return;
    initKnight = true;
    if (InitController* init = InitController::Instance()) init->DoneLoading(InitController::Knight::Town);
}
