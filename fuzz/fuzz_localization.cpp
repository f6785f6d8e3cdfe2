// A language file's rows as a damaged or half-translated file gives them: read into the row
// table, then every text run through the placeholder filling with a few arguments.
#include <cstddef>
#include <cstdint>

#include "engine/json/Json.h"
#include "game/frame/LocalizationManager.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string_view text = fuzz_support::AsText(data, size);
    std::string why;
    auto rows = engine::ParseJson<LocalizationRowObject>(text, &why);
    if (!rows) return 0;
    const std::vector<std::string> args = {"a", "12", ""};
    for (const LocalizedRow& row : rows->row)
        (void)LocalizationManager::FormatComposite(row.id, row.value, args);
    return 0;
}
