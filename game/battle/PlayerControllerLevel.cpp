// The knight's health gains, regeneration, level, experience and stat points.
#include <algorithm>
#include <cmath>

#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

#include "engine/core/Time.h"

void PlayerController::IncrementHP(float hp) {
    const auto& stats = charStats();
    if (!stats) return;
    stats->setHP(stats->HP() + hp);
}

void PlayerController::RegenHP(float amt, float rate) {
    const auto& stats = charStats();
    // At full health the timer stands still, so the first tick after a blow comes when what was
    // left of it runs out.
    if (rate <= 0.0f || amt <= 0.0f || !stats || stats->HP() >= stats->MAXHP()) return;
    regenHPTimer -= engine::Time::deltaTime();
    if (regenHPTimerReal > 0.0f) {
        regenHPTimer -= regenHPTimerReal;
        regenHPTimerReal = 0.0f;
    }
    if (regenHPTimer <= 0.0f) {
        IncrementHP(amt);
        regenHPTimer = rate;
    }
}

void PlayerController::setLevel(int value) {
    const auto& stats = charStats();
    // The block may still hold the catalogue's level, so an equal value still brings it in step.
    if (value == level && (!stats || stats->LEVEL == level)) return;
    MainController* mc = MAIN_GAME();
    level = mc ? std::min(value, mc->levelCap) : value;
    if (stats) {
        stats->LEVEL = level;
        stats->setHP(stats->MAXHP());
        stats->statsChanged = true;
    }
    // In double, and held to int: a damaged saved level must not overflow either.
    const double next = std::pow(static_cast<double>(level) + 1.0, 3.0);
    maxExp = next >= 2147483647.0 ? 2147483647 : static_cast<int>(std::nearbyint(next));
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->level = level;
}

int PlayerController::exp() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return slot ? slot->exp : 0;
}

void PlayerController::setExp(int value) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // An equal value still levels up when it fills the bar (an old save, a lowered curve).
    if (!slot || (value == slot->exp && value < maxExp)) return;
    slot->exp = value;
    // One level per assignment: the level-up screen assigns in steps.
    if (slot->exp >= maxExp) {
        slot->exp -= maxExp;
        setLevel(level + 1);
    }
}

int PlayerController::GetTotalStatPoints(int levelToCheck) {
    int total = 0;
    for (int l = levelToCheck; l >= 2; --l)
        total += static_cast<int>(std::floor(static_cast<float>(l) / 5.0f + 3.0f));
    return total;
}

int PlayerController::GetUsedStatPoints() {
    PlayerController* knight = PLAYER();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return 0;
    int used = 0;
    for (int added : {stats->addSTR, stats->addAGI, stats->addINT, stats->addVIT})
        for (int k = 0; k < added; ++k) used += CharData::Stat::MaxStatPoint(k);
    return used;
}
