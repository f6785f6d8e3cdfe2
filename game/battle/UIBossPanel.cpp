#include "game/battle/UIBossPanel.h"

#include "engine/tween/Tweens.h"
#include "game/battle/EnemyController.h"

void UIBossPanel::Setup(EnemyController* boss) {
    boss_ = engine::Ref<EnemyController>(boss);
    closing_ = false;
    if (boss) UpdateHP(boss->GetHp(), boss->GetMaxHp());
    setEnabled(true);
}

void UIBossPanel::UpdateHP(float cur, float max) {
    if (!enabled()) return;
    curHP_ = cur;
    maxHP_ = max;
    if (cur > 0.0f || closing_) return;
    closing_ = true;
    engine::Tweens::DelayedCall(this, 2.0f, [this] {
        closing_ = false;
        setEnabled(false);
    });
}

EnemyController* UIBossPanel::boss() const {
    return boss_.get();
}
