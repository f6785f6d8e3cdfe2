/*
 * Spawn only files a request under its side; Update later takes it out, numbers it and passes it
 * to SpawnNow, so the number reflects the moment of release and not of arrival.
 */
#include "game/presentation/ScFloatFontFactory.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/sprite/TextMesh.h"

void ScFloatFontFactory::Init() {
    BaseFloatFontFactory::Init();
    // Builds the digit glyphs before the first battle so the first hits cost no glyph work.
    if (engine::TextMesh* warm = warmupTextMesh.get())
        for (int d = 0; d <= 9; ++d) warm->setText(std::to_string(d));
}

void ScFloatFontFactory::Spawn(std::shared_ptr<FloatTextInfo> ffInfo) {
    if (!ffInfo) return;
    (ffInfo->isPlayer ? playerDisplayDamages : enemyDisplayDamages).push_back(std::move(ffInfo));
    if (!enabled()) setEnabled(true);
}

void ScFloatFontFactory::Update() {
    timer += engine::Time::deltaTime();
    // The reset comes before the releases, so a request let go in the frame that ends a window is
    // already numbered 0 in the new one.
    if (timer > queueThreshold) {
        timer = 0.0f;
        currentPlayerDamageIndex = -1;
        currentEnemyDamageIndex = -1;
    }
    if (!playerDisplayDamages.empty()) {
        std::shared_ptr<FloatTextInfo> info = std::move(playerDisplayDamages.front());
        playerDisplayDamages.pop_front();
        // Incremented before use: from -1, three hits released on successive frames of one window
        // get 0, 1 and 2.
        info->damageIndex = ++currentPlayerDamageIndex;
        SpawnNow(info);
    }
    if (!enemyDisplayDamages.empty()) {
        std::shared_ptr<FloatTextInfo> info = std::move(enemyDisplayDamages.front());
        enemyDisplayDamages.pop_front();
        info->damageIndex = ++currentEnemyDamageIndex;
        SpawnNow(info);
    }
}
