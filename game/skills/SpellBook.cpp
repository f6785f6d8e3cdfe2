/*
 * Runs timed abilities from activation through effect to cooldown. An activation takes an effect
 * from the pool, lets the book's skillbook cast or bind itself, then starts the effect and the
 * countdown; the effect's done event leads back here to unbind, release and update the state. The
 * state gates everything, since a new activation is accepted only while the book is available.
 * Charge and shield books add a counter and clear the knight's matching flag at the end, while the
 * stat bonus book has its own activation that holds back the countdown until its effect is done.
 */
#include "game/skills/SpellBook.h"

#include <algorithm>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Resources.h"

namespace {
// Dead references are dropped along with the given effect, so an effect destroyed without
// reporting its end does not keep the list from becoming empty.
void Forget(std::vector<engine::Ref<SpellEffect>>& list, SpellEffect* effect) {
    engine::Ref<SpellEffect> ref(effect);
    std::erase_if(list, [&](const engine::Ref<SpellEffect>& r) { return !r || r == ref; });
}
}  // namespace

void SpellBook::setCurState(State value) {
    // Asking for the current state does nothing. Activate enters CoolDown at once and the effect's
    // end asks for it again; without this check that second request would restart a countdown
    // still under way.
    if (value == _curState) return;
    _curState = value;
    if (value == State::CoolDown) {
        // An earlier countdown may still be ticking; killed here, it can neither report its own
        // remaining time nor make the book available too early.
        coolDownTween.Kill();
        // The value falls as fast as time passes, so listeners receive seconds: with coolDown 2.0
        // and modCoolDown 0.5 it starts at 2.5 and reads 1.5 after one second.
        const float full = CoolDown();
        coolDownTween = engine::Tweens::Value(this, full, 0.0f, full,
                                              [this](float remaining) { OnCoolDown.Invoke(this, remaining); })
                            .SetEase(engine::Ease::Linear)
                            .OnComplete(this, [this] { SetAvailable(); });
    }
    if (value == State::Available) OnCoolDown.Invoke(this, 0.0f);
    onSpellBookState.Invoke(this);
}

BaseSkillbook* SpellBook::Skillbook() {
    if (!skillbook) skillbook = engine::Ref<BaseSkillbook>(GetComponentInChildren<BaseSkillbook>(false));
    return skillbook.get();
}

void SpellBook::Start() {
    // One copy made ahead, so the first activation finds it ready.
    if (SpellEffect* effect = SpawnEffect()) ReleaseEffect(effect);
}

SpellEffect* SpellBook::SpawnEffect() {
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    SpellEffect* prefab = spellEffectPrefab.get();
    if (!pool || !prefab) return nullptr;
    engine::GameObject* copy = pool->Spawn(prefab->gameObject());
    return copy ? copy->GetComponent<SpellEffect>() : nullptr;
}

void SpellBook::ReleaseEffect(SpellEffect* effect) {
    if (!effect) return;
    if (engine::ObjectPool* pool = engine::ObjectPool::Current()) pool->Release(effect->gameObject());
}

void SpellBook::ActivateOnSelf(engine::Transform* target, std::shared_ptr<ArmorInfo> armorInfo) {
    // Activate checks the state too, but checking here first keeps a refused call from replacing
    // castSpellInfo, which still describes the last accepted activation.
    if (_curState != State::Available) return;
    auto info = std::make_shared<::CastSpellInfo>();
    info->caster = engine::Ref<engine::Transform>(target);
    info->target = engine::Ref<engine::Transform>(target);
    info->armorInfo = std::move(armorInfo);
    castSpellInfo = info;
    Activate(info);
}

void SpellBook::Activate(std::shared_ptr<::CastSpellInfo> info) {
    if (_curState != State::Available || !info) return;
    // The modifier is replaced by each activation, not added up, and must be set before the state
    // change below, which reads it through CoolDown().
    modCoolDown = info->modCoolDown;
    SpellEffect* effect = SpawnEffect();
    // Set before DoSkillbook and before the effect starts: the skillbook binding listens to this
    // effect's end, and the charge and shield counters refuse writes while the reference is empty.
    spawnedSpellEffect = engine::Ref<SpellEffect>(effect);
    info->spellEffect = spawnedSpellEffect;
    info->coolDown = coolDown + modCoolDown;
    if (effect) liveEffects_.emplace_back(effect);
    DoSkillbook(info);
    PlayerController* knight = CachedObject::PLAYER();
    // The factor has to be in the record before the effect is activated with it. Without a knight
    // only the equipment's own factor counts.
    info->mtpDuration = GetMtpDuration(info->armorInfo, knight ? knight->charStats() : nullptr);
    if (effect) {
        // Listening before the activation: an effect whose fragments all end at once still
        // goes back to the pool.
        effect->onSpellEffectDone.RemoveListener(this, &SpellBook::OnSpellEffectDone);
        // OnSpellEffectDone is virtual, so this one registration also reaches the charge and
        // shield overrides.
        effect->onSpellEffectDone.AddListener(this, &SpellBook::OnSpellEffectDone);
        effect->Activate(info);
    }
    // Reached without an effect as well, so a book with no template or no pool still cools down.
    // If the effect ended inside its activation, the state is already CoolDown and nothing
    // restarts.
    setCurState(State::CoolDown);
}

float SpellBook::GetMtpDuration(const std::shared_ptr<ArmorInfo>& armorInfo,
                                const std::shared_ptr<CharData::Stat>& charStat) {
    if (!armorInfo) return 0.0f;
    float mtp = armorInfo->durationMtp;
    if (!charStat) return mtp;
    // The kind of equipment picks the bonus, which is added and not multiplied: a sword with
    // durationMtp 1.0 and a charge bonus of 0.25 gives 1.25. Kind NONE keeps the plain 1.0.
    switch (armorInfo->weaponType) {
        case WeaponType::SWORD:
        case WeaponType::DAGGER:
        case WeaponType::HAMMER:
        case WeaponType::MACE:
            mtp += charStat->ChargeDurationMtp();
            break;
        case WeaponType::SHIELD:
            mtp += charStat->ShieldDurationMtp();
            break;
        case WeaponType::POTION:
            mtp += charStat->PotionDurationMtp();
            break;
        case WeaponType::NONE:
            break;
    }
    return mtp;
}

void SpellBook::DoSkillbook(const std::shared_ptr<::CastSpellInfo>& info) {
    BaseSkillbook* book = Skillbook();
    if (!book) return;
    const SkillType type = book->getSkillType();
    // A melee book is cast once, right now, with the caster as its own target. It binds no event,
    // so there is nothing to undo when the effect ends.
    if (type == SkillType::MELEE) {
        auto cast = std::make_shared<CastSkillInfo>();
        cast->caster = info->caster;
        cast->target = info->caster;
        cast->spellbookCoolDown = info->coolDown;
        if (gameObject()->activeInHierarchy()) StartRoutine(book->Activate(cast));
        return;
    }
    engine::Event<DamageInfo&>* event = nullptr;
    void (SpellBook::*handler)(DamageInfo&) = nullptr;
    // Both helpers keep the unit in a member, because the unbinding later has to find the same
    // unit. A caster without the needed interface leaves event null, and nothing is bound.
    auto attack = [&](IUnitWithWeapon::DamageEvent IUnitWithWeapon::*e) {
        unitWithWeapon = UnitRef<IUnitWithWeapon>::Of(info->caster.get());
        if (IUnitWithWeapon* w = unitWithWeapon.get()) event = &(w->*e);
        handler = &SpellBook::Unit_OnAttackOpponentEventHandler;
    };
    auto health = [&](IUnitWithHealth::DamageEvent IUnitWithHealth::*e, void (SpellBook::*h)(DamageInfo&)) {
        unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
        if (IUnitWithHealth* u = unitWithHealth.get()) event = &(u->*e);
        handler = h;
    };
    switch (type) {
        case SkillType::SKILL_ATTACK_BIND:
            attack(&IUnitWithWeapon::OnSkillAttackOpponentEventHandler);
            break;
        case SkillType::SKILL_PRE_ATTACK_BIND:
            attack(&IUnitWithWeapon::OnSkillPreAttackOpponentEventHandler);
            break;
        case SkillType::SKILL_POST_ATTACK_BIND:
            attack(&IUnitWithWeapon::OnSkillPostAttackOpponentEventHandler);
            break;
        case SkillType::SKILL_SELF_BIND:
            health(&IUnitWithHealth::OnSkillReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
            break;
        case SkillType::SKILL_PRE_SELF_BIND:
            health(&IUnitWithHealth::OnSkillPreReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
            break;
        case SkillType::SKILL_POST_SELF_BIND:
            health(&IUnitWithHealth::OnSkillPostReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
            break;
        case SkillType::SKILL_BEFORE_DMG_BIND:
            health(&IUnitWithHealth::OnSkillBeforeReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
            break;
        case SkillType::SKILL_PRE_BEFORE_DMG_BIND:
            health(&IUnitWithHealth::OnSkillPreBeforeReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
            break;
        case SkillType::SKILL_POST_BEFORE_DMG_BIND:
            health(&IUnitWithHealth::OnSkillPostBeforeReceivedDamageEventHandler,
                   &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
            break;
        // Skill types not listed here neither cast nor bind.
        default:
            return;
    }
    if (!event) return;
    // Removing first keeps a single registration when the book is activated again while an older
    // effect is still bound; otherwise one blow would cast the skillbook twice.
    event->RemoveListener(this, handler);
    event->AddListener(this, handler);
    if (SpellEffect* effect = spawnedSpellEffect.get()) {
        effect->onSpellEffectDone.RemoveListener(this, &SpellBook::SpawnedSpellEffect_onSpellEffectDone);
        effect->onSpellEffectDone.AddListener(this, &SpellBook::SpawnedSpellEffect_onSpellEffectDone);
        boundEffects_.emplace_back(effect);
    }
}

void SpellBook::SpawnedSpellEffect_onSpellEffectDone(const std::shared_ptr<::CastSpellInfo>&,
                                                     SpellEffect* effect) {
    if (effect)
        effect->onSpellEffectDone.RemoveListener(this, &SpellBook::SpawnedSpellEffect_onSpellEffectDone);
    // With effects A and B bound, A's end leaves B in the list and the handlers stay; B's end
    // empties it and they come off.
    Forget(boundEffects_, effect);
    // The handlers are bound once for all effects: only the last one's end unbinds them.
    if (!boundEffects_.empty()) return;
    // Which chain was bound is not recorded, so the handler is taken off every chain DoSkillbook
    // can choose.
    if (IUnitWithWeapon* w = unitWithWeapon.get()) {
        w->OnSkillPreAttackOpponentEventHandler.RemoveListener(this,
                                                               &SpellBook::Unit_OnAttackOpponentEventHandler);
        w->OnSkillAttackOpponentEventHandler.RemoveListener(this,
                                                            &SpellBook::Unit_OnAttackOpponentEventHandler);
        w->OnSkillPostAttackOpponentEventHandler.RemoveListener(
            this, &SpellBook::Unit_OnAttackOpponentEventHandler);
    }
    if (IUnitWithHealth* h = unitWithHealth.get()) {
        h->OnSkillPreReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
        h->OnSkillReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
        h->OnSkillPostReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnReceivedDamageEventHandler);
        h->OnSkillPreBeforeReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
        h->OnSkillBeforeReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
        h->OnSkillPostBeforeReceivedDamageEventHandler.RemoveListener(
            this, &SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler);
    }
}

void SpellBook::CastBoundSkillbook(DamageInfo& dmgInfo, bool ownerIsVictim) {
    BaseSkillbook* book = Skillbook();
    if (!book || !gameObject()->activeInHierarchy()) return;
    auto cast = std::make_shared<CastSkillInfo>();
    // The book's owner is always the caster; the flag says which side of the blow he was on. If he
    // was struck, the attacker is the other unit, and a skillbook aimed at SELF targets the
    // victim, any other the attacker.
    const engine::Ref<engine::Transform>& self = ownerIsVictim ? dmgInfo.victim : dmgInfo.attacker;
    const engine::Ref<engine::Transform>& other = ownerIsVictim ? dmgInfo.attacker : dmgInfo.victim;
    cast->caster = self;
    cast->beingAtkUnit = other;
    // The cast runs as a routine that can outlast this event, while dmgInfo is only borrowed for
    // the call, so the record gets its own clone.
    cast->dmgInfo = dmgInfo.Clone();
    cast->target = book->TargetType() == SkillTargetType::SELF ? self : other;
    StartRoutine(book->Activate(cast));
}

void SpellBook::UnitWithHealth_OnReceivedDamageEventHandler(DamageInfo& damageInfo) {
    CastBoundSkillbook(damageInfo, true);
}

void SpellBook::UnitWithHealth_OnBeforeReceivedDamageEventHandler(DamageInfo& damageInfo) {
    CastBoundSkillbook(damageInfo, true);
}

// On the attack chains the owner dealt the blow, so he is read from the attacker's side.
void SpellBook::Unit_OnAttackOpponentEventHandler(DamageInfo& dmgInfo) {
    CastBoundSkillbook(dmgInfo, false);
}

void SpellBook::OnSpellEffectDone(const std::shared_ptr<::CastSpellInfo>&, SpellEffect* effect) {
    if (!effect) return;
    // The listener comes off before the copy goes back to the pool, from where it can be spawned
    // again.
    effect->onSpellEffectDone.RemoveListener(this, &SpellBook::OnSpellEffectDone);
    Forget(liveEffects_, effect);
    // Decided before the release and before the reference is cleared. State listeners called below
    // can therefore still read the ended effect from spawnedSpellEffect.
    const bool newest = spawnedSpellEffect.get() == effect;
    // An older effect ending leaves the newer activation's state alone.
    if (newest) setCurState(State::CoolDown);
    ReleaseEffect(effect);
    if (newest) spawnedSpellEffect = {};
}

void SpellBook::DoCoolDown() {
    if (SpellEffect* effect = spawnedSpellEffect.get()) effect->Deactivate();
    // Needed for a book with no running effect; if the effect's end has already entered CoolDown,
    // this changes nothing.
    setCurState(State::CoolDown);
}

void SpellBook::Deactivate() {
    // Every running effect, the older ones too: none keeps its buff after the book is reset.
    std::vector<engine::Ref<SpellEffect>> live = liveEffects_;
    // The loop walks a copy, newest effect first, because each effect that ends is erased from
    // liveEffects_ by its done handler.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if (SpellEffect* effect = it->get()) effect->Deactivate();
    // Must follow the loop: the end of the newest effect sets CoolDown, which would otherwise be
    // the final state.
    setCurState(State::Available);
    // A book that was already available gets no event from setCurState, so the zero is sent here
    // to reset any display of the countdown.
    OnCoolDown.Invoke(this, 0.0f);
}

// ---- charge ----

void SpellBook_Charge::setEffect(std::int32_t value) {
    // The comparison uses the raw value and the clamp comes after it: with 3 stored, 3 is ignored,
    // 2 is stored, and -1 is stored as 0.
    if (!spawnedSpellEffect || value == _effect) return;
    _effect = std::max(value, 0);
}

engine::Transform* SpellBook_Charge::GetCasterTransform(engine::Object* caster) {
    // A null caster, or an object that is not a CachedObject, gives null.
    auto* cached = dynamic_cast<CachedObject*>(caster);
    return cached ? cached->cachedTransform() : nullptr;
}

void SpellBook_Charge::ChangeTo(float seconds, const char* path) {
    // Takes effect with the next activation. A countdown already running keeps the length it
    // started with, and a running effect stays the copy it is.
    coolDown = seconds;
    spellEffectPrefab =
        engine::Ref<SpellEffect>(Quillora::Resources::Load<SpellEffect>(path, CachedObjectTag::NONE));
}

void SpellBook_Charge::EndCharge() {
    if (PlayerController* knight = CachedObject::PLAYER()) knight->setIsCharged(false);
}

void SpellBook_Charge::OnSpellEffectDone(const std::shared_ptr<::CastSpellInfo>& info, SpellEffect* effect) {
    SpellBook::OnSpellEffectDone(info, effect);
    EndCharge();
}

void SpellBook_Charge::DoCoolDown() {
    SpellBook::DoCoolDown();
    // Cleared here too, because with no effect running no done handler would reset the knight's
    // flag.
    EndCharge();
}

void SpellBook_Charge::Deactivate() {
    SpellBook::Deactivate();
    EndCharge();
}

// ---- shield ----

void SpellBook_Shield::setEffect(std::int32_t value) {
    if (!spawnedSpellEffect || value == _effect) return;
    _effect = std::max(value, 0);
    // Raised after the clamp, so listeners read the stored count and not the requested one.
    onShieldUsed.Invoke(this);
}

void SpellBook_Shield::EndShield() {
    if (PlayerController* knight = CachedObject::PLAYER()) knight->setIsShielded(false);
}

void SpellBook_Shield::OnSpellEffectDone(const std::shared_ptr<::CastSpellInfo>& info, SpellEffect* effect) {
    SpellBook::OnSpellEffectDone(info, effect);
    EndShield();
}

void SpellBook_Shield::DoCoolDown() {
    SpellBook::DoCoolDown();
    // As with the charge, this covers a book whose shield effect is no longer running.
    EndShield();
}

void SpellBook_Shield::Deactivate() {
    SpellBook::Deactivate();
    EndShield();
}

// ---- stat bonus ----

void SpellBook_StatBonus::ActivateOnSelf(engine::Transform* target,
                                         const std::vector<StatData::ValuePlus>& statBonuses) {
    if (_curState != State::Available) return;
    SpellEffect* prefab = spellEffectPrefab.get();
    // With no template or no bonuses the call ends before anything is changed, so the book stays
    // available and no countdown starts.
    if (!prefab || statBonuses.empty()) return;
    auto info = std::make_shared<::CastSpellInfo>();
    info->caster = engine::Ref<engine::Transform>(target);
    info->target = engine::Ref<engine::Transform>(target);
    castSpellInfo = info;
    SpellEffect* effect = engine::Instantiate(prefab, gameObject());
    if (!effect) return;
    effect->gameObject()->SetActive(true);  // the template may be kept switched off
    spawnedSpellEffect = engine::Ref<SpellEffect>(effect);
    info->spellEffect = spawnedSpellEffect;
    liveEffects_.emplace_back(effect);
    // The bonuses must be assigned before the effect is activated further down, since the
    // activation works with what the effect holds by then.
    if (auto* bonus = dynamic_cast<SpellEffect_StatBonus*>(effect)) bonus->AssignStatBonuses(statBonuses);
    // The listener is registered through a base pointer, which matches the class of the member
    // pointer passed with it.
    SpellBook* self = this;
    effect->onSpellEffectDone.RemoveListener(self, &SpellBook::OnSpellEffectDone);
    effect->onSpellEffectDone.AddListener(self, &SpellBook::OnSpellEffectDone);
    effect->Activate(info);
    // The effect may have ended inside its activation; its end then already set the state.
    if (spawnedSpellEffect) setCurState(State::Activated);
}
