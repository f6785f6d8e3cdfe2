/*
 * Runs one panel move as a jump or as a tween, chosen by speed. Either way the completion passes
 * the same owner test before it may run.
 */
#include "game/presentation/UIShowHide.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void UIShowHide::Complete() const {
    if (!onCompleteAction) return;
    // An empty id means no owner was named and the action runs; a filled id that no longer
    // resolves means the owner is gone.
    if (!completionOwner.id().empty() && !completionOwner) return;
    onCompleteAction();
}

void UIShowHide::executeStatic() {
    engine::GameObject* go = target.get();
    if (!go) return;
    engine::Transform* t = go->transform();
    if (type == Type::Scale) {
        t->setLocalScale(pos);
    } else if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->setAnchoredPosition(pos.xy());
    } else {
        t->setLocalPosition(pos);
    }
}

void UIShowHide::execute() {
    if (speed <= 0.0f) {
        executeStatic();
        Complete();
        return;
    }
    onExecute.Invoke(command);
    engine::GameObject* go = target.get();
    // The command has already been announced here, but without a target no tween starts and the
    // completion does not run.
    if (!go) {
        engine::Log::Warningf("UIShowHide '{}': no target to move", command);
        return;
    }
    engine::Tween tw = type == Type::Scale ? engine::Tweens::Scale(go->transform(), pos, speed)
                                           : engine::Tweens::LocalMove(go->transform(), pos, speed);
    tw.SetEase(tweenType).SetUnscaled();
    // With no owner named the action always runs; else it is dropped with its owner.
    if (onCompleteAction && (completionOwner.id().empty() || completionOwner))
        tw.OnComplete(completionOwner.get(), onCompleteAction);
}
