// The old plain save file ("SaveSlot.json" from before the cipher) as a damaged device leaves it:
// start-up moves it into the enciphered file, or aside when it does not read. Either way the
// plain file is gone afterwards and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/frame/InitController.h"
#include "game/playerdata/SaveSlot.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    namespace fs = std::filesystem;
    const std::string plainPath = SaveSlot::GeneratePathName(".json", false);
    if (!fuzz_support::WriteDataFile(fs::path(plainPath).filename().string(),
                                     fuzz_support::AsText(data, size)))
        return 0;

    auto* initGo = engine::GameObject::Create("Init");
    auto* init = initGo->AddComponent<InitController>();
    init->StopAllRoutines();
    init->ProcessLocalSaveSlot();
    engine::Object::DestroyImmediate(initGo);
    fuzz_support::StepFrame();

    std::error_code ec;
    fs::remove(plainPath, ec);
    fs::remove(SaveSlot::GeneratePathName(".json", true), ec);
    fs::remove(SaveSlot::GeneratePathName("_unreadable.json", false), ec);
    return 0;
}
