// The saved records the delivery board and the shop read back: a delivery offer set's save (its
// offers restored and rolled again over the shipped catalogue) and a shop's saved stock (rebuilt,
// its entries tested against the sold-out rule, its restock stamp read). A selector byte picks
// which.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/DeliveryQuestSetRoll.h"
#include "game/records/Shop.h"
#include "support/FuzzRuntime.h"

namespace {

void DeliverySave(std::string_view text) {
    static const auto game = GameData::Load();
    if (!game) return;
    DeliveryQuestSet::Save save;
    std::string why;
    if (!engine::FromJson(text, save, &why)) return;
    (void)BoardRefresh::DueStamp(save.refreshedTimeUnix, 360.0f);
    (void)DeliveryQuests::GenerateQuestsViaSave(*game, &save);
    SaveSlot slot;
    for (const auto& set : game->deliveryQuestSets)
        if (set) (void)DeliveryQuests::GenerateRandomQuests(*set, *game, &slot, &save, false);
}

void ShopSave(std::string_view text) {
    static const auto items = ItemData::Load();
    if (!items) return;
    Shop::Save save;
    std::string why;
    if (!engine::FromJson(text, save, &why)) return;
    (void)BoardRefresh::MinutesToDue(save.refreshedTimeUnix, 120.0f);
    for (const auto& shop : items->shops) {
        if (!shop) continue;
        for (const auto& entry : shop->GenerateItemsViaSave(*items, &save))
            if (entry) (void)Shop::IsSoldOut(*entry, &save, entry->specialID, nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    std::string_view text = fuzz_support::AsText(data, size);
    if (fuzz_support::Select(text, 2) == 0)
        DeliverySave(text);
    else
        ShopSave(text);
    fuzz_support::StepFrame();
    return 0;
}
