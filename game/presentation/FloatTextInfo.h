#pragma once
// A floating-text request. The requester makes a new one per text; the factory writes the damage
// index and configuration into it when it leaves its queue, and the text object keeps the last
// one it played, so all three hold the same record.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/presentation/FloatTextConfig.h"
#include "game/presentation/FloatTextType.h"

struct FloatTextInfo {
    FloatTextType floatFontType = FloatTextType::NORMAL_PHYSIC;
    engine::Ref<engine::Transform> owner;
    std::string text;
    std::int32_t damageIndex = 0;
    std::shared_ptr<FloatTextConfig> config;
    bool isPlayer = false;
};
