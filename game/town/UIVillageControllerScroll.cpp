// The town HUD's scroll view: house-by-house snapping, the drag past the last house that opens
// the route selection, the focus tween, the post-walk check and the departure's moves.
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// MoveScrollView tags its tween with this id and kills by it first, so one scroll tween at a time
// carries it; ScrollViewIsTweening looks it up the same way.
constexpr const char* kScrollTweenId = "village_scroll_view";
}  // namespace

// Notes where the view stood at the press, which SnapScrollView later measures the drag against,
// and arms the drag-out test until ScrollViewEndDrag disarms it.
void UIVillageController::ScrollViewButtonDown() {
    if (engine::ScrollRect* view = scrollView.get())
        scrollViewNormalizedPos = view->horizontalNormalizedPosition();
    canCheckGoOut = true;
}

void UIVillageController::ScrollViewBeginDrag() {
    ScrollViewButtonDown();
}

void UIVillageController::ScrollViewOnValueChanged(engine::Vector2) {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!content) return;
    const float x = content->anchoredPosition().x;
    if (UIBackgroundController* bg = backgroundController.get()) bg->Move(x);
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
    // |x| plus the view width is the view's right edge inside the content, so subtracting the
    // content width gives the overshoot. Content three widths wide rests at its end with |x| at
    // two widths: overshoot 0. Scroll tweens are left out, so a programmed move cannot count as a
    // drag.
    if (canCheckGoOut && !goOut && !ScrollViewIsTweening())
        goOut = std::fabs(x) + kReferenceWidth - content->sizeDelta().x >= kDragOutDistance;
}

void UIVillageController::ScrollViewEndDrag() {
    // Disarmed before the snap, whose scroll raises value changes of its own that must not set
    // goOut.
    canCheckGoOut = false;
    SnapScrollView();
    if (goOut) {
        goOut = false;
        OpenPopup("Level Selection");
    }
}

void UIVillageController::ScrollViewMouseExit() {
    ScrollViewEndDrag();
}

void UIVillageController::SnapScrollView() {
    engine::ScrollRect* view = scrollView.get();
    VillageController* town = VillageController::Instance();
    if (!view || !town) return;
    const float d = scrollViewNormalizedPos - view->horizontalNormalizedPosition();
    // Counting from the focused house limits one drag to one step. Pressed at 0.50 and released at
    // 0.62, d is -0.12; if that reaches THRESHOLD the target is the next house. A shorter drag
    // keeps the index, and FocusOnNPC scrolls back to it. FocusOnNPC also clamps a step past
    // either end.
    int target = town->currentFocusIndex;
    // The threshold itself counts as a move (float noise aside).
    if (std::fabs(d) >= THRESHOLD - 1e-6f) target += d > 0.0f ? -1 : 1;
    town->FocusOnNPC(target, 0.4f, true);
}

engine::Tween UIVillageController::MoveScrollView(float endPosition, bool tween, float duration) {
    engine::ScrollRect* view = scrollView.get();
    if (!view) return {};
    // Killed for the immediate move too, or a running tween would overwrite the new position on
    // its next update.
    engine::Tweens::Kill(kScrollTweenId);
    if (!tween) {
        view->setHorizontalNormalizedPosition(endPosition);
        return {};
    }
    // The tween outlives this call, so its callbacks hold a Ref and test it: if the view is
    // destroyed meanwhile, the getter yields 0 and the setter does nothing.
    engine::Ref<engine::ScrollRect> ref(view);
    scrollTween_ = engine::Tweens::To(
                       view, [ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                       [ref](float v) {
                           if (engine::ScrollRect* s = ref.get()) s->setHorizontalNormalizedPosition(v);
                       },
                       endPosition, duration)
                       .SetId(kScrollTweenId)
                       .SetUnscaled();
    return scrollTween_;
}

bool UIVillageController::ScrollViewIsTweening() const {
    return engine::Tweens::IsTweening(kScrollTweenId);
}

void UIVillageController::CheckWalkingKnightDialogue() {
    VillageController* town = VillageController::Instance();
    if (!town) return;
    if (town->walkingTo == VillageController::WalkingTo::NONE ||
        town->walkingTo == VillageController::WalkingTo::VILLAGE) {
        UIDialogueController* box = UIDialogueController::Instance();
        // A waiting action is handed to the town, which opens the dialogue or frees the HUD.
        // Without one, the running flag drops unless a dialogue box is still open, and that open
        // box then holds back the prompts below.
        if (DialogueHasAction)
            town->CheckForDialogue(true);
        else if (!box || !box->enabled())
            DialogueList::setDialogueRunning(false);
    }
    MainController* main = MAIN_GAME();
    if (!DialogueList::DialogueRunning()) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        const bool afterRoute = main && main->fromBattle && !main->deadFlow && slot;
        // One prompt at most per check: the rating comes first, and the follow-us prompt waits for
        // a later return from a route.
        if (afterRoute && !slot->rateUs && !MainController::IsOldSaveGame(slot)) {
            town->ShowRateUsPopup();
        } else if (afterRoute && !slot->socialMedia && slot->StageIsComplete("Coral Coast", 1)) {
            slot->socialMedia = true;
            town->ShowSocialPopup();
        }
        if (town->transitionLoad) town->ShowIndicators();
    }
    // Cleared even when a dialogue held the prompts back, so they belong to the first check after
    // a route.
    if (main) main->fromBattle = false;
}

void UIVillageController::DepartureMove() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    const GameData::WorldPtr prev = slot && data ? data->GetWorldByIndex(slot->prevWorldIndex) : nullptr;
    // The world being left decides the side; without a save, game data or world the departure goes
    // right.
    const bool left = prev && prev->exitToLeft;
    const float x = KnightLocalX();
    // From x = 200 the knight heads for 1200, or for -1200 when leaving left.
    MoveKnight(left ? -(x + 1000.0f) : x + 1000.0f, true, 2.0f);
    engine::ScrollRect* view = scrollView.get();
    if (!view) return;
    const float p = view->horizontalNormalizedPosition();
    MainController* main = MAIN_GAME();
    // The target lies outside the usual 0 to 1 range so that the street slides out of view: from
    // 0.5 it runs to 1.5, or to -1.5 when leaving left.
    MoveScrollView(left ? -(p + 1.0f) : p + 1.0f, true, 3.0f)
        .SetEase(main ? main->villageTransitionEaseType : engine::Ease::InQuad);
}
