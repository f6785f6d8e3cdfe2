// One NPC's saved record as the save slot stores it, damaged in any way: it is read, its stamps
// parsed, its love rolled and folded, its gift lists searched and it is written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "game/records/NPC.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    NPC::Save save;
    std::string error;
    if (!engine::FromJson(fuzz_support::AsText(data, size), save, &error)) return 0;
    for (const std::string* stamp :
         {&save.lastReceivedUnix, &save.lastGiftReceivedUnix, &save.lastInteractedUnix,
          &save.lastFoodReceivedUnix, &save.lastGetReceivedUnix})
        (void)NPC::Save::ParseStamp(*stamp, save.prefabID);
    NPC record("mira");
    record.dateable.isDateable = true;
    for (std::size_t n : {0u, 1u, 5u}) {
        record.dateable.appearancePerc.assign(n, 0.5f);
        (void)save.LoveIsInTheAir(record, {}, {save.prefabID});
    }
    (void)save.CanGift(record, {save.prefabID}, {});
    (void)save.GetGiftGiven("ITEM-1");
    (void)save.GiftSameLikePrev("ITEM-1");
    save.ResetHateCharge();
    save.setLove(save.Love() + 0.1f);
    NPC::Save again;
    (void)engine::FromJson(engine::ToJson(save), again, &error);
    return 0;
}
