// An object template as a damaged bundle gives it: built into an inert tree (every field through
// its declaration, references by path, assets by key), copied live once, and both destroyed.
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    std::string error;
    engine::GameObject* tree =
        engine::BuildTemplateFromText(fuzz_support::AsText(data, size), "fuzz", &error);
    if (!tree) return 0;
    engine::GameObject* live = engine::Instantiate(tree);
    if (live) engine::Object::DestroyImmediate(live);
    engine::Object::DestroyImmediate(tree);
    fuzz_support::StepFrame();
    return 0;
}
