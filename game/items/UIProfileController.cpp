/*
 * Copies figures from the save slot and the knight's stat block into the header and its battle
 * copies, and words the tooltips. UpdateProfile sets the labels and experience bars directly and
 * calls UpdateHP, which animates the health bars and can also be called alone. The two health
 * tweens and their last target are kept between calls, so frequent refreshes do not restart a
 * running fill. The tooltip methods share no state with the refresh.
 */
#include "game/items/UIProfileController.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"

namespace {
// Set only on change: the profile is refreshed every other frame and its numbers rarely move.
void SetText(engine::Text* label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}

// Gives back an empty tween when the bar is missing or already stands exactly at the target, so no
// animation is started for nothing.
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
    // Without a knight the level, health, experience and stats keep their last figures, while
    // name, gems and coins are still refreshed.
    if (stats) {
        SetText(lvlLabel.get(), std::to_string(stats->LEVEL));
        SetText(battleLevelLabel.get(), std::to_string(stats->LEVEL));
        UpdateHP();
        // Both sides are cast to float because integer division would drop the fraction: 250 of
        // 1000 fills 0.25. A maximum of 0 gives an empty bar instead of a division by zero.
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
    // Rounded down for the text only: 99.7 of 120 reads "99/120", while the bar uses the exact
    // ratio. Health below one point therefore reads 0.
    const std::string text = std::to_string(static_cast<long long>(std::floor(hp))) + "/" +
                             std::to_string(static_cast<long long>(std::floor(maxHp)));
    SetText(hpLabel.get(), text);
    SetText(battleHPLabel.get(), text);
    const float target = maxHp > 0.0f ? hp / maxHp : 0.0f;
    // A fill already on its way to this target is left to run; a new target starts it afresh.
    if (target == hpTarget_ && (hpTween_.IsPlaying() || battleHpTween_.IsPlaying())) return;
    // An unchanged target also gets here once both fills have stopped. FillTo then does nothing
    // for a bar already in place, and moves one that was left elsewhere.
    hpTarget_ = target;
    // The old fills are stopped first, or they would go on writing their former target to the same
    // bars.
    hpTween_.Kill();
    battleHpTween_.Kill();
    hpTween_ = FillTo(hpSprite.get(), target, 0.1f);
    battleHpTween_ = FillTo(battleHPSprite.get(), target, 0.3f);
}

// Matches the scene objects' names exactly, including case and spaces, so renaming an object in
// the scene loses its tooltip text.
std::optional<std::string> UIProfileController::HeaderTooltipText(std::string_view objName) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // Without a localization manager the text id itself is returned, so the caller still has
    // something to show.
    auto local = [lm](const char* id, const std::vector<std::string>& args = {}) {
        return lm ? lm->GetLocalText(id, args) : std::string(id);
    };
    PlayerController* knight = PlayerController::Instance();
    if (objName == "level") {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        const float exp = slot ? static_cast<float>(slot->exp) : 0.0f;
        const float max = knight ? static_cast<float>(knight->maxExp) : 0.0f;
        // Rounded to the nearest whole percent: 126 of 1000 is 12.6 and gives 13. With no knight
        // or no maximum it is 0.
        const long percent = max > 0.0f ? std::lround(exp / max * 100.0f) : 0;
        return local("player_exp_desc", {std::to_string(percent)});
    }
    if (objName == "hp")
        return local("recover_hp_rate_desc", {std::to_string(knight ? knight->RegenAmt() : 0),
                                              invariant::ToText(knight ? knight->regenRate : 0.0f)});
    if (objName == "STR Stat Display") return local("str_desc");
    if (objName == "AGI Stat Display") return local("agi_desc");
    if (objName == "INT Stat Display") return local("int_desc");
    if (objName == "VIT Stat Display") return local("vit_desc");
    return std::nullopt;
}

void UIProfileController::ShowTooltip(engine::GameObject* obj) {
    UITooltipChild* tip = tooltip.get();
    if (!tip || !obj) return;
    if (std::optional<std::string> text = HeaderTooltipText(obj->name())) {
        // A position relative to the touched object's parent, not to the screen; an object at y 40
        // gives 140.
        engine::Vector3 at = obj->transform()->localPosition();
        at.y += 100.0f;
        tip->Display(*text, at, UITooltipChild::DisplayDir::BOTTOM, false);
    } else {
        tip->Display("", {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
    }
    tip->ShowByScale(true, true);
}

void UIProfileController::HideTooltip() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}

// Puts the tooltip away when the header is enabled, so one left open earlier does not reappear
// with it.
void UIProfileController::OnEnable() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, false);
}

// Stops fills still running, so they do not go on after the controller that holds their handles.
void UIProfileController::OnDestroy() {
    hpTween_.Kill();
    battleHpTween_.Kill();
}
