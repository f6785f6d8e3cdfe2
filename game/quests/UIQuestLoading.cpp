#include "game/quests/UIQuestLoading.h"

#include "engine/tween/Tweens.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/quests/QuestHandler.h"

bool UIQuestLoading::Setup() {
    QuestHandler* handler = QuestHandler::Instance();
    if (!handler || (handler->progressedQuests.empty() && handler->completedQuests.empty())) return false;
    if (engine::RectTransform* rt = content.get()) {
        engine::Tweens::KillTarget(rt);
        rt->gameObject()->SetActive(true);
        engine::Vector3 p = rt->localPosition();
        rt->setLocalPosition({p.x, 0.0f, p.z});
    }
    return true;
}

void UIQuestLoading::Continue() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->waitInput = false;
}

bool UIQuestLoading::IsShowing() const {
    const engine::RectTransform* rt = content.get();
    return rt && rt->gameObject()->activeSelf();
}

void UIQuestLoading::Hide() {
    engine::RectTransform* rt = content.get();
    if (!rt) return;
    engine::Tweens::KillTarget(rt);
    InitController* init = InitController::Instance();
    const float height = init ? init->CurrentScreenSize().y : 1920.0f;
    engine::Ref<engine::RectTransform> ref(rt);
    engine::Tweens::LocalMoveY(rt, height, 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetUnscaled()
        .OnComplete(rt, [ref]() {
            if (ref) ref->gameObject()->SetActive(false);
        });
}
