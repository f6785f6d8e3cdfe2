/*
 * Looks up three named children for an item widget and keeps the component found on each.
 */
#include "game/items/UIItemController.h"

#include "engine/core/GameObject.h"

// Searches direct children once, and a miss is remembered too. The first child with the name ends
// the search, even if it lacks the component.
template <class T>
T* UIItemController::Find(bool& tried, engine::Ref<T>& slot, std::string_view name) {
    if (!tried) {
        tried = true;
        for (engine::Transform* child : transform()->children())
            if (child && child->gameObject()->name() == name) {
                slot = engine::Ref<T>(child->gameObject()->template GetComponent<T>());
                break;
            }
    }
    return slot.get();
}

engine::SpriteRenderer* UIItemController::icon() {
    return Find(tryIcon_, icon_, "Icon");
}
engine::TextMesh* UIItemController::quantity() {
    return Find(tryQuantity_, quantity_, "Quantity");
}
engine::TextMesh* UIItemController::equip() {
    return Find(tryEquip_, equip_, "Equip");
}
