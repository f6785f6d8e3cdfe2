/*
 * Shows a boss's icon and health and closes itself after the defeat. Setup fills and enables the
 * panel, UpdateHP then refreshes it, and at zero health it schedules a delayed close. That pending
 * call is kept in closeCall_; Setup and OnDisable both kill it, so a close meant for one boss
 * cannot shut the panel opened for the next.
 */
#include "game/battle/UIBossPanel.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/battle/EnemyController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/LocalizedText.h"
#include "game/presentation/UIGameController.h"

namespace {
// Rounds down: 12.9 reads "12", and 0.4 reads "0" although UpdateHP still treats the boss as
// alive.
std::string Whole(float v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}
}  // namespace

void UIBossPanel::ShowFigures(float cur, float max) {
    curHP_ = cur;
    maxHP_ = max;
    if (engine::Text* t = hpText.get()) t->setText(Whole(cur) + SLASH_STR + Whole(max));
}

void UIBossPanel::Setup(EnemyController* boss) {
    boss_ = engine::Ref<EnemyController>(boss);
    closeCall_.Kill();
    closeCall_ = {};
    // A null boss leaves the old icon and figures standing, yet the bar is filled and the panel
    // opens.
    if (boss) {
        if (engine::Image* img = avatar.get(); img && !boss->battleIconSprite.empty()) {
            if (UIGameController* ui = UIGameController::Instance())
                ui->ChangeSprite(img, boss->battleIconSprite, CachedObjectTag::NONE);
            img->SetNativeSize();
        }
        auto stats = boss->ProcessedCharStats();
        ShowFigures(stats ? stats->HP() : 0.0f, stats ? stats->MAXHP() : 0.0f);
    }
    if (engine::Image* bar = hpBar.get()) bar->setFillAmount(1.0f);
    for (LocalizedText* label : GetComponentsInChildren<LocalizedText>(true)) label->Init();
    setEnabled(true);
    // The panel's first enabling after it woke runs no show of its own: the frame is shown here.
    if (engine::GameObject* frame = container.get(); frame && frame != gameObject()) frame->SetActive(true);
}

void UIBossPanel::UpdateHP(float cur, float max) {
    if (!enabled()) return;
    ShowFigures(cur, max);
    // A max of 0 empties the bar instead of dividing by zero; 30 of 120 fills a quarter.
    if (engine::Image* bar = hpBar.get()) bar->setFillAmount(max > 0.0f ? cur / max : 0.0f);
    // Calls keep coming while the health is 0. Without the IsPlaying test each would schedule a
    // close of its own.
    if (cur > 0.0f || closeCall_.IsPlaying()) return;
    engine::Ref<UIBossPanel> self(this);
    closeCall_ = engine::Tweens::DelayedCall(this, 2.0f, [self] {
        if (UIBossPanel* panel = self.get()) panel->Disable();
    });
}

void UIBossPanel::Disable() {
    setEnabled(false);
}

void UIBossPanel::OnDisable() {
    UISingleton<UIBossPanel>::OnDisable();
    closeCall_.Kill();
    closeCall_ = {};
}

EnemyController* UIBossPanel::boss() const {
    return boss_.get();
}

// The service locator's accessor, beside the class it reads.
UIBossPanel* CachedObject::UI_BOSS() {
    return UIBossPanel::Instance();
}
