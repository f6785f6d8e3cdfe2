#pragma once
// Infusion progress of one potion: experience and level on three tracks (0 healing, 1 cooldown,
// 2 effect). Feeding an ingredient adds its experience (doubled on a critical roll) to one track;
// a track gains at most one level per step and keeps the surplus. The catalogue item is bound in
// memory at every lookup and is never written.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/playerdata/ItemData.h"

/// What one infusion step did.
class UpgradeResult {
  public:
    bool upgraded = false;  // a track gained a level
    bool critical = false;  // the ingredient's experience was doubled
};

class PotionSave {
  public:
    static constexpr std::size_t kTracks = 3;

    std::string potionID;
    std::vector<float> experiences = std::vector<float>(kTracks, 0.0f);
    std::vector<int> levels = std::vector<int>(kTracks, 1);
    ItemData::ItemPtr potionItem;  // bound by SaveSlot::GetPotionSave; not persisted

    PotionSave() = default;
    /// A new record for a catalogue potion, bound to it.
    explicit PotionSave(ItemData::ItemPtr item);

    int level_healing() const { return Level(0); }
    void setLevel_healing(int v) { SetLevel(0, v); }
    int level_cooldown() const { return Level(1); }
    void setLevel_cooldown(int v) { SetLevel(1, v); }
    int level_effect() const { return Level(2); }
    void setLevel_effect(int v) { SetLevel(2, v); }

    /// Experience the named track ("healing", "cooldown", "effect") needs for its next level.
    int GetNeededExp(std::string_view affectType) const;
    /// Feeds one ingredient into experiences[index].
    UpgradeResult Upgrade(int index, const ItemData::Item::UpgradeByItem* item);

    /// The bound item's heal amount at the healing level; 0 without an item.
    float healing() const;
    /// The bound item's cooldown at the cooldown level; 0 without an item.
    float cooldown() const;
    /// The bound item's timed effects at the effect level; empty without an item.
    std::vector<StatData::ValuePlus> effects() const;

    /// Pads or cuts both arrays to three entries (a file may carry any length).
    void FixArrays();

    ENGINE_FIELDS(PotionSave, ENGINE_FIELD(potionID) ENGINE_FIELD(experiences) ENGINE_FIELD(levels)
                                  ENGINE_FIELD_TRANSIENT(potionItem))

  private:
    int Level(std::size_t i) const { return i < levels.size() ? levels[i] : 1; }
    void SetLevel(std::size_t i, int v);
};
