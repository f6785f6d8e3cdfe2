// A memory definition's condition, any text at all, tested against a gift's switches; the first
// line of the input is the condition, the rest the switches' values, one a line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/dialogue/MemoryController.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    auto* go = engine::GameObject::Create("Memories");
    auto* memories = go->AddComponent<MemoryController>();
    const char* names[] = {"love", "target_id", "item_id"};
    std::size_t at = newline == std::string::npos ? text.size() : newline + 1;
    for (const char* name : names) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        memories->customSwitch[name] = at < text.size() ? text.substr(at, end - at) : std::string();
        at = end + 1;
    }
    MemoryList memory;
    memory.memoryID = "m";
    memory.condition = text.substr(0, newline);
    memories->defaultSettings->memoryLists.push_back(memory);
    (void)memories->CheckMemory();
    engine::Object::DestroyImmediate(go);
    return 0;
}
