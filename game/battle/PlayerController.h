#pragma once
// The knight's battle unit, present for the whole run: in the town (figure hidden) and on every
// route. It keeps his state machine, health with regeneration and defeat, levels, experience and
// stat points, the animation choices for each state, and his side of combat through the three
// unit interfaces.
//
// Rules callers rely on:
// - Setting the state it already has does nothing; Init puts him in DEFEATED without the entry,
//   so the battle's first IDLE or BATTLE is a real change.
// - The stat block is player data's own copy of the catalogue's block of his class, looked up
//   once: what a battle writes into it lasts for the run, the catalogue record is never written.
// - The processed block (buffs applied) is rebuilt only when the live block is flagged changed.
// - Parts (runner, inventory, ailments, figure) are looked up once with a looked-up flag.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tween.h"
#include "game/battle/AnimInfo.h"
#include "game/battle/ArmorInfo.h"
#include "game/battle/ArmourController.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/RunnerController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"
#include "game/presentation/effects/ParticleType.h"
#include "game/skills/PerkInfo.h"

class AilmentController;
class EnemyController;
class SatchelierStaff;
class SpellBook;
class SpellBook_Charge;
class SpellBook_Shield;
class SpellBook_StatBonus;
class InventoryController;
class ItemData;
class ParticleController;
namespace engine {
class SkeletonAnimation;
}

class PlayerController : public Singleton<PlayerController>,
                         public IUnitWithHealth,
                         public IUnitWithStatBuffs,
                         public IUnitWithWeapon {
  public:
    enum class State : std::int32_t {
        SLEEP = 0,
        GET_UP = 1,
        IDLE = 2,
        WALK = 3,
        BATTLE = 4,
        ATTACK = 5,
        KNOCKBACK = 6,
        DEFEATED = 7,
        VICTORY = 8
    };
    enum class AttackType : std::int32_t { Melee = 0, Ranged = 1 };

    static constexpr float minX = -200.0f;
    static constexpr float maxX = 200.0f;
    static constexpr const char* PLAYER_SKILL_CHARGE_STR = "player_skill_charge";
    static constexpr const char* MAIN_HAND_STR = "Main Hand";
    static constexpr const char* DUAL_HAND_STR = "Dual Hand";
    static constexpr const char* OFF_HAND_STR = "Off Hand";
    static constexpr const char* OFF_CHARGE_ANIM = "charge_B";
    static constexpr const char* ON_CHARGE_ANIM = "charge_A";
    static constexpr const char* ON_CHARGE_SHIELD_ANIM = "charge_shield_up_A";
    static constexpr const char* OFF_CHARGE_SHIELD = "charge_shield_up_B";
    static constexpr const char* ON_SHIELD_ANIM = "walkShieldupUB_A";
    static constexpr const char* OFF_SHIELD = "walkShieldupUB_B";
    static constexpr const char* ON_SHIELD_BLOCK_ANIM = "walkShieldupBlockUB";
    static constexpr const char* DEFAULT_ANIM_STR = "default";
    static constexpr const char* PLAYER_ATTACK_MELEE_STR = "player_attack_melee_";
    static constexpr const char* SHADOW_STR = "shadow";
    static constexpr const char* RESET_WEAPON_STR = "resetWeapon";
    static constexpr const char* RESET_COMPLETED_STR = "reset_completed";
    static constexpr const char* FADE_SCROLL_ANIM_STR = "fade_scroll_anim";

    /// The catalogue class whose player stat block the knight uses.
    std::string classType = "Knight";
    AttackType attackType = AttackType::Melee;
    std::string idleAnim = "idle";
    std::string battleIdleAnim = "idle2";
    std::string walkAnim = "walk";
    std::string runAnim = "run";
    std::string runShieldUpAnim = "runShieldUp";
    std::string _knockbackAnim = "knockback";
    /// The animation queue of the knight's figure.
    engine::Ref<ScPlayerAnimationController> pAnimController;
    /// Replaces what PlayAnimWithDefault plays when set (a skill effect sets it).
    std::string customAnim;
    /// Replaces the knockback animation when set.
    std::string customKnockbackAnim;
    /// The holder of a thrown delivery scroll.
    engine::Ref<engine::Transform> scrollParent;
    /// Attack animation names per weapon type.
    std::vector<AttackAnimInfo> attackAnimsInfos;
    /// Position in the attack animation cycle.
    int attackAnimIndex = 0;
    std::string sleepAnim = "sleepLoop";
    std::string sleepUpAnim = "sleepUp";
    std::string defeatDownAnim = "defeatedDown";
    std::string defeatAnim = "defeatedLoop";
    std::string defeatUpAnim = "defeatedUp";
    std::string victoryDownAnim = "victoryDown";
    std::string victoryAnim = "victoryLoop";
    std::string victoryUpAnim = "victoryUp";
    std::string giveScrollAnim = "throwScroll_A";
    /// Seconds between two town regeneration ticks.
    float regenRate = 3.0f;
    /// The level; write it through setLevel.
    int level = 0;
    /// Experience needed for the next level: (level + 1)^3, kept by setLevel.
    int maxExp = 0;
    /// Experience earned on the current route, granted by the result screens.
    int accEXP = 0;
    /// Active stat buffs; removal goes by identity.
    std::vector<std::shared_ptr<StatBuffInfo>> statBuffs;
    /// An attack animation is running (enemies read it).
    bool isAttacking = false;
    /// Perks chosen on the skill-perk screen.
    std::vector<PerkInfo> equippedPerks;
    /// Blows are shown but not applied.
    bool isImmortal = false;
    ArmorInfo weaponInfo;
    ArmorInfo shieldInfo;
    ArmorInfo potionInfo;
    /// The equipped potion's timed stat bonuses, from its saved record.
    std::vector<StatData::ValuePlus> potionStatBonuses;
    /// The base movement multiplier; the armour-set bonus writes it.
    float oriMovementMtp = -1.0f;
    /// Seconds to the next regeneration tick.
    float regenHPTimer = 0.0f;
    /// Extra seconds taken off the regeneration timer once at the next step.
    float regenHPTimerReal = 0.0f;
    /// The endless mode's auto battle is on.
    bool allowEndlessAI = true;
    /// The knight's own speed factor on the lane.
    float moveMulti = 1.0f;

    // ---- parts and derived figures (PlayerController.cpp) ----
    /// The live stat block, looked up once; null when the catalogue has no block for the class.
    const std::shared_ptr<CharData::Stat>& charStats();
    /// The live block with the stat buffs applied, rebuilt when the live block changed.
    std::shared_ptr<CharData::Stat> ProcessedCharStats();
    /// Health below 1, or DEFEATED.
    bool IsDead();
    /// At least half health (the town's go button needs it).
    bool HpIsEnough();
    bool isReadyToBattle();
    /// Town regeneration per tick, now and at the next recovery level.
    int RegenAmt();
    int NextRegenAmt();
    /// The melee knockback power of the processed block.
    float Knockback();
    /// The lane runner on the knight's object, looked up once.
    RunnerController* runner();
    InventoryController* inventory();
    ArmourController* armour();
    AilmentController* ailment();
    /// The knight's skeleton among the children, else one made from "Prefabs/Player/pSkelAnim".
    engine::SkeletonAnimation* SkelAnim();
    /// The lane speed the background follows: the battle's unit times MVSPD and moveMulti.
    float MoveSpeed();
    /// The knockback slide's speed.
    float KnockbackSpeed();

    // ---- state, initialisation and animations (PlayerControllerStates.cpp) ----
    State CurState() const { return curState_; }
    State prevState() const { return prevState_; }
    /// A new state runs its entry; the same state does nothing.
    void setCurState(State state);
    /// The battle's set-up: DEFEATED without its entry, reseeded generator, runner off.
    void Init();
    /// A new game: a fresh stat block at level 1.
    void InitNew();
    /// A restored game: level, added stat points, equipment and health from the slot.
    void InitOld();
    /// Restarts the regeneration timer for the town or the battle.
    void ResetVars();
    /// In a battle: health at least 1 and, from VICTORY or DEFEATED, the get-up; returns the
    /// get-up's length in seconds (0 otherwise, and always 0 outside a battle).
    float GetUp();
    /// Sets the figure's alpha to 1 or 0 at once; with instant set, tweens it to 1 over speed.
    void Show(bool show, bool instant, float speed = 0.5f);
    /// Runs on after a stop on the lane (a saved NPC, a checkpoint), in a battle only.
    void ContinueBattle(bool addBatchCount);
    void TalkToNPC() { setCurState(State::IDLE); }
    /// Ends charge and shield and slides the skill buttons out.
    void ResetSkills();
    void ChangeMoveMulti(float value);
    /// Lets the runner run, brings moveMulti back to 1 over 0.5 s and picks the run animation.
    void ResetMoveMulti();
    void SetFacing(bool isRight);
    /// Back to local x -200 on the lane; pick-ups, NPCs, the checkpoint and the chest follow.
    void ResetPos();
    void CheckRunAnim();
    /// customKnockbackAnim, else the shielded knockback, else the plain one.
    std::string KnockbackAnim();
    /// The next name of the attack cycle for the held weapon.
    std::string AttackAnim();
    /// One blow animation with its alternating sound, unless busy, charged or muted.
    void PlayAttackAnim();
    /// Queues the knockback, or the fatal fall when the knight is dead.
    void PlayKnockbackAnim();
    /// "default" on track 0 and the animation (or customAnim) on track 1; the played length.
    float PlayAnimWithDefault(const std::string& anim, bool isLoop);
    /// Plays a whole-body animation on the figure when it has it.
    void PlayFullBodyAnim(const std::string& anim, bool loop);
    /// The delivery hand-over.
    void PlayGiveAnim();
    /// Plays "resetWeapon"; its event "reset_completed" reports loading progress and, before the
    /// Game state, the battle knight's reset to start-up. A figure without it reports at once.
    void ResetWeapon();

    // ---- health, levels and stat points (PlayerControllerLevel.cpp) ----
    void IncrementHP(float hp);
    /// One regeneration step: amt every rate seconds while hurt.
    void RegenHP(float amt, float rate);
    /// A new level (capped at levelCap): the block's LEVEL, full health, maxExp and the slot follow.
    void setLevel(int value);
    int exp() const;
    /// Stores the slot's experience; reaching maxExp spends it and raises the level once.
    void setExp(int value);
    /// Points earned from level 2 up to levelToCheck.
    static int GetTotalStatPoints(int levelToCheck);
    /// Points spent on the four attributes of the knight's live block.
    static int GetUsedStatPoints();

    // ---- combat (PlayerControllerCombat.cpp) ----
    float GetHp() override;
    float GetMaxHp() override;
    void DecrementHP(DamageInfo& dmgInfo) override;
    bool IsEventHappening() override;
    void AddStatBuff(std::shared_ptr<StatBuffInfo> statBuffInfo) override;
    void RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& statBuffInfo) override;
    std::shared_ptr<CharData::Stat> GetCharStat() override;
    bool HasShielded() override;
    bool IsUnitKnockback() override;
    bool IsBoss() override { return false; }
    float GetWeaponDamage() override;
    /// Fires the before-received chain (the exchange and enemy shots, before the hit roll).
    void OnBeforeReceivedDamage(DamageInfo& dmgInfo) { FireBeforeReceivedDamage(dmgInfo); }
    /// Fires the received chain (from DecrementHP only).
    void OnReceivedDamage(DamageInfo& dmgInfo) { FireReceivedDamage(dmgInfo); }
    /// Fires the attack-opponent chain (an enemy's DecrementHP, for blows it did not dodge).
    void OnAttackOpponent(DamageInfo& dmgInfo) { FireAttackOpponent(dmgInfo); }
    /// Decides whether the blow knocks the knight back, then raises OnPreKnockback.
    void PreKnockback(EnemyController* attacker, DamageInfo& dmgInfo);
    /// The knockback rule for one blow against the knight.
    bool ShouldKb(bool dodge, float damage, bool isRangeAtk, bool isShielded, bool isDead,
                  const std::shared_ptr<CharData::Stat>& attackerCharStats);
    bool IsCharged() const { return _isCharged; }
    void setIsCharged(bool value);
    bool IsShielded() const { return _isShielded; }
    void setIsShielded(bool value);
    /// The aura kind of the shield's perk skillbook; NONE while the spell book holds none.
    ParticleType GetShieldParticleType();
    ParticleType GetChargeParticleType();

    // ---- skills and equipment (PlayerControllerSkills.cpp) ----
    static constexpr const char* PLAYER_SKILL_BLOCK_STR = "player_skill_block";
    static constexpr const char* POTION_STR = "Potion";
    static constexpr const char* HEAD_STR = "Head";
    static constexpr const char* BODY_STR = "Body";
    /// The knight's spell books under his object; null when the scene lacks one.
    SpellBook_Charge* ChargeSpell();
    SpellBook_Shield* ShieldSpell();
    SpellBook* PotionSpell();
    /// The first stat-bonus book not running; null when all are busy.
    SpellBook_StatBonus* AvailableStatBonusBook();
    /// The skill staff among the children, searched again on every use while none was found.
    SatchelierStaff* Staff();
    /// Starts the charge with as many charged blows as the weapon's upgrade grants (at least 1).
    void Charge();
    /// Raises the shield with as many blocks as the off-hand's upgrade grants (at least 1).
    void ShieldUp();
    void StopShieldUp() { setIsShielded(false); }
    /// The shield spell's block count changed: the block animation, and the end at no blocks.
    void OnShieldUsed(SpellBook_Shield* spell);
    /// Loads both auras once, far off screen, so the first use does not stall.
    void PreloadChargeAndShieldParticles();
    /// The battle's set-up of perks, spells and self buffs, in the order they depend on.
    void SetupBattleSkills();
    void SetupHelmPerks();
    void SetupBodyPerks();
    void SetupPotionPerks();
    void SetupShieldPerks();
    void SetupWeaponPerks();
    void SetupChargeSpell();
    /// The load check: every main-hand weapon of the catalogue without spell data, one warning
    /// line each (such a weapon fights as a plain sword).
    static std::vector<std::string> CheckWeaponSpellData(const ItemData& items);
    void SetupShieldSpell();
    void SetupPotionSpell();
    void CastSelfBuffSkill();
    /// Empties the staff of its skillbooks and their effects (the battle is left).
    void ClearBattleSkills();
    static ArmorInfo GetArmorInfo(const std::vector<SpellData::EffectKeyNValue>& effects,
                                  WeaponType defaultWeaponType) {
        return ArmorInfo::FromEffects(effects, defaultWeaponType);
    }
    /// Dresses the battle figure in the worn pieces; itemLevel -1 uses each piece's own level.
    void UpdateEquipmentVisual(int itemLevel);
    /// Dresses any knight figure (battle, town) in the worn pieces.
    static void DressFigure(InventoryController* inventory, ArmourController* armour,
                            engine::SkeletonAnimation* figure, int itemLevel);
    /// Developer aid: owns (adding at level 4 where missing) and wears every piece of a set.
    void EquipSet(const std::string& setName);
    /// The endless mode's auto battle: one frame's three independent checks.
    void UpdateEndlessAI();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string_view typeName() const override { return "PlayerController"; }

    ENGINE_FIELDS(PlayerController,
                  ENGINE_FIELD(classType) ENGINE_FIELD(pAnimController) ENGINE_FIELD(attackAnimsInfos)
                      ENGINE_FIELD(regenRate) ENGINE_FIELD(isImmortal))

  private:
    engine::Routine Defeated();
    engine::Routine Victory();
    engine::Routine AttackRoutine();
    engine::Routine MobilizePlayer();
    void OnRunnerStateChanged(RunnerController::State state);
    void OnRunnerKnockback();
    engine::Routine BlockRoutine();
    /// Perks of a slot's upgrade become skillbooks on the staff.
    void SetupUpgradePerks(const char* slot, ArmorType armorType);
    /// Equipped perks of a spell's armour type become skillbooks under that spell book.
    void SetupSpellPerks(engine::Transform* spellBook, ArmorType armorType);
    /// Each perk's skillbook to the staff, or (given a spell book) under that book only.
    void AddPerkSkillbooks(const std::vector<PerkInfo>& perks, engine::Transform* spellBook);
    engine::GameObject* SpawnAura(ParticleType type, bool charge);
    static void DisableAura(engine::Ref<engine::GameObject>& aura);
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void OnGiveAnimEvent(engine::TrackEntry& entry, const engine::EventData& e);
    void ResetCompleted();
    void ShowScrollItem();
    void SetWalkDust(bool on);
    void SetKnockbackDust(bool on);
    bool InBattle() const;

    bool tryGetCharStats_ = false;
    std::shared_ptr<CharData::Stat> charStats_;
    std::shared_ptr<CharData::Stat> processedCharStats_;
    State curState_ = State::SLEEP;
    State prevState_ = State::SLEEP;
    bool tryGetRunner_ = false;
    engine::Ref<RunnerController> runner_;
    bool tryGetInventory_ = false;
    engine::Ref<InventoryController> inventory_;
    bool tryGetAilment_ = false;
    engine::Ref<AilmentController> ailment_;
    bool tryGetSkelAnim_ = false;
    engine::Ref<engine::SkeletonAnimation> skelAnim_;
    engine::Ref<ParticleController> walkDust_;
    engine::Ref<ParticleController> knockbackDust_;
    engine::RoutineHandle playAtkAnim_;
    engine::RoutineHandle mobilizePlayerCo_;
    bool _isCharged = false;
    bool _isShielded = false;
    engine::Ref<engine::GameObject> chargeParticle_;
    engine::Ref<engine::GameObject> shieldParticle_;
    engine::RoutineHandle shieldBlockCoroutine_;
    bool tryGetStaff_ = false;
    engine::Ref<SatchelierStaff> staff_;
    engine::Tween moveMultiTween_;
};
