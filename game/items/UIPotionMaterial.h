#pragma once
// One material card of the alchemy carousel: icon, name, description, the owned count and the
// experience bar of the track it feeds, with a fast underlay bar that leads the real one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CachedObjectTag.h"
#include "game/playerdata/ItemData.h"

class UIPotionMaterial : public CachedObject {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, desc, quantity;
    engine::Ref<engine::Image> successRateBar, successRateBarInstant;
    engine::Ref<engine::ParticleSystem> levelUpEffect;
    std::vector<std::string> barSprites;  // by track index

    std::string itemID;
    std::optional<ItemData::Item::UpgradeByItem> localItem;
    ItemData::ItemPtr localPotionData;
    int materialIndex = -1;
    float nextSuccessRate = -1.0f;
    engine::Vector3 originalIconPos{};

    /// Fills the card for a material feeding a track.
    void UpdateThis(int trackIndex, const ItemData::Item::UpgradeByItem& material, ItemData::ItemPtr potion,
                    CachedObjectTag tag);
    /// Refreshes the card after an infusion; nulls reuse the stored entries.
    void UpdateThis(const ItemData::Item::UpgradeByItem* material, ItemData::ItemPtr potion, bool upgraded);
    /// A display-only card of a catalogue item (icon, name, description, owned count).
    void UpdateThis(const ItemData::Item& item, CachedObjectTag tag);
    void ShakeItem();
    void ResetItem();
    int MaterialIndex() const { return materialIndex; }

    void Awake() override;
    std::string_view typeName() const override { return "UIPotionMaterial"; }

    ENGINE_FIELDS(UIPotionMaterial,
                  ENGINE_FIELD(icon) ENGINE_FIELD(title) ENGINE_FIELD(desc) ENGINE_FIELD(quantity)
                      ENGINE_FIELD(successRateBar) ENGINE_FIELD(successRateBarInstant)
                          ENGINE_FIELD(levelUpEffect) ENGINE_FIELD(barSprites))

  private:
    void ShowCount(int owned);
    float Progress() const;
    engine::Tween shake_;
};
