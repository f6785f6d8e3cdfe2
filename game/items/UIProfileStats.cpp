/*
 * Fills the profile's stats panel from the save slot and the equipped items. Enabling it starts
 * the figure's reset animation, and the event that animation raises leads to InitPanel; without
 * the animation InitPanel runs directly. InitPanel writes the potion's texts, then walks one slot
 * table that ties inventory codes, figure sections and icon names together, and the tooltips read
 * the same table. The header and the figure are each looked for once and kept, so a failed lookup
 * is not repeated.
 */
#include "game/items/UIProfileStats.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/Renderer.h"
#include "game/battle/ArmourController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIProfileController.h"
#include "game/playerdata/PotionSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/effects/SkeletonWrapper.h"

namespace {
// The event name that lets OnFigureEvent fill the panel; it has to match the name stored in the
// figure's animation data.
constexpr const char* kResetCompleted = "reset_completed";

// One worn piece under the names three systems know it by: the inventory, the figure's
// ArmourController and the touched object.
struct Slot {
    const char* code;     // equipment slot
    const char* section;  // the figure's section
    const char* touch;    // the icon's object name
};
// The row order must match itemIcons and itemEquipStatus, because InitPanel uses the row's index
// for both: row 2, the head, drives itemIcons[2] and itemEquipStatus[2].
constexpr Slot kSlots[] = {{PlayerController::MAIN_HAND_STR, "Main_Hand", "main_hand"},
                           {PlayerController::OFF_HAND_STR, "Off_Hand", "off_hand"},
                           {PlayerController::HEAD_STR, "Head", "helmet"},
                           {PlayerController::BODY_STR, "Body", "body"}};

// A missing InitController counts as not in game, so OnEnable and Update then do nothing.
bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

// Without a LocalizationManager the id itself becomes the text and the arguments are dropped.
std::string Local(std::string_view id, const std::vector<std::string>& args = {}) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

/// The text in the rarity's colour for rarities 1 to 3 with a colour; plain otherwise.
std::string InRarityColour(const std::string& text, int rarity) {
    UIGameController* ui = UIGameController::Instance();
    // The rarity indexes the colour list directly and entry 0 is not used. With a list of three
    // entries, rarities 1 and 2 can be coloured and rarity 3 comes back plain. The lower bound is
    // tested before the cast, since a negative rarity would turn into a huge index.
    if (rarity < 1 || rarity > 3 || !ui || static_cast<std::size_t>(rarity) >= ui->itemRarityColor.size())
        return text;
    const std::string& hex = ui->itemRarityColor[static_cast<std::size_t>(rarity)];
    return hex.empty() ? text : "<color=#" + hex + ">" + text + "</color>";
}
}  // namespace

UIProfileController* UIProfileStats::profileUI() {
    if (!tryGetProfileUI_) {
        // Set before the search, so a miss is remembered too and later calls return null without
        // walking the children again.
        tryGetProfileUI_ = true;
        profileUI_ = engine::Ref<UIProfileController>(GetComponentInChildren<UIProfileController>(true));
    }
    return profileUI_.get();
}

engine::SkeletonAnimation* UIProfileStats::skelAnim() {
    if (engine::SkeletonAnimation* kept = skelAnim_.get()) return kept;
    // One attempt at building is made. If it failed, or the figure has since gone, callers get
    // null and must cope without a figure.
    if (tryGetFigure_) return nullptr;
    tryGetFigure_ = true;
    engine::Transform* container = skelAnimContainer.get();
    auto* tmpl = Quillora::Resources::Load<engine::GameObject>(figureTemplate, CachedObjectTag::PROFILE);
    if (!container || !tmpl) {
        engine::Log::Warningf("Profile: no knight figure at '{}'", figureTemplate);
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(tmpl, container->gameObject());
    made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    made->transform()->setLocalScale({1.875f, 1.875f, 1.875f});
    // The copy's renderers all get the popup's sorting layer and order, whatever the template
    // carries.
    for (engine::Renderer* r : made->GetComponentsInChildren<engine::Renderer>(true)) {
        r->setSortingLayerName("Popup");
        r->setSortingOrder(1);
    }
    skelAnim_ =
        engine::Ref<engine::SkeletonAnimation>(made->GetComponentInChildren<engine::SkeletonAnimation>(true));
    return skelAnim_.get();
}

void UIProfileStats::OnEnable() {
    if (!InGameState()) return;
    if (UIProfileController* header = profileUI()) header->UpdateProfile(false);
    // A tooltip left open at the last visit is put away before the panel is filled again.
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, false);
    ResetWeapon();
}

void UIProfileStats::ResetWeapon() {
    engine::SkeletonAnimation* figure = skelAnim();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state || !state->HasAnimation("resetWeapon")) {
        // Without the reset there is no event to wait for: the panel is filled at once.
        InitPanel();
        return;
    }
    // Removing before adding leaves one registration when the panel is enabled again before the
    // event has come.
    state->Event.RemoveListener(this, &UIProfileStats::OnFigureEvent);
    state->Event.AddListener(this, &UIProfileStats::OnFigureEvent);
    // Started after the listener is attached, so that an event at the very start of the animation
    // is not missed.
    state->SetAnimation(0, "resetWeapon", false);
}

void UIProfileStats::OnFigureEvent(engine::TrackEntry&, const engine::EventData& e) {
    engine::SkeletonAnimation* figure = skelAnim_.get();
    // The listener serves for one event and is dropped whatever that event's name is, so later
    // animations do not refill the panel.
    if (figure && figure->state())
        figure->state()->Event.RemoveListener(this, &UIProfileStats::OnFigureEvent);
    if (e.name != kResetCompleted) return;
    InitPanel();
    // InitPanel reinitialises the figure, so the idle animation is started after it, on the figure
    // as it then stands.
    SkeletonWrapper::PlayWithDefault(figure, "idle", true);
}

// Can run repeatedly on the same objects, so the empty cases are written out too: dashes for a
// missing potion, an inactive icon for an empty slot.
void UIProfileStats::InitPanel() {
    // A rebuild (the share button's) shows the header's figures as they are now too.
    if (UIProfileController* header = profileUI()) header->UpdateProfile(false);
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();

    // Potion.
    ItemData::ItemPtr potion =
        inventory ? inventory->GetEquippedArmourData(PlayerController::POTION_STR) : nullptr;
    // The title comes from the catalogue item and the figures from the save's record; lacking
    // either, the panel shows the no-potion texts.
    std::shared_ptr<PotionSave> record = potion && slot ? slot->GetPotionSave(potion) : nullptr;
    if (potion && record) {
        SetText(curPotionTitle.get(), Helper::ToUpper(Local(potion->id + "_title"), 0));
        SetText(curPotionHealing.get(), "+" + invariant::ToText(record->healing()));
        SetText(curPotionCooldown.get(), Local("upgrade_cooldown", {invariant::ToText(record->cooldown())}));
        const std::string& iconPath = potion->potionSetting.effectIconPath;
        if (engine::Image* icon = spellEffectIcon.get(); icon && !iconPath.empty())
            if (auto tex =
                    Quillora::Resources::Load<engine::TextureAsset>(iconPath, CachedObjectTag::PROFILE))
                icon->setSpriteKey(tex->key());
        const std::vector<StatData::ValuePlus> effects = record->effects();
        std::string effect;
        // The first effect alone is shown. An Addition prints its number, so 3 gives "+3"; other
        // types are fractions, so 0.25 gives "+25%". Without effects the effect track's level
        // stands in.
        if (!effects.empty()) {
            const StatData::ValuePlus& first = effects.front();
            effect = first.plusType != PlusType::Addition
                         ? "+" + invariant::ToText(Helper::Int(first.value * 100.0f)) + "%"
                         : "+" + invariant::ToText(Helper::Int(first.value));
        } else {
            effect = "Lv. " + invariant::ToText(record->level_effect());
        }
        SetText(curPotionEffect.get(), effect);
    } else {
        SetText(curPotionTitle.get(), Local("no_potion_text"));
        SetText(curPotionHealing.get(), "-");
        SetText(curPotionCooldown.get(), "-");
        SetText(curPotionEffect.get(), "-");
    }

    // Equipment.
    engine::SkeletonAnimation* figure = skelAnim();
    ArmourController* armour = figure ? figure->GetComponent<ArmourController>() : nullptr;
    // The controller may sit on the figure's own object or below it, so the children are searched
    // second.
    if (!armour && figure) armour = figure->gameObject()->GetComponentInChildren<ArmourController>(true);
    UIGameController* ui = UIGameController::Instance();
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        InventoryController::StackPtr stack =
            inventory ? inventory->GetEquippedArmour(kSlots[i].code) : nullptr;
        // A stack can come only from a non-null inventory, which is why the inventory is not
        // tested again here.
        ItemData::ItemPtr piece = stack ? inventory->GetEquippedArmourData(kSlots[i].code) : nullptr;
        const bool worn = stack && piece;
        // Also called for empty slots, so a piece taken off since the last fill is switched off on
        // the figure.
        if (armour) armour->SetAvailability(kSlots[i].section, worn);
        // Rows past the end of a shorter list give null and are skipped, so the panel may be set
        // up with fewer icons.
        engine::Image* icon = i < itemIcons.size() ? itemIcons[i].get() : nullptr;
        engine::Image* status = i < itemEquipStatus.size() ? itemEquipStatus[i].get() : nullptr;
        if (icon) icon->gameObject()->SetActive(worn);
        if (status)
            status->setSpriteKey(Quillora::Resources::KeyOf(worn ? itemEquipSprite : itemNotEquipSprite));
        if (!worn) continue;
        if (ui && icon)
            ui->ChangeSprite(icon, piece->GetIconSprite(stack->itemLevel), CachedObjectTag::PROFILE);
        if (armour) {
            // Without a prefix the look is chosen by number, counted from 1: an itemLevel of 0
            // passes 1.
            if (piece->armourPrefix.empty())
                armour->Add(piece->apperancesChange, stack->itemLevel + 1);
            else
                armour->Add(piece->apperancesChange, piece->armourPrefix);
        }
    }
    if (figure) {
        // Comes after the loop so that the armour added there is in place when the figure is
        // rebuilt. The shadow's alpha is set afterwards, on the skeleton the rebuild leaves.
        figure->Initialize(true);
        if (engine::Skeleton* skeleton = figure->skeleton())
            if (engine::Skeleton::Slot* shadow = skeleton->FindSlot(PlayerController::SHADOW_STR))
                if (MainController* main = MAIN_GAME()) shadow->color.a = main->uiAlpha;
    }
}

// The header's own names are tried first, then the equipment icons, then the potion tracks; the
// first match decides.
std::optional<std::string> UIProfileStats::TooltipText(std::string_view objName) const {
    if (std::optional<std::string> header = UIProfileController::HeaderTooltipText(objName)) return header;
    InventoryController* inventory = INVENTORY();
    for (const Slot& s : kSlots) {
        if (objName != s.touch) continue;
        ItemData::ItemPtr piece = inventory && inventory->GetEquippedArmour(s.code)
                                      ? inventory->GetEquippedArmourData(s.code)
                                      : nullptr;
        return piece ? InRarityColour(Local(piece->id + "_title"), piece->rarity) : Local("no_item");
    }
    if (objName == "potion_stats_red") return Local("red_pot_stat_desc");
    if (objName == "potion_stats_blue") return Local("blue_pot_stat_desc");
    if (objName == "potion_stats_green") {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        ItemData::ItemPtr potion =
            inventory ? inventory->GetEquippedArmourData(PlayerController::POTION_STR) : nullptr;
        std::shared_ptr<PotionSave> record = potion && slot ? slot->GetPotionSave(potion) : nullptr;
        const std::vector<StatData::ValuePlus> effects =
            record ? record->effects() : std::vector<StatData::ValuePlus>{};
        // Without a potion, a record or an effect the general text is shown, which also keeps
        // front() below off an empty list.
        if (effects.empty()) return Local("bonus_effect");
        const std::string stat(CharData::Stat::TypeEnumName(effects.front().type()));
        // The first and last arguments are the colour markup around the stat's name, so the
        // translation decides where the coloured name stands.
        return Local("green_pot_stat_desc",
                     {"<color=#52A300FF>", Misc::UppercaseFirst(Local(stat)), "</color>"});
    }
    return std::nullopt;
}

void UIProfileStats::ShowTooltip(engine::GameObject* obj) {
    UITooltipChild* tip = tooltip.get();
    if (!tip || !obj) return;
    const std::string& objName = obj->name();
    std::optional<std::string> text = TooltipText(objName);
    if (!text) {
        // An unknown name still opens the tooltip, but with no text and no direction.
        tip->Display("", {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
        tip->ShowByScale(true, true);
        return;
    }
    engine::Vector3 at = obj->transform()->localPosition();
    float raise = 100.0f;
    // Matches the start of the name, so all three potion tracks use their world position while
    // other objects use their local one.
    if (objName.rfind("potion_stats_", 0) == 0) {
        at = obj->transform()->position();
    } else if (objName == "main_hand" || objName == "off_hand" || objName == "helmet" || objName == "body") {
        // Equipment icons need a higher tooltip: an icon at y 40 puts it at 190 rather than 140.
        // The four names repeat the touch column of kSlots and must change with it.
        raise = 150.0f;
    }
    at.y += raise;
    tip->Display(*text, at, UITooltipChild::DisplayDir::BOTTOM, false);
    tip->ShowByScale(true, true);
}

void UIProfileStats::HideTooltip() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}

void UIProfileStats::RemoveEquipImage() {
    for (auto& icon : itemIcons)
        if (engine::Image* image = icon.get()) image->setSprite(nullptr);
}

void UIProfileStats::Update() {
    // Even frames return first, so the header's health is refreshed on frames 7 and 9 but not on
    // 8.
    if (engine::Time::frameCount() % 2 == 0 || !InGameState()) return;
    if (UIProfileController* header = profileUI()) header->UpdateHP();
}
