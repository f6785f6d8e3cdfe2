#pragma once
// The boss health panel of the battle HUD, a panel that opens and closes on its own. The battle
// pause closes it before the knight leaves a route; a boss battle opens it for its boss, who sends
// its health every frame.
#include <string_view>

#include "engine/core/Object.h"
#include "game/presentation/UISingleton.h"

class EnemyController;

class UIBossPanel : public UISingleton<UIBossPanel> {
  public:
    /// Shows the panel for a boss.
    void Setup(EnemyController* boss);
    /// Refreshes the figures; only while the panel is on. At 0 it closes 2 seconds later.
    void UpdateHP(float cur, float max);

    float curHP() const { return curHP_; }
    float maxHP() const { return maxHP_; }
    EnemyController* boss() const;

    std::string_view typeName() const override { return "UIBossPanel"; }

  private:
    engine::Ref<EnemyController> boss_;
    float curHP_ = 0.0f;
    float maxHP_ = 0.0f;
    bool closing_ = false;
};
