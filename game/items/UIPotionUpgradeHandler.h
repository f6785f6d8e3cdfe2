#pragma once
// The alchemy popup ("Alchemy"): owns the upgrade panel and the potion selection, the owned
// potions and which of them is shown (the equipped one when the screen opens).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/frame/Singleton.h"
#include "game/items/UIPotionSelect.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/playerdata/ItemData.h"

class UIPotionUpgradeHandler : public Singleton<UIPotionUpgradeHandler> {
  public:
    enum class State : std::int32_t { Closed = 0, Select = 1, Upgrade = 2 };

    engine::Ref<UIPotionSelect> POTION_SELECT;
    engine::Ref<UIPotionUpgrade> POTION_UPGRADE;
    /// The picture that carries the per-language "lucky" art.
    engine::Ref<engine::Image> luckyMaterial;
    std::string luckyNormalPath, luckyPortugesePath, luckyChineseSimplifiedPath, luckyFrenchPath,
        luckyGermanPath, luckyRussianPath, luckySpanishPath;
    int activePotionIndex = 0;

    /// The owned potion stacks, taken when the screen opens (and on first ask).
    const std::vector<std::shared_ptr<ItemData::SimpleItem>>& potionList();
    /// The stack shown; null when the index is outside the list.
    std::shared_ptr<ItemData::SimpleItem> activePotion();
    State curState() const { return curState_; }
    void setCurState(State s);

    /// Prepares the screen for the equipped potion.
    void InitPanel(bool fromPotionSelected);
    void ChangeLocalizedSprites();

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIPotionUpgradeHandler"; }

    ENGINE_FIELDS(UIPotionUpgradeHandler,
                  ENGINE_FIELD(POTION_SELECT) ENGINE_FIELD(POTION_UPGRADE) ENGINE_FIELD(luckyMaterial)
                      ENGINE_FIELD(luckyNormalPath) ENGINE_FIELD(luckyPortugesePath)
                          ENGINE_FIELD(luckyChineseSimplifiedPath) ENGINE_FIELD(luckyFrenchPath)
                              ENGINE_FIELD(luckyGermanPath) ENGINE_FIELD(luckyRussianPath)
                                  ENGINE_FIELD(luckySpanishPath))

  private:
    void TakePotions();
    bool potionsTaken_ = false;
    std::vector<std::shared_ptr<ItemData::SimpleItem>> potionList_;
    State curState_ = State::Closed;
};
