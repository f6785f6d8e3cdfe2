// The data folder's settings overrides as a user or a damaged file leaves them, merged over the
// shipped settings; every shipped key is then read in each way the game reads settings.
#include <cstddef>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    if (!fuzz_support::WriteDataFile("settings.json", fuzz_support::AsText(data, size))) return 0;
    engine::Settings settings;
    settings.Load(engine::Application::streamingAssetsPath(), fuzz_support::DataDir());
    for (const char* key : {"saveCipher", "saveCipher.password", "webApi.host", "division_server_url",
                            "save.slotVersion", "textCipher", "nothing.here"}) {
        (void)settings.GetString(key);
        (void)settings.GetInt(key);
        (void)settings.GetDouble(key);
        (void)settings.GetBool(key);
        (void)settings.Has(key);
    }
    (void)settings.ToDisplayString();
    return 0;
}
