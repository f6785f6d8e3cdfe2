#pragma once
// A kept unit interface. The unit interfaces are no engine objects, so they cannot be held by
// Ref; this holds the component that implements one and answers null once it is gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

template <class I>
class UnitRef {
  public:
    UnitRef() = default;
    /// The first component on the unit's object that implements I; empty when none does.
    static UnitRef Of(const engine::Transform* unit) {
        UnitRef r;
        if (!unit || !unit->gameObject()) return r;
        for (engine::Component* c : unit->gameObject()->GetComponents<engine::Component>())
            if (dynamic_cast<I*>(c)) {
                r.owner_ = engine::Ref<engine::Component>(c);
                break;
            }
        return r;
    }
    I* get() const { return dynamic_cast<I*>(owner_.get()); }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }
    bool operator==(const UnitRef& o) const { return owner_ == o.owner_; }

  private:
    engine::Ref<engine::Component> owner_;
};
