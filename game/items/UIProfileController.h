#pragma once
// The profile header: the knight's name, level, health and experience bars, the four main stats
// and the gem and coin counts, read from the save slot and the knight's stat block. So far it
// carries the refresh of the labels and bars; a battle copy of a label or bar is written only
// where the scene has one. Bars move linearly (0.1 s here, 0.3 s for the battle copy). Touching a
// figure shows what it means in the header's tooltip, chosen by the touched object's name.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/UITooltip.h"

class UIProfileController : public CachedObject {
  public:
    engine::Ref<engine::Text> nameLabel, lvlLabel, stat_STR, stat_AGI, stat_INT, stat_VIT, gemDisplay,
        coinDisplay, hpLabel;
    engine::Ref<engine::Image> hpSprite, expSprite;
    engine::Ref<engine::Text> battleNameLabel, battleLevelLabel, battleHPLabel;
    engine::Ref<engine::Image> battleHPSprite, battleEXPSprite;
    engine::Ref<UITooltipChild> tooltip;

    /// Refreshes every figure; nothing without a save slot holding a profile (useTween unused).
    void UpdateProfile(bool useTween);
    /// "<HP>/<MAXHP>" in whole points and the health bars moving to HP / MAXHP.
    void UpdateHP();
    /// The header's tooltip for the touched object (by name), raised 100 above it.
    void ShowTooltip(engine::GameObject* obj);
    void HideTooltip();
    /// The text of a header figure's tooltip; nullopt for a name that is not one.
    static std::optional<std::string> HeaderTooltipText(std::string_view objName);

    void OnEnable() override;

    void OnDestroy() override;
    std::string_view typeName() const override { return "UIProfileController"; }

    ENGINE_FIELDS(UIProfileController,
                  ENGINE_FIELD(nameLabel) ENGINE_FIELD(lvlLabel) ENGINE_FIELD(stat_STR) ENGINE_FIELD(stat_AGI)
                      ENGINE_FIELD(stat_INT) ENGINE_FIELD(stat_VIT) ENGINE_FIELD(gemDisplay)
                          ENGINE_FIELD(coinDisplay) ENGINE_FIELD(hpLabel) ENGINE_FIELD(hpSprite)
                              ENGINE_FIELD(expSprite) ENGINE_FIELD(battleNameLabel)
                                  ENGINE_FIELD(battleLevelLabel) ENGINE_FIELD(battleHPLabel)
                                      ENGINE_FIELD(battleHPSprite) ENGINE_FIELD(battleEXPSprite)
                                          ENGINE_FIELD(tooltip))

  private:
    engine::Tween hpTween_, battleHpTween_;
    float hpTarget_ = -1.0f;  // the fills' last target
};
