#include "game/battle/UIBuffIndicatorController.h"

#include "engine/core/GameObject.h"

void UIBuffIndicatorController::IndicateBuff(const UIBuffObj& buffObj) {
    for (const auto& ref : indicators) {
        UIBuffIndicator* slot = ref.get();
        if (!slot || slot->gameObject()->activeSelf()) continue;
        slot->activeStatType = buffObj.type;
        slot->duration = buffObj.duration;
        slot->gameObject()->SetActive(true);
        return;
    }
}

void UIBuffIndicatorController::HideBuff(const UIBuffObj& buffObj) {
    for (const auto& ref : indicators) {
        UIBuffIndicator* slot = ref.get();
        if (!slot || !slot->gameObject()->activeSelf() || slot->activeStatType != buffObj.type) continue;
        slot->Hide();
        return;
    }
}
