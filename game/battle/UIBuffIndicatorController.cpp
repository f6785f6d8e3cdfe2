/*
 * Shows buffs in a set of slots, with a slot's active flag as its in-use mark. IndicateBuff fills
 * the first inactive slot and activates it; OnEnable then picks the icon, grows it in and runs the
 * fill over the buff's duration. A full fill does not hide the slot: HideBuff does, by finding it
 * through its stat type and letting it shrink and deactivate itself. A buff that finds no free
 * slot gets no indicator.
 */
#include "game/battle/UIBuffIndicatorController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Global.h"
#include "game/presentation/UIGameController.h"
#include "game/skills/UISkillController.h"

void UIBuffIndicatorController::IndicateBuff(const UIBuffObj& buffObj) {
    for (const auto& ref : indicators) {
        UIBuffIndicator* slot = ref.get();
        if (!slot || slot->gameObject()->activeSelf()) continue;
        // These three are set before the activation because it triggers their readers: OnEnable
        // times the fill by duration, and Awake puts a slot away unless claimed_ is set.
        slot->activeStatType = buffObj.type;
        slot->duration = buffObj.duration;
        slot->claimed_ = true;
        slot->gameObject()->SetActive(true);
        return;
    }
}

void UIBuffIndicatorController::HideBuff(const UIBuffObj& buffObj) {
    for (const auto& ref : indicators) {
        UIBuffIndicator* slot = ref.get();
        // One call hides one slot, the first active one that shows this stat.
        if (!slot || !slot->gameObject()->activeSelf() || slot->activeStatType != buffObj.type) continue;
        slot->Hide();
        return;
    }
}

// ---------------------------------------------------------------- one slot

void UIBuffIndicator::Awake() {
    KillTooltip();
    // A slot the scene starts active is put away; one a buff is activating stays.
    if (!claimed_) gameObject()->SetActive(false);
}

void UIBuffIndicator::OnEnable() {
    // The icon follows the skill button pressed last: that is the one whose buff this is.
    const char* sprite = "buff_sword_icon";
    // The sword stays for every other skill, and when there is no skill controller.
    if (UISkillController* skills = UISkillController::Instance()) {
        if (skills->latestSkill() == UISkillController::Skill::SHIELD) sprite = "buff_shield_icon";
        if (skills->latestSkill() == UISkillController::Skill::POTION) sprite = "buff_potion_icon";
    }
    ChangeSprite(sprite);
    // Hide leaves the height at 0, so a reused slot needs it restored here.
    SetHeight(kShownHeight);
    for (engine::Image* img : {icon.get(), dim.get()}) {
        if (!img) continue;
        // Drops a scale tween left from an earlier showing, which would otherwise work against the
        // grow-in.
        engine::Tweens::KillTarget(img->transform());
        img->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(img->transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutCubic);
    }
    if (engine::Image* d = dim.get()) {
        engine::Tweens::KillTarget(d);
        d->setFillAmount(0.0f);
        // The fill grows evenly: for an 8 s buff it is half full after 4 s. A negative duration
        // counts as 0.
        engine::Tweens::FillAmount(d, 1.0f, std::max(duration, 0.0f)).SetEase(engine::Ease::Linear);
    }
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, false);
}

void UIBuffIndicator::Hide() {
    KillTooltip();
    if (engine::Image* i = icon.get()) engine::Tweens::KillTarget(i->transform());
    engine::Ref<UIBuffIndicator> self(this);
    const float from = Height();
    // The height shrinks along with the images, so the slot gives up its room in the layout
    // gradually. Only the deactivation at the end frees it, so for these 0.2 s IndicateBuff still
    // passes over it.
    engine::Tweens::Value(this, from, 0.0f, 0.2f, [self](float h) {
        if (UIBuffIndicator* s = self.get()) s->SetHeight(h);
    }).OnComplete(this, [self] {
        if (UIBuffIndicator* s = self.get()) s->gameObject()->SetActive(false);
    });
    for (engine::Image* img : {dim.get(), icon.get()})
        if (img) engine::Tweens::Scale(img->transform(), 0.0f, 0.2f);
}

void UIBuffIndicator::ShowTooltip() {
    UITooltipChild* tip = tooltip.get();
    if (!tip) return;
    std::string name(CharData::Stat::TypeEnumName(activeStatType));
    // Turns the enum name into readable text: a name of the form A_B is shown as "+A B".
    std::replace(name.begin(), name.end(), '_', ' ');
    tip->Display("+" + name, {50.0f, Global::safeAreaBottomOffset(), 0.0f}, UITooltipChild::DisplayDir::LEFT,
                 true);
    tip->ShowByScale(true, true);
}

void UIBuffIndicator::KillTooltip() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}

void UIBuffIndicator::ChangeSprite(const std::string& spriteName) {
    if (UIGameController* ui = UIGameController::Instance())
        ui->ChangeSprite(icon.get(), spriteName, CachedObjectTag::NONE);
}

// The layout element's preferred height takes precedence over the rect's size; with neither, Hide
// starts its shrink from 0.
float UIBuffIndicator::Height() const {
    if (auto* le = gameObject()->GetComponent<engine::LayoutElement>()) return le->preferredHeight();
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) return rt->sizeDelta().y;
    return 0.0f;
}

// Writes to both components where present, so Height reads the same value back from either. The
// rect keeps its width.
void UIBuffIndicator::SetHeight(float height) {
    if (auto* le = gameObject()->GetComponent<engine::LayoutElement>()) le->setPreferredHeight(height);
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
        rt->setSizeDelta({rt->sizeDelta().x, height});
}
