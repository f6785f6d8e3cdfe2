#pragma once
// The boss health panel of the battle HUD. A boss battle opens it for its boss, who sends its
// health every frame; it closes itself 2 s after the health reaches 0, and the battle and the
// boss's defeat close it too.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/UISingleton.h"

class EnemyController;

class UIBossPanel : public UISingleton<UIBossPanel> {
  public:
    static constexpr const char* SLASH_STR = "/";

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Image> hpBar;

    /// Shows the panel for a boss: its icon, its health and a full bar.
    void Setup(EnemyController* boss);
    /// Refreshes text and bar; only while the panel is on. At 0 it closes 2 seconds later.
    void UpdateHP(float cur, float max);
    void Disable();

    float curHP() const { return curHP_; }
    float maxHP() const { return maxHP_; }
    EnemyController* boss() const;

    void OnDisable() override;
    std::string_view typeName() const override { return "UIBossPanel"; }

    ENGINE_FIELDS(UIBossPanel, ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(avatar) ENGINE_FIELD(hpText)
                                   ENGINE_FIELD(hpBar))

  private:
    void ShowFigures(float cur, float max);

    engine::Ref<EnemyController> boss_;
    float curHP_ = 0.0f;
    float maxHP_ = 0.0f;
    engine::Tween closeCall_;
};
