/*
 * Drives the checkpoint offers through the component's enabled state: enabling shows the panel,
 * refreshes its labels and prices and clears the ad flags, while disabling moves it aside. Both
 * directions tell listeners through one event, with true for open and false for closed. The two
 * offer buttons branch on upgradeCond, and their coin branches take the price through Pay. While
 * adIsOpen is set, the offer and close buttons ignore presses.
 */
#include "game/battle/UICheckpointUpgrade.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/PlayerController.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/DamageInfo.h"
#include "game/skills/SpellBook.h"

// The screen starts closed; a later setEnabled(true) is what opens it, through OnEnable.
void UICheckpointUpgrade::Awake() {
    setEnabled(false);
}

void UICheckpointUpgrade::OnEnable() {
    Singleton<UICheckpointUpgrade>::OnEnable();
    engine::Vector3 p = transform()->localPosition();
    p.x = kShownX;
    transform()->setLocalPosition(p);
    // Labels follow the language at every opening.
    for (LocalizedText* label : GetComponentsInChildren<LocalizedText>(true)) label->Init();
    // Both prices are written again at each opening, so a changed cost field shows the next time
    // the screen opens.
    if (engine::Text* t = buffUpCostText.get()) t->setText(std::to_string(buffUpCost));
    if (engine::Text* t = regenHpCostText.get()) t->setText(std::to_string(regenHpCost));
    onCheckpointUpgrade.Invoke(true);
    adIsOpen = buffUpAfterAds = regenAfterAds = false;
}

void UICheckpointUpgrade::OnDisable() {
    engine::Vector3 p = transform()->localPosition();
    p.x = kHiddenX;
    transform()->setLocalPosition(p);
    onCheckpointUpgrade.Invoke(false);
}

// Returns true only when the price was accepted, so callers grant nothing on false. A balance
// equal to the cost is enough: with 100 coins a cost of 100 passes and leaves 0, while a cost of
// 150 is refused and takes nothing.
bool UICheckpointUpgrade::Pay(int cost) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!slot || !main || slot->coin < cost) return false;
    // A cost below zero would pay the player for the offer.
    if (cost < 0) {
        engine::Log::Warningf("Checkpoint: the offer costs {} coins; it is refused", cost);
        return false;
    }
    main->AddCoin(-cost);
    return true;
}

void UICheckpointUpgrade::OnBtn_BuffUp() {
    if (adIsOpen) return;
    switch (upgradeCond) {
        case CheckpointUpgrade::UpgradeCond::Coin: {
            if (!Pay(buffUpCost)) return;
            PlayerController* knight = PlayerController::Instance();
            if (!knight || statBonuses.empty()) return;
            if (SpellBook_StatBonus* book = knight->AvailableStatBonusBook())
                book->ActivateOnSelf(knight->transform(), statBonuses);
            if (MainController* main = CachedObject::MAIN_GAME()) main->PlayAudio("Player_Revived", true);
            break;
        }
        case CheckpointUpgrade::UpgradeCond::Ads:
            buffUpAfterAds = true;
            break;
        case CheckpointUpgrade::UpgradeCond::Free:
            break;
    }
}

void UICheckpointUpgrade::OnBtn_RegenHp() {
    if (adIsOpen) return;
    switch (upgradeCond) {
        case CheckpointUpgrade::UpgradeCond::Coin: {
            PlayerController* knight = PlayerController::Instance();
            // The conditional yields a temporary, and binding it to a const reference keeps it
            // alive until the end of this case.
            const auto& stats = knight ? knight->charStats() : nullptr;
            // Nothing to heal costs nothing.
            if (!stats || stats->HP() >= stats->MAXHP() || !Pay(regenHpCost)) return;
            DamageInfo heal;
            // A heal is damage with a negative sign. The amount is the whole maximum, not the
            // missing part, cut to a whole number: a maximum of 250.7 gives -250.
            heal.damage = -std::trunc(stats->MAXHP());
            heal.victim = engine::Ref<engine::Transform>(knight->transform());
            heal.accuracyPass = true;
            knight->DecrementHP(heal);
            if (MainController* main = CachedObject::MAIN_GAME())
                main->PlayAudio("player_skill_potion", true);
            break;
        }
        case CheckpointUpgrade::UpgradeCond::Ads:
            regenAfterAds = true;
            break;
        case CheckpointUpgrade::UpgradeCond::Free:
            break;
    }
}

// Closing only disables the component; OnDisable then moves the panel and sends the closing event.
void UICheckpointUpgrade::OnBtn_Close() {
    if (adIsOpen) return;
    setEnabled(false);
}
