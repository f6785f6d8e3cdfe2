/*
 * Builds the boxes for the route's quests, slides their panel in from above and releases the main
 * controller's wait. Setup reports whether there is anything to show, and starts the timer when
 * there is. Continue, by tap or timer, only clears the wait flag; Hide separately slides the panel
 * out and empties it. The timer lives under the one id kTimerId, so each restart first kills the
 * one before.
 */
#include "game/quests/UIQuestLoading.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestBox.h"

namespace {
float CanvasHeight() {
    InitController* init = InitController::Instance();
    // The fallback is the screen height for which kShownY is laid out.
    return init ? init->CurrentScreenSize().y : 1920.0f;
}
}  // namespace

bool UIQuestLoading::Setup() {
    QuestHandler* handler = QuestHandler::Instance();
    if (!handler) return false;
    // The completed quests are appended to the handler's own list, not to a copy, so the handler's
    // lists must be emptied before the next Setup or these quests would appear again.
    handler->progressedQuests.insert(handler->progressedQuests.end(), handler->completedQuests.begin(),
                                     handler->completedQuests.end());
    const auto& list = handler->progressedQuests;
    engine::RectTransform* panel = content.get();
    UIQuestBox* templateBox = questObj.get();
    int shown = 0;
    for (const auto& quest : list) {
        if (!quest) continue;
        // Counts quests, not boxes: a quest whose box cannot be made still makes Setup return true
        // if there is a panel.
        ++shown;
        if (!panel || !templateBox) continue;
        engine::GameObject* copy = engine::Instantiate(templateBox->gameObject(), panel->gameObject());
        if (!copy) continue;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        copy->SetActive(true);
        if (UIQuestBox* box = copy->GetComponent<UIQuestBox>())
            box->UpdateThis(quest, CachedObjectTag::QUEST);
    }
    if (shown > 0 && !panel) {
        engine::Log::Warning("Quest progress popup: no panel; the route's quests are not shown");
        return false;
    }
    if (shown > 0) {
        panel->setLocalPosition({panel->localPosition().x, CanvasHeight(), panel->localPosition().z});
        panel->gameObject()->SetActive(true);
        // Ends an earlier slide, such as the one from Hide, which would otherwise pull the panel
        // against the new one.
        engine::Tweens::KillTarget(panel);
        // On a 1920-unit canvas the panel moves from y 1920 to 960; with a top inset of 80 it
        // stops at 880.
        const float target = kShownY - Global::safeAreaTopOffset();
        engine::Tweens::LocalMoveY(panel, target, 0.5f).SetEase(engine::Ease::OutBack).SetUnscaled();
        ResetTimer();
    }
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    return shown > 0;
}

void UIQuestLoading::Continue() {
    // Ends the timer first, so that after a tap it cannot fire later and clear the flag of another
    // wait.
    KillTimer();
    if (MainController* main = CachedObject::MAIN_GAME()) main->waitInput = false;
}

void UIQuestLoading::KillTimer() {
    engine::Tweens::Kill(kTimerId);
}

void UIQuestLoading::ResetTimer() {
    KillTimer();
    // The delayed call goes through this Ref, so it does nothing if the popup has gone in the
    // meantime.
    engine::Ref<UIQuestLoading> self(this);
    engine::Tweens::DelayedCall(
        this, waitDuration,
        [self] {
            if (UIQuestLoading* s = self.get()) s->Continue();
        },
        true)
        .SetId(kTimerId);
}

bool UIQuestLoading::IsShowing() const {
    const engine::RectTransform* rt = content.get();
    return rt && rt->gameObject()->activeSelf();
}

// The boxes stay until the slide has finished, so the panel does not leave empty. It is switched
// off only then, so IsShowing remains true during the slide.
void UIQuestLoading::Hide() {
    engine::RectTransform* rt = content.get();
    if (!rt) return;
    engine::Tweens::KillTarget(rt);
    engine::Ref<UIQuestLoading> self(this);
    engine::Tweens::LocalMoveY(rt, CanvasHeight(), 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .OnComplete(rt, [self]() {
            UIQuestLoading* s = self.get();
            if (!s) return;
            s->DestroyBoxes();
            if (engine::RectTransform* panel = s->content.get()) panel->gameObject()->SetActive(false);
        });
}

// Goes from the last child to the first, so that removing one does not shift those still to be
// visited.
void UIQuestLoading::DestroyBoxes() {
    engine::RectTransform* panel = content.get();
    if (!panel) return;
    // Only the boxes Setup made: a header laid out with them stays for the next route.
    for (int i = panel->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = panel->GetChild(i);
            child && child->gameObject()->GetComponent<UIQuestBox>())
            engine::Object::Destroy(child->gameObject());
}

void UIQuestLoading::OnEnable() {
    Singleton<UIQuestLoading>::OnEnable();
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Clears the boxes as well when the popup is disabled before the slide in Hide has completed.
void UIQuestLoading::OnDisable() {
    DestroyBoxes();
}

void UIQuestLoading::OnDestroy() {
    KillTimer();
    Singleton<UIQuestLoading>::OnDestroy();
}

// The service locator's accessor, beside the class it reads.
UIQuestLoading* CachedObject::UI_QUEST_LOADING() {
    return UIQuestLoading::Instance();
}
