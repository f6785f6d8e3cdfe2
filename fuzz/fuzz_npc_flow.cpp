// A dialogue row's step for an NPC figure, any text at all: the value (command and walk time)
// before the first newline, the action (direction and number, emotion, animation) after it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/town/NPCController.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\n');
    Dialogue::Flow flow;
    flow.target = "walker";
    flow.value = text.substr(0, cut);
    if (cut != std::string::npos) flow.action = text.substr(cut + 1);
    auto* go = engine::GameObject::Create("walker");
    go->AddComponent<NPCController>()->Flow(flow);
    fuzz_support::StepFrame();
    engine::Object::DestroyImmediate(go);
    return 0;
}
