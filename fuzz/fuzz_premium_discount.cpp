// The server settings' discount entries as the premium shop reads them: any JSON object of store
// ids to texts or numbers, damaged in any way, drawn as badges on a cell.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "game/frame/InitController.h"
#include "game/items/UIPremiumShopSlot.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    auto* go = engine::GameObject::Create("Init");
    auto* init = go->AddComponent<InitController>();
    init->StopAllRoutines();
    // The reader a server reply goes through, so its depth limit holds here too.
    engine::OrderedJson settings;
    const bool read = engine::ParseJsonText(fuzz_support::AsText(data, size), settings, nullptr);
    init->gameSettings = read && settings.is_object() ? settings : engine::OrderedJson::object();
    for (const char* id : {"satchelier.gems1", "satchelier.gems2", "satchelier.gems3", ""})
        (void)UIPremiumShopSlot::DiscountPercent(id);
    for (const auto& [key, value] : init->gameSettings.items()) (void)UIPremiumShopSlot::DiscountPercent(key);

    engine::Object::DestroyImmediate(go);
    fuzz_support::StepFrame();
    return 0;
}
