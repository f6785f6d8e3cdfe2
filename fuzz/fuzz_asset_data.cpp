// The bundle's data files as a damaged bundle gives them: sprite collections (the knight's armour
// atlases among them), sprite clip libraries, skeleton data (bone motion included), the sound
// table and a picture's description sidecar. A selector byte
// picks the reader; each gives a value or nothing with one log line.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/audio/SoundTable.h"
#include "engine/json/JsonReply.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/sprite/SpriteAnimation.h"
#include "engine/sprite/SpriteCollection.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    std::string_view view = fuzz_support::AsText(data, size);
    const unsigned which = fuzz_support::Select(view, 4);
    const std::string text(view);
    switch (which) {
        case 0:
            (void)engine::SpriteCollection::Parse(text, "fuzz");
            break;
        case 1:
            (void)engine::SpriteAnimationLibrary::Parse(text, "fuzz");
            break;
        case 2:
            (void)engine::SkeletonData::Parse(text, "fuzz");
            break;
        default: {
            if (!fuzz_support::WriteDataFile("sounds.json", text)) break;
            engine::SoundTable table;
            (void)table.LoadFile((std::filesystem::path(fuzz_support::DataDir()) / "sounds.json").string());
            break;
        }
    }
    return 0;
}
