#pragma once
// The battle HUD's column of buff icons: a fixed set of slots, each showing one running buff of
// the knight. So far a slot is shown and hidden at once; its icon, fill and tooltip follow with
// the rest of the HUD.
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/CharData.h"

/// One buff to show: its stat and how long it runs.
struct UIBuffObj {
    CharData::Stat::Type type = CharData::Stat::Type::Emptiness;
    float duration = 0.0f;
};

class UIBuffIndicator : public CachedObject {
  public:
    CharData::Stat::Type activeStatType = CharData::Stat::Type::Emptiness;
    float duration = 0.0f;

    /// Hides the slot.
    void Hide() { gameObject()->SetActive(false); }

    std::string_view typeName() const override { return "UIBuffIndicator"; }
};

class UIBuffIndicatorController : public Singleton<UIBuffIndicatorController> {
  public:
    std::vector<engine::Ref<UIBuffIndicator>> indicators;

    /// The first hidden slot takes the buff and shows; nothing when every slot is in use.
    void IndicateBuff(const UIBuffObj& buffObj);
    /// Hides the first shown slot of the buff's stat.
    void HideBuff(const UIBuffObj& buffObj);

    std::string_view typeName() const override { return "UIBuffIndicatorController"; }
    ENGINE_FIELDS(UIBuffIndicatorController, ENGINE_FIELD(indicators))
};
