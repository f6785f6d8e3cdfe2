#pragma once
// One stat row of the stat allocation panel: the stat's name, its total, the cost of its next
// point and a plus button. The panel sets the row's type and counts the points spent on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIStatBox : public CachedObject {
  public:
    engine::Ref<engine::Button> plusBtn;
    engine::Ref<engine::Button> minusBtn;
    engine::Ref<engine::Button> iconBtn;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> valueReq;
    engine::Ref<engine::Image> iconBg;
    std::string btnBg;
    std::string btnBgBW;
    /// Icon backgrounds per stat: STR, AGI, INT, VIT.
    std::vector<std::string> colors;
    /// Points the panel counts for this row in the current visit.
    std::int32_t tempStatPoint = 0;
    std::string info;
    std::string statType;

    /// Shows the stat's name, total and next cost; any type but the four stats shows only its name.
    void SetType(const std::string& type);
    void SetBtnsActive(bool active);
    void OnClick(engine::Button* source);
    void OnMouseDown(engine::Button* source);
    /// A press on a plus that cannot be afforded shakes the points and the cost.
    void OnMouseUp(engine::Button* source);

    void Awake() override;
    std::string_view typeName() const override { return "UIStatBox"; }
    ENGINE_FIELDS(UIStatBox, ENGINE_FIELD(plusBtn) ENGINE_FIELD(minusBtn) ENGINE_FIELD(iconBtn) ENGINE_FIELD(title)
                                 ENGINE_FIELD(value) ENGINE_FIELD(valueReq) ENGINE_FIELD(iconBg)
                                     ENGINE_FIELD(btnBg) ENGINE_FIELD(btnBgBW) ENGINE_FIELD(colors))
};
