/*
 * Shows one perk category and passes clicks on to the screen. UpdateThis stores the category and
 * settles oriColor, the resting tint that BlinkIcon and OnPointerUp return to after blinking or a
 * press.
 */
#include "game/skills/UISkillPerkSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/sprite/DataReader.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/UISkillPerk.h"

namespace {
engine::Color Hex(std::string_view rgba) {
    engine::Color c{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ParseHexColour(rgba, c);
    return c;
}
}  // namespace

// Reads the stored category, so UpdateThis must have copied it first. Without a save nothing
// counts as locked.
bool UISkillPerkSlot::IsLocked() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return slot && slot->level < skillPerkSetting.unlockLevelCondition;
}

void UISkillPerkSlot::UpdateThis(const SkillPerkCategory& category, bool isSelected) {
    skillPerkSetting = category;
    selected = isSelected;
    engine::Image* image = icon.get();
    if (image) {
        // A path that could leave the bundle is a missing asset, like a file that is not there.
        const std::string& path = category.iconPath;
        if (IsBundleRelativePath(path) &&
            Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::SKILLS)) {
            image->setSpriteKey(Quillora::Resources::KeyOf(path));
            image->SetNativeSize();
        } else {
            engine::Log::Warning("Asset not found : " + path);
        }
    }
    if (engine::Image* f = frame.get()) f->gameObject()->SetActive(isSelected);
    // The click reports this number as the category index, so the slot's place in the row must
    // match the category's place in the list.
    perkIndex = transform()->GetSiblingIndex();
    const bool locked = IsLocked();
    if (engine::Image* l = lockIcon.get()) l->gameObject()->SetActive(locked);
    if (locked) {
        oriColor = Hex("8282826C");
    } else {
        // Assigned before BlinkIcon, which paints the icon with oriColor when the blinking stops.
        oriColor = isSelected ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Hex("DCDCDCFF");
        BlinkIcon(!isSelected);
    }
    if (image) image->setColor(oriColor);
}

// An icon without an animator is left untouched. Stopping restores oriColor, because the animation
// may have left another tint behind.
void UISkillPerkSlot::BlinkIcon(bool toBlink) {
    engine::Image* image = icon.get();
    engine::Animator* animator = image ? image->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->setEnabled(toBlink && !IsLocked());
    if (!animator->enabled() && image) image->setColor(oriColor);
}

void UISkillPerkSlot::OnPointerDown(engine::PointerEventData&) {
    if (engine::Image* image = icon.get()) {
        // Only the colour darkens; the current alpha is kept, so a half-transparent locked icon
        // stays that way while pressed.
        const float a = image->color().a;
        image->setColor({0.392f, 0.392f, 0.392f, a});
    }
}

void UISkillPerkSlot::OnPointerUp(engine::PointerEventData&) {
    if (engine::Image* image = icon.get()) image->setColor(oriColor);
}

void UISkillPerkSlot::OnPointerClick(engine::PointerEventData&) {
    // Locked slots report their click too; SkillButtonClicked then shows the requirement without
    // saving.
    if (UISkillPerk* screen = UISkillPerk::Instance()) screen->SkillButtonClicked(perkIndex);
}
