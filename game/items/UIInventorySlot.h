#pragma once
// The item cell every item list draws with: the bag, requirement lists, rewards, shop slots and
// loot panels. Each drawing form changes only its own parts of the cell. An index taken from data
// (a rarity, a gift reaction) that has no sprite or face draws nothing for it. A release that ends
// a drag of the enclosing list is held back and sent when the drag ends, so a tooltip shown while
// the finger is down always gets its release.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/frame/CachedObjectTag.h"
#include "game/playerdata/ItemData.h"
#include "game/records/Quest.h"

class UIInventorySlot : public CachedObject,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler {
  public:
    engine::Ref<engine::Image> sprite;
    engine::Ref<engine::Text> quantity;
    engine::Ref<engine::Image> upgradable, locked, textBg, likelihood;
    engine::Ref<engine::GameObject> tradable, maxUpgradeParticleSystem, maxUpgradeIcon;
    ItemData::ItemPtr activeItemData;
    engine::Ref<engine::Image> equippedBorder;
    engine::Ref<engine::GameObject> equippedGO;
    engine::Ref<engine::Image> rarityBorder;
    std::vector<std::string> itemRarityBorder;          // sprite keys, rarity 1, 2, 3
    std::vector<std::string> itemRarityBorderEquipped;  // sprite keys, rarity 1, 2, 3
    std::vector<engine::Ref<engine::GameObject>> emojis;
    engine::Vector3 upgradableOriPos;
    bool dragged = false;
    engine::Vector3 originalIconPos;
    bool shouldShake = false;
    int index = -1;
    /// The sprite name the icon was last asked to show ("" when it kept its sprite).
    std::string iconName;

    std::function<void(engine::Button*, bool)> onPointerPressed;
    std::function<void(engine::Button*)> onPointerExit;
    std::function<void(engine::Button*)> onPointerClick;

    void EmptyThis();
    /// A catalogue item at an upgrade level, without amount.
    void UpdateThis(const ItemData::Item& itemData, int level, CachedObjectTag tag);
    /// An owned stack with its amount and the gift reaction (-1: none).
    void UpdateThis(const ItemData::SimpleItem& item, int likelihoodValue, CachedObjectTag tag);
    /// A shop's or box's own icon with level as its rarity border.
    void UpdateThis(const Shop& shop, int level, CachedObjectTag tag);
    /// A requirement row with its needed amount, red while crafting when the player is short.
    void UpdateThis(const ItemData::CraftReq& req, bool isCrafting, CachedObjectTag tag);
    /// A named sprite with a free amount text; colour (0, 0, 0, 0) is white.
    void UpdateThis(const std::string& spriteName, const std::string& quantityText,
                    engine::Color quantityColour, CachedObjectTag tag);
    /// A quest reward: an item with its amount, experience as "<n>xp", a treasure box as nothing more.
    void UpdateThis(const Quest::Reward& reward);
    void ShakeItem();
    void ResetItem();

    bool IsEquipped() const { return isEquipped; }
    void setIsEquipped(bool value);
    int Rarity() const { return rarity; }
    void setRarity(int value);
    bool IsUpgradable() const { return isUpgradable; }
    void setIsUpgradable(bool value);
    bool IsLocked() const { return isLocked; }
    void setIsLocked(bool value);
    engine::Image* Background();
    /// The cell's button; null when it has none.
    engine::Button* button() const;

    /// The bag binds this cell to list position idx.
    void ScrollCellIndex(int idx);
    /// The bag's click: opens the item panel on the listed stack.
    void OnClick(engine::Button* pressed);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIInventorySlot"; }

    ENGINE_FIELDS(UIInventorySlot,
                  ENGINE_FIELD(sprite) ENGINE_FIELD(quantity) ENGINE_FIELD(upgradable) ENGINE_FIELD(locked)
                      ENGINE_FIELD(textBg) ENGINE_FIELD(likelihood) ENGINE_FIELD(tradable)
                          ENGINE_FIELD(maxUpgradeParticleSystem) ENGINE_FIELD(maxUpgradeIcon)
                              ENGINE_FIELD(equippedBorder) ENGINE_FIELD(equippedGO) ENGINE_FIELD(rarityBorder)
                                  ENGINE_FIELD(itemRarityBorder) ENGINE_FIELD(itemRarityBorderEquipped)
                                      ENGINE_FIELD(emojis))

  private:
    /// The icon's sprite by name, with the division and event tokens' own pictures.
    std::string TokenSprite(const ItemData::Item& item, int level) const;
    void SetIcon(const std::string& name, CachedObjectTag tag);
    void ShowQuantity(bool on);
    void ApplyEquipped();
    void ApplyUpgradable();
    void ApplyLocked();
    bool isEquipped = false;
    int rarity = 0;
    bool isUpgradable = false;
    bool isLocked = false;
    bool tryGetBg = false;
    engine::Ref<engine::Image> bg;
    bool clickBound_ = false;
    engine::Tween bob_, shake_;
};
