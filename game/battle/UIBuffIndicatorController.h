#pragma once
// The battle HUD's column of buff icons: a fixed set of scene slots, each showing one running buff
// of the knight. Slots start inactive and are re-used: showing a buff activates the first inactive
// slot, which pops its icon in and fills its dim over the buff's duration; hiding shrinks the slot
// away and then deactivates it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/CharData.h"
#include "game/presentation/UITooltip.h"

/// One buff to show: its stat and how long it runs.
struct UIBuffObj {
    CharData::Stat::Type type = CharData::Stat::Type::Emptiness;
    float duration = 0.0f;
};

class UIBuffIndicator : public CachedObject {
  public:
    /// The slot's height while it shows.
    static constexpr float kShownHeight = 131.0f;

    engine::Ref<engine::Image> icon;
    /// Its fill shows the elapsed part of the buff.
    engine::Ref<engine::Image> dim;
    engine::Ref<UITooltipChild> tooltip;
    CharData::Stat::Type activeStatType = CharData::Stat::Type::Emptiness;
    float duration = 0.0f;

    /// "+<stat name>" beside the icon.
    void ShowTooltip();
    void KillTooltip();
    void ChangeSprite(const std::string& spriteName);
    void SetActiveType(CharData::Stat::Type type) { activeStatType = type; }
    /// Shrinks the slot away and then deactivates it.
    void Hide();

    void Awake() override;
    void OnEnable() override;
    std::string_view typeName() const override { return "UIBuffIndicator"; }
    ENGINE_FIELDS(UIBuffIndicator, ENGINE_FIELD(icon) ENGINE_FIELD(dim) ENGINE_FIELD(tooltip))

  private:
    friend class UIBuffIndicatorController;
    float Height() const;
    void SetHeight(float height);

    // Set when a buff activates the slot for the first time: creation then must not hide it again.
    bool claimed_ = false;
};

class UIBuffIndicatorController : public Singleton<UIBuffIndicatorController> {
  public:
    std::vector<engine::Ref<UIBuffIndicator>> indicators;

    /// The first inactive slot takes the buff and shows; nothing when every slot is in use.
    void IndicateBuff(const UIBuffObj& buffObj);
    /// Hides the first active slot of the buff's stat; nothing when there is none.
    void HideBuff(const UIBuffObj& buffObj);

    std::string_view typeName() const override { return "UIBuffIndicatorController"; }
    ENGINE_FIELDS(UIBuffIndicatorController, ENGINE_FIELD(indicators))
};
