/*
 * Enabling slides the card from wherever it stands to local x 0 and fills its text; disabling
 * moves it back to hideX. Both first kill the transform's tweens, so an unfinished slide cannot
 * move a parked card.
 */
#include "game/battle/UIResult_Endless.h"

#include <cmath>

#include "engine/sprite/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"

// Fractions of a second are dropped, not rounded: 83.9 shows as 83.
std::string UIResult_Endless::Summary(float gameTime, int coins, int exp, int stacks) {
    const long long seconds = static_cast<long long>(std::floor(gameTime));
    return "Duration: " + std::to_string(seconds) + "\nCoin: " + std::to_string(coins) +
           "\nEXP: " + std::to_string(exp) + "\nItems: " + std::to_string(stacks);
}

void UIResult_Endless::Awake() {
    setEnabled(false);
}

void UIResult_Endless::OnEnable() {
    engine::Tweens::KillTarget(transform());
    engine::Tweens::LocalMoveX(transform(), 0.0f, SLIDE_TIME).SetEase(engine::Ease::OutBack);
    engine::TextMesh* mesh = text.get();
    if (!mesh) return;
    BattleController* battle = CachedObject::BATTLE();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Counts the entries of collectedItems, not amounts within them; without a save slot it is 0.
    const int stacks = slot ? static_cast<int>(slot->collectedItems.size()) : 0;
    mesh->setText(battle ? Summary(battle->gameTime, battle->collectedCoin, battle->collectedExp, stacks)
                         : Summary(0.0f, 0, 0, stacks));
}

void UIResult_Endless::OnDisable() {
    engine::Tweens::KillTarget(transform());
    MainController* main = CachedObject::MAIN_GAME();
    // Without a main controller there is no hideX to read, so the card stays where it is.
    if (!main) return;
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({main->hideX, p.y, p.z});
}
