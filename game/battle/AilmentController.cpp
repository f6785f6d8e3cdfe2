/*
 * Keeps one fighter's timed ailments in step with the stat changes and skeleton tint they cause.
 * InflictAilment either renews a running ailment or goes through Add, which applies the effect;
 * ClearAilment, ClearAll and expiry in Update all end in Remove, which undoes it. Add and Remove
 * mirror each other over four shared lists (ailments, their types, tint colours and raised stats),
 * so a change to one needs its counterpart in the other. Most effects land on the unit's own stat
 * block, but a Buff lands on the knight.
 */
#include "game/battle/AilmentController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/presentation/effects/SkeletonWrapper.h"

// Decides where UnitStats and UnitSkeleton look. Until it has run, isPlayer is false and the unit
// is treated as an enemy.
void AilmentController::Awake() {
    isPlayer = gameObject()->CompareTag("Player");
}

void AilmentController::Update() {
    if (curAilments.empty()) return;
    const float dt = engine::Time::deltaTime();
    for (Ailment& a : curAilments) a.inflictTime -= dt;
    // Removal by type takes the first of it, which is the one that ran out (one per type).
    std::vector<Ailment::Type> expired;
    // Expired types are collected first because ClearAilment erases from curAilments, which would
    // invalidate this loop's iterators. A stun with 0.01 s left in a frame of 0.016 s falls to
    // -0.006 and is removed in that same frame.
    for (const Ailment& a : curAilments)
        if (a.inflictTime <= 0.0f) expired.push_back(a.type);
    for (Ailment::Type type : expired) ClearAilment(type);
}

// Looks the component up once and remembers the outcome, even when it was null, so an
// EnemyController added after the first call is not found.
EnemyController* AilmentController::enemyComp() {
    if (!tryGetEnemy_) {
        tryGetEnemy_ = true;
        enemyComp_ = engine::Ref<EnemyController>(GetComponent<EnemyController>());
    }
    return enemyComp_.get();
}

// Null when the unit's component is absent. Add and Remove test for that, so an ailment is still
// listed and timed on a unit without stats.
std::shared_ptr<CharData::Stat> AilmentController::UnitStats() {
    if (isPlayer) {
        PlayerController* knight = GetComponent<PlayerController>();
        return knight ? knight->charStats() : nullptr;
    }
    EnemyController* enemy = enemyComp();
    return enemy ? enemy->charStats : nullptr;
}

engine::Skeleton* AilmentController::UnitSkeleton() {
    engine::SkeletonAnimation* anim = nullptr;
    if (isPlayer) {
        if (PlayerController* knight = GetComponent<PlayerController>()) anim = knight->SkelAnim();
    } else if (EnemyController* enemy = enemyComp()) {
        anim = enemy->skeleton();
    }
    return anim ? anim->skeleton() : nullptr;
}

// Add and Remove both take their colour from here, which is why Remove can find the entry by exact
// comparison. A type given a tint here needs no other change to be shown and cleared.
std::optional<engine::Color> AilmentController::TintOf(Ailment::Type type) {
    switch (type) {
        case Ailment::Type::Stun:
            return engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        case Ailment::Type::Poison:
            return engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        default:
            return std::nullopt;
    }
}

// Mixes the whole list anew each time instead of adjusting the present colour, so ailments can end
// in any order. Without a skeleton the list still changes, and the next call that finds one shows
// it.
void AilmentController::ApplyTint() {
    if (engine::Skeleton* sk = UnitSkeleton())
        SkeletonWrapper::SetColor(sk, Helper::MixColours(ailmentColours));
}

void AilmentController::InflictPoison() {
    Ailment poison(Ailment::Type::Poison, 3.0f);
    // Add copies these two into modHpDeplete and modHpDepleteRate of the unit's stats.
    poison.valueAmt = 1.0f;
    poison.valueRate = 1.0f;
    InflictAilment(poison);
}

void AilmentController::InflictAilment(const Ailment& ailment) {
    for (Ailment& cur : curAilments)
        if (cur.type == ailment.type) {
            // The new time replaces the old one and is not added to it: a poison with 0.5 s left,
            // hit by one of 3 s, runs 3 s more, not 3.5. A shorter time also replaces a longer
            // one. The running ailment's amount and rate stay, and its effect is not applied
            // twice.
            cur.inflictTime = ailment.inflictTime;
            return;
        }
    Add(ailment);
}

void AilmentController::InflictAilments(const std::optional<std::vector<Ailment>>& ailments) {
    if (ailments) InflictAilments(*ailments);
}

void AilmentController::InflictAilments(const std::vector<Ailment>& ailments) {
    for (const Ailment& a : ailments) InflictAilment(a);
}

// Expects that no ailment of this type is current, which InflictAilment checks before calling it.
void AilmentController::Add(const Ailment& ailment) {
    if (auto tint = TintOf(ailment.type)) ailmentColours.push_back(*tint);
    curAilments.push_back(ailment);
    curAilmentTypes.push_back(ailment.type);
    // The processed copy picks these up at its next rebuild; statsChanged is left alone.
    switch (ailment.type) {
        case Ailment::Type::Blind:
            // Blind and Poison write fixed values, and Remove writes 1 and 0 back instead of a
            // remembered earlier value. Anything else that sets these fields meanwhile is
            // overwritten when the ailment ends.
            if (auto stats = UnitStats()) stats->multiACCURACY = 0.0f;
            break;
        case Ailment::Type::Poison:
            if (auto stats = UnitStats()) {
                stats->modHpDeplete = ailment.valueAmt;
                stats->modHpDepleteRate = ailment.valueRate;
            }
            break;
        case Ailment::Type::Buff:
            // A weapon's buff strengthens the knight whichever unit holds it.
            if (std::find(buffTypes.begin(), buffTypes.end(), ailment.valueType) == buffTypes.end()) {
                // Listing the stat keeps this controller from raising it a second time, and tells
                // Remove that there is a raise to take back.
                buffTypes.push_back(ailment.valueType);
                PlayerController* knight = PlayerController::Instance();
                if (knight && knight->charStats())
                    knight->charStats()->AddStatPlusValue(ailment.valueType, ailment.valueAmt);
            }
            break;
        case Ailment::Type::Stun:
            break;
    }
    ApplyTint();
}

// A 1 s stun inflicted 0.4 s ago gives 0.6; with no stun the result is 0.
float AilmentController::stopMoveTime() const {
    float total = 0.0f;
    for (const Ailment& a : curAilments)
        if (a.type == Ailment::Type::Stun) total += a.inflictTime;
    return total;
}

// Reads the separate type list, so code that changes curAilments directly must change
// curAilmentTypes too.
bool AilmentController::HasAilment(Ailment::Type type) const {
    return std::find(curAilmentTypes.begin(), curAilmentTypes.end(), type) != curAilmentTypes.end();
}

void AilmentController::ClearAilment(Ailment::Type type) {
    for (std::size_t i = 0; i < curAilments.size(); ++i)
        if (curAilments[i].type == type) {
            // The erase shifts later elements down, so the loop must stop here and not go on with
            // its index.
            Remove(i);
            return;
        }
}

// Goes through Remove instead of emptying the lists, because each ailment's effect on the stats,
// and a Buff's on the knight, has to be undone. Each Remove shortens the list by one, which ends
// the loop.
void AilmentController::ClearAll() {
    while (!curAilments.empty()) Remove(0);
    if (engine::Skeleton* sk = UnitSkeleton()) SkeletonWrapper::SetColor(sk, engine::Color::white());
}

// The index must be below curAilments.size(); it is not checked here.
void AilmentController::Remove(std::size_t index) {
    // A copy, not a reference: the element is erased below, while its type and values are still
    // needed to undo the effect.
    const Ailment ailment = curAilments[index];
    if (auto tint = TintOf(ailment.type))
        if (auto it = std::find(ailmentColours.begin(), ailmentColours.end(), *tint);
            it != ailmentColours.end())
            ailmentColours.erase(it);
    curAilments.erase(curAilments.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto it = std::find(curAilmentTypes.begin(), curAilmentTypes.end(), ailment.type);
        it != curAilmentTypes.end())
        curAilmentTypes.erase(it);
    switch (ailment.type) {
        case Ailment::Type::Blind:
            if (auto stats = UnitStats()) stats->multiACCURACY = 1.0f;
            break;
        case Ailment::Type::Poison:
            if (auto stats = UnitStats()) {
                stats->modHpDeplete = 0.0f;
                stats->modHpDepleteRate = 0.0f;
            }
            break;
        case Ailment::Type::Buff:
            if (auto it = std::find(buffTypes.begin(), buffTypes.end(), ailment.valueType);
                it != buffTypes.end()) {
                buffTypes.erase(it);
                // The amount taken off equals the amount Add put on, since renewing an ailment
                // leaves valueAmt alone.
                PlayerController* knight = PlayerController::Instance();
                if (knight && knight->charStats())
                    knight->charStats()->RemoveStatPlusValue(ailment.valueType, ailment.valueAmt);
            }
            break;
        case Ailment::Type::Stun:
            break;
    }
    // Runs after the colour has left the list, so the mix no longer contains it.
    ApplyTint();
}
