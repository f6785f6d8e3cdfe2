// The knight's level and the get-up that the title and the result screens wait for.
#include <algorithm>
#include <cmath>

#include "engine/core/Saturating.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/PlayerController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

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
    maxExp = next >= 2147483647.0 ? 2147483647 : static_cast<int>(std::lround(next));
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->level = level;
}

float PlayerController::GetUp() {
    MainController* mc = MAIN_GAME();
    if (!mc || mc->CurState() != MainController::State::BATTLE) return 0.0f;
    const auto& stats = charStats();
    if (stats && stats->HP() < 1.0f) stats->setHP(1.0f);
    if (curState_ != State::VICTORY && curState_ != State::DEFEATED) return 0.0f;
    const std::string& anim = curState_ == State::VICTORY ? victoryDownAnim : defeatUpAnim;
    setCurState(State::GET_UP);
    auto* figure = GetComponentInChildren<engine::SkeletonAnimation>(true);
    return figure && figure->state() ? figure->state()->GetDuration(anim) : 0.0f;
}

int PlayerController::GetTotalStatPoints(int levelToCheck) {
    int total = 0;
    for (int l = levelToCheck; l >= 2; --l)
        total += static_cast<int>(std::floor(static_cast<float>(l) / 5.0f + 3.0f));
    return total;
}

int PlayerController::GetUsedStatPoints() {
    PlayerController* player = PLAYER();
    const std::shared_ptr<CharData::Stat> stats = player ? player->charStats() : nullptr;
    if (!stats) return 0;
    int used = 0;
    for (int added : {stats->addSTR, stats->addAGI, stats->addINT, stats->addVIT})
        for (int k = 0; k < added; ++k) used += CharData::Stat::MaxStatPoint(k);
    return used;
}
