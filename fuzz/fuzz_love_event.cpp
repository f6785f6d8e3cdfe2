// The love-event reply of the web API, any text at all: it is read for result.love and, when it
// says yes, the event merchant is asked for (no town here, so nobody is placed).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/dialogue/ValentineController.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ValentineController::LoveEventOn(text);
    auto* go = engine::GameObject::Create("Valentine");
    go->AddComponent<ValentineController>()->GetInfoOnComplete(text);
    engine::Object::DestroyImmediate(go);
    return 0;
}
