#pragma once
// The Stats tab of the profile: the header with the knight's figures and, around it, the
// equipped potion and the four equipment icons (main hand, off hand, head, body). So far it
// carries the header's refresh on every opening and every other frame, the rebuild the share
// button asks for and the clearing of the equipment icons when the profile closes; the potion,
// the equipment and the large figure come with the inventory's equipment.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"

class UIProfileController;

class UIProfileStats : public CachedObject {
  public:
    engine::Ref<engine::Transform> skelAnimContainer;
    engine::Ref<engine::Text> curPotionTitle, curPotionHealing, curPotionCooldown, curPotionEffect;
    std::vector<engine::Ref<engine::Image>> itemIcons;        // main hand, off hand, head, body
    std::vector<engine::Ref<engine::Image>> itemEquipStatus;  // the same order
    std::string itemEquipSprite, itemNotEquipSprite;          // sprite bundle keys
    engine::Ref<engine::Image> spellEffectIcon;

    /// The header: the first UIProfileController under the panel, looked up once.
    UIProfileController* profileUI();
    /// Rebuilds the panel.
    void InitAgain() { InitPanel(); }
    /// Clears the pictures of the four equipment icons.
    void RemoveEquipImage();
    /// Fills the panel from the save slot and the knight.
    void InitPanel();

    void OnEnable() override;
    void Update() override;
    std::string_view typeName() const override { return "UIProfileStats"; }

    ENGINE_FIELDS(UIProfileStats,
                  ENGINE_FIELD(skelAnimContainer) ENGINE_FIELD(curPotionTitle) ENGINE_FIELD(curPotionHealing)
                      ENGINE_FIELD(curPotionCooldown) ENGINE_FIELD(curPotionEffect) ENGINE_FIELD(itemIcons)
                          ENGINE_FIELD(itemEquipStatus) ENGINE_FIELD(itemEquipSprite)
                              ENGINE_FIELD(itemNotEquipSprite) ENGINE_FIELD(spellEffectIcon))

  private:
    bool tryGetProfileUI_ = false;
    engine::Ref<UIProfileController> profileUI_;
};
