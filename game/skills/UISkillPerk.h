#pragma once
// The "Skills" screen: the charge and block perk categories side by side in a scrolling row, the
// detail of one, and the knight previewing it. Choosing a category writes its index to the save;
// choosing it again clears it. Saved indexes outside the lists count as no choice, and icon and
// effect paths are read only inside the bundle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/skills/SkillPerkController.h"

class UISkillPerkSlot;

class UISkillPerk : public Singleton<UISkillPerk> {
  public:
    enum class CurrentTab : std::int32_t { CHARGE = 0, BLOCK = 1 };
    static constexpr const char* EFFECT_TWEEN_ID = "ui_skill_effect";

    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Text> subSkillTitleLabel;
    engine::Ref<engine::Text> subSkillDescriptionLabel;
    engine::Ref<engine::Transform> subSkillContentHolder;
    engine::Ref<engine::GameObject> subSkillContent;
    engine::Ref<engine::ScrollRect> subSkillScrollView;
    engine::Ref<engine::Text> selectButtonLabel;
    engine::Ref<engine::GameObject> newShieldIcon;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> chargeButton;
    engine::Ref<engine::Button> blockButton;
    CurrentTab currentTab = CurrentTab::CHARGE;
    std::int32_t skillIndex = -1;
    engine::Ref<engine::GameObject> skillEffectGO;
    bool tryGetLocationKnight = false;
    engine::Ref<engine::SkeletonAnimation> playerAnim;

    /// The knight figure on the screen, made from the knight's template on first need.
    engine::SkeletonAnimation* PlayerAnim();
    void UpdateKnightEquipment();
    void InitChargeTab(bool tween);
    void InitBlockTab(bool tween);
    /// The detail of category skillIndex of the open tab.
    void UpdateSubSkill(bool tween);
    void ShowEffect(const std::string& effectName);
    /// A slot's click: choose, or clear when it is the saved choice.
    void SkillButtonClicked(int index);
    void ChargeTabButtonClicked() { InitChargeTab(false); }
    void BlockTabButtonClicked() { InitBlockTab(false); }
    void CloseButtonClicked();
    void OnCloseUISkillPerkComplete();

    /// The open tab's categories and saved index (bounds-checked: -1 when it names none).
    const std::vector<SkillPerkCategory>& TabCategories() const;
    int SavedIndex() const;
    /// The category slots made so far, in row order.
    std::vector<UISkillPerkSlot*> Slots() const;

    void OnEnable() override;
    std::string_view typeName() const override { return "UISkillPerk"; }
    ENGINE_FIELDS(UISkillPerk, ENGINE_FIELD(titleLabel) ENGINE_FIELD(descriptionLabel)
                                   ENGINE_FIELD(subSkillTitleLabel) ENGINE_FIELD(subSkillDescriptionLabel)
                                       ENGINE_FIELD(subSkillContentHolder) ENGINE_FIELD(subSkillContent)
                                           ENGINE_FIELD(subSkillScrollView) ENGINE_FIELD(selectButtonLabel)
                                               ENGINE_FIELD(newShieldIcon) ENGINE_FIELD(selectButton)
                                                   ENGINE_FIELD(chargeButton) ENGINE_FIELD(blockButton))

  private:
    void InitTab(CurrentTab tab, bool tween);
    engine::Routine FocusAfterFrame(int index, bool tween);
    engine::Tween effectRemoval_;
};
