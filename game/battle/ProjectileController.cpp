/*
 * Runs pooled shots from launch to hit and back to the pool. Each projectile registers itself in
 * Awake and waits disabled; Spawn takes the first free one of the wanted kind, places it and calls
 * Launch, which lists it as active and enables it. CheckStatus then moves the active shots, while
 * trigger contacts go through HitObject to HitKnight or HitEnemy. A flight ends with
 * setEnabled(false), whose OnDisable parks the object, drops it from the active list and wipes the
 * per-shot data, so whatever a hit still needs must be used before that.
 */
#include "game/battle/ProjectileController.h"

#include "game/frame/ScHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectPool.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageRoll.h"
#include "game/battle/EnemyController.h"
#include "game/battle/KnockbackInfo.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/CastSkillInfo.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/SpellBook.h"
#include "game/skills/UISkillController.h"

namespace {
using List = std::vector<engine::Ref<ProjectileController>>;
// The tags keep the statics apart: the registry and the active list have the same type and would
// otherwise share one instance.
struct AllTag {};
struct ActiveTag {};
struct LastTag {};
// Pooled projectiles sit switched off, which no search finds, so the class keeps its own lists.
List& All() {
    return engine::RuntimeStatic<List, AllTag>();
}
List& Active() {
    return engine::RuntimeStatic<List, ActiveTag>();
}
engine::Ref<ProjectileController>& Last() {
    return engine::RuntimeStatic<engine::Ref<ProjectileController>, LastTag>();
}

constexpr engine::Vector3 kParked{0.0f, 10000.0f, 0.0f};
// A shot more than this far behind the knight has missed for good.
constexpr float kBehindKnight = 200.0f;
// The endless auto battle raises the shield for shots this close to the camera.
constexpr float kInSceneAhead = 200.0f;
constexpr int kShieldSkillIndex = 1;
// Units stand on the lane and their figures are drawn this far below it: a shot flies on the
// figures' line, and its box is raised by as much so it still meets the units where they stand.
constexpr float kFigureDrop = -205.0f;

// Being disabled is what marks a pooled shot as free. The result is null when none is free, and
// both Spawn overloads pass that null on to their caller.
ProjectileController* FirstFree(Projectile::Type type) {
    bool pooled = false;
    for (const auto& ref : All()) {
        ProjectileController* p = ref.get();
        if (!p || p->type != type) continue;
        if (!p->enabled()) return p;
        pooled = true;
    }
    // A shot that never flies is otherwise silent: say whether the stage pools none of the kind
    // or has them all in flight.
    engine::Log::Warningf("Projectile: no shot of type {}: {}", static_cast<int>(type),
                          pooled ? "every pooled one is in flight" : "the stage pools no template of it");
    return nullptr;
}

bool InBattle() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}

// The main controller's camera transform is preferred, then the engine's main camera; with
// neither, the view counts as centred on x = 0.
float CameraX() {
    if (MainController* main = CachedObject::MAIN_GAME())
        if (engine::Transform* cam = main->camTransform()) return cam->position().x;
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform()->position().x;
    return 0.0f;
}

float CameraRightEdge() {
    float halfWidth = 540.0f;  // half the reference canvas, when no camera says otherwise
    // The orthographic size is half the view's height, so times the aspect it gives half the
    // width: 960 * 0.5625 = 540.
    if (engine::Camera* cam = engine::Camera::main()) halfWidth = cam->orthographicSize() * cam->aspect();
    return CameraX() + halfWidth;
}

/// A shot's roll: ranged, never through armour.
HitDamageInfo Roll(const std::shared_ptr<CharData::Stat>& victim,
                   const std::shared_ptr<CharData::Stat>& attacker, float multi) {
    return DamageRoll::Roll(victim.get(), attacker.get(), multi, true, false);
}

using DamageRoll::CopyRoll;
}  // namespace

const std::vector<engine::Ref<ProjectileController>>& ProjectileController::projectiles() {
    return All();
}
const std::vector<engine::Ref<ProjectileController>>& ProjectileController::actives() {
    return Active();
}
// The shot launched most recently, or null once that one is disabled, even if older shots are
// still flying.
ProjectileController* ProjectileController::activeProjectile() {
    return Last().get();
}

void ProjectileController::Launch(const Projectile::Attack& pAtt, std::shared_ptr<CastSkillInfo> info) {
    interactable = true;
    // Both multipliers are written anew for each flight, because a shielded hit scales attackMulti
    // in place and the object is reused.
    attackMulti = pAtt.attackMulti;
    knockbackMulti = pAtt.knockbackMulti;
    StartTrail();
    if (engine::Animator* anim = GetComponent<engine::Animator>(); anim && !uAnim.empty()) anim->Play(uAnim);
    Last() = engine::Ref<ProjectileController>(this);
    Active().emplace_back(this);
    castSkillInfo = std::move(info);
    // Enabling comes last, when the shot is fully set up and listed as active. CheckStatus and
    // OnTriggerEnter2D both ignore a disabled projectile.
    setEnabled(true);
}

ProjectileController* ProjectileController::Spawn(const Projectile::Attack& pAtt, EnemyController* shooter,
                                                  std::shared_ptr<CastSkillInfo> castSkillInfo) {
    ProjectileController* p = FirstFree(pAtt.type);
    if (!p) return nullptr;
    engine::Vector3 scale = p->transform()->localScale();
    // The absolute value undoes a flip left from an earlier flight for the knight, since both
    // sides draw on the same pool.
    scale.x = std::abs(scale.x);
    p->transform()->setLocalScale(scale);
    p->transform()->setLocalRotation(0.0f);
    if (shooter) {
        engine::Transform* from = shooter->shootPos ? shooter->shootPos.get() : shooter->transform();
        engine::Vector3 pos = from->position();
        pos.y += kFigureDrop;
        p->transform()->setPosition(pos);
    }
    p->shooter = engine::Ref<EnemyController>(shooter);
    // Clearing the other side's reference matters on a reused object: playerShooter decides the
    // flight direction and whom the shot can hit.
    p->playerShooter = {};
    p->Launch(pAtt, std::move(castSkillInfo));
    return p;
}

ProjectileController* ProjectileController::Spawn(const Projectile::Attack& pAtt, PlayerController* shooter,
                                                  std::shared_ptr<CastSkillInfo> castSkillInfo) {
    ProjectileController* p = FirstFree(pAtt.type);
    if (!p) return nullptr;
    // Turned round: the knight shoots to the right.
    engine::Vector3 scale = p->transform()->localScale();
    scale.x = -std::abs(scale.x);
    p->transform()->setLocalScale(scale);
    p->transform()->setLocalRotation(0.0f);
    if (shooter) {
        engine::Vector3 pos = shooter->transform()->position();
        // With the knight at y = 0 the shot starts at 60 - 205 = -145.
        pos.y += 60.0f + kFigureDrop;  // from the knight's chest
        p->transform()->setPosition(pos);
    }
    p->playerShooter = engine::Ref<PlayerController>(shooter);
    p->shooter = {};
    p->Launch(pAtt, std::move(castSkillInfo));
    return p;
}

void ProjectileController::StartTrail() {
    engine::Transform* t = trail.get();
    if (!t) return;
    // The loop from an earlier start is stopped first, or two endless scale tweens would work on
    // the same trail.
    engine::Tweens::KillTarget(t);
    const float a = engine::Random::Range(0.5f, 1.2f);
    const float b = engine::Random::Range(0.5f, 1.2f);
    engine::Tweens::Scale(t, engine::Vector3{a, b, 0.0f}, 0.1f).SetLoops(-1);
}

// The knight's position, the screen edge and the battle state are read once here, so all shots of
// one pass are judged by the same values.
void ProjectileController::CheckStatus() {
    PlayerController* knight = PlayerController::Instance();
    const float knightX = knight ? knight->transform()->position().x : 0.0f;
    const float rightEdge = CameraRightEdge();
    const bool inBattle = InBattle();
    // A copy: a recall takes the projectile out of the list.
    const List launched = Active();
    for (const auto& ref : launched)
        if (ProjectileController* p = ref.get(); p && p->enabled()) p->Move(knightX, rightEdge, inBattle);
}

void ProjectileController::Move(float knightX, float rightEdge, bool inBattle) {
    // Leaving the battle ends the shot at its next move, without a hit.
    if (!inBattle) {
        setEnabled(false);
        return;
    }
    BattleController* battle = BattleController::Instance();
    // With a battle speed of 200 and moveMulti 1, an enemy shot covers 200 units a second to the
    // left and the knight's shot 500 to the right.
    const float speed = (battle ? battle->moveSpeed : 200.0f) * moveMulti;
    engine::Vector3 pos = transform()->position();
    if (playerShooter)
        pos.x += 2.5f * speed * engine::Time::deltaTime();
    else
        pos.x -= speed * engine::Time::deltaTime();
    transform()->setPosition(pos);
    // With the knight at x = 300, a shot is given up below x = 100. The right limit follows the
    // camera instead and ends the knight's own misses.
    if (pos.x < knightX - kBehindKnight || pos.x > rightEdge + kRightEdgeMargin) setEnabled(false);
}

// With the camera at x = 1000, a shot at 1150 counts and one at 1250 does not yet.
bool ProjectileController::hasProjectileInScene() {
    const float camX = CameraX();
    for (const auto& ref : Active())
        if (ProjectileController* p = ref.get();
            p && p->enabled() && p->transform()->position().x - camX < kInSceneAhead)
            return true;
    return false;
}

// The shots keep flying but pass through units; the flag stays off until Launch sets it again for
// the next flight.
void ProjectileController::UninteractableAll() {
    for (const auto& ref : All())
        if (ProjectileController* p = ref.get()) p->interactable = false;
}

void ProjectileController::DisableAll() {
    const List all = All();
    for (const auto& ref : all)
        if (ProjectileController* p = ref.get()) p->setEnabled(false);
}

void ProjectileController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && enabled()) HitObject(other->gameObject());
}

// Side and tag must match: a shot without playerShooter can only hit the knight, and one with it
// only enemies, so units never hit their own side.
void ProjectileController::HitObject(engine::GameObject* other) {
    if (!other || !interactable) return;
    if (other->CompareTag(PLAYER_STR) && !playerShooter) {
        if (PlayerController* knight = other->GetComponent<PlayerController>()) HitKnight(*knight);
    } else if (other->CompareTag(ENEMY_STR) && playerShooter) {
        interactable = false;
        EnemyController* enemy = other->GetComponent<EnemyController>();
        if (enemy && !enemy->isDead()) HitEnemy(*enemy);
    }
}

void ProjectileController::HitKnight(PlayerController& knight) {
    // Cleared before anything else, so one flight can hit the knight only once, even if the boxes
    // touch again after a dodge.
    interactable = false;
    if (knight.IsDead()) return;  // it flies on
    // The calls below run code of other classes that may destroy the shot or the knight. Both
    // references are therefore tested again before members are used further on.
    engine::Ref<ProjectileController> self(this);
    engine::Ref<PlayerController> knightRef(&knight);
    EnemyController* from = shooter.get();
    MainController* main = CachedObject::MAIN_GAME();
    const bool shieldUp = knight.IsShielded();
    if (shieldUp) {
        auto kStats = knight.ProcessedCharStats();
        // The shield weakens the shot before damage is rolled: a multiplier of 2 with a block rate
        // of 0.25 becomes 1.5, and a rate of 1 brings it to 0.
        attackMulti *= 1.0f - (kStats ? kStats->BlockReductionRate() : 0.0f);
        if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) slot->tut_skill_shieldUp = true;
        if (UISkillController* skills = UISkillController::Instance())
            skills->BlinkSkill(kShieldSkillIndex, false);
        const bool magical = from && from->charStats && from->charStats->MATK() > 0.0f;
        if (main)
            main->PlayAudio(
                magical ? COLLISION_BLOCK_PROJECTILE_MAGICAL : COLLISION_BLOCK_PROJECTILE_PHYSICAL, true);
    } else if (auto stats = knight.charStats()) {
        // Counted only for a hit without a shield, and before the roll, so a shot that is then
        // dodged counts too.
        stats->setProEndure(stats->proEndure() + 1);
        stats->statsChanged = true;
    }

    // A fully blocked shot skips the roll and the damage, and so cannot be dodged, but the
    // knockback test, the spell charges, the hit effect and the ailments below still run.
    if (attackMulti > 0.0f) {
        DamageInfo record;
        record.attacker =
            from ? engine::Ref<engine::Transform>(from->transform()) : engine::Ref<engine::Transform>();
        record.victim = engine::Ref<engine::Transform>(knight.transform());
        knight.OnBeforeReceivedDamage(record);
        if (!self || !knightRef) return;
        record.isRangeAtk = true;
        auto attackerStats = from ? from->ProcessedCharStats() : nullptr;
        CopyRoll(Roll(knight.ProcessedCharStats(), attackerStats, attackMulti), record);
        record.isVictimShielded = knight.IsShielded();
        knight.DecrementHP(record);
        ScHelper::ShowConsoleLog(record);
        if (!self || !knightRef) return;
        knight.PreKnockback(shooter.get(), record);
        // A dodge ends the hit here: no spell charge is used up and no ailment or carried skill is
        // applied. The shot flies on until Move or this timer disables it.
        if (record.isDodged) {
            DelayedDisable(5.0f);
            return;
        }
    }

    // The state is read after DecrementHP and PreKnockback, so whatever they change in it counts
    // here.
    if (knight.CurState() == PlayerController::State::KNOCKBACK) {
        EnemyController* attacker = shooter.get();
        auto aStats = attacker ? attacker->ProcessedCharStats() : nullptr;
        auto kStats = knight.ProcessedCharStats();
        KnockbackInfo info;
        // Power and resistance are handed over separately, while HitEnemy subtracts them itself.
        // RKB 10 with a multiplier of 1.5 gives a power of 15.
        info.attackerKnockbackPower = (aStats ? aStats->RKB() : 0.0f) * knockbackMulti;
        info.victimKnockbackResist = kStats ? kStats->RKBR() : 0.0f;
        info.isVictimDead = knight.IsDead();
        info.isVictimCharged = knight.IsCharged();
        info.isAttackerRangeAtk = true;
        info.isVictimShield = knight.IsShielded();
        RunnerController::KnockbackPlayer(info);
    }
    // A shot that lands takes one from the effect of an activated charge spell, and likewise from
    // the shield spell below.
    if (SpellBook_Charge* charge = knight.ChargeSpell();
        charge && charge->CurState() == SpellBook::State::Activated)
        charge->setEffect(charge->effect() - 1);
    if (SpellBook_Shield* shield = knight.ShieldSpell();
        shield && shield->CurState() == SpellBook::State::Activated)
        shield->setEffect(shield->effect() - 1);
    if (!self || !knightRef) return;
    HitEffect(knight.transform(), projectileOffsetX);
    // Ailments, carried skill and listeners must all be used before the final setEnabled(false),
    // because OnDisable clears all three.
    if (AilmentController* a = knight.ailment()) a->InflictAilments(ailments);
    StartCarriedSkill(knight.transform());
    if (!self) return;
    OnHitUnit.Invoke(*this, knight.transform());
    if (self) setEnabled(false);
}

void ProjectileController::HitEnemy(EnemyController& enemy) {
    PlayerController* knight = playerShooter.get();
    // If the shooting knight is gone, the current one stands in as attacker; with neither, the
    // roll gets null attacker stats.
    if (!knight) knight = PlayerController::Instance();
    engine::Ref<ProjectileController> self(this);
    engine::Ref<EnemyController> enemyRef(&enemy);
    DamageInfo record;
    record.attacker =
        knight ? engine::Ref<engine::Transform>(knight->transform()) : engine::Ref<engine::Transform>();
    record.victim = engine::Ref<engine::Transform>(enemy.transform());
    record.isRangeAtk = true;
    auto kStats = knight ? knight->ProcessedCharStats() : nullptr;
    CopyRoll(Roll(enemy.ProcessedCharStats(), kStats, attackMulti), record);
    // At a multiplier of 0 the roll is still made, so the enemy can dodge, but no health is taken;
    // a shot that is not dodged goes on to its effects and carried skill.
    if (attackMulti != 0.0f) {
        enemy.DecrementHP(record);
        ScHelper::ShowConsoleLog(record);
    }
    if (!self || !enemyRef) return;
    if (record.isDodged) {
        DelayedDisable(10.0f);
        return;
    }
    if (enemy.CurState() == EnemyController::State::Knockback) {
        const float rkb = kStats ? kStats->RKB() : 0.0f;
        auto eStats = enemy.ProcessedCharStats();
        // A dead enemy ignores resistance and is pushed by at least 1. For a living one, RKB 10 *
        // 0.5 against a resistance of 8 would be -3 and is held at 0.
        const float amount = enemy.isDead()
                                 ? std::max(rkb * knockbackMulti, 1.0f)
                                 : std::max(rkb * knockbackMulti - (eStats ? eStats->RKBR() : 0.0f), 0.0f);
        RunnerController::KnockbackEnemyUnit(&enemy, amount, true);
    }
    if (!self || !enemyRef) return;
    // The offset is mirrored compared with HitKnight, since this shot arrives from the other side.
    HitEffect(enemy.transform(), -projectileOffsetX);
    StartCarriedSkill(enemy.transform());
    if (!self) return;
    OnHitUnit.Invoke(*this, enemy.transform());
    if (self) setEnabled(false);
}

void ProjectileController::HitEffect(engine::Transform* unit, float offsetX) {
    PlayerController* knight = PlayerController::Instance();
    const float knightY = knight ? knight->transform()->position().y : unit->position().y;
    // The particle hangs on the unit, so its height is local: the shot's height relative to the
    // knight's, or to the unit's own when there is no knight.
    const float y = transform()->position().y - knightY;
    if (ParticleController* hit = ParticleController::Spawn(bulletParticle, false, {0.0f, 0.0f, 0.0f}, unit))
        hit->transform()->setLocalPosition({offsetX, y, 0.0f});
    if (MainController* main = CachedObject::MAIN_GAME(); main && !hitAudioID.empty())
        main->PlayAudio(hitAudioID, false);
}

void ProjectileController::StartCarriedSkill(engine::Transform* unit) {
    // Moving the info out of the member means a carried skill starts at most once per flight.
    std::shared_ptr<CastSkillInfo> info = std::move(castSkillInfo);
    castSkillInfo.reset();
    if (!info || !info->skillEffectPrefab || !unit) return;
    // The target is set before Clone below, so the effect's own copy of the info already names the
    // unit that was hit.
    info->target = engine::Ref<engine::Transform>(unit);
    engine::Transform* holder = ScHelper::GetSpellEffectsTransform(unit);
    // Earlier effects of the same skill are cleared before the new copy is attached to the unit.
    ScHelper::ClearSimiliarSkillEffects(unit, holder, info->skillId);
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    engine::GameObject* copy = pool ? pool->Spawn(info->skillEffectPrefab->gameObject()) : nullptr;
    if (!copy) return;
    ScHelper::AddToTargetSkillEffectTransform(copy->transform(), unit, holder);
    if (BaseSkillEffect* effect = copy->GetComponent<BaseSkillEffect>())
        effect->StartRoutine(effect->Activate(info->Clone()));
}

void ProjectileController::DelayedDisable(float seconds) {
    // Only one timer may be pending. OnDisable kills it as well, or a timer from an earlier flight
    // could switch off the object in the middle of its next one.
    delayedDisable_.Kill();
    engine::Ref<ProjectileController> self(this);
    delayedDisable_ = engine::Tweens::DelayedCall(this, seconds, [self] {
        if (ProjectileController* p = self.get()) p->setEnabled(false);
    });
}

void ProjectileController::Awake() {
    All().emplace_back(this);
    // The box is shifted up by 205 here, once per object; done at each launch, the shift would add
    // up with every reuse.
    if (auto* box = GetComponent<engine::BoxCollider2D>())
        box->setOffset(box->offset() + engine::Vector2{0.0f, -kFigureDrop});
    // Warm the hit particle once, far off screen, so the first hit does not stall.
    ParticleController::Spawn(bulletParticle, false, {1000.0f, 1000.0f, 1000.0f}, nullptr, false);
    // The projectile starts out in the state FirstFree looks for.
    setEnabled(false);
}

// Returns the object to its waiting state, whichever way the flight ended, so that nothing of one
// shot carries over into the next.
void ProjectileController::OnDisable() {
    if (engine::Transform* t = trail.get()) engine::Tweens::KillTarget(t);
    transform()->setPosition(kParked);
    if (Last().get() == this) Last().reset();
    // This changes the active list, which is why CheckStatus loops over a copy. References to
    // destroyed projectiles are swept out on the way.
    std::erase_if(Active(),
                  [this](const engine::Ref<ProjectileController>& r) { return !r || r.get() == this; });
    ailments.clear();
    OnHitUnit.RemoveAllListeners();
    castSkillInfo.reset();
    delayedDisable_.Kill();
    delayedDisable_ = {};
}

// Afterwards FirstFree finds nothing until projectiles register again through Awake.
void ProjectileController::OnDestroy() {
    // A pooled member gone: the registry is emptied, as every pool does.
    All().clear();
    Active().clear();
}
