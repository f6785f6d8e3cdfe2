// Bundle keys as templates and catalogue rows name them: a key is mapped to a file of the bundle
// or refused (no folder above the bundle, no absolute path), and a key that maps is loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Bundle.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle) return 0;
    const std::string key(fuzz_support::AsText(data, size));
    const std::string file = bundle->FileFor(key);
    if (!file.empty()) {
        const std::string root = bundle->root();
        // A mapped key never leaves the bundle.
        if (file.compare(0, root.size(), root) != 0) __builtin_trap();
        if (bundle->Exists(key)) (void)bundle->Load(key);
    }
    bundle->UnloadUnusedAssets();
    return 0;
}
