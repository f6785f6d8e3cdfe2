// The cloud folder as another device or a damaged sync leaves it: the saved-games metadata of a
// snapshot and the cloud key-value file. Listing and loading the snapshot and reading the keys
// must give values or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/platform/CloudKeyValueStore.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SavedGames.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    namespace fs = std::filesystem;
    using namespace engine::platform;
    std::string_view text = fuzz_support::AsText(data, size);
    const unsigned which = fuzz_support::Select(text, 2);

    const fs::path folder = fs::path(CloudDir()) / "savedgames";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (which == 0) {
        engine::WriteFileAtomic((folder / "CloudSaveSlot.meta.json").string(), std::string(text));
        engine::WriteFileAtomic((folder / "CloudSaveSlot.data").string(), "data");
        SavedGames& games = SavedGames::Get();
        games.setReplyFrames(0);
        int answers = 0;
        games.FetchAll({}, [&](bool ok, const std::vector<SnapshotMetadata>& list) {
            ++answers;
            if (!ok) return;
            for (const SnapshotMetadata& meta : list)
                games.Load(meta, {}, [&](bool, const std::vector<std::uint8_t>&) { ++answers; });
        });
        for (int i = 0; i < 4; ++i) fuzz_support::StepFrame();
    } else {
        engine::WriteFileAtomic(CloudFile("keyvalue.json"), std::string(text));
        CloudKeyValueStore& store = CloudKeyValueStore::Get();
        (void)store.GetString("CloudSaveSlot");
        (void)store.GetString("MoreInfoSaveSlot");
    }
    fs::remove_all(folder, ec);
    fs::remove(CloudFile("keyvalue.json"), ec);
    return 0;
}
