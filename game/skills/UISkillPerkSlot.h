#pragma once
// One category slot on the "Skills" screen: its icon (grey and locked below the unlock level),
// the frame of the chosen one, and a press feedback; a click chooses the category.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/frame/CachedObject.h"
#include "game/skills/SkillPerkController.h"

class UISkillPerkSlot : public CachedObject,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> lockIcon;
    SkillPerkCategory skillPerkSetting;
    std::int32_t perkIndex = -1;
    engine::Color oriColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool selected = false;

    /// Shows the category; perkIndex becomes the slot's place in its row.
    void UpdateThis(const SkillPerkCategory& category, bool selected);
    /// Runs the icon's animator; a locked category never blinks.
    void BlinkIcon(bool toBlink);
    /// Below the category's unlock level.
    bool IsLocked() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    std::string_view typeName() const override { return "UISkillPerkSlot"; }
    ENGINE_FIELDS(UISkillPerkSlot, ENGINE_FIELD(icon) ENGINE_FIELD(frame) ENGINE_FIELD(lockIcon))
};
