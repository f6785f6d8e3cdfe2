/*
 * Drives the result screens from one state variable: enabling the component binds the panels,
 * resets them and enters LEVEL_UP, and setCurState then runs the entry work of each new state. The
 * level-up panel calls back into setCurState from its buttons and at the end of its bar, so
 * control passes between the two classes in both directions. Two lookup helpers turn an exception
 * into null, and the code after them skips the step or falls back when a panel is absent.
 */
#include "game/battle/UIResultController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/PopupManager.h"

namespace {
constexpr const char* kResultPanel = "Result Panel";
constexpr const char* kStatPanel = "Stat Panel";
constexpr const char* kLootPanel = "Loot Panel";

bool InBattle() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}

// Needs a non-null popups, which PopulateUI checks first. A lookup that throws is logged and gives
// null, so the reference stays empty and the next PopulateUI tries again.
template <class T>
T* PopupComponent(PopupManager* popups, const char* name) {
    try {
        engine::GameObject* go = popups->GetPopupPanel(name);
        return go ? go->GetComponentInChildren<T>(true) : nullptr;
    } catch (const std::exception& e) {
        engine::Log::Warningf("The popup {} is missing: {}", name, e.what());
        return nullptr;
    }
}

// Accepts a null manager and fails silently, because its callers either skip the animation or have
// a fallback.
BasePopupAnimator* Animator(PopupManager* popups, const char* name) {
    if (!popups) return nullptr;
    try {
        return popups->GetPopupAnimator(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

void UIResultController::Awake() {
    // The battle switches it on at the route's end.
    setEnabled(false);
}

void UIResultController::PopulateUI() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    if (!UILEVELUP)
        UILEVELUP = engine::Ref<UIResult_LevelUp>(PopupComponent<UIResult_LevelUp>(popups, kResultPanel));
    if (!UISTATUP)
        UISTATUP = engine::Ref<UIResult_StatUp>(PopupComponent<UIResult_StatUp>(popups, kStatPanel));
    if (!UIOTHERS)
        UIOTHERS = engine::Ref<UIResult_Others>(PopupComponent<UIResult_Others>(popups, kLootPanel));
    // The dimmer is switched off at the moment it is bound; STAT_UP switches it on again when it
    // is needed.
    if (!blocker)
        if (engine::Transform* t = popups->transform()->Find("Main Blocker")) {
            blocker = engine::Ref<engine::Image>(t->gameObject()->GetComponent<engine::Image>());
            t->gameObject()->SetActive(false);
        }
}

void UIResultController::OnEnable() {
    Singleton<UIResultController>::OnEnable();
    if (InBattle())
        if (engine::Image* b = blocker.get()) b->setAlpha(0.0f);
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    ShowResult();
}

void UIResultController::OnDisable() {
    if (InBattle())
        if (engine::Image* b = blocker.get()) b->setAlpha(0.0f);
}

// The code "fireworks" plays "ui_result_fireworks". Without a main controller the length is 0, so
// it adds nothing to the bar's fill time.
float UIResultController::PlayAudio(std::string_view code) {
    MainController* main = MAIN_GAME();
    return main ? main->PlayAudio("ui_result_" + std::string(code), true) : 0.0f;
}

void UIResultController::ShowResult() {
    PopulateUI();
    if (UIResult_LevelUp* panel = UILEVELUP.get()) panel->ResetPanel();
    if (UIResult_StatUp* panel = UISTATUP.get()) panel->ResetPanel();
    // Binding and resetting come first, so the popup opens on panels that are already reset. If
    // LEVEL_UP is still the current state this does nothing, yet the event below is raised all the
    // same.
    setCurState(State::LEVEL_UP);
    MainController* main = MAIN_GAME();
    OnShowResult.Invoke(PlayerController::Instance(), main ? static_cast<int>(main->CurState()) : 0);
}

void UIResultController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    // Each change of state locks the level-up panel's buttons first; the end of the bar routine or
    // the FULL_RESULT entry unlocks them.
    if (UIResult_LevelUp* panel = UILEVELUP.get()) panel->UpdatePanel(false);
    PopupManager* popups = PopupManager::Instance();
    switch (state) {
        case State::CLOSED:
            ItemController::DisableAllActives();
            CloseSequence();
            if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->tut_result = true;
            hasStatUp = false;
            break;
        case State::LEVEL_UP:
            if (popups) popups->OpenPopup(kResultPanel);
            break;
        case State::STAT_UP: {
            if (popups) popups->HidePopup();
            if (UIResult_Others* others = UIOTHERS.get()) {
                if (BasePopupAnimator* anim = Animator(popups, kLootPanel))
                    anim->ShowPopup(false, true);
                else
                    others->gameObject()->SetActive(false);
            }
            if (engine::Image* b = blocker.get(); b && InBattle()) {
                b->setAlpha(0.0f);
                if (UIResult_StatUp* panel = UISTATUP.get()) {
                    engine::Transform* panelRoot = panel->transform();
                    // Climbs from the stat panel to the ancestor that shares the dimmer's parent,
                    // since sibling indices compare only under one parent. The dimmer then goes
                    // just before it: a root at index 4 gives 3, and one at index 0 is clamped to
                    // 0.
                    while (panelRoot->parent() && panelRoot->parent() != b->transform()->parent())
                        panelRoot = panelRoot->parent();
                    if (panelRoot->parent() == b->transform()->parent())
                        b->transform()->SetSiblingIndex(std::max(panelRoot->GetSiblingIndex() - 1, 0));
                }
                b->gameObject()->SetActive(true);
                engine::Tweens::Fade(b, 0.7f, 0.5f);
            }
            // The manager is looked up again when the delay ends, as it may be gone by then.
            engine::Tweens::DelayedCall(this, 0.3f, [] {
                if (PopupManager* p = PopupManager::Instance()) p->OpenPopup(kStatPanel);
            });
            // From the next UpdatePanel on, this makes the level-up panel offer Next instead of
            // Add; CLOSED clears it for the next result.
            hasStatUp = true;
            break;
        }
        case State::FULL_RESULT:
            // With "Idle" in the popup queue the loot panel is not brought in and only the buttons
            // are unlocked.
            if (popups && popups->IsPopupInQueue("Idle")) {
                if (UIResult_LevelUp* panel = UILEVELUP.get()) panel->UpdatePanel(true);
            } else {
                FullResult();
            }
            break;
    }
}

void UIResultController::FullResult() {
    if (UIResult_LevelUp* panel = UILEVELUP.get()) panel->UpdatePanel(true);
    UIResult_Others* others = UIOTHERS.get();
    // Without loot the work ends here, with the buttons already unlocked.
    if (!others || others->collectedLoots.empty()) return;
    PopupManager* popups = PopupManager::Instance();
    TweenActionCustom move;
    move.easeType = engine::Ease::OutCubic;
    move.speed = 0.5f;
    move.endPos = {0.0f, 0.0f, 0.0f};
    // The panels' fades take the custom tween too: both stay opaque while they slide.
    move.startAlpha = 1.0f;
    move.endAlpha = 1.0f;
    if (BasePopupAnimator* anim = Animator(popups, kResultPanel)) anim->ShowPopupCustom(true, move);
    // Shares the easing, speed and end point of the result panel's move, but starts 3000 units
    // lower, so the loot panel rises from below.
    TweenActionCustom show = move;
    show.startPos = {0.0f, -3000.0f, 0.0f};
    show.resetBeforeTween = true;
    others->gameObject()->SetActive(true);
    if (BasePopupAnimator* anim = Animator(popups, kLootPanel)) {
        anim->gameObject()->SetActive(true);
        anim->ShowPopupCustom(true, show);
    }
    others->SetupPanel();
}

void UIResultController::CloseSequence() {
    if (engine::Image* b = blocker.get()) {
        engine::Ref<engine::Image> ref(b);
        // Holds a reference rather than the raw pointer, because the image may be destroyed before
        // the fade ends.
        engine::Tweens::Fade(b, 0.0f, 0.5f).OnComplete(this, [ref] {
            if (engine::Image* img = ref.get()) img->gameObject()->SetActive(false);
        });
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups) popups->ClearQueue();
    if (UIResult_Others* others = UIOTHERS.get()) others->gameObject()->SetActive(false);
    if (popups) popups->OpenPreviousPopup(true, false);
    if (!InBattle()) return;
    // The half second matches the dimmer's fade, so the battle ends as the dimming is gone.
    // Outside a battle the method has already returned.
    engine::Tweens::DelayedCall(this, 0.5f, [] {
        if (BattleController* battle = BattleController::Instance()) battle->EndBattle();
        EnemyController::DisableAll();
    });
}
