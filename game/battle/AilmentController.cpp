#include "game/battle/AilmentController.h"

float AilmentController::stopMoveTime() const {
    float sum = 0.0f;
    for (const Ailment& a : ailments)
        if (a.type == Ailment::Type::Stun) sum += a.inflictTime;
    return sum;
}

void AilmentController::ClearAll() {
    while (!ailments.empty()) ailments.erase(ailments.begin());
}
