#pragma once
// The Stats tab of the profile: the header with the knight's figures and, around it, a large
// figure of the knight in his equipment, the equipped potion with its three tracks, the four
// equipment icons (main hand, off hand, head, body) and the tooltips of all of them. Opening it
// refreshes the header, resets the figure's weapon and, once the figure reports the reset done,
// fills the panel; the header's health is refreshed every other frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/UITooltip.h"

class UIProfileController;

class UIProfileStats : public CachedObject {
  public:
    engine::Ref<engine::Transform> skelAnimContainer;
    engine::Ref<engine::Text> curPotionTitle, curPotionHealing, curPotionCooldown, curPotionEffect;
    std::vector<engine::Ref<engine::Image>> itemIcons;        // main hand, off hand, head, body
    std::vector<engine::Ref<engine::Image>> itemEquipStatus;  // the same order
    std::string itemEquipSprite, itemNotEquipSprite;          // sprite bundle keys
    engine::Ref<engine::Image> spellEffectIcon;
    engine::Ref<UITooltipChild> tooltip;
    std::string figureTemplate = "Prefabs/Player/pProfileSkelAnim";  // bundle path

    /// The header: the first UIProfileController under the panel, looked up once.
    UIProfileController* profileUI();
    /// Rebuilds the panel.
    void InitAgain() { InitPanel(); }
    /// Clears the pictures of the four equipment icons.
    void RemoveEquipImage();
    /// Fills the panel from the save slot and the knight.
    void InitPanel();
    /// The panel's tooltip for the touched object (by name).
    void ShowTooltip(engine::GameObject* obj);
    void HideTooltip();
    /// The text of the panel's tooltip for that object name; nullopt for a name that is not one.
    std::optional<std::string> TooltipText(std::string_view objName) const;
    /// The knight figure, made under skelAnimContainer on first use.
    engine::SkeletonAnimation* skelAnim();

    void OnEnable() override;
    void Update() override;
    std::string_view typeName() const override { return "UIProfileStats"; }

    ENGINE_FIELDS(UIProfileStats,
                  ENGINE_FIELD(skelAnimContainer) ENGINE_FIELD(curPotionTitle) ENGINE_FIELD(curPotionHealing)
                      ENGINE_FIELD(curPotionCooldown) ENGINE_FIELD(curPotionEffect) ENGINE_FIELD(itemIcons)
                          ENGINE_FIELD(itemEquipStatus) ENGINE_FIELD(itemEquipSprite)
                              ENGINE_FIELD(itemNotEquipSprite) ENGINE_FIELD(spellEffectIcon)
                                  ENGINE_FIELD(tooltip) ENGINE_FIELD(figureTemplate))

  private:
    void OnFigureEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void ResetWeapon();

    bool tryGetProfileUI_ = false;
    bool tryGetFigure_ = false;
    engine::Ref<engine::SkeletonAnimation> skelAnim_;
    engine::Ref<UIProfileController> profileUI_;
};
