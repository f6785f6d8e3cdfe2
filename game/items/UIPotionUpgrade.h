#pragma once
// The alchemy screen's upgrade panel: the potion card with its three figures, the carousel of the
// materials offered for it, the infuse button and the presentation of each infusion.
//
// Infusing: one press infuses at once, and holding the button repeats at a rising pace (0.5 s,
// 0.3 s, 0.1 s, then 0.03 s between infusions). A level-up pauses the repeats for 1.7 s; a finger
// still down at the end resumes them with the count kept. A release during that pause is ignored.
// An infusion changes the save slot in place but does not write it: closing the screen does.
// A cooldown material is refused once the cooldown is at its 3 s floor.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIPotionMaterial.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PotionSave.h"
#include "game/presentation/UITooltip.h"

class UIPotionUpgrade : public Singleton<UIPotionUpgrade> {
  public:
    static constexpr float kCooldownFloor = 3.0f;
    static constexpr float kLevelUpPause = 1.7f;

    // The potion card.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> healingText, cooldownText, effectText;
    engine::Ref<engine::Image> effectIcon;
    engine::Ref<engine::Image> healingFrame, cooldownFrame, effectFrame;
    std::string frame, frameBW;  // sprite keys: lit and dim
    // The carousel.
    engine::Ref<UIPotionMaterial> matTemplate;
    engine::Ref<engine::RectTransform> matContainer;
    engine::Ref<engine::ScrollRect> scrollRect;
    float matSpacing = 40.0f;
    std::vector<engine::Ref<UIPotionMaterial>> potionMats;
    int totalActiveItems = -1;
    engine::Ref<engine::Button> leftBtn, rightBtn, selectBtn, upgradeBtn, closeBtn;
    engine::Ref<engine::RectTransform> slidingDot, slidingDotSelected;
    float slidingDotDist = 40.0f;
    std::vector<engine::Ref<engine::RectTransform>> slidingDots;
    bool slidingDotHasSetup = false;
    // Particle pools, each played in turn.
    std::vector<engine::Ref<engine::ParticleSystem>> healingReds, cooldownBlues, effectGreens, potionUpgrades,
        potionUpgradesCritical, failedSmokes, downgradeBlues;
    engine::Ref<UITooltipChild> tooltip, healTooltip, cooldownTooltip, effectTooltip;

    // What is shown.
    std::shared_ptr<ItemData::SimpleItem> activePotion;
    ItemData::ItemPtr activePotionData;
    std::shared_ptr<PotionSave> potionSave;
    std::vector<ItemData::Item::UpgradeByItem> activeUpgrades;
    std::optional<ItemData::Item::UpgradeByItem> currentUpgrade;
    std::vector<StatData::ValuePlus> pluses;
    float prevCooldownValue = 0.0f;
    engine::Vector3 potionIconOriPosition{};
    float startScroll = 0.0f;
    bool firstLoad = false;

    // The repeat of a held infuse button.
    bool canUpgrade = true;
    bool upgradeFlowRunning = false;
    int upgradeTime = 0;
    std::string cooldownMaxText;

    /// The materials of the potion at the current world's top tier, in catalogue order.
    static std::vector<ItemData::Item::UpgradeByItem> OfferedMaterials(const ItemData::Item& potion);
    /// The track a material feeds: 0 healing, 1 cooldown, 2 effect; -1 for none.
    static int TrackIndex(const ItemData::Item::UpgradeByItem& material);
    /// Seconds before the next repeated infusion, by the infusions of this hold.
    static float UpgradeDelay(int upgradeTime);
    float UpgradeDelay() const { return UpgradeDelay(upgradeTime); }

    engine::Routine InitPanel();
    void SetupUI(bool justUpgraded);
    void InitMaterials();
    void SetupSlidingDots(int count);

    int UpgradeByItemIndex();
    void setUpgradeByItemIndex(int value);
    /// The offered entry's position for a carousel position; -1 outside the cards.
    int GetItemByIndex(int position) const;
    void OnBtn_Arrow(engine::Button* source);
    void OnBtn_Left() { OnBtn_Arrow(leftBtn.get()); }
    void OnBtn_Right() { OnBtn_Arrow(rightBtn.get()); }
    void OnStartScroll();
    void OnStopScroll();
    void OnPotionButtonClicked(int index);
    void OnBtn_Select();
    void SelectCloseButtonClicked();

    void OnBtn_Upgrade();
    void InfuseButtonDown();
    void InfuseButtonUp();
    void UpdateUpgradeBtn(bool checkSame);
    /// The infuse button can be used now.
    bool UpgradeButtonUsable() const;

    void ShowTooltip(engine::GameObject* statFrame);
    void HideTooltip();
    void ShowHealingTooltip(const std::string& text);
    void ShowCooldownTooltip(const std::string& text);
    void ShowEffectTooltip(const std::string& text);
    engine::Routine TextScaleEffect(engine::Ref<engine::Text> text, std::string newText);
    void ParticleHealing();
    void ParticleCooldown();
    void ParticleEffect();
    void ShakeIngredient();
    void OnBtn_Close();
    /// Each stat frame lit when the material feeds its track.
    void UpgradeFrame(const ItemData::Item::UpgradeByItem* material);

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIPotionUpgrade"; }

    ENGINE_FIELDS(UIPotionUpgrade,
                  ENGINE_FIELD(title) ENGINE_FIELD(icon) ENGINE_FIELD(healingText) ENGINE_FIELD(cooldownText)
                      ENGINE_FIELD(effectText) ENGINE_FIELD(effectIcon) ENGINE_FIELD(healingFrame)
                          ENGINE_FIELD(cooldownFrame) ENGINE_FIELD(effectFrame) ENGINE_FIELD(frame)
                              ENGINE_FIELD(frameBW) ENGINE_FIELD(matTemplate) ENGINE_FIELD(matContainer)
                                  ENGINE_FIELD(scrollRect) ENGINE_FIELD(matSpacing) ENGINE_FIELD(leftBtn)
                                      ENGINE_FIELD(rightBtn) ENGINE_FIELD(selectBtn) ENGINE_FIELD(upgradeBtn)
                                          ENGINE_FIELD(closeBtn) ENGINE_FIELD(slidingDot)
                                              ENGINE_FIELD(slidingDotSelected) ENGINE_FIELD(slidingDotDist)
                                                  ENGINE_FIELD(healingReds) ENGINE_FIELD(cooldownBlues)
                                                      ENGINE_FIELD(effectGreens) ENGINE_FIELD(potionUpgrades)
                                                          ENGINE_FIELD(potionUpgradesCritical)
                                                              ENGINE_FIELD(failedSmokes)
                                                                  ENGINE_FIELD(downgradeBlues)
                                                                      ENGINE_FIELD(tooltip)
                                                                          ENGINE_FIELD(healTooltip)
                                                                              ENGINE_FIELD(cooldownTooltip)
                                                                                  ENGINE_FIELD(effectTooltip))

  private:
    engine::Routine ContinueInfuse();
    engine::Routine InitPanelEndOfFrame();
    void EndLevelUpPause();
    void PlayPresentation(const UpgradeResult& result, int track);
    void RefreshCards(bool upgraded);
    void MoveCarousel(int index, bool tween);
    void EnableCarousel(bool on);
    void ShowChangeTooltip(UITooltipChild* tip, const std::string& delayId, const std::string& text);
    static void PlayNext(std::vector<engine::Ref<engine::ParticleSystem>>& pool, int& index);
    bool FloorsCooldown() const;
    int upgradeByItemIndex_ = 0;
    int healingIndex_ = 0, cooldownIndex_ = 0, effectIndex_ = 0, potionUpgradeIndex_ = 0,
        potionUpgradeCritIndex_ = 0, failedSmokeIndex_ = 0, downgradeBlueIndex_ = 0;
    engine::RoutineHandle continueInfuse_;
    bool loggedNoMaterial_ = false;
};
