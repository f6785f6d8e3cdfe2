/*
 * Fills the perk screen from the saved choices and writes new choices back to the save slot.
 * Opening the screen, switching tabs and tapping a slot all lead to InitTab, which makes or reuses
 * the row's slots and then hands over to UpdateSubSkill for the texts, the knight's preview and
 * the scroll position. Both work from currentTab, which selects the category list and the saved
 * index, and skillIndex, the category being looked at, which can differ from the saved one. A
 * caller that passes tween as true must set skillIndex first, because InitTab then leaves it
 * alone.
 */
#include "game/skills/UISkillPerk.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/ArmourController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/UISkillPerkSlot.h"
#include "game/town/UIVillageController.h"

namespace {
constexpr int kUguiLayer = 5;
// TabCategories returns this by reference when there is no perk controller, so it has to outlive
// the call.
const std::vector<SkillPerkCategory> kNoCategories;

// Without a localization manager the id itself becomes the text.
std::string Text(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

std::string Upper(std::string s) {
    // std::toupper is defined only for unsigned char values and EOF, so a byte of 0x80 or above
    // must not reach it as a negative char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.get()) t->setText(value);
}

// Plays the names in order on track 0: the first one the figure has starts at once and the later
// ones queue behind it. A missing name does not use up the first place: with Charge_UI, default,
// idle on a figure that lacks Charge_UI, default starts and idle follows. If none of them exists,
// the current animation is left as it is.
void PlayFigure(engine::SkeletonAnimation* figure, const std::vector<std::pair<const char*, bool>>& anims) {
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state) return;
    bool first = true;
    for (const auto& [name, loop] : anims) {
        if (!state->HasAnimation(name)) continue;
        if (first)
            state->SetAnimation(0, name, loop);
        else
            state->AddAnimation(0, name, loop, 0.0f);
        first = false;
    }
}
}  // namespace

// ---------------------------------------------------------------- the figure

engine::SkeletonAnimation* UISkillPerk::PlayerAnim() {
    // Looks in three places in turn: the kept figure, one already among the children, then a new
    // one made from the template.
    if (engine::SkeletonAnimation* kept = playerAnim.get()) return kept;
    if (tryGetLocationKnight) return nullptr;
    // Set before the search, so the search and the template load run once per screen object. After
    // a failed attempt, later calls return null at once and callers have to cope with having no
    // figure.
    tryGetLocationKnight = true;
    if (auto* own = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        playerAnim = engine::Ref<engine::SkeletonAnimation>(own);
        return own;
    }
    // The first child named Container becomes the parent; without one the figure hangs directly
    // under the screen.
    engine::Transform* container = nullptr;
    for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == "Container") {
            container = t;
            break;
        }
    auto* tmpl =
        Quillora::Resources::Load<engine::GameObject>("Prefabs/Player/pSkelAnim", CachedObjectTag::NONE);
    if (!tmpl) return nullptr;
    engine::GameObject* made = engine::Instantiate(tmpl, container ? container->gameObject() : gameObject());
    made->setName("pSkelAnim");
    made->transform()->setLocalPosition({0.0f, 406.0f, 0.0f});
    made->transform()->setLocalScale({1.875f, 1.875f, 1.875f});
    made->transform()->SetAsLastSibling();
    Misc::SetLayerRecursivelyMisc(made, kUguiLayer);
    // Inactive renderers are included, so parts that are switched on later already have the
    // popup's sorting.
    for (engine::Renderer* r : made->GetComponentsInChildren<engine::Renderer>(true)) {
        r->setSortingLayerName("Popup");
        r->setSortingOrder(90);
    }
    playerAnim =
        engine::Ref<engine::SkeletonAnimation>(made->GetComponentInChildren<engine::SkeletonAnimation>(true));
    return playerAnim.get();
}

// Dresses the figure from the inventory, then adjusts two skeleton slots by hand. The order
// matters: Initialize(true) sets the figure up again, so the slot colours are written after it, on
// the skeleton that stays in use.
void UISkillPerk::UpdateKnightEquipment() {
    engine::SkeletonAnimation* figure = PlayerAnim();
    if (!figure) return;
    // The armour component may sit above the figure or below it, so both directions are searched.
    ArmourController* armour = figure->gameObject()->GetComponentInParent<ArmourController>();
    if (!armour) armour = figure->gameObject()->GetComponentInChildren<ArmourController>(true);
    PlayerController::DressFigure(INVENTORY(), armour, figure, -1);
    figure->Initialize(true);
    if (engine::Skeleton* skeleton = figure->skeleton()) {
        // The equipB slot is fully visible with an off-hand item equipped and fully transparent
        // without one.
        if (InventoryController* inventory = INVENTORY())
            if (engine::Skeleton::Slot* equipB = skeleton->FindSlot("equipB"))
                equipB->color.a = inventory->GetEquippedArmour(PlayerController::OFF_HAND_STR) ? 1.0f : 0.0f;
        if (MainController* main = MAIN_GAME())
            if (engine::Skeleton::Slot* shadow = skeleton->FindSlot("shadow"))
                shadow->color.a = main->inGameAlpha;
    }
}

// ---------------------------------------------------------------- opening

void UISkillPerk::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    // Outside the game state nothing further happens: no save flag is set and no tab is filled.
    if (!init || !init->isGameState()) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot) slot->new_skill = true;
    UpdateKnightEquipment();
    // Comes after the dressing, which initializes the figure again. If a choice is saved,
    // InitChargeTab below replaces this idle with the preview animation.
    PlayFigure(PlayerAnim(), {{"idle", true}});
    currentTab = CurrentTab::CHARGE;
    // Needs currentTab from the line above, and must precede InitChargeTab(true), which keeps
    // skillIndex as it finds it.
    skillIndex = SavedIndex();
    InitChargeTab(true);
    // The badge shows only while a save exists whose block tab has not been opened yet;
    // InitBlockTab sets the flag and hides the badge.
    if (engine::GameObject* badge = newShieldIcon.get()) badge->SetActive(slot && !slot->new_shield_skill);
    // OnCloseUISkillPerkComplete removes this tag again, so the two calls belong together.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::SKILLS);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

const std::vector<SkillPerkCategory>& UISkillPerk::TabCategories() const {
    SkillPerkController* perks = SkillPerkController::Instance();
    if (!perks) return kNoCategories;
    return currentTab == CurrentTab::CHARGE ? perks->chargeSkillPerk : perks->blockSkillPerk;
}

// Reads the saved index of the open tab, so currentTab must be set before the call. A missing save
// counts as no choice.
int UISkillPerk::SavedIndex() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return -1;
    return currentTab == CurrentTab::CHARGE
               ? SkillPerkController::CheckedIndex(TabCategories(), slot->skillChargeIndex,
                                                   "skillChargeIndex")
               : SkillPerkController::CheckedIndex(TabCategories(), slot->skillBlockIndex, "skillBlockIndex");
}

// Children without a slot component are skipped. Categories are handed out in this order, while a
// slot reports its sibling index when clicked, so the two agree only if the holder contains
// nothing but slots.
std::vector<UISkillPerkSlot*> UISkillPerk::Slots() const {
    std::vector<UISkillPerkSlot*> out;
    if (engine::Transform* holder = subSkillContentHolder.get())
        for (engine::Transform* child : holder->children())
            if (auto* s = child->gameObject()->GetComponent<UISkillPerkSlot>()) out.push_back(s);
    return out;
}

void UISkillPerk::InitChargeTab(bool tween) {
    InitTab(CurrentTab::CHARGE, tween);
}

void UISkillPerk::InitBlockTab(bool tween) {
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->new_shield_skill = true;
    if (engine::GameObject* badge = newShieldIcon.get()) badge->SetActive(false);
    InitTab(CurrentTab::BLOCK, tween);
}

// Shared by both tabs. Slots are kept between calls: going from five categories to three hides the
// last two, and going back shows them again.
void UISkillPerk::InitTab(CurrentTab tab, bool tween) {
    currentTab = tab;
    const bool charge = tab == CurrentTab::CHARGE;
    SetText(titleLabel, Text(charge ? "skill_perk_charge_title" : "skill_perk_shield_title"));
    SetText(descriptionLabel, Text(charge ? "skill_perk_charge_desc" : "skill_perk_shield_desc"));
    const std::vector<SkillPerkCategory>& categories = TabCategories();
    const int saved = SavedIndex();
    // Three categories or fewer stay fixed and four or more scroll. UpdateSubSkill reads this
    // setting to decide whether to centre the row, so it is set before that call.
    if (engine::ScrollRect* scroll = subSkillScrollView.get()) scroll->setHorizontal(categories.size() > 3);
    // The open tab's own button is disabled, leaving only the other one to press.
    if (engine::Button* b = chargeButton.get()) b->setInteractable(!charge);
    if (engine::Button* b = blockButton.get()) b->setInteractable(charge);

    engine::Transform* holder = subSkillContentHolder.get();
    engine::GameObject* slotTemplate = subSkillContent.get();
    if (holder && slotTemplate)
        while (Slots().size() < categories.size()) {
            engine::GameObject* made = engine::Instantiate(slotTemplate, holder->gameObject());
            made->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
            // A template without a slot component would never raise the count from Slots(), and
            // the loop would not end.
            if (!made->GetComponent<UISkillPerkSlot>()) break;
        }
    const std::vector<UISkillPerkSlot*> slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        UISkillPerkSlot* s = slots[i];
        if (i < categories.size()) {
            s->gameObject()->SetActive(true);
            s->UpdateThis(categories[i], static_cast<int>(i) == saved);
            // Overrides the blinking UpdateThis has just set: with nothing saved the unlocked
            // icons blink to invite a choice, and once one is saved the others stop.
            if (static_cast<int>(i) != saved) s->BlinkIcon(saved < 0);
        } else {
            s->gameObject()->SetActive(false);
        }
    }
    // A tab button passes false, which drops the index left from the other tab in favour of this
    // tab's saved one. A click or the opening passes true and keeps its own.
    if (!tween) skillIndex = saved;
    UpdateSubSkill(tween);
}

// ---------------------------------------------------------------- the detail

void UISkillPerk::UpdateSubSkill(bool tween) {
    // With skillIndex at -1 the first category stands in for locking and scrolling, but its title
    // is not shown. An empty list ends in the branch below, as index 0 is already past its end.
    const std::vector<SkillPerkCategory>& categories = TabCategories();
    const bool asked = skillIndex >= 0;
    const int index = asked ? skillIndex : 0;
    if (index >= static_cast<int>(categories.size())) {
        SetText(subSkillTitleLabel, Upper(Text("skill_perk_select_title")));
        SetText(subSkillDescriptionLabel, Text("skill_perk_select_desc"));
        return;
    }
    const SkillPerkCategory& category = categories[static_cast<std::size_t>(index)];
    const int saved = SavedIndex();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save the level counts as 0, so a category that unlocks at level 1 or higher is
    // locked.
    const int level = slot ? slot->level : 0;
    const bool locked = level < category.unlockLevelCondition;
    // A locked category shows its title and required level even with nothing saved. An unlocked
    // one needs a saved choice: clicking saved category 1 again leaves skillIndex at 1 but saved
    // at -1, so the prompt to select returns.
    if (asked && (saved >= 0 || locked)) {
        SetText(subSkillTitleLabel, Upper(Text(category.title)));
        SetText(subSkillDescriptionLabel,
                locked ? Text("skill_perk_requirement_level") : Text(category.description));
        // Replaces the plain requirement text with one that has the level filled in.
        if (locked)
            if (LocalizationManager* lm = Lm())
                SetText(subSkillDescriptionLabel,
                        lm->GetLocalText("skill_perk_requirement_level",
                                         {std::to_string(category.unlockLevelCondition)}));
    } else {
        SetText(subSkillTitleLabel, Upper(Text("skill_perk_select_title")));
        SetText(subSkillDescriptionLabel, Text("skill_perk_select_desc"));
    }
    // Previews only when a choice is saved; the one-shot move is followed by default and then the
    // looping idle.
    if (saved >= 0 && !locked) {
        ShowEffect(category.effectPath);
        PlayFigure(PlayerAnim(),
                   {{category.uiType == SkillPerkUIType::CHARGE ? "Charge_UI" : "ShieldUp_UI", false},
                    {"default", false},
                    {"idle", true}});
    }
    // A row that fits the view does not scroll, so only a scrolling row is centred.
    engine::ScrollRect* scroll = subSkillScrollView.get();
    if (scroll && scroll->horizontal() && gameObject()->activeInHierarchy())
        StartRoutine(FocusAfterFrame(index, tween));
}

// The references are looked up after the wait, so the row is taken as it stands at the end of the
// frame. The snap component is sought from the holder upwards first, then on the scroll view
// itself.
engine::Routine UISkillPerk::FocusAfterFrame(int index, bool tween) {
    co_await engine::WaitForEndOfFrame{};
    engine::Transform* holder = subSkillContentHolder.get();
    ScrollViewSnap* snap = holder ? holder->gameObject()->GetComponentInParent<ScrollViewSnap>() : nullptr;
    if (!snap && subSkillScrollView.get())
        snap = subSkillScrollView->gameObject()->GetComponent<ScrollViewSnap>();
    if (snap) snap->FocusOnChildHorizontal(index, tween);
}

// At most one effect is kept: the old one and its pending removal go first, before the name is
// checked, so an empty or rejected name still clears the previous effect.
void UISkillPerk::ShowEffect(const std::string& effectName) {
    if (engine::GameObject* old = skillEffectGO.get()) engine::Object::Destroy(old);
    skillEffectGO = {};
    engine::Tweens::Kill(std::string(EFFECT_TWEEN_ID));
    if (effectName.empty()) return;
    if (!IsBundleRelativePath(effectName)) {
        engine::Log::Warning("Asset not found : " + effectName);
        return;
    }
    auto* tmpl = Quillora::Resources::Load<engine::GameObject>(effectName, CachedObjectTag::SKILLS);
    engine::SkeletonAnimation* figure = PlayerAnim();
    if (!tmpl || !figure) return;
    engine::GameObject* made = engine::Instantiate(tmpl, figure->gameObject());
    made->transform()->setLocalPosition({-23.0f, -48.0f, 0.0f});
    skillEffectGO = engine::Ref<engine::GameObject>(made);
    // The delayed call holds its own reference instead of reading skillEffectGO, so it can only
    // remove the effect it was made for, and does nothing if that is already gone.
    engine::Ref<engine::GameObject> effect = skillEffectGO;
    engine::Tweens::DelayedCall(this, 1.4f, [effect] {
        if (engine::GameObject* go = effect.get()) engine::Object::Destroy(go);
    }).SetId(std::string(EFFECT_TWEEN_ID));
}

// ---------------------------------------------------------------- choosing and closing

void UISkillPerk::SkillButtonClicked(int index) {
    const std::vector<SkillPerkCategory>& categories = TabCategories();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || index < 0 || index >= static_cast<int>(categories.size())) return;
    // A locked category skips the save and the sound but still becomes skillIndex, so its
    // requirement is shown.
    const bool locked = slot->level < categories[static_cast<std::size_t>(index)].unlockLevelCondition;
    if (!locked) {
        // A reference into the save slot, so assigning to it changes the save's own field. With 2
        // saved, clicking 2 stores -1 and clicking 0 stores 0.
        std::int32_t& saved =
            currentTab == CurrentTab::CHARGE ? slot->skillChargeIndex : slot->skillBlockIndex;
        MainController* main = MAIN_GAME();
        // Clearing plays the sound named equip, choosing the one named unequip.
        if (saved == index) {
            saved = -1;
            if (main) main->PlayAudio("ui_skills_equip_skill", true);
        } else {
            saved = index;
            if (main) main->PlayAudio("ui_skills_unequip_skill", true);
        }
    }
    // Set before InitTab, which with tween true does not touch it.
    skillIndex = index;
    InitTab(currentTab, true);
}

void UISkillPerk::CloseButtonClicked() {
    if (PopupManager* pm = POPUP_MANAGER()) {
        pm->OpenPreviousPopup(true, false);
        // Removing before adding keeps a single registration when the button is pressed more than
        // once.
        pm->popupClosedCallback.RemoveListener(this, &UISkillPerk::OnCloseUISkillPerkComplete);
        pm->popupClosedCallback.AddListener(this, &UISkillPerk::OnCloseUISkillPerkComplete);
    }
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

// Unregisters itself first, so that a later popup's closing does not run it again.
void UISkillPerk::OnCloseUISkillPerkComplete() {
    if (PopupManager* pm = POPUP_MANAGER())
        pm->popupClosedCallback.RemoveListener(this, &UISkillPerk::OnCloseUISkillPerkComplete);
    if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::SKILLS);
}
