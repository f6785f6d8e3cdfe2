#include "game/battle/AilmentController.h"

#include <algorithm>

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"

void AilmentController::Awake() {
    isPlayer = gameObject()->CompareTag("Player");
}

std::shared_ptr<CharData::Stat> AilmentController::UnitStats() {
    if (isPlayer) {
        PlayerController* knight = GetComponent<PlayerController>();
        return knight ? knight->charStats() : nullptr;
    }
    EnemyController* enemy = GetComponent<EnemyController>();
    return enemy ? enemy->charStats : nullptr;
}

void AilmentController::InflictAilment(const Ailment& ailment) {
    for (Ailment& cur : curAilments)
        if (cur.type == ailment.type) {
            cur.inflictTime = ailment.inflictTime;
            return;
        }
    Add(ailment);
}

void AilmentController::InflictAilments(const std::optional<std::vector<Ailment>>& ailments) {
    if (ailments) InflictAilments(*ailments);
}

void AilmentController::InflictAilments(const std::vector<Ailment>& ailments) {
    for (const Ailment& a : ailments) InflictAilment(a);
}

void AilmentController::Add(const Ailment& ailment) {
    curAilments.push_back(ailment);
    curAilmentTypes.push_back(ailment.type);
    // The processed copy picks these up at its next rebuild; statsChanged is left alone.
    switch (ailment.type) {
        case Ailment::Type::Blind:
            if (auto stats = UnitStats()) stats->multiACCURACY = 0.0f;
            break;
        case Ailment::Type::Poison:
            if (auto stats = UnitStats()) {
                stats->modHpDeplete = ailment.valueAmt;
                stats->modHpDepleteRate = ailment.valueRate;
            }
            break;
        case Ailment::Type::Buff:
            // A weapon's buff strengthens the knight whichever unit holds it.
            if (std::find(buffTypes.begin(), buffTypes.end(), ailment.valueType) == buffTypes.end()) {
                buffTypes.push_back(ailment.valueType);
                PlayerController* knight = PlayerController::Instance();
                if (knight && knight->charStats())
                    knight->charStats()->AddStatPlusValue(ailment.valueType, ailment.valueAmt);
            }
            break;
        case Ailment::Type::Stun:
            break;
    }
}

float AilmentController::stopMoveTime() const {
    float total = 0.0f;
    for (const Ailment& a : curAilments)
        if (a.type == Ailment::Type::Stun) total += a.inflictTime;
    return total;
}

bool AilmentController::HasAilment(Ailment::Type type) const {
    return std::find(curAilmentTypes.begin(), curAilmentTypes.end(), type) != curAilmentTypes.end();
}
