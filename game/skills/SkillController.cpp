/*
 * Runs timed skills through one shared list of controllers. Awake adds a controller and leaves it
 * disabled, ActivateSkill enables the first idle one of a type, and SetInactive starts the
 * cooldown that Update counts down until it disables the controller again. Listeners hear of the
 * stages through onSkillActive and onSkillUpdate.
 */
#include "game/skills/SkillController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"

namespace {
struct SkillsTag {};
}  // namespace

std::vector<engine::Ref<SkillController>>& SkillController::skills() {
    return engine::RuntimeStatic<std::vector<engine::Ref<SkillController>>, SkillsTag>();
}

void SkillController::Awake() {
    skills().emplace_back(this);
    setEnabled(false);
}

void SkillController::OnDestroy() {
    // One gone empties the registry, as the pooled battle lists do.
    skills().clear();
}

void SkillController::ActivateSkill(Type type) {
    // Works on a copy because setEnabled can lead to callbacks, and a change to the shared list
    // meanwhile would invalidate the loop.
    const auto list = skills();
    for (const auto& ref : list)
        if (SkillController* s = ref.get(); s && !s->enabled() && s->type == type) {
            s->setEnabled(true);
            return;
        }
}

void SkillController::DisableAll() {
    const auto list = skills();
    for (const auto& ref : list)
        if (SkillController* s = ref.get()) s->setEnabled(false);
}

void SkillController::OnEnable() {
    PlayerController* knight = CachedObject::PLAYER();
    if (!knight || knight->IsDead()) return;
    if (onSkillActive) onSkillActive(type, "activated");
    if (!message.empty()) knight->gameObject()->SendMessage(message, engine::Variant{});
}

void SkillController::OnDisable() {
    if (onSkillActive) onSkillActive(type, "available");
}

void SkillController::SetInactive(float delay) {
    if (delay <= 0.0f) {
        SetInactive();
        return;
    }
    // A new delayed call replaces the pending one, so two of them don't both start the cooldown.
    inactiveTween_.Kill();
    inactiveTween_ = engine::Tweens::DelayedCall(this, delay, [this] { SetInactive(); });
}

void SkillController::SetInactive() {
    if (onSkillActive) onSkillActive(type, "coolDown");
    isInactive = true;
    timer = coolDown;
}

void SkillController::Disable() {
    isInactive = false;
    setEnabled(false);
}

void SkillController::Update() {
    if (!isInactive) return;
    timer -= engine::Time::deltaTime();
    // Listeners get -1 as the sign that the cooldown is over. With coolDown 1 and frames of 0.4 s
    // they receive 0.6, 0.2, then -1.
    if (timer <= 0.0f) {
        isInactive = false;
        setEnabled(false);
        if (onSkillUpdate) onSkillUpdate(type, -1.0f);
        return;
    }
    if (onSkillUpdate) onSkillUpdate(type, std::clamp(timer, 0.0f, coolDown));
}
