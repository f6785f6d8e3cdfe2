// The preferences file as a damaged device leaves it: loaded, read, changed and written back,
// and the owned-purchase list read from it as a restore reads it.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/prefs/Prefs.h"
#include "game/services/StoreIapController.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    nlohmann::ordered_json values;
    std::string error;
    (void)engine::PrefsStore::Decode(fuzz_support::AsText(data, size), values, &error);
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(fuzz_support::DataDir()) / "prefs-fuzz";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string path = (dir / "prefs.json").string();
    if (!fuzz_support::WriteDataFile("prefs-fuzz/prefs.json", fuzz_support::AsText(data, size))) return 0;
    {
        engine::PrefsStore prefs(path);
        (void)prefs.GetInt("volume", 1);
        (void)prefs.GetFloat("volume", 1.0f);
        (void)prefs.GetString("volume");
        for (const std::string& id :
             StoreIapController::ReadPurchasedIds(prefs.GetString(StoreIapController::PURCHASED_IDS)))
            if (id.empty() || id.find(';') != std::string::npos) __builtin_trap();
        prefs.SetInt("fuzz", 1);
        prefs.Save();
    }
    engine::PrefsStore again(path);
    if (again.GetInt("fuzz") != 1) __builtin_trap();
    return 0;
}
