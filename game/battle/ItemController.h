#pragma once
// A loot pick-up on the route. Pooled: each switches itself off when made; a drop switches a free
// one on at a place with its item.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/ItemData.h"

class ItemController : public CachedObject {
  public:
    ItemData::ItemPtr item;
    /// The pick-up's kind; "Coin" for a coin pile.
    std::string type;
    /// The coins of a coin pile.
    int value = 0;

    static std::vector<engine::Ref<ItemController>>* items();
    /// Drops a pick-up of the item at position; none for a null item or when none is free.
    static ItemController* Spawn(ItemData::ItemPtr itemData, engine::Vector3 position, bool isSpawn);
    /// Collects every active pick-up at once: the battle counts its item, then it is switched off.
    static void CollectAllActives();
    /// Switches off and forgets every active pick-up.
    static void DisableAllActives();
    /// Moves every active pick-up by newPosX - oldPosX along x.
    static void ReposActiveItems(float oldPosX, float newPosX);

    /// Drops a coin pile of coinAmt coins; none when no "Coin" pick-up is free.
    static ItemController* SpawnCoin(int coinAmt, engine::Vector3 position, bool isSpawn);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ItemController"; }

    ENGINE_FIELDS(ItemController, ENGINE_FIELD(type))
};
