#pragma once
// The detail panel of one item: icon, title in the rarity colour, the first stat bonus of the
// item's level, description and amount; for equipment the five upgrade stars, the gold board of a
// fully upgraded piece and the bonus its last level unlocks, with the animations the item panel
// plays after an upgrade. Timed steps are delayed calls with ids ("bonusFirst", "bonusSecond",
// "bonusThird") that the panel kills when it is disabled. Catalogue records are never written:
// an empty bonus text is shown as a default without touching the record.
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CachedObjectTag.h"
#include "game/playerdata/ItemData.h"

class UIGemController;

class UIItemDetail : public CachedObject {
  public:
    static constexpr const char* kUnknownPerkIcon = "Sprites/UI/Perks/Gold/unknown_perk_icon";

    engine::Ref<engine::Image> icon, gem;
    engine::Ref<engine::Text> title, stat, desc, quantity;
    engine::Ref<engine::GameObject> quantityHolder;
    engine::Ref<engine::RectTransform> itemHolder, itemInfo;
    float alternateY_holder = 70.0f;
    float alternateY_info = 20.0f;
    float alternateY_desc = 0.0f;
    float oriY_desc = 0.0f;
    float itemInfoOriHeight = 350.0f;
    float itemInfoMaxHeight = 674.0f;
    engine::Ref<engine::GameObject> starBoardGO;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::GameObject> starBoard, starBoardBW;
    std::vector<engine::Ref<engine::ParticleSystem>> starAppears;
    engine::Ref<engine::ParticleSystem> goldBoardAppear, upgrade_progress, upgrade_done;
    engine::Ref<engine::GameObject> bonusGO;
    engine::Ref<engine::Text> bonusTitleLabel, bonusDescriptionLabel;
    engine::Ref<engine::Image> bonusIcon;
    engine::Ref<engine::ParticleSystem> bonusIntro;
    engine::Ref<engine::GameObject> bonusOutro;

    /// Shows an item at a level with an amount.
    void UpdateThis(const ItemData::Item& item, int itemLevel, int quantityValue, bool justUpgraded,
                    CachedObjectTag tag);
    /// Shows a shop entry: a treasure box, or the recipe's item at level 0.
    void UpdateThis(const ItemData::ItemCraft& craft, CachedObjectTag tag);
    /// Fills the bonus block from a level's record, or clears it (null).
    void UpdateBonusData(const ItemData::Item::Upgrade* record);
    /// Reveals a newly unlocked bonus over 2.4 s.
    void ShowBonusAnimation(const ItemData::Item::Upgrade& record);

    void ShowStar();
    void ShowGoldBoard();
    float PlayUpgradeProgress();
    float PlayUpgradeDone();
    void DisableAll();
    void ShowStarByIndex(int i);
    void StarBoardGold();
    void StarLoopFalse();
    /// The panel's rarity gem badge, attached to `gem` on first use.
    UIGemController* GemControl();

    /// The stat line for a level's first plus ("Ranged Defence +5%"); empty without one.
    static std::string StatLine(const StatData::ValuePlus& plus);
    /// The description's font size for a text of that many lines.
    static int DescFontSize(int lines) { return lines >= 4 ? 27 : 32; }

    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemDetail"; }

    ENGINE_FIELDS(
        UIItemDetail,
        ENGINE_FIELD(icon) ENGINE_FIELD(gem) ENGINE_FIELD(title) ENGINE_FIELD(stat) ENGINE_FIELD(desc)
            ENGINE_FIELD(quantity) ENGINE_FIELD(quantityHolder) ENGINE_FIELD(itemHolder)
                ENGINE_FIELD(itemInfo) ENGINE_FIELD(alternateY_holder) ENGINE_FIELD(alternateY_info)
                    ENGINE_FIELD(alternateY_desc) ENGINE_FIELD(oriY_desc) ENGINE_FIELD(itemInfoOriHeight)
                        ENGINE_FIELD(itemInfoMaxHeight) ENGINE_FIELD(starBoardGO) ENGINE_FIELD(stars)
                            ENGINE_FIELD(starBoard) ENGINE_FIELD(starBoardBW) ENGINE_FIELD(starAppears)
                                ENGINE_FIELD(goldBoardAppear) ENGINE_FIELD(upgrade_progress)
                                    ENGINE_FIELD(upgrade_done) ENGINE_FIELD(bonusGO)
                                        ENGINE_FIELD(bonusTitleLabel) ENGINE_FIELD(bonusDescriptionLabel)
                                            ENGINE_FIELD(bonusIcon) ENGINE_FIELD(bonusIntro)
                                                ENGINE_FIELD(bonusOutro))

  private:
    void SetIcon(const std::string& name, CachedObjectTag tag);
    void ShowQuantity(int value, bool equipment);
    void SetStars(int shown);
    void SetInfoHeight(float h);
    void FitDescription();
    engine::Routine FitDescriptionAtEndOfFrame();
    void SetBonusIcon(const std::string& path);
    int itemLevel_ = 0;
    engine::Ref<UIGemController> gemControl_;
};
