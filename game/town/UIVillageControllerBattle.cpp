// The town HUD's part in a route: the signboard of the walk-out, the bottom bar and the skill
// panel's slides. Slides are on local x over 0.5 s, W being the canvas width.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/town/UIVillageController.h"

namespace {
// GoToBattle and TransitionIn pass a delay of 0.5 to the second of two slides so that it starts as
// the first one ends. Changing this value alone makes the signboard and the bottom bar overlap or
// leaves a gap.
constexpr float kSlide = 0.5f;

float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

// Changes ASCII letters only. Bytes of accented or non-Latin characters in localized text pass
// through as they are.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void SetLocalX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({x, p.y, p.z});
}
}  // namespace

void UIVillageController::SetupSignboard(const std::string& area, const std::string& route) {
    if (engine::Text* a = signboardArea.get()) a->setText(Upper(area));
    if (engine::Text* r = signboardRoute.get()) r->setText(Upper(route));
}

// The board crosses the screen in one direction. With W = 1080 it comes in from 1080 to 0, and a
// later hide takes it from 0 to -1080.
void UIVillageController::TransitionSignboard(bool show, float delay) {
    engine::RectTransform* board = signboard.get();
    if (!board) return;
    engine::Tweens::KillTarget(board);
    const float w = CanvasWidth();
    if (show) {
        // Placed at the edge before it is activated, so during the delay the board waits off the
        // canvas and not at its last position.
        SetLocalX(board, w);
        board->gameObject()->SetActive(true);
        engine::Tweens::LocalMoveX(board, 0.0f, kSlide).SetDelay(delay).SetEase(engine::Ease::OutBack);
        return;
    }
    // TransitionIn asks for a hide on each town entry, also when no board was up. An inactive
    // board needs no slide.
    if (!board->gameObject()->activeSelf()) return;
    engine::Ref<engine::RectTransform> ref(board);
    engine::Tweens::LocalMoveX(board, -w, kSlide)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete(this, [ref] {
            if (engine::RectTransform* b = ref.get()) b->gameObject()->SetActive(false);
        });
}

// Showing needs a valid save slot; hiding works in any case.
void UIVillageController::ShowBottomUI(bool show) {
    engine::RectTransform* bar = bottomUI.get();
    if (!bar) return;
    MainController* main = MAIN_GAME();
    bar->gameObject()->SetActive(show && main && main->ValidSaveSlot());
}

void UIVillageController::TransitionBottomUI(bool show, float delay) {
    engine::RectTransform* bar = bottomUI.get();
    if (!bar) return;
    engine::Tweens::KillTarget(bar);
    const float w = CanvasWidth();
    engine::Ref<engine::RectTransform> ref(bar);
    if (show) {
        bar->gameObject()->SetActive(true);
        MainController* main = MAIN_GAME();
        // Without a valid slot the bar is switched off but still slides, so it rests at 0 if
        // ShowBottomUI turns it on later.
        if (!main || !main->ValidSaveSlot()) bar->gameObject()->SetActive(false);
        SetLocalX(bar, w);
        engine::Tweens::LocalMoveX(bar, 0.0f, kSlide).SetDelay(delay).SetEase(engine::Ease::OutBack);
        return;
    }
    engine::Tweens::LocalMoveX(bar, -w, kSlide)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete(this, [ref] {
            if (engine::RectTransform* b = ref.get()) b->gameObject()->SetActive(false);
        });
}

// An untweened hide only parks the panel at W and leaves its object active. A tweened hide ends at
// -W and deactivates it.
void UIVillageController::TransitionSkillBtn(bool show, bool tween, float delay) {
    engine::RectTransform* panel = skillPanel.get();
    if (!panel) return;

    engine::Tweens::KillTarget(panel);
    const float w = CanvasWidth();
    if (!tween) {
        if (show) panel->gameObject()->SetActive(true);
        SetLocalX(panel, show ? 0.0f : w);
        return;
    }
    engine::Ref<engine::RectTransform> ref(panel);
    if (show) {
        // No start position is set here, unlike the board and the bar: the panel moves in from
        // wherever the last call left it.
        engine::Tweens::LocalMoveX(panel, 0.0f, kSlide)
            .SetDelay(delay)
            .SetEase(engine::Ease::OutBack)
            .OnUpdate(this, [ref] {
                // Activation waits for the tween's updates, so a hidden panel is not switched on
                // at the moment of the call. Repeating it on later updates changes nothing.
                if (engine::RectTransform* p = ref.get()) p->gameObject()->SetActive(true);
            });
        return;
    }
    engine::Tweens::LocalMoveX(panel, -w, kSlide)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete(this, [ref] {
            if (engine::RectTransform* p = ref.get()) p->gameObject()->SetActive(false);
        });
}

// Changes the alpha only; position and active state stay with TransitionSkillBtn.
void UIVillageController::ShowSkillBtn(bool show) {
    engine::RectTransform* panel = skillPanel.get();
    if (!panel) return;
    if (auto* group = panel->gameObject()->GetComponent<engine::CanvasGroup>())
        group->setAlpha(show ? 1.0f : 0.0f);
}
