/*
 * Walks the object list, skipping empty references and objects already active.
 */
#include "game/frame/ObjectActivator.h"

void ObjectActivator::EnableAll(bool enable) {
    for (const auto& ref : obj) {
        engine::GameObject* go = ref.get();
        if (go && !go->activeSelf()) go->SetActive(enable);
    }
}
