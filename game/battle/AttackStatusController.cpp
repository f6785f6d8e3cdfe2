#include "game/battle/AttackStatusController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"

namespace {
struct StatusesTag {};
}  // namespace

std::vector<engine::Ref<AttackStatusController>>& AttackStatusController::statuses() {
    return engine::RuntimeStatic<std::vector<engine::Ref<AttackStatusController>>, StatusesTag>();
}

void AttackStatusController::Awake() {
    statuses().emplace_back(this);
}

AttackStatusController* AttackStatusController::Spawn(Type type, engine::Vector3 position,
                                                      engine::Transform* parent, const std::string&,
                                                      bool isPlayer) {
    for (const auto& ref : statuses()) {
        AttackStatusController* status = ref.get();
        if (!status || status->enabled() || status->type != type || status->isPlayerStatus != isPlayer)
            continue;
        status->transform()->setPosition(position);
        if (parent) status->transform()->SetParent(parent, true);
        status->setEnabled(true);
        return status;
    }
    return nullptr;
}
