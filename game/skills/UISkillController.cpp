/*
 * Drives the three skill buttons of the battle bar. Control runs in a loop: a click is checked and
 * passed to the knight, his spell books change state, and their events come back here to restyle
 * the matching button, so a click itself never sets a button's status. Enabling the bar subscribes
 * to the books and brings the buttons in line with them; disabling it unsubscribes. Beside this
 * loop, a usability check greys buttons out while the knight is held, and the tutorial hints show
 * a tooltip over one button at a time.
 */
#include "game/skills/UISkillController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleSkillHints.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/battle/UIBattleController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/SpellBook.h"

using Status = UISkillController::SkillBtn::Status;

namespace {
// Stops what runs on the image, then fades it.
void FadeTo(engine::Image* image, float alpha, float duration) {
    if (!image) return;
    // Statuses can change faster than a fade lasts; without this two tweens would write the same
    // alpha.
    engine::Tweens::KillTarget(image);
    engine::Tweens::Fade(image, alpha, duration);
}

void ShowImage(engine::Image* image) {
    if (image) image->gameObject()->SetActive(true);
}

void SetIcon(engine::Image* image, const std::string& key) {
    // An empty key, which SpriteKey gives when a texture does not load, leaves the current sprite
    // in place.
    if (!image || key.empty()) return;
    image->setSpriteKey(key);
}

void SetEffect(engine::Animator* animator, bool on, const char* state) {
    if (!animator) return;
    animator->gameObject()->SetActive(on);
    // An effect whose animation is not shipped still shows, unanimated.
    if (on && animator->HasState(0, state)) animator->Play(state, 0, 0.0f);
}

std::string SpriteKey(const std::string& path) {
    // The load serves as a test that the texture exists; only then is its key handed out.
    if (!Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE)) return {};
    return Quillora::Resources::KeyOf(path);
}
}  // namespace

// ---------------------------------------------------------------- one button

void UISkillController::SkillBtn::setCurStatus(Status value) {
    // Repeating a status must change nothing: prevStatus would otherwise be overwritten with the
    // current one, and SetUsablility could not find its way back.
    if (value == status) return;
    prevStatus = status;
    status = value;
    engine::Button* button = btn.get();
    if (button) {
        // Each change starts from a shown button at normal scale, without label or effects; the
        // cases below only add their own look, and DISABLED hides the button again.
        button->gameObject()->SetActive(true);
        engine::Tweens::KillTarget(button->transform());
        button->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (engine::Text* l = label.get()) l->gameObject()->SetActive(false);
    DisableEffects();
    engine::Image* icon = mainSprite.get();
    engine::Image* c = cover.get();
    engine::Image* h = hide.get();
    switch (value) {
        case Status::DISABLED:
            if (button) button->gameObject()->SetActive(false);
            if (icon) icon->setColor(engine::Color::white());
            if (c) c->setAlpha(0.0f);
            break;
        case Status::AVAILABLE:
            SetIcon(icon, activeSprite);
            if (icon) icon->setColor(engine::Color::white());
            if (c) {
                ShowImage(c);
                // Cooldown reports and UNUSABLE shrink the fill, so it is made full again before
                // the cover fades out.
                c->setFillAmount(1.0f);
                FadeTo(c, 0.0f, 0.2f);
            }
            ShowImage(h);
            FadeTo(h, 0.0f, 0.5f);
            // The ready effects are left out while the bar is faded out or before Awake has set
            // the owner.
            if (UISkillController* owner = bar.get(); owner && owner->BarVisible()) {
                SetEffect(skillReady.get(), true, "mask_animation");
                SetEffect(skillActive.get(), true, "try_shine");
            }
            break;
        case Status::ACTIVATED:
            SetIcon(icon, activeSprite);
            ShowImage(c);
            FadeTo(c, 0.0f, 0.2f);
            break;
        case Status::COOLDOWN:
            SetIcon(icon, inactiveSprite);
            if (icon) icon->setColor(engine::Color::white());
            if (engine::Text* l = label.get()) {
                // Blank until the next cooldown report writes the remaining time, so no old number
                // flashes up.
                l->setText("");
                l->gameObject()->SetActive(true);
            }
            ShowImage(c);
            FadeTo(c, 0.7f, 0.2f);
            ShowImage(h);
            FadeTo(h, 0.2f, 0.5f);
            break;
        case Status::UNUSABLE:
            // A running skill keeps its active look until it ends.
            if (prevStatus == Status::ACTIVATED) break;
            SetIcon(icon, inactiveSprite);
            if (icon) icon->setColor(engine::Color::white());
            FadeTo(h, 0.0f, 0.2f);
            FadeTo(c, 0.7f, 0.2f);
            if (c) c->setFillAmount(0.0f);
            break;
    }
}

void UISkillController::SkillBtn::SetUsablility(bool unusable) {
    // These two statuses outrank a block. For the others prevStatus remembers the way back: a
    // button that is ACTIVATED, then blocked, then freed is ACTIVATED again.
    if (status == Status::DISABLED || status == Status::COOLDOWN) return;
    if (unusable)
        setCurStatus(Status::UNUSABLE);
    else if (status == Status::UNUSABLE)
        setCurStatus(prevStatus);
}

void UISkillController::SkillBtn::DisableEffects() {
    if (engine::Animator* a = skillReady.get()) a->gameObject()->SetActive(false);
    if (engine::Animator* a = skillActive.get()) a->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the bar

UISkillController::SkillBtn* UISkillController::Btn(int index) {
    // Index 0 is the charge, 1 the shield and 2 the potion wherever an index is used. Any other
    // index gives null, which is how the -1 from IndexOf ends up ignored in the book handlers.
    switch (index) {
        case 0:
            return &skill_0;
        case 1:
            return &skill_1;
        case 2:
            return &skill_2;
        default:
            return nullptr;
    }
}

bool UISkillController::BarVisible() const {
    const engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // A bar without a canvas group counts as visible.
    return !group || group->alpha() > 0.0f;
}

void UISkillController::Awake() {
    for (int i = 0; i < 3; ++i) {
        SkillBtn* b = Btn(i);
        b->bar = engine::Ref<UISkillController>(this);
        // Set without a change first, so the start status below always restyles the button.
        b->status = Status::COOLDOWN;
        b->setCurStatus(b->enableOnStart ? Status::AVAILABLE : Status::DISABLED);
        if (engine::Button* button = b->btn.get()) {
            // The click handler holds references instead of raw pointers and looks the controller
            // up again at each click.
            engine::Ref<engine::Button> ref(button);
            engine::Ref<UISkillController> self(this);
            button->onClick().AddListener(this, [self, ref] {
                if (UISkillController* s = self.get()) s->OnSkillBtn(ref.get());
            });
        }
    }
    HideSkillPanel();
}

void UISkillController::HideSkillPanel() {
    InitController* init = InitController::Instance();
    // The panel is moved sideways by one screen width, keeping y and z; 1080 is used when there is
    // no InitController.
    const float width = init ? init->CurrentScreenSize().x : 1080.0f;
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({width, p.y, p.z});
}

void UISkillController::GetSkillBtns() {
    for (int i = 0; i < 3; ++i) {
        SkillBtn* b = Btn(i);
        engine::Transform* t = transform()->Find("skill_" + std::to_string(i));
        // A button missing from the hierarchy keeps the references it already has.
        if (!t) continue;
        b->btn = engine::Ref<engine::Button>(t->gameObject()->GetComponent<engine::Button>());
        // The pointer argument is never read; it only tells the lambda which component type to
        // look for. A missing child gives an empty reference.
        auto child = [t]<class T>(const char* name, T*) {
            engine::Transform* c = t->Find(name);
            return engine::Ref<T>(c ? c->gameObject()->GetComponent<T>() : nullptr);
        };
        b->label = child("label", static_cast<engine::Text*>(nullptr));
        b->mainSprite = child("icon", static_cast<engine::Image*>(nullptr));
        b->cover = child("cover", static_cast<engine::Image*>(nullptr));
        b->hide = child("hide", static_cast<engine::Image*>(nullptr));
        if (engine::Image* icon = b->mainSprite.get()) b->activeSprite = icon->spriteKey();
    }
}

bool UISkillController::KnightHeld() {
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return false;
    // Held means knocked back or muted by at least one source. Without a knight the answer is
    // false, which also lets WaitPlayerKBFinish end.
    auto stats = knight->ProcessedCharStats();
    return knight->CurState() == PlayerController::State::KNOCKBACK || (stats && stats->muteSkillCount > 0);
}

void UISkillController::OnSkillBtn(engine::Button* source) {
    // Clicks are dropped once the battle is over, while the battle UI is in any state but IDLE,
    // and when the knight is missing or dead. A missing battle or UI controller does not block
    // them.
    BattleController* battle = BattleController::Instance();
    if (battle && battle->GameIsEnd()) return;
    if (UIBattleController* hud = UIBattleController::Instance();
        hud && hud->CurState() != UIBattleController::State::IDLE)
        return;
    PlayerController* knight = PlayerController::Instance();
    if (!knight || knight->IsDead() || !source) return;
    for (int i = 0; i < 3; ++i) {
        SkillBtn* b = Btn(i);
        // Only an AVAILABLE button reacts, so a click during cooldown, a running skill or a block
        // falls through without effect.
        if (b->btn.get() != source || b->status != Status::AVAILABLE) continue;
        if (i == 0) UseChargeSkill();
        if (i == 1) UseShieldUpSkill();
        if (i == 2) UsePotionSkill();
        return;
    }
}

bool UISkillController::UseChargeSkill() {
    PlayerController* knight = PlayerController::Instance();
    // Returns false before anything is changed if the skill cannot start, so callers can tell a
    // refused use from a real one.
    if (!knight || skill_0.status != Status::AVAILABLE || knight->IsCharged()) return false;
    setLatestSkill(Skill::CHARGE);
    knight->Charge();
    // The tutorial flag is written on the first use only; the blink call below then takes down a
    // hint still showing for this button.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT(); slot && !slot->tut_skill_charge)
        slot->tut_skill_charge = true;
    BlinkSkill(0, false);
    return true;
}

bool UISkillController::UseShieldUpSkill() {
    PlayerController* knight = PlayerController::Instance();
    // Follows the same steps as the charge, with an already raised shield as the reason to refuse.
    if (!knight || skill_1.status != Status::AVAILABLE || knight->IsShielded()) return false;
    setLatestSkill(Skill::SHIELD);
    knight->ShieldUp();
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT(); slot && !slot->tut_skill_shieldUp)
        slot->tut_skill_shieldUp = true;
    BlinkSkill(1, false);
    return true;
}

bool UISkillController::UsePotionSkill() {
    PlayerController* knight = PlayerController::Instance();
    if (!knight || skill_2.status != Status::AVAILABLE || knight->GetHp() <= 0.0f) return false;
    setLatestSkill(Skill::POTION);
    // Health is read on both sides of the potion spell and before the stat bonuses start, so the
    // difference shows what the potion itself healed at once.
    const float before = knight->GetHp();
    if (SpellBook* book = knight->PotionSpell())
        book->ActivateOnSelf(knight->transform(), std::make_shared<ArmorInfo>(knight->potionInfo));
    const float after = knight->GetHp();
    if (!knight->potionStatBonuses.empty()) {
        if (SpellBook_StatBonus* bonus = knight->AvailableStatBonusBook())
            bonus->ActivateOnSelf(knight->transform(), knight->potionStatBonuses);
        else
            // Every bonus book is still running an earlier potion's bonuses; this one has none.
            engine::Log::Info("No free stat-bonus book; the potion's stat bonuses are skipped");
    }
    // A potion that raised no health, for instance at full health, returns false: no sound is
    // played and the hint step stays. Its stat bonuses have been started all the same.
    if (!(after > before)) return false;
    if (MainController* main = MAIN_GAME()) main->PlayAudio(PLAYER_SKILL_POTION_STR, true);
    if (BattleController* battle = BattleController::Instance();
        battle && battle->_tut_skill_potion_index != 2)
        SetPotionHintStep(*battle, 2);
    return true;
}

void UISkillController::SetupIcon() {
    SkillPerkController* perks = SkillPerkController::Instance();
    auto perkIcon = [](SkillBtn& b, const SkillPerkCategory* chosen, const char* defActive,
                       const char* defInactive) {
        // Without a chosen perk the built-in icons are used.
        if (!chosen) {
            b.activeSprite = SpriteKey(defActive);
            b.inactiveSprite = SpriteKey(defInactive);
            return;
        }
        // The inactive icon's path is derived from the active one: Sprites/UI/Skills/a becomes
        // Sprites/UI/SkillsGrayscale/a_inactive. Only the first "Skills" in the path is replaced;
        // a path without it just gets the suffix.
        std::string grey = chosen->iconPath;
        if (std::size_t at = grey.find("Skills"); at != std::string::npos)
            grey.replace(at, 6, "SkillsGrayscale");
        b.activeSprite = SpriteKey(chosen->iconPath);
        b.inactiveSprite = SpriteKey(grey + "_inactive");
    };
    perkIcon(skill_0, perks ? perks->ChosenCharge() : nullptr, "Sprites/UI/Skills/btn_skill_icon_02_active",
             "Sprites/UI/Skills/btn_skill_icon_02_inactive");
    perkIcon(skill_1, perks ? perks->ChosenBlock() : nullptr, "Sprites/UI/Skills/btn_skill_icon_01_active",
             "Sprites/UI/Skills/btn_skill_icon_01_inactive");
    InventoryController* inventory = InventoryController::INVENTORY();
    ItemData::ItemPtr potion =
        inventory ? inventory->GetEquippedArmourData(PlayerController::POTION_STR) : nullptr;
    // With no potion equipped the third button keeps the sprite keys it has.
    if (!potion) return;
    // The first word of the item's name, in lower case, picks the icon: "Health Potion" leads to
    // potion_health. A name without a space is used whole.
    std::string word = potion->name.substr(0, potion->name.find(' '));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string active = "Sprites/UI/Skills/potion_" + word;
    const std::string inactive = "Sprites/UI/SkillsGrayscale/potion_" + word + "_inactive";
    // The name comes from the catalogue: a name that would leave the sprite folder is no icon.
    if (word.empty() || !IsBundleRelativePath(active) || word.find('/') != std::string::npos ||
        word.find('\\') != std::string::npos) {
        engine::Log::Warningf("The potion {} names no icon; its button keeps the last one", potion->name);
        return;
    }
    skill_2.activeSprite = SpriteKey(active);
    skill_2.inactiveSprite = SpriteKey(inactive);
}

void UISkillController::ShowBlocker(bool show) {
    if (engine::Image* b = blocker.get()) b->gameObject()->SetActive(show);
}

void UISkillController::SetSkillsUsablility(bool charge, bool shield, bool potion) {
    // The flags do not share one meaning: true blocks the charge and the shield, but true frees
    // the potion.
    skill_0.SetUsablility(charge);
    skill_1.SetUsablility(shield);
    InventoryController* inventory = InventoryController::INVENTORY();
    if (!inventory || !inventory->IsEquipped(PlayerController::POTION_STR)) return;
    // A potion that is running, cooling down or disabled keeps its status; only the switch between
    // AVAILABLE and UNUSABLE happens here.
    if (skill_2.status != Status::AVAILABLE && skill_2.status != Status::UNUSABLE) return;
    if (!potion)
        skill_2.setCurStatus(Status::UNUSABLE);
    else if (skill_2.status == Status::UNUSABLE)
        skill_2.setCurStatus(Status::AVAILABLE);
}

void UISkillController::CheckSkillUsability() {
    PlayerController* knight = PlayerController::Instance();
    bool blocked = false;
    if (knight) {
        RunnerController* r = knight->runner();
        AilmentController* a = knight->ailment();
        auto stats = knight->ProcessedCharStats();
        // Wider than KnightHeld: an ailment that stops movement blocks as well. The potion is
        // passed as usable, so it stays open while the knight is held.
        blocked = (r && r->curState() == RunnerController::State::Knockback) ||
                  (a && a->stopMoveTime() > 0.0f) || (stats && stats->muteSkillCount > 0);
    }
    SetSkillsUsablility(blocked, blocked, true);
}

bool UISkillController::BlinkSkill(int index, bool isBlink) {
    SkillBtn* b = Btn(index);
    if (!b) return false;
    const Status st = b->status;
    const bool usable = st == Status::AVAILABLE || st == Status::UNUSABLE;
    engine::Transform* t = b->btn ? b->btn->transform() : nullptr;
    // A blink already running on a usable button is left to go on; restarting it at each call
    // would make it jump.
    if (isBlink && t && engine::Tweens::IsTweeningTarget(t) && usable) return true;
    if (t) {
        engine::Tweens::KillTarget(t);
        t->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    UITooltipChild* tip = skillTooltip.get();
    // Ending the blink hides the tooltip only if it belongs to this button, so stopping one hint
    // does not close another's.
    if (!isBlink && currentShowingTooltipIndex == index && tip) tip->ShowByScale(false, true);
    // No tooltip is opened while the bar itself is tweening, and an open one is hidden. A blink
    // request still gets true as its answer.
    if (engine::Tweens::IsTweeningTarget(transform())) {
        if (tip) tip->ShowByScale(false, true);
        return isBlink;
    }
    if (!isBlink || !usable) return false;
    // One tooltip serves all three buttons, so a hint that is still showing is not replaced.
    if (tip && tip->Showed()) return true;
    currentShowingTooltipIndex = index;
    if (tip) {
        static constexpr const char* kTexts[] = {"tool_tip_tut_charge", "tool_tip_tut_shield",
                                                 "tool_tip_tut_potion"};
        LocalizationManager* lm = Lm();
        const std::string text = lm ? lm->GetLocalText(kTexts[index]) : std::string(kTexts[index]);
        // The x offset follows the index: -280 for the charge, 0 for the shield and 280 for the
        // potion.
        tip->Display(text, {-280.0f + 280.0f * static_cast<float>(index), 70.0f, 0.0f},
                     UITooltipChild::DisplayDir::BOTTOM, false);
        tip->ShowByScale(true, true);
        tip->BounceContent(20.0f);
    }
    return true;
}

void UISkillController::KillTooltip() {
    if (UITooltipChild* tip = skillTooltip.get()) tip->ShowByScale(false, true);
}

void UISkillController::DisableAllEffects() {
    for (int i = 0; i < 3; ++i) Btn(i)->DisableEffects();
}

// ---------------------------------------------------------------- following the books

int UISkillController::IndexOf(SpellBook* spell) {
    PlayerController* knight = PlayerController::Instance();
    // A null spell must stop here: the knight may lack a book, and null would then match null.
    if (!knight || !spell) return -1;
    if (spell == knight->ChargeSpell()) return 0;
    if (spell == knight->ShieldSpell()) return 1;
    if (spell == knight->PotionSpell()) return 2;
    return -1;
}

void UISkillController::OnSpellBookState(SpellBook* spell) {
    const int index = IndexOf(spell);
    SkillBtn* b = Btn(index);
    // Books that belong to no button, and null, end here, so the spell can be used below without a
    // check of its own.
    if (!b) return;
    switch (spell->CurState()) {
        case SpellBook::State::CoolDown:
            b->setCurStatus(Status::COOLDOWN);
            break;
        case SpellBook::State::Activated:
            b->setCurStatus(Status::ACTIVATED);
            break;
        case SpellBook::State::Available: {
            // A book that becomes ready while the knight is held does not light its button yet; a
            // routine waits for his release first.
            if (!KnightHeld()) {
                b->setCurStatus(Status::AVAILABLE);
                break;
            }
            engine::RoutineHandle& co =
                index == 0 ? chargeWaitPlayerKBFinishCo
                           : (index == 1 ? shieldWaitPlayerKBFinishCo : potWaitPlayerKBFinishCo);
            // At most one wait per button: a second ready report replaces the wait still running.
            // An inactive bar starts none.
            if (co.isRunning()) StopRoutine(co);
            if (gameObject()->activeInHierarchy()) co = StartRoutine(WaitPlayerKBFinish(index));
            break;
        }
    }
}

engine::Routine UISkillController::WaitPlayerKBFinish(int index) {
    // Waits at least one frame before the first check, then sets the button on the first frame the
    // knight is free.
    do {
        co_await engine::NextFrame{};
    } while (KnightHeld());
    if (SkillBtn* b = Btn(index)) b->setCurStatus(Status::AVAILABLE);
}

std::string UISkillController::CoolDownText(float value) {
    // Zero gives an empty label, values below ten one decimal and larger ones a whole number: 3.25
    // s keeps its tenths, while 12.7 becomes "13". Just under the limit, 9.96 reads "10.0".
    if (value == 0.0f) return {};
    if (value < 10.0f) return fmt::format("{:.1f}", value);
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

void UISkillController::OnSpellCoolDown(SpellBook* spell, float value) {
    SkillBtn* b = Btn(IndexOf(spell));
    if (!b) return;
    if (b->status == Status::COOLDOWN)
        if (engine::Text* l = b->label.get()) l->setText(CoolDownText(value));
    // A book without a cooldown shows an empty cover rather than dividing by zero.
    const float total = spell->CoolDown();
    // The cover shows the share still to wait: 3 s left of 12 gives 0.25. A value below zero is
    // held at 0.
    const float fill = total > 0.0f ? std::max(value / total, 0.0f) : 0.0f;
    if (engine::Image* c = b->cover.get()) c->setFillAmount(fill);
}

void UISkillController::Subscribe(SpellBook* book, bool on) {
    if (!book) return;
    // Removing first keeps a repeated enable from registering twice, which would handle each event
    // twice; with on set to false this is the whole job.
    book->onSpellBookState.RemoveListener(this, &UISkillController::OnSpellBookState);
    book->OnCoolDown.RemoveListener(this, &UISkillController::OnSpellCoolDown);
    if (!on) return;
    book->onSpellBookState.AddListener(this, &UISkillController::OnSpellBookState);
    book->OnCoolDown.AddListener(this, &UISkillController::OnSpellCoolDown);
}

void UISkillController::OnEnable() {
    Singleton<UISkillController>::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return;
    InventoryController* inventory = InventoryController::INVENTORY();
    SpellBook* books[] = {knight->ChargeSpell(), knight->ShieldSpell(), knight->PotionSpell()};
    for (SpellBook* book : books) Subscribe(book, true);
    // The charge needs no item, the shield needs something in the off hand and the potion an
    // equipped potion. Buttons without their item are not touched below.
    const bool equipped[] = {true, inventory && inventory->IsEquipped(PlayerController::OFF_HAND_STR),
                             inventory && inventory->IsEquipped(PlayerController::POTION_STR)};
    for (int i = 0; i < 3; ++i) {
        if (!equipped[i] || !books[i]) continue;
        // Each book is reset and its state then applied by hand, so the button matches even if the
        // reset raises no event. If it does raise one, the repeated status is ignored.
        books[i]->Deactivate();
        OnSpellBookState(books[i]);
    }
}

void UISkillController::OnDisable() {
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    try {
        if (PlayerController* knight = PlayerController::Instance()) {
            Subscribe(knight->ChargeSpell(), false);
            Subscribe(knight->ShieldSpell(), false);
            Subscribe(knight->PotionSpell(), false);
        }
    } catch (const std::exception& e) {
        // A standard exception while unsubscribing is only logged, so the tooltip below is still
        // closed.
        engine::Log::Warning(std::string("Error Message:") + e.what());
    }
    KillTooltip();
}
