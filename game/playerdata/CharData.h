#pragma once
// The character catalogue and the fighter stat block.
//
// A stat block derives every battle figure on each read from four inputs: the catalogue values
// (`stats` for the four attributes, `baseStats` for the rest, looked up by the stat's text name),
// the run-time layers (mod... added, multi... multiplied, add... the knight's spent points), a few
// outside factors (weapon, developer switches) and the fighter's state (level, HP, armour).
//
// Rules that callers rely on:
// - Each figure's catalogue value is fetched once into a cache field (starting at -1) and kept for
//   the life of the block; a negative catalogue value is fetched again on every read.
// - Reading MAXHP lowers HP to it when HP is above. HP writes are ignored while invincible, never
//   go below the floor (1 while undying, else 0) and cap at MAXHP; the cap is applied once, so a
//   MAXHP below the floor cannot make the write chase itself.
// - Clone is shallow: the copy shares the catalogue lists and the acquired stat pluses with its
//   source until its holder replaces them (an enemy unit gives its copy a fresh plus list).
// - Layer writers raise statsChanged (SetMultiValue and the HP rules do not) so the owner of a
//   buffed copy rebuilds it.
// - A stat text name that names no type is logged once and the operation changes nothing.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/helpers/PlusType.h"
#include "game/records/HitDamageInfo.h"
#include "game/records/NPC.h"

/// Holder of the catalogue's small stat records, defined in StatData.h. Declared here because the
/// stat block and the records name each other.
class StatData {
  public:
    struct Value;
    struct ValuePlus;
    struct ValuePlusType;
};

/// A character tag and its colour.
class Tag {
  public:
    std::string id;
    engine::Color color{};

    ENGINE_FIELDS(Tag, ENGINE_FIELD(id) ENGINE_FIELD(color))
};

class CharData {
  public:
    class Stat {
      public:
        /// The stat and perk kinds. The numbers are stored in catalogue and save files.
        enum class Type : std::int32_t {
            Emptiness = 0,
            Strength,
            Agility,
            Intelligence,
            Vitality,
            Attack,
            Magic_Attack,
            Ranged_Attack,
            Ranged_Magic_Attack,
            Defense,
            Magic_Defense,
            Ranged_Defense,
            Ranged_Magic_Defense,
            Melee_Knockback,
            Ranged_Knockback,
            Melee_Knockback_Resistance,
            Ranged_Knockback_Resistance,
            Max_HP,
            Movement_Speed,
            Ranged_Attack_Cool_Down,
            Accuracy,
            Critical_Rate,
            Critical_Damage,
            Dodge_Rate,
            Armour_Defense,
            Armour_Ranged_Defense,
            Armour_Magic_Defense,
            Armour_Ranged_Magic_Defense,
            Armour_Break_Point,
            HP_Up,
            HP_Regen,
            HP_Regen_Rate,
            life_steal,
            Gold_Gain,
            Item_Find,
            Armour_Break,
            EXP_Up,
            EXP_Multi,
            Undying,
            Invincible,
            Clear_Ailment,
            CHANCE_BLOCK,
            CHANCE_STUN,
            BLOCK_HEAL,
            DODGE_HEAL,
            RETURN_DMG,
            SKILL_REGEN_HP,
            LIFE_DRAIN,
            ASSAULT_BOOST,
            BUFF_SKILL_DURATION,
            DROP_BUFF,
            DODGE_BUFF,
            DOUBLE_DAMAGE,
            SHIELD_STUN,
            DOUBLE_DURATION,
            FORTRESS,
            CRITICAL_BUFF,
            BLOCK_BUFF,
            T1_STUN,
            T1_BLOCK_HEAL,
            T1_REGEN,
            T1_DODGE_HEAL,
            T1_RETURN_DMG,
            T1_CRI_HEAL,
            T2_REGEN,
            T2_BLOCK_HEAL,
            T2_RETURN_DMG,
            T1_CRI_STUN,
            T1_LIFESTEAL,
            T3_BLOCK_HEAL,
            T3_REGEN,
            T2_STUN,
            BUFF_ACC,
            SURE_STUN,
            QUDRATTACK,
            SHIELD_DODGE_BUFF,
            MDEF_MAX,
            CRIDMG_BUFF,
            SHIELD_HEAL,
        };
        static constexpr int kTypeCount = 79;

        enum class AttackType : std::int32_t { Melee = 0, Ranged = 1 };

        /// The enumeration name exactly as spelled ("Magic_Attack"); "" for a number outside the list.
        static std::string_view TypeEnumName(Type type);
        /// The text name that catalogue values and stat pluses use ("Magic Attack").
        static std::string TypeName(Type type);
        /// The type a text name (blank or underscore form) names, or none.
        static std::optional<Type> ParseType(std::string_view text);
        /// As ParseType, logging one line when the text names no type.
        static std::optional<Type> ParseTypeOrLog(std::string_view text);
        /// "Addition", "Multiply" or "Replace".
        static std::string_view PlusTypeName(PlusType plusType);

        /// Cost in stat points of the next point of an attribute that already has `value` points.
        static int MaxStatPoint(int value);

        Stat();
        explicit Stat(std::string name);

        // ---- fields, in the catalogue file's order ----
        std::string name;
        bool nameIsCorrect = false;
        std::string displayName;
        std::string hiddenName;
        AttackType attackType = AttackType::Melee;
        int exp = 0;
        int coin = 0;
        int modCoin = 0;
        std::string tag;
        float modEXP = 0.0f;
        float _multiEXP = 0.0f;
        bool hpIsFull = false;
        float _HP = 0.0f;
        int LEVEL = 0;
        int armourBreakPoint = 0;
        bool isPlayer = false;
        int _proEndure = 0;
        static constexpr int proEndureMax = 5;
        bool undying = false;
        bool unstoppable = false;
        bool reflect = false;
        int barrier = 0;
        float barrierAbsorb = 0.0f;
        int immobilizeCount = 0;
        int muteAttackCount = 0;
        int muteSkillCount = 0;
        int chargedCount = 0;
        int shieldedCount = 0;
        int softShieldCount = 0;
        int disableAttackAnimCount = 0;
        float modInvincible = 0.0f;
        bool invincible = false;
        std::shared_ptr<std::vector<StatData::Value>> stats;
        std::shared_ptr<std::vector<StatData::Value>> baseStats;
        bool statsChanged = true;

        int _str = -1;
        float modSTR = 0.0f, multiSTR = 1.0f;
        int addSTR = 0;
        int _agi = -1;
        float modAGI = 0.0f, multiAGI = 1.0f;
        int addAGI = 0;
        int _int = -1;
        float modINT = 0.0f, multiINT = 1.0f;
        int addINT = 0;
        int _vit = -1;
        float modVIT = 0.0f, multiVIT = 1.0f;
        int addVIT = 0;
        float _atk = -1.0f;
        float modATK = 0.0f, multiATK = 1.0f, weaponMultiATK = 1.0f, attackMultiplier = 1.0f, addATK = 0.0f;
        float _matk = -1.0f, modMATK = 0.0f, multiMATK = 1.0f;
        float _ratk = -1.0f, modRATK = 0.0f, multiRATK = 1.0f;
        float _rmatk = -1.0f, modRMATK = 0.0f, multiRMATK = 1.0f;
        float _def = -1.0f, modDEF = 0.0f, multiDEF = 1.0f;
        float _mdef = -1.0f, modMDEF = 0.0f, multiMDEF = 1.0f;
        float _rdef = -1.0f, modRDEF = 0.0f, multiRDEF = 1.0f;
        float _rmdef = -1.0f, modRMDEF = 0.0f, multiRMDEF = 1.0f;
        float _mkb = -1.0f, modMKB = 0.0f, multiMKB = 1.0f;
        float _rkb = -1.0f, modRKB = 0.0f, multiRKB = 1.0f;
        float _mkbr = -1.0f, modMKBR = 0.0f, multiMKBR = 1.0f;
        float _rkbr = -1.0f, modRKBR = 0.0f, multiRKBR = 1.0f;
        float _maxhp = -1.0f, modMAXHP = 0.0f, multiMAXHP = 1.0f;
        float _mvspd = -1.0f, modMVSPD = 0.0f, mtpMVSPDSkill = 1.0f, mtpMVSPDWeapon = 0.0f, multiMVSPD = 1.0f,
              potionMVSPD = 1.0f;
        float _racd = -1.0f, modRACD = 0.0f, multiRACD = 1.0f;
        float _accuracy = -1.0f, modACCURACY = 0.0f, multiACCURACY = 1.0f;
        float _critrate = -1.0f, modCRITRATE = 0.0f, multiCRITRATE = 1.0f;
        float _critdmg = -1.0f, modCRITDMG = 0.0f, multiCRITDMG = 1.0f;
        float _dodge = -1.0f, modDODGE = 0.0f, multiDODGE = 1.0f, dodgeMultiplier = 1.0f;
        float _adef = -1.0f, modADEF = 0.0f, multiADEF = 1.0f, defenseMultiplier = 1.0f;
        float _ardef = -1.0f, modARDEF = 0.0f, multiARDEF = 1.0f;
        float _amdef = -1.0f, modAMDEF = 0.0f, multiAMDEF = 1.0f;
        float _armdef = -1.0f, modARMDEF = 0.0f, multiARMDEF = 1.0f;
        int _abp = -1;
        float modABP = 0.0f, multiABP = 1.0f;
        float _hpUp = -1.0f, modHpUp = 0.0f;
        float _hpRegen = -1.0f, modHpRegen = 0.0f, multiHpRegen = 1.0f;
        float _hpRegenRate = -1.0f, modHpRegenRate = 0.0f, multiHpRegenRate = 1.0f;
        float _lifesteal = -1.0f, modLifesteal = 0.0f, multiLifesteal = 1.0f;
        float _goldGain = -1.0f, modGoldGain = 0.0f, multiGoldGain = 1.0f;
        float _itemFind = -1.0f, modItemFind = 0.0f, multiItemFind = 1.0f;
        int _armourBreak = -1;
        float modArmourBreak = 0.0f, multiArmourBreak = 1.0f;
        float _hpDeplete = -1.0f, modHpDeplete = 0.0f;
        float _hpDepleteRate = -1.0f, modHpDepleteRate = 0.0f;
        float blockReductionRate = 0.5f, modBlockReductionRate = 0.0f;
        float bonusDamageIfOpponentStunned = 0.0f, modBonusDamageIfOpponentStunned = 0.0f;
        float chargeDurationMtp = 0.0f, modChargeDurationMtp = 0.0f;
        float shieldDurationMtp = 0.0f, modShieldDurationMtp = 0.0f;
        float potionDurationMtp = 0.0f, modPotionDurationMtp = 0.0f;

        float depleteTimer = 0.0f;
        std::shared_ptr<std::vector<StatData::ValuePlus>> acquiredStatPlus;

        // ---- figures (reading may fill a cache; MAXHP may lower HP) ----
        int STR();
        int AGI();
        int INT();
        int VIT();
        int ABP();
        int ARMOURBREAK();
        /// Coins dropped at defeat, never below 0.
        int Coin() const;
        /// Experience granted, with its modifier and multiplier.
        int formulatedEXP();
        float ATK();
        float MATK();
        float RATK();
        float RMATK();
        float DEF();
        float MDEF();
        float RDEF();
        float RMDEF();
        float MKB();
        float RKB();
        float MKBR();
        float RKBR();
        float MAXHP();
        float MVSPD();
        float RACD();
        float ACCURACY();
        float CRITRATE();
        float CRITDMG();
        float DODGE();
        float ADEF();
        float ARDEF();
        float AMDEF();
        float ARMDEF();
        float HPUP();
        float HPREGEN();
        float HPREGENRATE();
        float LIFESTEAL();
        float GOLDGAIN();
        float ItemFind();
        float HPDEPLETE();
        float HPDEPLETERATE();
        float BlockReductionRate() const;
        float BonusDamageIfOpponentStunned() const {
            return bonusDamageIfOpponentStunned + modBonusDamageIfOpponentStunned;
        }
        float ChargeDurationMtp() const { return chargeDurationMtp + modChargeDurationMtp; }
        float ShieldDurationMtp() const { return shieldDurationMtp + modShieldDurationMtp; }
        float PotionDurationMtp() const { return potionDurationMtp + modPotionDurationMtp; }

        /// The `exp` field.
        int EXP() const { return exp; }
        /// Current health.
        float HP() const { return _HP; }
        /// Writes health through the HP rules (invincible, floor, cap, hpIsFull).
        void setHP(float value);
        int proEndure() const { return _proEndure; }
        /// Stores a new count; 6 or more stores 0.
        void setProEndure(int value);
        /// (5 - the count clamped to 0..5) / 5; stores the clamped count back.
        float proEndurePerc();
        /// The experience multiplier: `_multiEXP`, plus 0.02 x the knight's INT while a knight
        /// unit exists.
        float multiEXP() const;
        void setMultiEXP(float value) { _multiEXP = value; }

        int addCondSTR() const { return MaxStatPoint(addSTR); }
        int minusCondSTR() const { return MaxStatPoint(addSTR - 1); }
        int addCondAGI() const { return MaxStatPoint(addAGI); }
        int minusCondAGI() const { return MaxStatPoint(addAGI - 1); }
        int addCondINT() const { return MaxStatPoint(addINT); }
        int minusCondINT() const { return MaxStatPoint(addINT - 1); }
        int addCondVIT() const { return MaxStatPoint(addVIT); }
        int minusCondVIT() const { return MaxStatPoint(addVIT - 1); }

        /// Catalogue value of the type in `stats`; 0 when missing.
        float GetStatValue(Type type) const;
        int GetStatValueInt(Type type) const;
        /// Catalogue value of the type in `baseStats`; 0 when missing.
        float GetBaseStatValue(Type type) const;
        int GetBaseStatValueInt(Type type) const;

        /// Readies the block for a battle unit: full HP, armour re-armed, experience factors reset.
        void Init(bool isPlayerBlock);
        /// Re-arms the knight's armour.
        void InitPlayer();

        /// Damage of one blow of this block against `victim` (flags left false).
        HitDamageInfo GetHitDamageInfo(Stat& victim, Stat& attacker, bool isRanged, bool isCrit,
                                       bool isPierceArmor);
        /// One damage part with the attacker's bonus against a stunned victim.
        static float GetDamage(float damage, const Stat& victim, const Stat& attacker);
        /// All three of mute-attack, immobilize and mute-skill counters are above 0.
        bool IsStunned() const;
        /// Applies received damage and armour break.
        void Attacked(float damage, int armourBreak);
        /// The per-frame health drain; `isZeroHP` tells that this tick emptied the health.
        void DepleteHP(bool& isZeroHP);

        /// Combines the type's modifier with `value` and raises statsChanged.
        void SetModValue(Type type, float value, PlusType plusType);
        /// Combines the type's multiplier with `value`; does not raise statsChanged.
        void SetMultiValue(Type type, float value, PlusType plusType);
        void UpdateMultiMVSPD(float value);
        void UpdatePotionMVSPD(float value);

        /// A shallow copy that shares the catalogue lists and the acquired pluses.
        std::shared_ptr<Stat> Clone() const;

        // ---- stat pluses ----
        /// Adds each plus in order (one whose name is no stat is logged and skipped).
        void AddStatPlus(std::vector<StatData::ValuePlus>& pluses);
        /// Adds one plus; an Addition plus is turned into Replace in the given record.
        void AddStatPlus(StatData::ValuePlus& plus);
        /// Removes each plus in order.
        void RemoveStatPlus(std::vector<StatData::ValuePlus>& pluses);
        /// Lowers the matching entry by `value` (not below 0) and writes it; `valuePlus` may be null.
        void RemoveStatPlus(const std::string& typeID, float value, const StatData::ValuePlus* valuePlus);
        /// Adds a lasting value to a stat through the acquired list, so it sums with equipment
        /// pluses of the same stat instead of replacing them (ailment buffs use it).
        void AddStatPlusValue(Type type, float value);
        /// Takes back a value given by AddStatPlusValue.
        void RemoveStatPlusValue(Type type, float value);
        /// The first entry with that text name, or null. Valid until the list next grows.
        StatData::ValuePlus* GetStatPlus(const std::string& typeID);
        /// The first entry with the plus's text name and kind, or null.
        StatData::ValuePlus* GetStatPlus(const StatData::ValuePlus& plus);
        float GetStatPlusValue(const std::string& typeID);
        /// Writes one accumulated value into the block (the layer is replaced, not added to).
        void SetCharStatValue(const std::string& typeID, float value, PlusType plusType);
        void SetCharStatValue(Type type, float value, PlusType plusType);
        /// Logs one line per acquired entry.
        void ShowAllStatPlus() const;

        /// The catalogue and save fields, in file order (defined in CharDataStatFields.cpp).
        ENGINE_FIELDS_DECLARE(Stat);

      private:
        std::vector<StatData::ValuePlus>& PlusList();
        float CachedBase(float& cache, Type type, bool fromStats) const;
        int CachedBaseInt(int& cache, Type type, bool fromStats) const;
        float ComputeMAXHP();
        float ArmourBase(float& cache, Type type) const;
        float* ModField(Type type);
        float* MultiField(Type type);
        bool WriteFlag(Type type, float value);
    };

    // ---- the character catalogue ----
    // Lookups compare texts exactly and return the first match in list order; none when nothing
    // matches. A stat block is handed out as stored: the knight's unit plays on the catalogue's own
    // block, enemies copy theirs.
    using StatPtr = std::shared_ptr<Stat>;
    using NPCPtr = std::shared_ptr<NPC>;

    std::vector<Tag> tags;
    std::vector<StatPtr> players;  // one per knight class, by class name
    std::vector<StatPtr> enemies;  // one per enemy kind, by the enemy object's name
    std::vector<NPCPtr> npcs;
    /// The knights' own copies, made on first request.
    mutable std::vector<StatPtr> livePlayers;

    /// The catalogue from "Data/CharDataJSON", else the XML "Data/CharData"; none when neither
    /// exists or the one found does not read (logged).
    static std::shared_ptr<CharData> Load();

    StatPtr GetPlayerStat(std::string_view name) const;
    /// The block a knight of that class plays on: player data's own copy of the catalogue's block,
    /// made once per catalogue and handed to every reader, so what a battle writes into it lasts
    /// for the run while the catalogue record stays as loaded. None when the class has no block.
    StatPtr GetLivePlayerStat(std::string_view name) const;
    StatPtr GetEnemyStat(std::string_view name) const;
    /// The name of every enemy block, in order.
    std::vector<std::string> enemyList() const;
    /// By displayName or its id form first; then by prefabID.
    NPCPtr GetNPCData(std::string_view key) const;
    NPCPtr GetNPCDataByPrefabID(std::string_view key) const;

    /// The tag of that id, or null. Valid while the catalogue lives.
    const Tag* GetTag(std::string_view id) const;
    bool HasTag(std::string_view id) const { return GetTag(id) != nullptr; }
    /// Always opaque white: tags do not tint anything.
    static engine::Color TagColor(const std::vector<std::string>& ids);
    std::vector<std::string> tagList() const;
    /// "all" followed by every tag id.
    std::vector<std::string> tagListEditor() const;

    ENGINE_FIELDS_DECLARE(CharData);
};
