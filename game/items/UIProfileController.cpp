#include "game/items/UIProfileController.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"

namespace {
void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

engine::Tween FillTo(engine::Image* bar, float target, float seconds) {
    if (!bar || bar->fillAmount() == target) return {};
    return engine::Tweens::FillAmount(bar, target, seconds).SetEase(engine::Ease::Linear);
}
}  // namespace

void UIProfileController::UpdateProfile(bool) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || !slot->playerProfile) return;
    SetText(nameLabel.get(), slot->playerProfile->name);
    SetText(battleNameLabel.get(), slot->playerProfile->name);
    PlayerController* knight = PlayerController::Instance();
    const auto stats = knight ? knight->charStats() : nullptr;
    if (stats) {
        SetText(lvlLabel.get(), std::to_string(stats->LEVEL));
        SetText(battleLevelLabel.get(), std::to_string(stats->LEVEL));
        UpdateHP();
        const float fill =
            knight->maxExp > 0 ? static_cast<float>(slot->exp) / static_cast<float>(knight->maxExp) : 0.0f;
        if (auto* bar = expSprite.get()) bar->setFillAmount(fill);
        if (auto* bar = battleEXPSprite.get()) bar->setFillAmount(fill);
        SetText(stat_STR.get(), std::to_string(stats->STR()));
        SetText(stat_AGI.get(), std::to_string(stats->AGI()));
        SetText(stat_INT.get(), std::to_string(stats->INT()));
        SetText(stat_VIT.get(), std::to_string(stats->VIT()));
    }
    SetText(gemDisplay.get(), std::to_string(slot->gem));
    SetText(coinDisplay.get(), std::to_string(slot->coin));
}

void UIProfileController::UpdateHP() {
    PlayerController* knight = PlayerController::Instance();
    const auto stats = knight ? knight->charStats() : nullptr;
    if (!stats) return;
    const float maxHp = stats->MAXHP();
    const float hp = stats->HP();
    const std::string text = std::to_string(static_cast<long long>(std::floor(hp))) + "/" +
                             std::to_string(static_cast<long long>(std::floor(maxHp)));
    SetText(hpLabel.get(), text);
    SetText(battleHPLabel.get(), text);
    const float target = maxHp > 0.0f ? hp / maxHp : 0.0f;
    hpTween_.Kill();
    battleHpTween_.Kill();
    hpTween_ = FillTo(hpSprite.get(), target, 0.1f);
    battleHpTween_ = FillTo(battleHPSprite.get(), target, 0.3f);
}

void UIProfileController::OnDestroy() {
    hpTween_.Kill();
    battleHpTween_.Kill();
}
