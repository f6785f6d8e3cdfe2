// The knight's charge and shield on his side, his equipment turned into combat records and
// skillbooks, the dressing of his figure, and the endless mode's auto battle.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/RunnerController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/PotionSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/effects/ParticleController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/UISkillController.h"
#include "game/town/UIVillageController.h"

using Quillora::AnimationType;
using PerkStat = CharData::Stat::Type;

namespace {
// Row order does not rank the perks: AuraUnder walks the skillbooks first and this table second.
// The size is written out, so it has to be changed together with the rows; a row too many fails to
// compile, and a row too few leaves a zero-valued pair at the end.
constexpr std::array<std::pair<PerkStat, ParticleType>, 9> kChargeAuras = {{
    {PerkStat::LIFE_DRAIN, ParticleType::LIFE_DRAIN},
    {PerkStat::ASSAULT_BOOST, ParticleType::ASSAULT_BOOST},
    {PerkStat::DROP_BUFF, ParticleType::DROP_BUFF},
    {PerkStat::DODGE_BUFF, ParticleType::DODGE_BUFF},
    {PerkStat::DOUBLE_DURATION, ParticleType::DOUBLE_DURATION},
    {PerkStat::CRITICAL_BUFF, ParticleType::CRITICAL_BUFF},
    {PerkStat::BUFF_ACC, ParticleType::BUFF_ACC},
    {PerkStat::SURE_STUN, ParticleType::SURE_STUN},
    {PerkStat::QUDRATTACK, ParticleType::QUDRATTACK},
}};
// The shield's counterpart, read by GetShieldParticleType. A perk with no row here gets the plain
// ShieldUp particle from SpawnAura.
constexpr std::array<std::pair<PerkStat, ParticleType>, 9> kShieldAuras = {{
    {PerkStat::BLOCK_HEAL, ParticleType::BLOCK_HEAL},
    {PerkStat::RETURN_DMG, ParticleType::RETURN_DMG},
    {PerkStat::SHIELD_STUN, ParticleType::SHIELD_STUN},
    {PerkStat::FORTRESS, ParticleType::FORTRESS},
    {PerkStat::BLOCK_BUFF, ParticleType::BLOCK_BUFF},
    {PerkStat::SHIELD_DODGE_BUFF, ParticleType::SHIELD_DODGE_BUFF},
    {PerkStat::MDEF_MAX, ParticleType::MDEF_MAX},
    {PerkStat::CRIDMG_BUFF, ParticleType::CRIDMG_BUFF},
    {PerkStat::SHIELD_HEAL, ParticleType::SHIELD_HEAL},
}};

// The book serves only as an anchor: the search covers the skillbooks under its game object, which
// SetupSpellPerks puts there. N is deduced, so both tables can be passed although their sizes are
// part of their types.
template <std::size_t N>
ParticleType AuraUnder(engine::Component* book,
                       const std::array<std::pair<PerkStat, ParticleType>, N>& table) {
    if (!book) return ParticleType::NONE;
    // The first skillbook whose perk has a row decides, and later ones are not looked at.
    // Skillbooks with unlisted perks are passed over.
    for (BaseSkillbook* skillbook : book->gameObject()->GetComponentsInChildren<BaseSkillbook>(true))
        for (const auto& [perk, particle] : table)
            if (skillbook->PerkType() == perk) return particle;
    return ParticleType::NONE;
}

bool ConversationOpen() {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && box->isActiveAndEnabled();
}

// The granted count of an equipped piece's upgrade at its level; none without a piece.
std::optional<int> UpgradeEffect(InventoryController* inventory, const char* slot) {
    // An empty result and a zero mean different things to Charge: empty says the slot holds no
    // piece, so the next slot is tried, while zero says there is a piece without an upgrade row
    // for its level.
    if (!inventory) return std::nullopt;
    ItemData::ItemPtr entry = inventory->GetEquippedArmourData(slot);
    InventoryController::StackPtr stack = inventory->GetEquippedArmour(slot);
    if (!entry || !stack) return std::nullopt;
    const int level = stack->itemLevel;
    // The level indexes the rows directly from zero. With three rows, levels 0 to 2 read a row,
    // and level 3 or -1 gives 0 instead of reading outside the vector.
    if (level < 0 || level >= static_cast<int>(entry->upgrades.size())) return 0;
    return entry->upgrades[static_cast<std::size_t>(level)].effect;
}

// One filled field is enough. A record with effects but no name or path still counts as spell
// data, and its effects are then used by the set-up methods.
bool HasSpellData(const SpellData& data) {
    return !data.name.empty() || !data.path.empty() || !data.effects.empty();
}
}  // namespace

// ---------------------------------------------------------------- parts

std::vector<std::string> PlayerController::CheckWeaponSpellData(const ItemData& items) {
    // One message is collected for each main-hand weapon without spell data, logged as it is found
    // and returned in catalogue order. An empty result means that no such weapon was found.
    std::vector<std::string> faults;
    for (const ItemData::ItemPtr& armour : items.armours) {
        if (!armour || !armour->isMainHand() || HasSpellData(armour->spellData)) continue;
        faults.push_back("Item catalogue: the weapon " + armour->id + " has no spell data");
        engine::Log::Warning(faults.back());
    }
    return faults;
}

// Searched on each call and not kept, so a book added or replaced later is found. It can be null,
// and the callers here test for that.
SpellBook_Charge* PlayerController::ChargeSpell() {
    return GetComponentInChildren<SpellBook_Charge>(true);
}

SpellBook_Shield* PlayerController::ShieldSpell() {
    return GetComponentInChildren<SpellBook_Shield>(true);
}

SpellBook* PlayerController::PotionSpell() {
    // The potion's book is a plain spell book; the charge, shield and bonus books derive from it.
    for (SpellBook* book : gameObject()->GetComponentsInChildren<SpellBook>(true))
        if (book->typeName() == "SpellBook") return book;
    return nullptr;
}

// Returns the first bonus book whose state is Available, in the order of the search, or null when
// none is.
SpellBook_StatBonus* PlayerController::AvailableStatBonusBook() {
    for (SpellBook_StatBonus* book : gameObject()->GetComponentsInChildren<SpellBook_StatBonus>(true))
        if (book->CurState() == SpellBook::State::Available) return book;
    return nullptr;
}

SatchelierStaff* PlayerController::Staff() {
    // Searched again while missing: the staff may be added after the knight wakes.
    if (SatchelierStaff* kept = staff_.get()) return kept;
    // A failed search is stored as an empty reference, which makes the next call search again, so
    // callers must still test for null.
    staff_ = engine::Ref<SatchelierStaff>(GetComponentInChildren<SatchelierStaff>(true));
    return staff_.get();
}

// ---------------------------------------------------------------- charge and shield

void PlayerController::Charge() {
    // Charging again while charged does nothing: no second sound and no refill of the book's
    // effect.
    if (_isCharged) return;
    setIsCharged(true);
    if (MainController* main = MAIN_GAME()) main->PlayAudio(PLAYER_SKILL_CHARGE_STR, true);
    // The dual-hand slot is asked only when the main hand holds no piece. A main-hand piece whose
    // upgrade gives 0 still settles the matter.
    std::optional<int> granted = UpgradeEffect(INVENTORY(), MAIN_HAND_STR);
    if (!granted) granted = UpgradeEffect(INVENTORY(), DUAL_HAND_STR);
    // Written after setIsCharged(true), which activates the book. The floor is 1: an upgrade of 3
    // gives 3, while an upgrade of 0 or no piece at all gives 1.
    if (SpellBook_Charge* book = ChargeSpell()) book->setEffect(granted ? std::max(*granted, 1) : 1);
}

void PlayerController::ShieldUp() {
    if (_isShielded) return;
    setIsShielded(true);
    if (MainController* main = MAIN_GAME()) main->PlayAudio(PLAYER_SKILL_BLOCK_STR, true);
    // The off hand alone decides the count here. The floor of 1 matters because BlockRoutine calls
    // StopShieldUp once it finds the effect at 0 or below.
    const std::optional<int> granted = UpgradeEffect(INVENTORY(), OFF_HAND_STR);
    if (SpellBook_Shield* book = ShieldSpell()) book->setEffect(granted ? std::max(*granted, 1) : 1);
}

// Both turning the charge on and turning it off pass through here, so flag, stats, book, aura and
// animation change together. A call with the present value does nothing, which lets ResetSkills
// call it without asking first.
void PlayerController::setIsCharged(bool value) {
    if (value == _isCharged) return;
    _isCharged = value;
    auto processed = ProcessedCharStats();
    const bool stunned = processed && processed->IsStunned();
    // Normal speed comes back on either change, except during a stun, when the present multiplier
    // stays. Code that wants another speed has to set it after this call, as OnRunnerStateChanged
    // does.
    if (!stunned) moveMulti = 1.0f;
    if (const auto& stats = charStats()) {
        // The count mirrors the flag as 1 or 0 and does not add up over several charges.
        stats->chargedCount = value ? 1 : 0;
        stats->statsChanged = true;
    }
    if (value) {
        // The book receives its own copy of weaponInfo, so a later SetupChargeSpell that assigns
        // weaponInfo anew does not replace the record of a charge already running.
        if (SpellBook_Charge* book = ChargeSpell())
            book->ActivateOnSelf(transform(), std::make_shared<ArmorInfo>(weaponInfo));
        // ResetMoveMulti may still be easing moveMulti towards 1. Left alive, that tween would go
        // on writing the multiplier during the charge.
        moveMultiTween_.Kill();
        chargeParticle_ = engine::Ref<engine::GameObject>(SpawnAura(GetChargeParticleType(), true));
        CheckRunAnim();
        return;
    }
    if (chargeParticle_) {
        if (SpellBook_Charge* book = ChargeSpell()) book->setEffect(0);
        DisableAura(chargeParticle_);
    }
    // The flag, stats and aura are already cleared by now; only the closing animation and the
    // return to running are skipped when he is knocked back, in a conversation, dead or stunned.
    if (curState_ == State::KNOCKBACK || ConversationOpen() || IsDead() || stunned) return;
    if (ScPlayerAnimationController* queue = pAnimController.get())
        queue->AddAnimQueue(OFF_CHARGE_SHIELD, false, AnimationType::UPPER_BODY, 60);
    // The delayed call holds a reference, not a bare pointer, and asks it again after half a
    // second, so nothing runs if the knight is gone by then.
    engine::Ref<PlayerController> self(this);
    engine::Tweens::DelayedCall(this, 0.5f, [self] {
        if (PlayerController* k = self.get()) k->CheckRunAnim();
    });
}

void PlayerController::setIsShielded(bool value) {
    if (value == _isShielded) return;
    _isShielded = value;
    // Comes after the flag is written, because CheckRunAnim chooses by it. With the charge also
    // on, raising the shield selects the combined charge and shield animation.
    CheckRunAnim();
    if (value) {
        if (SpellBook_Shield* book = ShieldSpell())
            book->ActivateOnSelf(transform(), std::make_shared<ArmorInfo>(shieldInfo));
        shieldParticle_ = engine::Ref<engine::GameObject>(SpawnAura(GetShieldParticleType(), false));
        return;
    }
    // The effect goes to 0 on every lowering, also when blocks were left over, so no remainder is
    // carried past the end of the shield.
    if (SpellBook_Shield* book = ShieldSpell()) book->setEffect(0);
    DisableAura(shieldParticle_);
    // If the charge outlasts the shield, the combined closing animation plays even during a
    // knockback or a conversation. Without a charge those two cases end the method on the next
    // line. Death ends it either way.
    const char* anim = _isCharged ? OFF_CHARGE_SHIELD : OFF_SHIELD;
    if (!_isCharged && (curState_ == State::KNOCKBACK || ConversationOpen())) return;
    if (IsDead()) return;
    if (ScPlayerAnimationController* queue = pAnimController.get())
        queue->AddAnimQueue(anim, false, AnimationType::UPPER_BODY, 50);
    engine::Ref<PlayerController> self(this);
    engine::Tweens::DelayedCall(this, 0.5f, [self] {
        if (PlayerController* k = self.get()) k->CheckRunAnim();
    });
}

void PlayerController::OnShieldUsed(SpellBook_Shield*) {
    // While he charges and is not knocked back, the block animation is left out, since it would
    // take the upper body from the charge animation.
    if (_isCharged && curState_ != State::KNOCKBACK) return;
    // A second block during the first one's animation starts the wait over, so the check at the
    // end of BlockRoutine runs once, after the latest block.
    if (shieldBlockCoroutine_.isRunning()) StopRoutine(shieldBlockCoroutine_);
    if (gameObject()->activeInHierarchy()) shieldBlockCoroutine_ = StartRoutine(BlockRoutine());
}

engine::Routine PlayerController::BlockRoutine() {
    if (ScPlayerAnimationController* queue = pAnimController.get())
        queue->AddAnimQueue(ON_SHIELD_BLOCK_ANIM, false, AnimationType::UPPER_BODY, 50);
    engine::SkeletonAnimation* figure = SkelAnim();
    // Without a figure or its animation state the length is 0, and the check below follows without
    // an animation to wait for.
    const float length =
        figure && figure->state() ? figure->state()->GetDuration(ON_SHIELD_BLOCK_ANIM) : 0.0f;
    co_await Yielders::Get(length);
    // Looked up after the wait, so the effect is read as it stands when the animation is over. At
    // 1 the shield stays up; at 0, or with no book, StopShieldUp is called.
    SpellBook_Shield* book = ShieldSpell();
    if (!book || book->effect() <= 0) StopShieldUp();
}

ParticleType PlayerController::GetShieldParticleType() {
    return AuraUnder(ShieldSpell(), kShieldAuras);
}

ParticleType PlayerController::GetChargeParticleType() {
    return AuraUnder(ChargeSpell(), kChargeAuras);
}

engine::GameObject* PlayerController::SpawnAura(ParticleType type, bool charge) {
    // The perk's own aura is tried first. No matching perk, no factory or a spawn that returns
    // nothing all fall through to the plain particle, so null comes back only when that fails too.
    if (type != ParticleType::NONE)
        if (ParticlesFactory* factory = ParticlesFactory::Instance())
            if (engine::Transform* t = factory->Spawn(type, transform(), {0.0f, 0.0f, 0.0f}, false))
                return t->gameObject();
    ParticleController* plain = ParticleController::Spawn(
        charge ? ParticleController::Type::Charge : ParticleController::Type::ShieldUp, true,
        {0.0f, 0.0f, 0.0f}, transform());
    return plain ? plain->gameObject() : nullptr;
}

// The caller's reference is emptied as well, so setIsCharged does not take a retired aura for a
// live one. An empty reference is accepted and stays empty.
void PlayerController::DisableAura(engine::Ref<engine::GameObject>& aura) {
    if (engine::GameObject* go = aura.get()) {
        // A pooled particle goes back to its pool by its component; a factory copy by its object.
        if (ParticleController* pooled = go->GetComponent<ParticleController>())
            pooled->setEnabled(false);
        else
            go->SetActive(false);
    }
    aura.reset();
}

// Makes one shield aura and one charge aura at 1000 on each axis and retires both at once. The
// types come from the skillbooks under the books, so the perks have to be in place before this
// runs.
void PlayerController::PreloadChargeAndShieldParticles() {
    const engine::Vector3 far{1000.0f, 1000.0f, 1000.0f};
    for (const bool charge : {false, true}) {
        const ParticleType type = charge ? GetChargeParticleType() : GetShieldParticleType();
        engine::GameObject* made = nullptr;
        if (type != ParticleType::NONE)
            if (ParticlesFactory* factory = ParticlesFactory::Instance())
                if (engine::Transform* t = factory->Spawn(type, nullptr, far, false)) made = t->gameObject();
        // Reached with nothing made when there is no perk aura or its spawn failed, the same
        // fallback order as in SpawnAura.
        if (!made)
            if (ParticleController* plain = ParticleController::Spawn(
                    charge ? ParticleController::Type::Charge : ParticleController::Type::ShieldUp, false,
                    far))
                made = plain->gameObject();
        // A local reference is used because DisableAura empties what it is given; the knight's own
        // charge and shield auras are not touched.
        engine::Ref<engine::GameObject> ref(made);
        DisableAura(ref);
    }
}

// ---------------------------------------------------------------- set-up

void PlayerController::SetupBattleSkills() {
    // The five upgrade steps fill the staff and the three spell steps fill the books. The self
    // buffs are cast after that, when the staff has its skillbooks, and the preload comes last
    // because it reads the perks under the books.
    SetupHelmPerks();
    SetupBodyPerks();
    SetupPotionPerks();
    SetupShieldPerks();
    SetupWeaponPerks();
    SetupPotionSpell();
    SetupShieldSpell();
    SetupChargeSpell();
    CastSelfBuffSkill();
    PreloadChargeAndShieldParticles();
}

void PlayerController::ClearBattleSkills() {
    // Only the staff is emptied. Skillbooks under the charge, shield and potion books stay until
    // AddPerkSkillbooks clears or replaces them.
    if (SatchelierStaff* staff = Staff()) {
        staff->RemoveAllSkillbooks();
        staff->ClearSkillEffect();
    }
}

void PlayerController::SetupHelmPerks() {
    SetupUpgradePerks(HEAD_STR, ArmorType::HELM);
}
void PlayerController::SetupBodyPerks() {
    SetupUpgradePerks(BODY_STR, ArmorType::BODY);
}
void PlayerController::SetupPotionPerks() {
    SetupUpgradePerks(POTION_STR, ArmorType::POTION);
}
void PlayerController::SetupShieldPerks() {
    SetupUpgradePerks(OFF_HAND_STR, ArmorType::SHIELD);
}
void PlayerController::SetupWeaponPerks() {
    SetupUpgradePerks(MAIN_HAND_STR, ArmorType::WEAPON);
}

// Perks come from the row of the piece's present level alone; lower rows are not added to it. A
// missing piece or a level outside the rows gives no perks.
void PlayerController::SetupUpgradePerks(const char* slot, ArmorType armorType) {
    InventoryController* inv = INVENTORY();
    if (!inv) return;
    ItemData::ItemPtr entry = inv->GetEquippedArmourData(slot);
    InventoryController::StackPtr stack = inv->GetEquippedArmour(slot);
    if (!entry || !stack) return;
    const int level = stack->itemLevel;
    if (level < 0 || level >= static_cast<int>(entry->upgrades.size())) return;
    std::vector<PerkInfo> perks;
    for (const StatData::ValuePlus& plus : entry->upgrades[static_cast<std::size_t>(level)].statPlus)
        if (static_cast<int>(plus.type()) > static_cast<int>(PerkStat::Clear_Ailment))
            perks.emplace_back(plus.type(), armorType, false);
    // The null book sends these perks to the staff, where they are added one after another.
    if (!perks.empty()) AddPerkSkillbooks(perks, nullptr);
}

// Takes from equippedPerks those of one armour type. The list is passed on even when empty,
// because that is what removes the skillbook left by earlier equipment.
void PlayerController::SetupSpellPerks(engine::Transform* spellBook, ArmorType armorType) {
    std::vector<PerkInfo> perks;
    for (const PerkInfo& perk : equippedPerks)
        if (perk.armorType == armorType) perks.emplace_back(perk.perk, perk.armorType, true);
    AddPerkSkillbooks(perks, spellBook);
}

// With no spell book the perks gather on the staff; with one, they replace what the book holds.
// clearBook uses spellBook without a test, so it may be called only where the pointer is known to
// be set, as in both places below.
void PlayerController::AddPerkSkillbooks(const std::vector<PerkInfo>& perks, engine::Transform* spellBook) {
    PlayerSkillbooksLibrary* library = PlayerSkillbooksLibrary::Instance();
    auto clearBook = [spellBook] {
        // Only the perk skillbooks go: the book's spell-effect template may sit under it too.
        // Out of the book at once, since the destruction itself waits for the end of the frame.
        std::vector<engine::GameObject*> books;
        // The children are collected first and detached afterwards, since detaching changes the
        // list that this loop walks.
        for (engine::Transform* child : spellBook->children())
            if (child->gameObject()->GetComponentInChildren<BaseSkillbook>(true))
                books.push_back(child->gameObject());
        for (engine::GameObject* go : books) {
            go->transform()->SetParent(nullptr);
            engine::Object::Destroy(go);
        }
    };
    if (spellBook && perks.empty()) clearBook();
    for (const PerkInfo& perk : perks) {
        // A missing library is treated like an unknown perk: a warning is logged and the remaining
        // perks are still handled.
        BaseSkillbook* book = library ? library->GetSkillbook(perk) : nullptr;
        if (!book) {
            engine::Log::Warningf("No skillbook for the perk {}; it is skipped",
                                  CharData::Stat::TypeEnumName(perk.perk));
            continue;
        }
        if (!spellBook) {
            if (SatchelierStaff* staff = Staff()) {
                staff->AddSkillbook(book);
                continue;
            }
            engine::Log::Warning("The knight has no skill staff; a perk's skillbook is dropped");
            // The skillbook has already been obtained and has no place to go, so it is destroyed
            // here instead of being left in the scene.
            engine::Object::Destroy(book->gameObject());
            continue;
        }
        // A spell book runs one perk: the last one wins.
        clearBook();
        // With perks A and B, A is placed on the first pass, then detached and destroyed on the
        // second before B takes its place.
        book->transform()->SetParent(spellBook, false);
        book->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void PlayerController::SetupChargeSpell() {
    InventoryController* inv = INVENTORY();
    // With nothing in the main hand, weaponInfo and the two stat multipliers keep their earlier
    // values, and only statsChanged is raised below.
    if (ItemData::ItemPtr entry = inv ? inv->GetEquippedArmourData(MAIN_HAND_STR) : nullptr) {
        if (SpellBook_Charge* book = ChargeSpell()) SetupSpellPerks(book->transform(), ArmorType::WEAPON);
        if (HasSpellData(entry->spellData)) {
            weaponInfo = GetArmorInfo(entry->spellData.effects, WeaponType::SWORD);
        } else {
            // Every weapon should carry spell data; the catalogue check names those that do not.
            engine::Log::Warningf("The weapon {} has no spell data; it fights as a plain sword", entry->id);
            // Built from an empty effect list, so the values of a weapon held before do not stay
            // in force.
            weaponInfo = GetArmorInfo({}, WeaponType::SWORD);
        }
        if (const auto& stats = charStats()) {
            stats->weaponMultiATK = weaponInfo.attackMtp;
            stats->mtpMVSPDWeapon = weaponInfo.movementSpeedMtp;
        }
    }
    if (const auto& stats = charStats()) stats->statsChanged = true;
}

void PlayerController::SetupShieldSpell() {
    InventoryController* inv = INVENTORY();
    ItemData::ItemPtr entry = inv ? inv->GetEquippedArmourData(OFF_HAND_STR) : nullptr;
    // An empty off hand ends the set-up here, leaving the shield book's skillbooks and shieldInfo
    // as they were.
    if (!entry) return;
    if (SpellBook_Shield* book = ShieldSpell()) SetupSpellPerks(book->transform(), ArmorType::SHIELD);
    if (HasSpellData(entry->spellData))
        shieldInfo = GetArmorInfo(entry->spellData.effects, WeaponType::SHIELD);
}

void PlayerController::SetupPotionSpell() {
    InventoryController* inv = INVENTORY();
    ItemData::ItemPtr entry = inv ? inv->GetEquippedArmourData(POTION_STR) : nullptr;
    if (!entry) return;
    SpellBook* book = PotionSpell();
    if (book) SetupSpellPerks(book->transform(), ArmorType::POTION);
    // Cooldown and stat bonuses come from the save made for this very potion. Without a slot or
    // such a save, both keep their present values.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT())
        if (std::shared_ptr<PotionSave> save = slot->GetPotionSave(entry)) {
            if (book) book->setCoolDown(save->cooldown());
            potionStatBonuses = save->effects();
        }
    if (HasSpellData(entry->spellData))
        potionInfo = GetArmorInfo(entry->spellData.effects, WeaponType::POTION);
}

void PlayerController::CastSelfBuffSkill() {
    if (SatchelierStaff* staff = Staff()) staff->CastSelfBuffSkill();
}

// ---------------------------------------------------------------- equipment visuals

void PlayerController::DressFigure(InventoryController* inv, ArmourController* armour,
                                   engine::SkeletonAnimation* figure, int itemLevel) {
    // Figure and armour controller are passed in and either may be null; the steps that need the
    // missing one are skipped. A negative itemLevel means that each piece shows its own level.
    if (!inv) return;
    static constexpr std::array<std::pair<const char*, const char*>, 4> kSlots = {{
        {MAIN_HAND_STR, "Main_Hand"},
        {OFF_HAND_STR, "Off_Hand"},
        {HEAD_STR, "Head"},
        {BODY_STR, "Body"},
    }};
    engine::Skeleton* skeleton = figure ? figure->skeleton() : nullptr;
    for (const auto& [slot, section] : kSlots) {
        InventoryController::StackPtr stack = inv->GetEquippedArmour(slot);
        ItemData::ItemPtr entry = stack ? inv->GetEquippedArmourData(slot) : nullptr;
        if (armour) {
            // Called for empty slots too, with false, so a slot whose piece was taken off is
            // reported as well.
            armour->SetAvailability(section, static_cast<bool>(stack));
            if (stack && entry) {
                // A prefix overrides any level. Otherwise a given itemLevel is used as it is,
                // while a stack's own level is raised by one: a stack at level 0 asks for look 1,
                // but an itemLevel of 2 asks for look 2.
                if (!entry->armourPrefix.empty())
                    armour->Add(entry->apperancesChange, entry->armourPrefix);
                else
                    armour->Add(entry->apperancesChange, itemLevel >= 0 ? itemLevel : stack->itemLevel + 1);
            }
        }
        // Compared as text, because comparing the two char pointers would compare addresses. The
        // body is the last row of kSlots, so the other pieces have been added before the figure is
        // rebuilt.
        if (std::string_view(slot) == BODY_STR && stack && figure) {
            figure->Initialize(true);
            // Read again after Initialize, so that the slot colours below are set on the skeleton
            // now in use and not through the earlier pointer.
            skeleton = figure->skeleton();
        }
    }
    // After the body's re-initialisation, which would put the slot back to its setup look.
    if (skeleton)
        if (engine::Skeleton::Slot* equipB = skeleton->FindSlot("equipB"))
            equipB->color.a = inv->GetEquippedArmour(OFF_HAND_STR) ? 1.0f : 0.0f;
    // The shadow's alpha follows the game's common value and is set here again for the same reason
    // as equipB: the rebuild may have put it back.
    if (skeleton)
        if (MainController* main = MAIN_GAME())
            if (engine::Skeleton::Slot* shadow = skeleton->FindSlot(SHADOW_STR))
                shadow->color.a = main->inGameAlpha;
}

void PlayerController::UpdateEquipmentVisual(int itemLevel) {
    DressFigure(INVENTORY(), armour(), SkelAnim(), itemLevel);
    // Comes after the dressing, so the idle animation is set on the figure as it stands once the
    // body has been rebuilt.
    PlayAnimWithDefault(idleAnim, true);
}

void PlayerController::EquipSet(const std::string& setName) {
    InitController* init = InitController::Instance();
    const ItemData* items = init ? init->curItemData().get() : nullptr;
    InventoryController* inv = INVENTORY();
    if (!items || !inv) return;
    for (const ItemData::ItemPtr& armourEntry : items->GetArmoursByTag(setName)) {
        if (!armourEntry) continue;
        // A piece already owned is equipped as it is; only a missing one is added first, because
        // the Equip call below works by id.
        if (inv->GetItemInInventory(armourEntry->id)) {
            engine::Log::Info("has item: " + armourEntry->name);
        } else {
            engine::Log::Info("no item, adding " + armourEntry->name);
            inv->Add(std::make_shared<ItemData::SimpleItem>(armourEntry->id, 1, 4), false, false);
        }
        bool dualIsOn = false;
        inv->Equip(armourEntry->id, dualIsOn);
    }
    // The look is refreshed once, after the whole set is on, and -1 lets each piece show its own
    // level.
    UpdateEquipmentVisual(-1);
    if (UIVillageController* town = UIVillageController::Instance()) town->UpdateKnightEquipment(-1);
}

// ---------------------------------------------------------------- endless auto battle

void PlayerController::UpdateEndlessAI() {
    // Update calls this on each battle frame. The automatic play goes through the skill bar's own
    // methods, and it needs the switch on, a living knight and an endless stage.
    if (!allowEndlessAI || IsDead()) return;
    BattleController* battle = BattleController::Instance();
    if (!battle || !battle->CurStage() || !battle->CurStage()->isEndless) return;
    UISkillController* bar = UISkillController::Instance();
    if (!bar) return;
    // The charge is used when its book is Available and the front runner lies within 200 of the
    // knight's runner. Without either runner it is not used.
    if (SpellBook_Charge* book = ChargeSpell(); book && book->CurState() == SpellBook::State::Available)
        if (RunnerController* r = runner())
            if (RunnerController* front = RunnerController::eFrontRunner())
                if (r->TargetIsNear(front->transform()->position(), 200.0f)) bar->UseChargeSkill();
    // The shield waits for a projectile in the scene; an enemy close by does not raise it.
    if (SpellBook_Shield* book = ShieldSpell(); book && book->CurState() == SpellBook::State::Available &&
                                                ProjectileController::hasProjectileInScene())
        bar->UseShieldUpSkill();
    // The potion is used at four fifths of full health or less: 80 of 100 uses it, 81 does not.
    // The test on MAXHP comes first and keeps the division from a zero.
    if (SpellBook* book = PotionSpell(); book && book->CurState() == SpellBook::State::Available)
        if (const auto& stats = charStats();
            stats && stats->MAXHP() > 0.0f && stats->HP() / stats->MAXHP() <= 0.8f)
            bar->UsePotionSkill();
}
