// The content catalogue as a damaged bundle or a bad content update gives it: one of the three
// catalogues read from JSON or from the XML fallback, then the load check against the shipped
// other two. A selector byte picks the catalogue and the format.
#include <cstddef>
#include <cstdint>

#include "engine/json/Json.h"
#include "game/frame/XmlManager.h"
#include "game/playerdata/CatalogueCheck.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "support/FuzzRuntime.h"

namespace {

struct Shipped {
    std::shared_ptr<GameData> game = GameData::Load();
    std::shared_ptr<ItemData> items = ItemData::Load();
    std::shared_ptr<CharData> chars = CharData::Load();
};

template <class T>
std::shared_ptr<T> Read(std::string_view text, bool xml) {
    if (xml) {
        auto rec = XmlManager::DeserializeObject<T>(text);
        return rec ? std::make_shared<T>(std::move(*rec)) : nullptr;
    }
    std::string why;
    auto rec = engine::ParseJson<T>(text, &why);
    return rec ? std::make_shared<T>(std::move(*rec)) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static const Shipped shipped;
    if (!shipped.game || !shipped.items || !shipped.chars) return 0;
    std::string_view text = fuzz_support::AsText(data, size);
    const unsigned which = fuzz_support::Select(text, 6);
    const bool xml = which >= 3;
    switch (which % 3) {
        case 0:
            if (auto game = Read<GameData>(text, xml))
                (void)CheckCatalogue(*game, *shipped.items, *shipped.chars);
            break;
        case 1:
            if (auto items = Read<ItemData>(text, xml))
                (void)CheckCatalogue(*shipped.game, *items, *shipped.chars);
            break;
        default:
            if (auto chars = Read<CharData>(text, xml))
                (void)CheckCatalogue(*shipped.game, *shipped.items, *chars);
            break;
    }
    return 0;
}
