// The enemy's pool and registry, its stat block, set-up and switch-off, the blows it takes and
// its loot. States, walking and attacks are in EnemyControllerStates.cpp; the defeat and the boss
// speech in EnemyControllerBoss.cpp.
#include "game/battle/EnemyController.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemySpellController.h"
#include "game/battle/ItemController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RandAnimManager.h"
#include "game/battle/SliderController.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/InitController.h"
#include "game/frame/Instant.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/ScHelperStats.h"
#include "game/playerdata/StatData.h"
#include "game/skills/BaseSkillStaff.h"

namespace {
// The height OnDisable gives a switched-off enemy. SpawnThis replaces it with the battle's spawn
// point before the enemy is enabled again.
constexpr float kParked = 10000.0f;

using List = std::vector<engine::Ref<EnemyController>>;
// Empty types that only serve as keys. The three lists have the same value type, so the tag is
// what gives each accessor below its own storage.
struct EnemiesTag {};
struct MeleeTag {};
struct RangedTag {};
struct TalkingTag {};
struct WarnedTag {};

std::unique_ptr<List>& Enemies() {
    return engine::RuntimeStatic<std::unique_ptr<List>, EnemiesTag>();
}
std::unique_ptr<List>& Melee() {
    return engine::RuntimeStatic<std::unique_ptr<List>, MeleeTag>();
}
std::unique_ptr<List>& Ranged() {
    return engine::RuntimeStatic<std::unique_ptr<List>, RangedTag>();
}
engine::Ref<EnemyController>& Talking() {
    return engine::RuntimeStatic<engine::Ref<EnemyController>, TalkingTag>();
}
/// Names already reported as having no stat block, so a pool of them warns once.
std::set<std::string, std::less<>>& Warned() {
    return engine::RuntimeStatic<std::set<std::string, std::less<>>, WarnedTag>();
}

// Answers null while no enemy has ever been made, otherwise the list with its dead references
// erased. Because each call may erase, an iterator or index taken from an earlier call must not be
// used after a new one.
List* Compacted(std::unique_ptr<List>& list) {
    // Enemies of a torn-down runtime never ran their own removal.
    if (list) std::erase_if(*list, [](const auto& e) { return !e; });
    return list.get();
}

// Erases every entry of the enemy, so a double registration goes too, and drops dead references on
// the way. Removing an enemy that is not listed is harmless.
void Remove(std::unique_ptr<List>& list, const EnemyController* enemy) {
    if (list) std::erase_if(*list, [enemy](const auto& e) { return !e || e.get() == enemy; });
}

std::shared_ptr<CharData> Characters() {
    InitController* init = InitController::Instance();
    return init ? init->curCharData() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- pool and registry

std::vector<engine::Ref<EnemyController>>* EnemyController::enemies() {
    return Compacted(Enemies());
}

std::vector<engine::Ref<EnemyController>>* EnemyController::activeMelee() {
    return Compacted(Melee());
}

std::vector<engine::Ref<EnemyController>>* EnemyController::activeRanged() {
    return Compacted(Ranged());
}

EnemyController* EnemyController::talkingEnemy() {
    return Talking().get();
}

void EnemyController::setTalkingEnemy(EnemyController* enemy) {
    Talking() = engine::Ref<EnemyController>(enemy);
}

void EnemyController::DisableAll() {
    auto* list = enemies();
    if (!list) return;
    // A copy: switching off changes the active lists, never this one, but handlers may.
    const List all = *list;
    // Each reference is resolved only when its turn comes, so an enemy destroyed by an earlier
    // one's handlers is skipped.
    for (const auto& e : all)
        if (EnemyController* enemy = e.get()) enemy->setEnabled(false);
}

EnemyController* EnemyController::Spawn(std::string_view type, int order) {
    BattleController* battle = BattleController::Instance();
    if (!battle || battle->CurState() != BattleController::State::BATTLE) return nullptr;
    auto* list = enemies();
    if (!list) return nullptr;
    for (const auto& e : *list) {
        EnemyController* enemy = e.get();
        // Free means switched off and not booked. During the delay a booked enemy is still
        // disabled, so without the booking flag a second Spawn of the same batch would pick it
        // again.
        if (!enemy || enemy->enabled() || enemy->bookedToSpawn || enemy->gameObject()->name() != type)
            continue;
        // A kind without a stat block could never be set up; refuse it here so no batch waits.
        if (!enemy->CharStats()) return nullptr;
        if (engine::Renderer* r = enemy->cachedRenderer()) r->setSortingOrder(order);
        if (order <= 0) {
            enemy->SpawnThis();
            return enemy;
        }
        enemy->bookedToSpawn = true;
        engine::Ref<EnemyController> self(enemy);
        // The order doubles as the place in the queue: order 1 enters after 0.5 s, order 3 after 3
        // x 0.5 = 1.5 s. The call holds a reference rather than a pointer, so it does nothing if
        // the enemy is gone by then.
        engine::Tweens::DelayedCall(enemy, static_cast<float>(order) * SPAWN_INTERVAL, [self] {
            // A pool switched off meanwhile (the battle closed) cancels the booking.
            if (EnemyController* en = self.get(); en && en->bookedToSpawn) en->SpawnThis();
        });
        return enemy;
    }
    return nullptr;
}

// Answers true only after some enemy of that name has tried to build its block in CharStats. A
// name nobody has tried yet gives false, which does not prove that it has a block.
bool EnemyController::NoStatBlock(std::string_view name) {
    return Warned().contains(name);
}

EnemyController* EnemyController::GetActive(std::string_view name) {
    for (auto* list : {activeMelee(), activeRanged()}) {
        if (!list) continue;
        for (const auto& e : *list)
            if (EnemyController* enemy = e.get(); enemy && enemy->gameObject()->name() == name) return enemy;
    }
    return nullptr;
}

void EnemyController::SpawnThis() {
    // The position comes first because enabling runs SetUp, and the listeners it calls should find
    // the enemy at the spawn point, not at its parking height.
    if (BattleController* battle = BattleController::Instance()) transform()->setPosition(battle->SpawnPos());
    setEnabled(true);
    bookedToSpawn = false;
    bossGaveSpeech = false;
}

// ---------------------------------------------------------------- stat block

const std::shared_ptr<CharData::Stat>& EnemyController::CharStats() {
    // A block given by the maker is returned as it is. Otherwise the catalogue is asked once per
    // object: the flag is set before the search, so a name without a block costs one lookup and
    // later calls return null at once.
    if (charStats || tryGetStats_) return charStats;
    tryGetStats_ = true;
    const std::string name = Helper::FilterCloneInName(gameObject()->name());
    // The filtered name is written back to the object because Spawn, GetActive, the hit sound, the
    // loot and the boss's dialogue variable all read the name from there.
    gameObject()->setName(name);
    const auto* list = enemies();
    // The suffix is the registry's size at first use minus one: with five enemies registered, one
    // named wolf becomes wolf_4. Without a registry the suffix is -1.
    hiddenName = name + UNDERLINE_STR + std::to_string(list ? static_cast<int>(list->size()) - 1 : -1);
    std::shared_ptr<CharData> chars = Characters();
    CharData::StatPtr block = chars ? chars->GetEnemyStat(name) : nullptr;
    if (!block) {
        if (Warned().insert(name).second) engine::Log::Warningf("{}'s stats can't be found.", hiddenName);
        return charStats;
    }
    charStats = block->Clone();
    charStats->acquiredStatPlus = std::make_shared<std::vector<StatData::ValuePlus>>();
    MainController* main = CachedObject::MAIN_GAME();
    InitController* init = InitController::Instance();
    std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    // On a final level the stage's extra pluses are added while the block is being built. SetUp
    // does not add them again, so later spawns of this object do not pile them up.
    if (main && data && main->CurSelectedLevel() && main->CurSelectedLevel()->isFinal) {
        if (GameData::CompiledStagePtr compiled = data->GetCompiledStage(*main->CurSelectedLevel())) {
            // A copy: adding pluses rewrites them, and the catalogue's list must stay as it is.
            std::vector<StatData::ValuePlus> pluses = compiled->buffUpTheseManiacs;
            charStats->AddStatPlus(pluses);
        }
    }
    return charStats;
}

std::shared_ptr<CharData::Stat> EnemyController::ProcessedCharStats() {
    const auto& stats = CharStats();
    if (!stats) {
        // Nothing to fight with: a neutral block, so readers need no test.
        if (!processed_) processed_ = std::make_shared<CharData::Stat>();
        return processed_;
    }
    // The processed block is a cache. Code that changes the own block or the buff list must raise
    // statsChanged, as SetUp, AddStatBuff and RemoveStatBuff do, or readers keep getting the old
    // figures.
    if (stats->statsChanged || !processed_) {
        // Lowered before the rebuild, so a change flagged while it runs stays flagged and leads to
        // another rebuild at the next call.
        stats->statsChanged = false;
        processed_ = ScHelper::UpdateProcessedCharStats(*stats, statBuffs);
    }
    return processed_;
}

float EnemyController::MVSPD() {
    return CharStats() ? ProcessedCharStats()->MVSPD() : 1.0f;
}

// ---------------------------------------------------------------- unit interfaces

float EnemyController::GetHp() {
    // Tests the field and not CharStats(), so asking for health never builds a block.
    return initialized && charStats ? charStats->HP() : -1.0f;
}

float EnemyController::GetMaxHp() {
    // Unlike GetHp, this builds the block on demand and answers before the first spawn. The figure
    // comes from the own block, not the processed one, and isDead measures the boss threshold
    // against the same figure.
    const auto& stats = CharStats();
    return stats ? stats->MAXHP() : 0.0f;
}

void EnemyController::AddStatBuff(std::shared_ptr<StatBuffInfo> statBuffInfo) {
    if (!statBuffInfo) return;
    // The flag is raised before the listeners run, so one that asks for the processed figures
    // already gets them with the new buff.
    if (const auto& stats = CharStats()) stats->statsChanged = true;
    statBuffs.push_back(std::move(statBuffInfo));
    OnAddStatBuffs.Invoke();
}

void EnemyController::RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& statBuffInfo) {
    if (const auto& stats = CharStats()) stats->statsChanged = true;
    // Buffs are matched by pointer and only the first match goes, so a buff added twice has to be
    // removed twice. The event below fires even when nothing matched.
    if (auto it = std::find(statBuffs.begin(), statBuffs.end(), statBuffInfo); it != statBuffs.end())
        statBuffs.erase(it);
    OnRemoveStsatBuffs.Invoke();
}

bool EnemyController::HasShielded() {
    return ProcessedCharStats()->shieldedCount > 0;
}

float EnemyController::GetWeaponDamage() {
    return ProcessedCharStats()->ATK();
}

float EnemyController::knockback() {
    auto p = ProcessedCharStats();
    return attackType == AttackType::Ranged ? p->RKB() : p->MKB();
}

bool EnemyController::isDead() {
    const auto& stats = CharStats();
    // An enemy without a block counts as dead, so nothing can wait for it to fall.
    if (!stats) return true;
    // The threshold is a share of full health: with 0.25 and a maximum of 1000, a boss is beaten
    // at 250 health but not at 251. While the threshold is 0 the plain test at the end applies to
    // bosses too.
    if (isBoss && bossCheckHPPerc > 0.0f) {
        const float max = stats->MAXHP();
        return max <= 0.0f || bossCheckHPPerc >= stats->HP() / max;
    }
    return stats->HP() <= 0.0f;
}

float EnemyController::distToPlayer() {
    PlayerController* knight = PlayerController::Instance();
    // Without a knight the answer 0 looks like the closest possible distance.
    // OnPlayerRunnerStateChanged therefore makes sure he exists before it asks.
    if (!knight) return 0.0f;
    return std::fabs(knight->transform()->position().x - transform()->position().x);
}

namespace {
/// The knight's processed block when his unit offers one, else his own block.
std::shared_ptr<CharData::Stat> KnightStats() {
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return nullptr;
    // Looks for the buff interface on the knight's actual type, so this code does not depend on
    // his class declaring it. The result can be null, and callers then count his armour break or
    // item find as 0.
    if (auto* buffs = dynamic_cast<IUnitWithStatBuffs*>(static_cast<engine::Component*>(knight)))
        if (auto p = buffs->GetCharStat()) return p;
    return knight->charStats();
}
}  // namespace

void EnemyController::DecrementHP(DamageInfo& dmgInfo) {
    // The floating number belongs to the melee exchange's visuals, which draw every blow.
    if (curState_ == State::Defeated) return;
    const auto& stats = CharStats();
    if (!stats) return;
    // A dodged melee blow whose damage is exactly 1 still goes to the stat block. A dodged shot,
    // or a dodged melee blow of 5, leaves the block alone. None of the dodged ones reaches the
    // damage events below.
    const bool dodgedMeleeOfOne = dmgInfo.isDodged && !dmgInfo.isRangeAtk && dmgInfo.damage == 1.0f;
    if (!dmgInfo.isDodged || dodgedMeleeOfOne) {
        std::shared_ptr<CharData::Stat> knight = KnightStats();
        stats->Attacked(dmgInfo.damage, knight ? knight->ARMOURBREAK() : 0);
    }
    if (!dmgInfo.isDodged) {
        engine::Transform* attacker = dmgInfo.attacker.get();
        // The knight's attack event fires only for his own blows. Without the return-damage test,
        // damage thrown back at this enemy would count as a fresh attack by him.
        if (!dmgInfo.isReturnDmg && attacker && attacker->gameObject()->CompareTag(PLAYER_TAG))
            if (auto* weapon = attacker->gameObject()->GetComponent<IUnitWithWeapon>())
                weapon->FireAttackOpponent(dmgInfo);
        OnReceivedDamage(dmgInfo);
    }
    if (isBoss) PublishBossHp();
    if (SliderController* slider = hpSlider()) slider->setCurValue(Helper::Int(stats->HP()));
    if (!isDead()) {
        if (MainController* main = CachedObject::MAIN_GAME())
            main->PlayAudio(PRE_ENEMY_HIT + gameObject()->name() + POST_ENEMY_HIT, true);
        return;
    }
    // A heavy blow that only brings a boss to its threshold waits for the knockback's end.
    if (dmgInfo.damage <= 1.0f || stats->HP() <= 0.0f) SetState_Defeated();
}

void EnemyController::PublishBossHp() {
    const auto& stats = CharStats();
    if (!stats) return;
    // The share is stored as a whole percentage in text form: 450 of 1800 health gives 25. A
    // maximum of 0 gives 0 instead of a division by zero. SetUp and DecrementHP both publish, so
    // the dialogue variable follows the health from the spawn on.
    const float max = stats->MAXHP();
    const int perc = max > 0.0f ? Helper::Int(stats->HP() / max * 100.0f) : 0;
    if (DialogueHandler* handler = DialogueHandler::Instance())
        handler->dialogueData.SetVarValue(gameObject()->name() + "_hp_percent", std::to_string(perc), true);
}

// ---------------------------------------------------------------- parts

RunnerController* EnemyController::runner() {
    // A missing runner is added to the object, and a destroyed one is looked up or added anew
    // because the reference itself is the test. ailment() works the same way.
    if (!runner_) {
        RunnerController* r = GetComponent<RunnerController>();
        if (!r) r = gameObject()->AddComponent<RunnerController>();
        runner_ = engine::Ref<RunnerController>(r);
    }
    return runner_.get();
}

engine::SkeletonAnimation* EnemyController::skeleton() {
    // The flag remembers a failed search as well, so an enemy without a skeleton does not search
    // its children at every call. The slider, spell and staff accessors follow the same pattern; a
    // part added after the first call is not noticed.
    if (!tryGetSkeleton_) {
        tryGetSkeleton_ = true;
        skeleton_ =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    }
    return skeleton_.get();
}

SliderController* EnemyController::hpSlider() {
    if (!tryGetSlider_) {
        tryGetSlider_ = true;
        if (engine::Transform* child = transform()->Find("Health Bar Slider")) {
            hpSlider_ = engine::Ref<SliderController>(child->gameObject()->GetComponent<SliderController>());
            // Centres the bar over the enemy once, when it is first found; its height and depth
            // stay as the template set them.
            engine::Vector3 p = child->localPosition();
            child->setLocalPosition({0.0f, p.y, p.z});
        }
    }
    return hpSlider_.get();
}

EnemySpellController* EnemyController::enemySpell() {
    if (!tryGetSpell_) {
        tryGetSpell_ = true;
        enemySpell_ = engine::Ref<EnemySpellController>(GetComponentInChildren<EnemySpellController>(true));
    }
    return enemySpell_.get();
}

AilmentController* EnemyController::ailment() {
    if (!ailment_) {
        AilmentController* a = GetComponent<AilmentController>();
        if (!a) a = gameObject()->AddComponent<AilmentController>();
        ailment_ = engine::Ref<AilmentController>(a);
    }
    return ailment_.get();
}

BaseSkillStaff* EnemyController::SkillStaff() {
    if (!tryGetStaff_) {
        tryGetStaff_ = true;
        staff_ = engine::Ref<BaseSkillStaff>(GetComponentInChildren<BaseSkillStaff>(true));
    }
    return staff_.get();
}

RandAnimManager* EnemyController::AttackAnimManager() {
    if (!attackAnimManager_) {
        // Added without looking for an existing one: the object can carry two managers of this
        // type, one for melee and one for ranged animations, and a lookup by type could not tell
        // them apart.
        auto* m = gameObject()->AddComponent<RandAnimManager>();
        m->Init(attackAnims);
        attackAnimManager_ = engine::Ref<RandAnimManager>(m);
    }
    return attackAnimManager_.get();
}

RandAnimManager* EnemyController::RangedAnimManager() {
    if (!rangedAnimManager_) {
        auto* m = gameObject()->AddComponent<RandAnimManager>();
        m->Init(rangedAttackAnims);
        rangedAnimManager_ = engine::Ref<RandAnimManager>(m);
    }
    return rangedAnimManager_.get();
}

// ---------------------------------------------------------------- lifecycle

void EnemyController::Awake() {
    // The first enemy to wake creates the lists. Registration in the full list happens here, once
    // per object, while the two active lists are filled by SetUp and emptied by OnDisable.
    if (!Enemies()) Enemies() = std::make_unique<List>();
    if (!Melee()) Melee() = std::make_unique<List>();
    if (!Ranged()) Ranged() = std::make_unique<List>();
    Enemies()->push_back(engine::Ref<EnemyController>(this));
    // Pooled: off until a batch spawns it.
    setEnabled(false);
}

void EnemyController::OnEnable() {
    SetUp();
}

void EnemyController::SetUp() {
    const auto& stats = CharStats();
    if (!stats) {
        // Nothing to fight with: back to the pool at once (the spawn refuses such a kind).
        engine::Log::Warningf("{} cannot be set up without stats and stays in the pool", hiddenName);
        setEnabled(false);
        return;
    }
    ShowAnimSprite(true);
    if (engine::SkeletonAnimation* sk = skeleton(); sk && sk->skeleton())
        if (auto* shadow = sk->skeleton()->FindSlot(SHADOW_STR))
            if (MainController* main = CachedObject::MAIN_GAME()) shadow->color.a = main->inGameAlpha;
    // setCurState ignores the state the enemy is already in. A new object starts in Run, and a
    // reused one may have been left in Run or Idle, so without this line the entry actions could
    // be skipped.
    curState_ = State::Defeated;
    if (isBoss) {
        if (MainController* main = CachedObject::MAIN_GAME()) main->PlayMusic(BGM_BOSS_STR, true);
        setCurState(State::Idle);
    } else {
        setCurState(State::Run);
    }
    stats->hiddenName = hiddenName;
    stats->attackType = attackType;
    // Readies the pooled block for a new life. The slider and the boss percentage read the block
    // and so come after it, and the flag raised next makes the processed figures follow.
    stats->Init(false);
    stats->statsChanged = true;
    if (SliderController* slider = hpSlider()) slider->Init(Helper::Int(stats->MAXHP()));
    if (isBoss) PublishBossHp();
    engine::Random::InitState(static_cast<std::uint32_t>(Instant::RandomSeed()));
    attackTimer_ = 0.0f;
    shouldRunFromPlayer = false;
    if (BaseSkillStaff* staff = SkillStaff()) staff->ResetSkillbooks();
    // From here on GetHp answers with real health instead of -1, so this must stay after the
    // block's Init.
    initialized = true;
    if (engine::SkeletonAnimation* sk = skeleton(); sk && sk->state()) {
        // SetUp runs at every spawn, so each listener is removed before it is added. That leaves
        // one subscription even if an earlier one is still in place; a doubled one would handle
        // every event twice.
        sk->state()->Event.RemoveListener(this, &EnemyController::OnSkeletonEvent);
        sk->state()->Event.AddListener(this, &EnemyController::OnSkeletonEvent);
    }
    if (RunnerController* r = runner()) {
        r->onStateChanged.RemoveListener(this, &EnemyController::OnRunnerStateChanged);
        r->onStateChanged.AddListener(this, &EnemyController::OnRunnerStateChanged);
    }
    if (RunnerController* p = RunnerController::pRunner()) {
        p->onStateChanged.RemoveListener(this, &EnemyController::OnPlayerRunnerStateChanged);
        p->onStateChanged.AddListener(this, &EnemyController::OnPlayerRunnerStateChanged);
        // Remembers which runner was subscribed to, so OnDisable unsubscribes from that one even
        // if pRunner() answers differently by then.
        subscribedPlayerRunner_ = engine::Ref<RunnerController>(p);
    }
    hasShieldedUp = hasKnockbacked = false;
    flightStarted_ = false;
    SetShieldAlpha(0.0f);
    std::unique_ptr<List>& active = attackType == AttackType::Ranged ? Ranged() : Melee();
    if (!active) active = std::make_unique<List>();
    active->push_back(engine::Ref<EnemyController>(this));
    // The staff's enable step binds its skillbooks and clears what an earlier spawn left.
    if (BaseSkillStaff* staff = SkillStaff()) staff->setEnabled(true);
    // Fired after the enemy has joined its active list, so a listener that calls GetActive can
    // find it.
    OnEnableObjectEventHandler.Invoke();
    if (engine::SkeletonAnimation* sk = skeleton()) sk->setEnabled(true);
    // An enemy with spells walks, shoots and casts only through them: start the rotation.
    if (EnemySpellController* spell = enemySpell()) {
        spell->setEnabled(true);
        spell->Init();
    }
}

void EnemyController::OnDisable() {
    ShowAnimSprite(false);
    transform()->setPosition({0.0f, kParked, 0.0f});
    engine::Tweens::Kill(engine::TweenId(std::string("die_fade")));
    // The steps here read the stored references, not the accessors. An enemy switched off before
    // its first set-up has no parts yet, and runner() or ailment() would add components just to
    // clear them.
    if (engine::SkeletonAnimation* sk = skeleton_.get(); sk && sk->state())
        sk->state()->Event.RemoveListener(this, &EnemyController::OnSkeletonEvent);
    if (RunnerController* r = runner_.get()) {
        r->onStateChanged.RemoveListener(this, &EnemyController::OnRunnerStateChanged);
        r->Clear();
        r->setEnabled(false);
    }
    if (RunnerController* p = subscribedPlayerRunner_.get())
        p->onStateChanged.RemoveListener(this, &EnemyController::OnPlayerRunnerStateChanged);
    subscribedPlayerRunner_.reset();
    setIsRunning(false);
    bookedToSpawn = false;
    if (EnemySpellController* spell = enemySpell_.get()) spell->setEnabled(false);
    if (AilmentController* a = ailment_.get()) a->ClearAll();
    // Removed from both lists, so the result does not depend on attackType still being what it was
    // when SetUp chose one.
    Remove(Melee(), this);
    Remove(Ranged(), this);
    initialized = false;
    // The staff's disable step ends the effects on the enemy, so none outlives the spawn.
    if (BaseSkillStaff* staff = SkillStaff()) staff->setEnabled(false);
    OnDisableObjectEventHandler.Invoke();
    if (engine::SkeletonAnimation* sk = skeleton_.get()) sk->setEnabled(false);
}

void EnemyController::OnDestroy() {
    Remove(Enemies(), this);
    Remove(Melee(), this);
    Remove(Ranged(), this);
    // Clears the speaker only if it is this enemy; another boss's speech goes on.
    if (Talking().get() == this) Talking().reset();
}

void EnemyController::RestoreParent() {
    // Takes itself off the disable event first, so one subscription serves one switch-off. The
    // stored parent is forgotten afterwards, and a second call moves nothing.
    OnDisableObjectEventHandler.RemoveListener(this, &EnemyController::RestoreParent);
    if (engine::Transform* parent = oriParent.get()) transform()->SetParent(parent, true);
    oriParent.reset();
    flightStarted_ = false;
}

void EnemyController::OnRunnerStateChanged(RunnerController::State state) {
    // A knockback makes a later shield possible by clearing the used mark and noting the hit.
    // Ailments are paused until the runner reports Run again.
    if (state == RunnerController::State::Knockback) {
        hasShieldedUp = false;
        hasKnockbacked = true;
        if (AilmentController* a = ailment()) a->setEnabled(false);
        return;
    }
    if (state != RunnerController::State::Run) return;
    // Ends the wait begun in DecrementHP. With a threshold of 0.25 and a maximum of 1000, a blow
    // of 80 that leaves 240 health brings no defeat there; it is asked for here, when the runner
    // goes back to Run.
    if (isBoss && isDead()) {
        SetState_Defeated();
        return;
    }
    // Drawn even when no shield is possible, so the shared generator moves on by one draw either
    // way. Drawing only when needed would change the sequence of a seeded run.
    const float r = engine::Random::Range(0.0f, 1.0f);
    // With a chance of 0.3, a draw of 0.2 raises the shield and 0.7 runs on. Bosses never shield
    // here, and the others only on the first Run after a knockback, since the mark is cleared
    // below.
    if (!isBoss && shieldUpChance > 0.0f && r <= shieldUpChance && !hasShieldedUp && hasKnockbacked)
        setCurState(State::ShieldUp);
    else
        setCurState(State::Run);
    hasKnockbacked = false;
    if (AilmentController* a = ailment()) a->setEnabled(true);
}

void EnemyController::OnPlayerRunnerStateChanged(RunnerController::State state) {
    if (attackType != AttackType::Ranged) return;
    PlayerController* knight = PlayerController::Instance();
    if (!knight || knight->IsDead()) return;
    // Fleeing needs a flight distance beyond the shooting range. With 600 and 400, a knight
    // knocked back at distance 500 makes the enemy flee, and at 650 it does not. With a range of
    // 600 or more, the branch below cancels any flight instead.
    if (state == RunnerController::State::Knockback && runAwayDist > rangedRange) {
        shouldRunFromPlayer = distToPlayer() < runAwayDist;
        if (shouldRunFromPlayer) setIsRunning(false);
    } else if (state == RunnerController::State::Run || state == RunnerController::State::Knockback) {
        shouldRunFromPlayer = false;
    }
}

// ---------------------------------------------------------------- loot

void EnemyController::DropItems() {
    std::shared_ptr<CharData::Stat> p = ProcessedCharStats();
    // The catalogue's mark for an enemy without loot.
    if (p->ItemFind() == -9999.0f) return;
    // Only the height is adjusted: a lane at -100 and a root bone at -20 put the loot at -120.
    // Without bone data it falls at the enemy's own position.
    engine::Vector3 at = transform()->position();
    // Loot falls where the figure stands: its skeleton's root may draw it below the lane.
    if (engine::SkeletonAnimation* figure = skeleton())
        if (std::shared_ptr<const engine::SkeletonData> data = figure->skeletonData();
            data && !data->bones().empty())
            at.y += data->bones().front().position.y;
    if (std::shared_ptr<ItemData> items = CachedObject::ITEM_DATA()) {
        // The drop is worked out with the knight's item find, or 0 without him. The enemy's own
        // ItemFind served only as the no-loot mark above.
        std::shared_ptr<CharData::Stat> knight = KnightStats();
        for (const ItemData::ItemPtr& item :
             items->ItemsToDrop(gameObject()->name(), knight ? knight->ItemFind() : 0.0f))
            ItemController::Spawn(item, at, false);
    }
    // Coins do not depend on the item data being there, and the amount comes from the processed
    // block, so buffs on the enemy count.
    if (p->Coin() > 0) ItemController::SpawnCoin(p->Coin(), at, false);
}

void EnemyController::CallHiddenName() const {
    engine::Log::Warning(hiddenName);
}

// The helper's list of enemy transforms, beside the class it reads.
std::vector<engine::Transform*> Helper::ToTransforms(const std::vector<EnemyController*>& value) {
    std::vector<engine::Transform*> out;
    out.reserve(value.size());
    // A missing enemy gives a null entry instead of being left out, so index i of the result still
    // belongs to index i of the input.
    for (EnemyController* e : value) out.push_back(e ? e->cachedTransform() : nullptr);
    return out;
}
