// The stat block's figures, HP rules, blows and layer writers. Every figure is 32-bit float
// arithmetic in the order written; the build forbids fused multiply-adds so results match on
// every machine.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"
#include "game/records/RunningGame.h"

using Stat = CharData::Stat;
using Type = CharData::Stat::Type;

namespace {
// Nearest integer, halves to even, saturating (the catalogue's int figures).
int RoundToInt(float value) {
    return Helper::IntMulti(value, 1.0f);
}
}  // namespace

// Each new block gets its own empty lists rather than null ones; only copying a block makes two
// share them.
Stat::Stat()
    : stats(std::make_shared<std::vector<StatData::Value>>()),
      baseStats(std::make_shared<std::vector<StatData::Value>>()),
      acquiredStatPlus(std::make_shared<std::vector<StatData::ValuePlus>>()) {}

Stat::Stat(std::string name_) : Stat() {
    name = std::move(name_);
}

// The minusCond readers pass one point fewer: with 11 points spent they price 10, and 0.9 + 2 =
// 2.9 floors to 2, while addCond prices 11 at 3.
int Stat::MaxStatPoint(int value) {
    // In floats, as the stat screens have always priced points: 0 -> 1, 1..10 -> 2, 11..20 -> 3.
    return Helper::Floor(static_cast<float>(value - 1) / 10.0f + 2.0f);
}

// ---- catalogue values and caches ----

namespace {
// Matches by text name, and the first entry wins when a type is listed twice. A null list or a
// missing entry gives 0, which is not negative and so settles the caller's cache.
float Lookup(const std::shared_ptr<std::vector<StatData::Value>>& list, Type type) {
    if (!list) return 0.0f;
    const std::string name = Stat::TypeName(type);
    for (const StatData::Value& v : *list)
        if (v.typeID == name) return v.value;
    return 0.0f;
}
}  // namespace

float Stat::GetStatValue(Type type) const {
    return Lookup(stats, type);
}
int Stat::GetStatValueInt(Type type) const {
    return RoundToInt(GetStatValue(type));
}
float Stat::GetBaseStatValue(Type type) const {
    return Lookup(baseStats, type);
}
int Stat::GetBaseStatValueInt(Type type) const {
    return RoundToInt(GetBaseStatValue(type));
}

// Const although it fills a cache: the caller passes its own field by reference. Once the field
// holds 0 or more, later edits to the catalogue lists no longer reach this figure.
float Stat::CachedBase(float& cache, Type type, bool fromStats) const {
    // A negative catalogue value never settles the cache, so it is fetched on every read.
    if (cache < 0.0f) cache = fromStats ? GetStatValue(type) : GetBaseStatValue(type);
    return cache;
}

int Stat::CachedBaseInt(int& cache, Type type, bool fromStats) const {
    if (cache < 0) cache = fromStats ? GetStatValueInt(type) : GetBaseStatValueInt(type);
    return cache;
}

namespace {
// Figures with no catalogue value settle on their default at the first read.
float Defaulted(float& cache, float fallback) {
    // A cache already at 0 or more wins over the fallback, so a value placed in the field
    // beforehand is kept.
    if (cache < 0.0f) cache = fallback;
    return cache;
}
int Defaulted(int& cache, int fallback) {
    if (cache < 0) cache = fallback;
    return cache;
}
}  // namespace

// ---- figures ----

int Stat::STR() {
    // The modifier is made whole by itself before the sum, and the product is made whole again.
    // Base 10, modifier 3 and 2 spent points with multiplier 2 give 15 x 2 = 30. AGI, INT and VIT
    // follow the same pattern.
    float b = static_cast<float>(CachedBaseInt(_str, Type::Strength, true) + Helper::Int(modSTR) + addSTR);
    return Helper::Int(b * multiSTR);
}
int Stat::AGI() {
    float b = static_cast<float>(CachedBaseInt(_agi, Type::Agility, true) + Helper::Int(modAGI) + addAGI);
    return Helper::Int(b * multiAGI);
}
int Stat::INT() {
    float b =
        static_cast<float>(CachedBaseInt(_int, Type::Intelligence, true) + Helper::Int(modINT) + addINT);
    return Helper::Int(b * multiINT);
}
int Stat::VIT() {
    float b = static_cast<float>(CachedBaseInt(_vit, Type::Vitality, true) + Helper::Int(modVIT) + addVIT);
    return Helper::Int(b * multiVIT);
}

// Only a knight gains from level, and a level below 1 counts as 1. STR comes in with its own
// multiplier already applied and is then scaled again by the three attack factors. At level 10
// with base 30, STR 20 and no other layers, the sum is 30 + 5 + 20 = 55.
float Stat::ATK() {
    float level = isPlayer ? 0.5f * static_cast<float>(std::max(LEVEL, 1)) : 0.0f;
    float sum = CachedBase(_atk, Type::Attack, false) + modATK + level + static_cast<float>(STR()) + addATK;
    return sum * multiATK * weaponMultiATK * attackMultiplier;
}
float Stat::MATK() {
    return (CachedBase(_matk, Type::Magic_Attack, false) + modMATK) * multiMATK;
}
float Stat::RATK() {
    return (CachedBase(_ratk, Type::Ranged_Attack, false) + modRATK) * multiRATK;
}
float Stat::RMATK() {
    return (CachedBase(_rmatk, Type::Ranged_Magic_Attack, false) + modRMATK) * multiRMATK;
}
float Stat::DEF() {
    return (CachedBase(_def, Type::Defense, false) + modDEF) * multiDEF;
}
// Each point of INT adds 2 before the multiplier, here and in RMDEF, so an INT buff raises both
// magic defences as well.
float Stat::MDEF() {
    float b = CachedBase(_mdef, Type::Magic_Defense, false);
    return (b + modMDEF + 2.0f * static_cast<float>(INT())) * multiMDEF;
}
float Stat::RDEF() {
    return (CachedBase(_rdef, Type::Ranged_Defense, false) + modRDEF) * multiRDEF;
}
float Stat::RMDEF() {
    float b = CachedBase(_rmdef, Type::Ranged_Magic_Defense, false);
    return (b + modRMDEF + 2.0f * static_cast<float>(INT())) * multiRMDEF;
}
float Stat::MKB() {
    return (CachedBase(_mkb, Type::Melee_Knockback, false) + modMKB) * multiMKB;
}
float Stat::RKB() {
    return (CachedBase(_rkb, Type::Ranged_Knockback, false) + modRKB) * multiRKB;
}
float Stat::MKBR() {
    return (CachedBase(_mkbr, Type::Melee_Knockback_Resistance, false) + modMKBR) * multiMKBR;
}
float Stat::RKBR() {
    return (CachedBase(_rkbr, Type::Ranged_Knockback_Resistance, false) + modRKBR) * multiRKBR;
}

// Works out the maximum without touching HP. setHP relies on that: calling MAXHP there would lead
// back into setHP. A level 3 knight with base 100 and VIT 5 gets 100 + 60 + 60 = 220 before the
// multiplier.
float Stat::ComputeMAXHP() {
    float level = isPlayer ? 20.0f * static_cast<float>(std::max(LEVEL, 1)) : 0.0f;
    float sum =
        CachedBase(_maxhp, Type::Max_HP, false) + level + modMAXHP + 12.0f * static_cast<float>(VIT());
    return sum * multiMAXHP;
}

// A drop in any input, such as a VIT buff running out, reaches HP only at the next read here or
// the next HP write. While the block is invincible the lowering is ignored, so HP can stay above
// the returned maximum.
float Stat::MAXHP() {
    float max = ComputeMAXHP();
    if (_HP > max) setHP(max);
    return max;
}

// The weapon share starts at 0 and is added to the multiplier, while the skill and potion factors
// start at 1 and multiply the result. Multiplier 1.5 with weapon share 0.5 doubles the speed.
float Stat::MVSPD() {
    float b = CachedBase(_mvspd, Type::Movement_Speed, false);
    return (b + modMVSPD) * (multiMVSPD + mtpMVSPDWeapon) * mtpMVSPDSkill * potionMVSPD;
}
float Stat::RACD() {
    return (CachedBase(_racd, Type::Ranged_Attack_Cool_Down, false) + modRACD) * multiRACD;
}
float Stat::ACCURACY() {
    return (CachedBase(_accuracy, Type::Accuracy, false) + modACCURACY) * multiACCURACY;
}
// AGI counts as a flat share before the multiplier: 20 AGI adds 0.15 here and 0.1 in DODGE.
float Stat::CRITRATE() {
    float b = CachedBase(_critrate, Type::Critical_Rate, false);
    return (b + modCRITRATE + 0.0075f * static_cast<float>(AGI())) * multiCRITRATE;
}
float Stat::CRITDMG() {
    return (CachedBase(_critdmg, Type::Critical_Damage, false) + modCRITDMG) * multiCRITDMG;
}
float Stat::DODGE() {
    float b = CachedBase(_dodge, Type::Dodge_Rate, false);
    return (b + modDODGE + 0.005f * static_cast<float>(AGI())) * multiDODGE * dodgeMultiplier;
}

// Only the catalogue part is halved; modifiers join afterwards at full worth. Base 40 with
// modifier 10 gives 50 while armour points remain and 30 once they are used up.
float Stat::ArmourBase(float& cache, Type type) const {
    // Broken armour counts half; the cache keeps the catalogue value so the halving never compounds.
    float b = CachedBase(cache, type, false);
    return armourBreakPoint > 0 ? b : b * 0.5f;
}
float Stat::ADEF() {
    return (ArmourBase(_adef, Type::Armour_Defense) + modADEF) * multiADEF * defenseMultiplier;
}
float Stat::ARDEF() {
    return (ArmourBase(_ardef, Type::Armour_Ranged_Defense) + modARDEF) * multiARDEF;
}
float Stat::AMDEF() {
    return (ArmourBase(_amdef, Type::Armour_Magic_Defense) + modAMDEF) * multiAMDEF;
}
float Stat::ARMDEF() {
    return (ArmourBase(_armdef, Type::Armour_Ranged_Magic_Defense) + modARMDEF) * multiARMDEF;
}

// This is the full allowance of armour points. What is left in battle is counted in
// armourBreakPoint, which Init and InitPlayer fill from here, so a later change to this figure
// does not move the running counter.
int Stat::ABP() {
    float b = static_cast<float>(CachedBaseInt(_abp, Type::Armour_Break_Point, false));
    return Helper::Int((b + modABP) * multiABP);
}
float Stat::HPUP() {
    return Defaulted(_hpUp, 0.0f) + modHpUp;
}
float Stat::HPREGEN() {
    return (Defaulted(_hpRegen, 0.0f) + modHpRegen) * multiHpRegen;
}
float Stat::HPREGENRATE() {
    return (Defaulted(_hpRegenRate, 0.0f) + modHpRegenRate) * multiHpRegenRate;
}
float Stat::LIFESTEAL() {
    return (Defaulted(_lifesteal, 0.0f) + modLifesteal) * multiLifesteal;
}
// The fallback is 1, not 0, because this figure serves as a factor: with no modifier it stays
// neutral.
float Stat::GOLDGAIN() {
    return (Defaulted(_goldGain, 1.0f) + modGoldGain) * multiGoldGain;
}
float Stat::ItemFind() {
    return (Defaulted(_itemFind, 0.0f) + modItemFind) * multiItemFind;
}
int Stat::ARMOURBREAK() {
    float b = static_cast<float>(Defaulted(_armourBreak, 1));
    return Helper::Int((b + modArmourBreak) * multiArmourBreak);
}
float Stat::HPDEPLETE() {
    return Defaulted(_hpDeplete, 0.0f) + modHpDeplete;
}
float Stat::HPDEPLETERATE() {
    return Defaulted(_hpDepleteRate, 0.0f) + modHpDepleteRate;
}
// The modifier can push the sum out of range, so 0.5 + 0.7 is held at 1.
float Stat::BlockReductionRate() const {
    return std::clamp(blockReductionRate + modBlockReductionRate, 0.0f, 1.0f);
}

// A negative modCoin can outweigh the catalogue coins: 10 with -15 gives 0.
int Stat::Coin() const {
    long long sum = static_cast<long long>(coin) + modCoin;  // two catalogue ints cannot overflow here
    return static_cast<int>(std::clamp<long long>(sum, 0, 2147483647LL));
}

// The INT is that of the running knight, whichever block is asked, so an enemy's reward grows with
// the knight's INT. A factor of 1 with 50 INT becomes 2.
float Stat::multiEXP() const {
    const std::optional<int> intelligence = RunningGame::KnightINTNow();
    if (!intelligence) return _multiEXP;
    return _multiEXP + 0.02f * static_cast<float>(*intelligence);
}

// The modifier is added before the multiplier, so bonus experience is scaled too.
int Stat::formulatedEXP() {
    return Helper::Int((static_cast<float>(exp) + modEXP) * multiEXP());
}

// ---- health ----

void Stat::setHP(float value) {
    // Invincibility blocks healing and the lowering to the maximum as well as damage, so clear it
    // before any write that must take effect.
    if (invincible || value == _HP) return;
    float floor = undying ? 1.0f : 0.0f;
    float max = ComputeMAXHP();
    float hp;
    if (isPlayer) {
        // Clamp as the knight always has: the floor wins below it, the cap above it.
        hp = value < floor ? floor : (value > max ? max : value);
    } else {
        // The floor is applied first and again on the cap. An undying enemy whose maximum is 0.5
        // ends at 1 after a write of 10.
        hp = std::max(value, floor);
        if (hp > max) hp = std::max(max, floor);
    }
    _HP = hp;
    hpIsFull = hp >= max;
}

void Stat::setProEndure(int value) {
    if (value == _proEndure) return;
    // 5 is the highest count kept, and the next step wraps to 0. Negative counts are stored as
    // given until proEndurePerc clamps them.
    _proEndure = value < 6 ? value : 0;
}

// A count of 2 gives 3 / 5 = 0.6, and the -1 that Init stores reads as a full 1.
float Stat::proEndurePerc() {
    int p = std::clamp(_proEndure, 0, proEndureMax);
    if (p != _proEndure) _proEndure = p;
    return static_cast<float>(proEndureMax - p) / 5.0f;
}

// isPlayer must be set first, because the level share of MAXHP depends on it. Modifiers,
// multipliers and filled caches are kept, so the new HP and armour points already include them.
void Stat::Init(bool isPlayerBlock) {
    isPlayer = isPlayerBlock;
    setHP(MAXHP());
    armourBreakPoint = ABP();
    _proEndure = -1;
    modEXP = 0.0f;
    _multiEXP = 1.0f;
}

void Stat::InitPlayer() {
    armourBreakPoint = ABP();
}

// ---- blows ----

bool Stat::IsStunned() const {
    return muteAttackCount > 0 && immobilizeCount > 0 && muteSkillCount > 0;
}

// Scales the damage before any defence is taken off: a bonus of 0.5 turns 100 into 150 against a
// stunned victim. A zero or negative bonus leaves it unchanged.
float Stat::GetDamage(float damage, const Stat& victim, const Stat& attacker) {
    float bonus = attacker.BonusDamageIfOpponentStunned();
    if (bonus > 0.0f && victim.IsStunned()) return damage * (1.0f + bonus);
    return damage;
}

// This block supplies the attack figures and `attacker` only the stun bonus. With parts 100 and
// 10, defences 30 and 20 and a stun bonus of 0.5, the damage is (150 - 30) plus nothing, as 15 is
// below 20: 120 in all, while pureDamage is 110.
HitDamageInfo Stat::GetHitDamageInfo(Stat& victim, Stat& attacker, bool isRanged, bool isCrit,
                                     bool isPierceArmor) {
    HitDamageInfo info;
    // A muted attacker gets the untouched default record, and neither side's figures are read.
    if (muteAttackCount >= 1) return info;
    // Critical damage is the whole factor, not an extra share: 1.5 means one and a half times. It
    // scales both parts before defence.
    float c = isCrit ? CRITDMG() : 1.0f;
    float p = std::max((isRanged ? RATK() : ATK()) * c, 0.0f);
    float m = std::max((isRanged ? RMATK() : MATK()) * c, 0.0f);
    info.pureDamage = p + m;
    float dp = 0.0f;
    float dm = 0.0f;
    // Piercing skips the plain defences along with the armour ones, since both sums stay at 0.
    if (!isPierceArmor) {
        if (isRanged) {
            dp = victim.RDEF() + victim.ARDEF();
            dm = victim.RMDEF() + victim.ARMDEF();
        } else {
            dp = victim.DEF() + victim.ADEF();
            dm = victim.MDEF() + victim.AMDEF();
        }
    }
    // Each part meets its own defence; one that the defence exceeds adds nothing.
    info.damage = std::max(GetDamage(p, victim, attacker) - dp, 0.0f) +
                  std::max(GetDamage(m, victim, attacker) - dm, 0.0f);
    return info;
}

// No defence is taken off here; the damage is used as given. HP goes through setHP, so an
// invincible fighter keeps its health but still loses armour points.
void Stat::Attacked(float damage, int armourBreak) {
    setHP(_HP - damage);
    float hp = _HP;
    float max = MAXHP();
    setHP(hp < 0.0f ? 0.0f : (hp > max ? max : hp));
    // Saturate so a runaway armour-break figure cannot wrap the counter round.
    long long left = static_cast<long long>(armourBreakPoint) - armourBreak;
    // The counter may go below 0, for example 2 - 5 = -3. Any value of 0 or less counts as broken
    // armour in ArmourBase.
    armourBreakPoint = static_cast<int>(std::clamp<long long>(left, -2147483647LL - 1, 2147483647LL));
    // The developers' both-sides god mode refills a fighter that just reached 0.
    if (Global::playMode() == PlayMode::BOTH_GOD_MODE && _HP == 0.0f) setHP(MAXHP());
}

// Needs both an amount and a period above 0. The timer starts at 0, so the first call with a drain
// in force takes health at once. The flag is true only for the call that empties the health, since
// later calls return early; an undying fighter stops at 1 and never raises it.
void Stat::DepleteHP(bool& isZeroHP) {
    isZeroHP = false;
    float amount = HPDEPLETE();
    float period = HPDEPLETERATE();
    if (amount <= 0.0f || period <= 0.0f || _HP <= 0.0f) return;
    depleteTimer -= engine::Time::deltaTime();
    if (depleteTimer > 0.0f) return;
    setHP(_HP - amount);
    if (_HP <= 0.0f) isZeroHP = true;
    // The timer restarts from the full period and drops any overshoot, so one long frame drains
    // once: with a period of 0.5, a 2 second frame takes a single amount.
    depleteTimer = period;
}

// ---- layer writers ----

float* Stat::ModField(Type type) {
    switch (type) {
        case Type::Strength:
            return &modSTR;
        case Type::Agility:
            return &modAGI;
        case Type::Intelligence:
            return &modINT;
        case Type::Vitality:
            return &modVIT;
        case Type::Attack:
            return &modATK;
        case Type::Magic_Attack:
            return &modMATK;
        case Type::Ranged_Attack:
            return &modRATK;
        case Type::Ranged_Magic_Attack:
            return &modRMATK;
        case Type::Defense:
            return &modDEF;
        case Type::Magic_Defense:
            return &modMDEF;
        case Type::Ranged_Defense:
            return &modRDEF;
        case Type::Ranged_Magic_Defense:
            return &modRMDEF;
        case Type::Melee_Knockback:
            return &modMKB;
        case Type::Ranged_Knockback:
            return &modRKB;
        case Type::Melee_Knockback_Resistance:
            return &modMKBR;
        case Type::Ranged_Knockback_Resistance:
            return &modRKBR;
        case Type::Max_HP:
            return &modMAXHP;
        case Type::Movement_Speed:
            return &modMVSPD;
        case Type::Ranged_Attack_Cool_Down:
            return &modRACD;
        case Type::Accuracy:
            return &modACCURACY;
        case Type::Critical_Rate:
            return &modCRITRATE;
        case Type::Critical_Damage:
            return &modCRITDMG;
        case Type::Dodge_Rate:
            return &modDODGE;
        case Type::Armour_Defense:
            return &modADEF;
        case Type::Armour_Magic_Defense:
            return &modAMDEF;
        case Type::Armour_Break_Point:
            return &modABP;
        case Type::HP_Regen:
            return &modHpRegen;
        case Type::HP_Regen_Rate:
            return &modHpRegenRate;
        case Type::Gold_Gain:
            return &modGoldGain;
        case Type::Item_Find:
            return &modItemFind;
        case Type::Armour_Break:
            return &modArmourBreak;
        default:
            return nullptr;
    }
}

// Covers the same types as ModField, so a type added to one switch normally needs its counterpart
// in the other. Null again means that nothing is written.
float* Stat::MultiField(Type type) {
    switch (type) {
        case Type::Strength:
            return &multiSTR;
        case Type::Agility:
            return &multiAGI;
        case Type::Intelligence:
            return &multiINT;
        case Type::Vitality:
            return &multiVIT;
        case Type::Attack:
            return &multiATK;
        case Type::Magic_Attack:
            return &multiMATK;
        case Type::Ranged_Attack:
            return &multiRATK;
        case Type::Ranged_Magic_Attack:
            return &multiRMATK;
        case Type::Defense:
            return &multiDEF;
        case Type::Magic_Defense:
            return &multiMDEF;
        case Type::Ranged_Defense:
            return &multiRDEF;
        case Type::Ranged_Magic_Defense:
            return &multiRMDEF;
        case Type::Melee_Knockback:
            return &multiMKB;
        case Type::Ranged_Knockback:
            return &multiRKB;
        case Type::Melee_Knockback_Resistance:
            return &multiMKBR;
        case Type::Ranged_Knockback_Resistance:
            return &multiRKBR;
        case Type::Max_HP:
            return &multiMAXHP;
        // Only the general speed multiplier is reached by type; the skill, weapon and potion
        // factors are separate fields.
        case Type::Movement_Speed:
            return &multiMVSPD;
        case Type::Ranged_Attack_Cool_Down:
            return &multiRACD;
        case Type::Accuracy:
            return &multiACCURACY;
        case Type::Critical_Rate:
            return &multiCRITRATE;
        case Type::Critical_Damage:
            return &multiCRITDMG;
        case Type::Dodge_Rate:
            return &multiDODGE;
        case Type::Armour_Defense:
            return &multiADEF;
        case Type::Armour_Magic_Defense:
            return &multiAMDEF;
        case Type::Armour_Break_Point:
            return &multiABP;
        case Type::HP_Regen:
            return &multiHpRegen;
        case Type::HP_Regen_Rate:
            return &multiHpRegenRate;
        case Type::Gold_Gain:
            return &multiGoldGain;
        case Type::Item_Find:
            return &multiItemFind;
        case Type::Armour_Break:
            return &multiArmourBreak;
        default:
            return nullptr;
    }
}

// True means the type was a switch and has been handled, so callers look for no layer field. Any
// value above 0 turns it on, 0 or less turns it off, and the plus kind plays no part.
bool Stat::WriteFlag(Type type, float value) {
    if (type == Type::Undying) {
        undying = value > 0.0f;
        return true;
    }
    if (type == Type::Invincible) {
        invincible = value > 0.0f;
        return true;
    }
    return false;
}

void Stat::SetModValue(Type type, float value, PlusType plusType) {
    if (!WriteFlag(type, value)) {
        if (float* f = ModField(type)) *f = Helper::PlusValue(*f, plusType, value);
    }
    // Raised even when the type has no field here, so an owner may rebuild its copy with no figure
    // changed.
    statsChanged = true;
}

void Stat::SetMultiValue(Type type, float value, PlusType plusType) {
    if (WriteFlag(type, value)) return;
    if (float* f = MultiField(type)) *f = Helper::PlusValue(*f, plusType, value);
}

// Overwrites the same field that SetMultiValue combines into for Movement_Speed, so whatever was
// gathered there is lost.
void Stat::UpdateMultiMVSPD(float value) {
    multiMVSPD = value;
    statsChanged = true;
}

void Stat::UpdatePotionMVSPD(float value) {
    potionMVSPD = value;
    statsChanged = true;
}

// The copy also takes over current HP, counters, layers and filled caches. Giving it other
// catalogue lists afterwards does not change figures whose caches are already settled.
std::shared_ptr<Stat> Stat::Clone() const {
    return std::make_shared<Stat>(*this);
}
