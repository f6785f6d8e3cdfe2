/*
 * Holds a unit's skillbooks and turns combat events into casts. The base class gathers the books
 * from its children, runs casts as routines and clears leftover effects when enabled or disabled.
 * SatchelierStaff subscribes to the damage events of the owning unit according to the types of its
 * books; a raised event reaches a handler, which calls CastSkills, which builds a cast record for
 * each matching book and starts CastSkill with it. The book list is a cache that has to be marked
 * changed whenever books are added or removed.
 */
#include "game/skills/BaseSkillStaff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/SkillConditions.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/SkillbookLibrary.h"

// Gathers again only when marked changed or when a kept reference has died. An empty list by
// itself does not trigger a search, so a staff without books stays cheap to ask.
const std::vector<engine::Ref<BaseSkillbook>>& BaseSkillStaff::OwnedSkillbooks() {
    bool stale = ownedSkillBooksChanged;
    for (const auto& s : ownedSkillbooks) stale = stale || !s;
    if (stale) {
        ownedSkillBooksChanged = false;
        ownedSkillbooks.clear();
        for (BaseSkillbook* s : GetComponentsInChildren<BaseSkillbook>(false))
            ownedSkillbooks.emplace_back(s);
    }
    return ownedSkillbooks;
}

engine::Transform* BaseSkillStaff::Owner() {
    // The parent is looked up once, and even a null result is kept; moving the staff to another
    // parent later does not change its owner.
    if (!tryGetOwner_) {
        tryGetOwner_ = true;
        owner = engine::Ref<engine::Transform>(transform()->parent());
    }
    return owner.get();
}

void BaseSkillStaff::OnEnable() {
    ClearSkillEffect();
    InitSkillbooks();
}

void BaseSkillStaff::OnDisable() {
    ClearSkillEffect();
    ResetSkillbooks();
}

void BaseSkillStaff::InitSkillbooks() {
    throw std::logic_error("Not implemented");
}

void BaseSkillStaff::AddSkillbook(BaseSkillbook* skillbook) {
    if (!skillbook) return;
    skillbook->transform()->SetParent(transform(), false);
    // The new book is picked up by the next OwnedSkillbooks call, not here.
    ownedSkillBooksChanged = true;
}

// A name the library has no book for adds nothing.
void BaseSkillStaff::AddSkillbook(const std::string& skillName) {
    if (BaseSkillbook* skillbook = SkillbookLibrary::GetSkillbook(skillName)) AddSkillbook(skillbook);
}

void BaseSkillStaff::StopCastCurrentSkill() {
    // Only the most recently started cast is tracked, so this stops that one and resets its book;
    // casts started earlier run on.
    if (castSkillCoroutine.empty()) return;
    if (BaseSkillbook* skillbook = currentSkillbook.get()) skillbook->ResetSkillbook();
    StopRoutine(castSkillCoroutine);
}

void BaseSkillStaff::ClearSkillEffect() {
    engine::Transform* unit = Owner();
    if (!unit) return;
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(unit);
    // References are collected first and checked one by one, because destroying one effect may
    // release or remove others. Inactive effects are included in the search.
    std::vector<engine::Ref<BaseSkillEffect>> effects;
    for (BaseSkillEffect* e : container->gameObject()->GetComponentsInChildren<BaseSkillEffect>(true))
        effects.emplace_back(e);
    for (const auto& e : effects)
        if (BaseSkillEffect* effect = e.get()) effect->DestroySkillEffect();
}

engine::Routine BaseSkillStaff::CastSkill(std::shared_ptr<CastSkillInfo> info) {
    BaseSkillbook* skillbook = info ? info->skillbook.get() : nullptr;
    currentSkillbook = engine::Ref<BaseSkillbook>(skillbook);
    if (!skillbook) co_return;
    // Overrides whatever target the caller filled in, so a self skill lands on its caster.
    if (skillbook->TargetType() == SkillTargetType::SELF) info->target = info->caster;
    // The book is reset before each activation, so it starts from a fresh state.
    skillbook->ResetSkillbook();
    engine::RoutineHandle cast = StartRoutine(skillbook->Activate(info));
    castSkillCoroutine = cast;
    // A cast may finish in its first step, and then there is nothing to wait for. If the wait
    // yields false, the finish event is not raised.
    const bool finished = cast.finished() || (co_await cast);
    if (finished) OnFinishCastSkill.Invoke(*this);
}

// Lists the books that could be cast now: not cooling down, not bound to the attack event, and
// with their condition met. A book without a condition counts as ready.
std::vector<BaseSkillbook*> BaseSkillStaff::GetReadySkillbooks(const std::shared_ptr<CastSkillInfo>& info) {
    std::vector<BaseSkillbook*> ready;
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned) {
        BaseSkillbook* skillbook = s.get();
        if (!skillbook || skillbook->IsCoolDowning() || skillbook->getSkillType() == SkillType::ATTACK_BIND)
            continue;
        BaseSkillCond* cond = skillbook->SkillCond();
        if (!cond || cond->ShouldCastSkill(info)) ready.push_back(skillbook);
    }
    return ready;
}

void BaseSkillStaff::ResetSkillbooks() {
    // Copied, so the walk does not depend on the cached list, which may be rebuilt meanwhile.
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned)
        if (BaseSkillbook* skillbook = s.get()) skillbook->ResetSkillbook();
}

// ---- SatchelierStaff ----

IUnitWithWeapon* SatchelierStaff::UnitWIthWeapon() {
    // Looked up again on each call until found, so a component that appears on the owner later is
    // still picked up.
    if (!unitWIthWeapon) unitWIthWeapon = UnitRef<IUnitWithWeapon>::Of(Owner());
    return unitWIthWeapon.get();
}

IUnitWithHealth* SatchelierStaff::UnitWithHealth() {
    if (!unitWithHealth) unitWithHealth = UnitRef<IUnitWithHealth>::Of(Owner());
    return unitWithHealth.get();
}

namespace {
using Handler = void (SatchelierStaff::*)(DamageInfo&);
// One row ties a skill type to an event of the unit and the handler for it. The weapon flag tells
// which of the two member pointers is set; the other is null and must not be used.
struct Binding {
    SkillType type;
    bool weapon;
    IUnitWithHealth::DamageEvent IUnitWithHealth::*health;
    IUnitWithWeapon::DamageEvent IUnitWithWeapon::*attack;
    Handler handler;
};
// Each type has one row. Types without a row, such as MELEE, are not driven by events, and Bind
// does nothing for them.
const Binding kBindings[] = {
    {SkillType::PRE_ATTACK_BIND, true, nullptr, &IUnitWithWeapon::OnPreAttackOpponentEventHandler,
     &SatchelierStaff::UnitWIthWeapon_OnPreAttackOpponentEventHandler},
    {SkillType::ATTACK_BIND, true, nullptr, &IUnitWithWeapon::OnAttackOpponentEventHandler,
     &SatchelierStaff::UnitWIthWeapon_OnAttackOpponentEventHandler},
    {SkillType::POST_ATTACK_BIND, true, nullptr, &IUnitWithWeapon::OnPostAttackOpponentEventHandler,
     &SatchelierStaff::UnitWIthWeapon_OnPostAttackOpponentEventHandler},
    {SkillType::PRE_SELF_BIND, false, &IUnitWithHealth::OnPreReceivedDamageEventHandler, nullptr,
     &SatchelierStaff::UnitWithHealth_OnPreReceivedDamageEventHandler},
    {SkillType::SELF_BIND, false, &IUnitWithHealth::OnReceivedDamageEventHandler, nullptr,
     &SatchelierStaff::UnitWithHealth_OnReceivedDamageEventHandler},
    {SkillType::POST_SELF_BIND, false, &IUnitWithHealth::OnPostReceivedDamageEventHandler, nullptr,
     &SatchelierStaff::UnitWithHealth_OnPostReceivedDamageEventHandler},
    {SkillType::PRE_BEFORE_DMG_BIND, false, &IUnitWithHealth::OnPreBeforeReceivedDamageEventHandler, nullptr,
     &SatchelierStaff::UnitWithHealth_OnPreBeforeReceivedDamageEventHandler},
    {SkillType::BEFORE_DMG_BIND, false, &IUnitWithHealth::OnBeforeReceivedDamageEventHandler, nullptr,
     &SatchelierStaff::UnitWithHealth_OnBeforeReceivedDamageEventHandler},
    {SkillType::POST_BEFORE_DMG_BIND, false, &IUnitWithHealth::OnPostBeforeReceivedDamageEventHandler,
     nullptr, &SatchelierStaff::UnitWithHealth_OnPostBeforeReceivedDamageEventHandler},
};
}  // namespace

// Subscribes or unsubscribes the staff for one skill type. The subscription belongs to the type,
// not the book: two SELF_BIND books share one, and CastSkills then walks both.
void SatchelierStaff::Bind(SkillType type, bool bind) {
    for (const Binding& b : kBindings) {
        if (b.type != type) continue;
        engine::Event<DamageInfo&>* event = nullptr;
        if (b.weapon) {
            if (IUnitWithWeapon* w = UnitWIthWeapon()) event = &(w->*b.attack);
        } else if (IUnitWithHealth* h = UnitWithHealth()) {
            event = &(h->*b.health);
        }
        // The owner lacks the component that raises this event, so there is nothing to bind to.
        if (!event) return;
        // Removing first lets Bind run repeatedly for one type, as InitSkillbooks does, without
        // the handler firing twice per event.
        event->RemoveListener(this, b.handler);
        if (bind) event->AddListener(this, b.handler);
        return;
    }
}

void SatchelierStaff::InitSkillbooks() {
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned)
        if (BaseSkillbook* skillbook = s.get()) Bind(skillbook->getSkillType(), true);
}

void SatchelierStaff::AddSkillbook(BaseSkillbook* skillbook) {
    BaseSkillStaff::AddSkillbook(skillbook);
    // Binds all books again, which adds the new book's type and leaves the others subscribed once.
    InitSkillbooks();
}

void SatchelierStaff::RemoveAllSkillbooks() {
    // Unbinds by the table rather than by the books, so no subscription depends on which books are
    // still present.
    for (const Binding& b : kBindings) Bind(b.type, false);
    // Collected before anything is moved, because detaching a child shifts the indices of those
    // after it.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform()->childCount(); ++i)
        children.push_back(transform()->GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        // Out of the staff at once, so nothing left over is cast before the end of the frame.
        child->transform()->SetParent(nullptr, false);
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    // Drops the references to the removed books now; the mark makes the next request search the
    // children again.
    ownedSkillbooks.clear();
    ownedSkillBooksChanged = true;
}

// Casts the MELEE books that target their own caster. No damage is involved, so the records carry
// no damage info.
void SatchelierStaff::CastSelfBuffSkill() {
    engine::Transform* unit = Owner();
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned) {
        BaseSkillbook* skillbook = s.get();
        if (!skillbook || skillbook->getSkillType() != SkillType::MELEE ||
            skillbook->TargetType() != SkillTargetType::SELF)
            continue;
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = engine::Ref<engine::Transform>(unit);
        info->target = engine::Ref<engine::Transform>(unit);
        info->skillbook = engine::Ref<BaseSkillbook>(skillbook);
        StartRoutine(CastSkill(info));
    }
}

// For events where the owner was hit: the victim casts. When A hits B, an OPPONENT book on B's
// staff gets B as caster and A as target; other books get B for both.
void SatchelierStaff::CastSkills(DamageInfo& dmgInfo, SkillType skillType) {
    if (!gameObject()->activeInHierarchy()) return;
    // A copy, because a cast may run its first step at once and change the books while this loop
    // is still walking them.
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned) {
        BaseSkillbook* skillbook = s.get();
        if (!skillbook || skillbook->getSkillType() != skillType) continue;
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = dmgInfo.victim;
        info->beingAtkUnit = dmgInfo.victim;
        info->target =
            skillbook->TargetType() == SkillTargetType::OPPONENT ? dmgInfo.attacker : dmgInfo.victim;
        info->skillbook = engine::Ref<BaseSkillbook>(skillbook);
        // Each cast gets its own clone, since it can outlive the handler call that lent the
        // original.
        info->dmgInfo = dmgInfo.Clone();
        StartRoutine(CastSkill(info));
    }
}

// For events where the owner strikes: caster and target are given outright. When A hits B, A casts
// at B, and CastSkill later redirects SELF books to A.
void SatchelierStaff::CastSkills(engine::Transform* caster, engine::Transform* target, SkillType skillType,
                                 DamageInfo& dmgInfo) {
    if (!gameObject()->activeInHierarchy()) return;
    const auto owned = OwnedSkillbooks();
    for (const auto& s : owned) {
        BaseSkillbook* skillbook = s.get();
        if (!skillbook || skillbook->getSkillType() != skillType) continue;
        auto info = std::make_shared<CastSkillInfo>();
        info->caster = engine::Ref<engine::Transform>(caster);
        info->target = engine::Ref<engine::Transform>(target);
        info->beingAtkUnit = engine::Ref<engine::Transform>(target);
        info->skillbook = engine::Ref<BaseSkillbook>(skillbook);
        info->dmgInfo = dmgInfo.Clone();
        StartRoutine(CastSkill(info));
    }
}

// The owner is the attacker here, so the attacker casts and the victim is the target.
#define SATCHELIER_ATTACK_HANDLER(Name, Type)                                               \
    void SatchelierStaff::Name(DamageInfo& dmgInfo) {                                       \
        CastSkills(dmgInfo.attacker.get(), dmgInfo.victim.get(), SkillType::Type, dmgInfo); \
    }
// The owner is the victim here; the target is chosen per book inside CastSkills.
#define SATCHELIER_DAMAGE_HANDLER(Name, Type)         \
    void SatchelierStaff::Name(DamageInfo& dmgInfo) { \
        CastSkills(dmgInfo, SkillType::Type);         \
    }

// The type in each line must match the row in kBindings that names the same handler. Otherwise the
// staff would subscribe for one type and, when the event fires, look for books of another.
SATCHELIER_ATTACK_HANDLER(UnitWIthWeapon_OnPreAttackOpponentEventHandler, PRE_ATTACK_BIND)
SATCHELIER_ATTACK_HANDLER(UnitWIthWeapon_OnAttackOpponentEventHandler, ATTACK_BIND)
SATCHELIER_ATTACK_HANDLER(UnitWIthWeapon_OnPostAttackOpponentEventHandler, POST_ATTACK_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnPreReceivedDamageEventHandler, PRE_SELF_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnReceivedDamageEventHandler, SELF_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnPostReceivedDamageEventHandler, POST_SELF_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnPreBeforeReceivedDamageEventHandler, PRE_BEFORE_DMG_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnBeforeReceivedDamageEventHandler, BEFORE_DMG_BIND)
SATCHELIER_DAMAGE_HANDLER(UnitWithHealth_OnPostBeforeReceivedDamageEventHandler, POST_BEFORE_DMG_BIND)

#undef SATCHELIER_ATTACK_HANDLER
#undef SATCHELIER_DAMAGE_HANDLER
