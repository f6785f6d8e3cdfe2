// The saved memory records and the memory definitions, any text at all: the first byte picks the
// reader (the save's text through the controller's Load with its migration, or the definitions'
// JSON), the rest is the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    std::string_view text = fuzz_support::AsText(data, size);
    if (fuzz_support::Select(text, 2) == 0) {
        auto* go = engine::GameObject::Create("Memories");
        auto* main = go->AddComponent<MainController>();
        auto* memories = go->AddComponent<MemoryController>();
        if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
            slot->memorySettings = std::string(text);
            memories->Load();
            memories->Save();
        }
        (void)memories->GetLatestMemoryStatus();
        engine::Object::DestroyImmediate(go);
    } else {
        std::shared_ptr<MemorySettings> settings = MemorySettings::LoadFromJSON(text);
        MemoryController::CheckSettings(*settings, "fuzz");
        (void)settings->SaveToJSON();
        MemorySettings::Release();
    }
    return 0;
}
