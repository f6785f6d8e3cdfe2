#pragma once
// An enemy unit on a route. Every enemy keeps itself in one static list while it exists, so the
// battle can stop all of them at once.
#include <string_view>
#include <vector>

#include "game/frame/CachedObject.h"

class EnemyController : public CachedObject {
  public:
    /// Every enemy in the scene, in creation order; none before the first enemy is made.
    static std::vector<engine::Ref<EnemyController>>* enemies();
    /// Disables every enemy of the list; nothing when there is no list.
    static void DisableAll();

    void Awake() override;
    void OnDestroy() override;

    std::string_view typeName() const override { return "EnemyController"; }
};
