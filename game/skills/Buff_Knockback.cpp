/*
 * Drives a multiplier along a pair of curves for a while and then puts the base value back. Each
 * Activate stores the cast, kills the tween of an earlier run, starts a new one that writes the
 * multiplier at every step, waits, then calls RevertStatus and reports through onActivatedDone.
 * castSpellInfo doubles as the mark of a running cast: RevertStatus does nothing without it and
 * clears it when finished. Buff_MoveMulti adds a second, reverting curve that a blow to the knight
 * or the result screen can end early.
 */
#include "game/skills/Buff_Knockback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/Yielders.h"
#include "game/records/DamageInfo.h"

namespace {
struct Uncaptured {
    float value = -1.0f;
};
// Empty tags that keep the three base values apart: they share the type Uncaptured, so without a
// tag they would all be the same object.
struct KnockbackTag {};
struct MoveMultiTag {};
struct MovementTag {};

// A linear run of v over 0..1 whose every step hands v on; bound to the fragment.
engine::Tween Curve(MagicFragment* owner, float seconds, std::function<void(float)> onUpdate) {
    engine::Tween t = engine::Tweens::Value(owner, 0.0f, 1.0f, seconds, std::move(onUpdate));
    t.SetEase(engine::Ease::Linear);
    return t;
}

// The offset is added before scaling: base 1, mod 0.5 and mtp 2 give 2 x (0.5 + 1) = 3. Curves at
// mod 0 and mtp 1 leave the base unchanged.
float Along(const SpellCurve& mtp, const SpellCurve& mod, float v, float base) {
    return mtp.Evaluate(v) * (mod.Evaluate(v) + base);
}
}  // namespace

// ---- Buff_Knockback ----

float& Buff_Knockback::oriMeleeKnockback() {
    return engine::RuntimeStatic<Uncaptured, KnockbackTag>().value;
}

engine::Routine Buff_Knockback::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    // The old curve must stop first, or two tweens would write the same multiplier in turn.
    tweenId.Kill();
    engine::Ref<Buff_Knockback> self(this);
    // With a duration of 4 s and a spell multiplier of 1.5 the tween would need 6 s, but the wait
    // below ends at 4 s, with v at about 0.67. With 0.5 the curve is done at 2 s and its last
    // value stands until 4 s.
    tweenId = Curve(this, GetDuration(duration, info), [self](float v) {
        if (!self || !self->castSpellInfo) return;
        if (auto stats = self->castSpellInfo->TargetStats()) {
            stats->multiMKB = Along(self->mtpAnimCurve, self->modAnimCurve, v, oriMeleeKnockback());
            stats->statsChanged = true;
        }
    });
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Buff_Knockback::RevertStatus() {
    if (!castSpellInfo) return;
    // Killed before the base is written, otherwise another step of the curve could overwrite it.
    tweenId.Kill();
    if (auto stats = castSpellInfo->TargetStats()) {
        // Without a captured base there is nothing sound to restore.
        if (oriMeleeKnockback() < 0.0f) {
            engine::Log::Error("Try to change value to -1");
        } else {
            stats->multiMKB = oriMeleeKnockback();
            stats->statsChanged = true;
        }
    }
    // Dropping the cast turns a second call into a no-op.
    castSpellInfo.reset();
}

void Buff_Knockback::OnEnable() {
    if (UIResultController* result = UIResultController::Instance()) {
        // Remove before add keeps one subscription however often the fragment is enabled.
        result->OnShowResult.RemoveListener(this, &Buff_Knockback::OnShowResult);
        result->OnShowResult.AddListener(this, &Buff_Knockback::OnShowResult);
    }
}

void Buff_Knockback::OnDisable() {
    if (UIResultController* result = UIResultController::Instance())
        result->OnShowResult.RemoveListener(this, &Buff_Knockback::OnShowResult);
}

void Buff_Knockback::OnShowResult(PlayerController*, int) {
    if (UIResultController* result = UIResultController::Instance())
        result->OnShowResult.RemoveListener(this, &Buff_Knockback::OnShowResult);
    // The cast is kept here, so a waiting Activate still goes through RevertStatus, writes the
    // same base again and reports that it is done.
    tweenId.Kill();
    if (castSpellInfo && oriMeleeKnockback() >= 0.0f)
        if (auto stats = castSpellInfo->TargetStats()) {
            stats->multiMKB = oriMeleeKnockback();
            stats->statsChanged = true;
        }
}

// ---- Buff_MoveMulti ----

float& Buff_MoveMulti::oriMoveMulti() {
    return engine::RuntimeStatic<Uncaptured, MoveMultiTag>().value;
}

// Static and free of instance state, so the revert tween's kill callback can use it without
// holding on to the fragment.
void Buff_MoveMulti::ResetToOriValue() {
    if (oriMoveMulti() == -1.0f) {
        engine::Log::Error("Try to change value to -1");
        return;
    }
    if (PlayerController* knight = CachedObject::PLAYER()) knight->ChangeMoveMulti(oriMoveMulti());
}

engine::Routine Buff_MoveMulti::Activate(std::shared_ptr<CastSpellInfo> info) {
    // Both kills must come before the new state is set. Killing the forward tween clears isApply
    // through its callback, and killing the revert tween puts the knight back to the base value.
    tween.Kill();
    revertTween.Kill();
    castSpellInfo = info;
    const float d = GetDuration(duration, info);
    engine::Ref<Buff_MoveMulti> self(this);
    tween = Curve(this, d, [self](float v) {
        if (!self) return;
        if (PlayerController* knight = CachedObject::PLAYER())
            knight->ChangeMoveMulti(
                Along(self->mtpMoveMultiCurve, self->modMoveMultiCurve, v, oriMoveMulti()));
    });
    tween.SetId(TWEEN_ID);
    // The callback clears isApply when the curve ends, and RevertStatus uses that flag to tell a
    // finished curve from one still running.
    tween.OnKill(this, [self] {
        if (self) self->isApply = false;
    });
    // Set after the old tween's kill, whose callback would otherwise clear it for the new run.
    isApply = true;
    co_await Yielders::Get(d);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Buff_MoveMulti::RevertStatus() {
    if (!castSpellInfo) return;
    if (!isApply) {
        // The forward curve ran to its end: its last value stays.
        castSpellInfo.reset();
        return;
    }
    tween.Kill();
    revertTween.Kill();
    if (PlayerController* knight = CachedObject::PLAYER()) {
        // During the revert phase a blow to the knight cuts the curve short. Removing first avoids
        // a double subscription when one revert follows another.
        knight->OnReceivedDamageEventHandler.RemoveListener(
            this, &Buff_MoveMulti::Buff_MoveMulti_OnReceivedDamageEventHandler);
        knight->OnReceivedDamageEventHandler.AddListener(
            this, &Buff_MoveMulti::Buff_MoveMulti_OnReceivedDamageEventHandler);
    }
    float seconds = revertDuration;
    // A multiplier of 0 counts as unset: a revertDuration of 2 s becomes 3 s at 1.5 but stays 2 s
    // at 0. It is read here because the cast is dropped below.
    if (castSpellInfo->mtpDuration != 0.0f) seconds *= castSpellInfo->mtpDuration;
    engine::Ref<Buff_MoveMulti> self(this);
    revertTween = Curve(this, seconds, [self](float v) {
        if (!self) return;
        if (PlayerController* knight = CachedObject::PLAYER())
            knight->ChangeMoveMulti(
                Along(self->mtpRevertMoveMultiCurve, self->modRevertMoveMultiCurve, v, oriMoveMulti()));
    });
    revertTween.SetId(REVERT_TWEEN_ID);
    // Lands the knight exactly on the base value when the revert tween goes, so the revert curves
    // need not end there themselves.
    revertTween.OnKill(this, [] { ResetToOriValue(); });
    castSpellInfo.reset();
    isApply = false;
}

void Buff_MoveMulti::UnsubscribeDamage() {
    if (PlayerController* knight = CachedObject::PLAYER())
        knight->OnReceivedDamageEventHandler.RemoveListener(
            this, &Buff_MoveMulti::Buff_MoveMulti_OnReceivedDamageEventHandler);
}

void Buff_MoveMulti::Buff_MoveMulti_OnReceivedDamageEventHandler(DamageInfo&) {
    UnsubscribeDamage();
    revertTween.Kill();
    // Written here as well as by the kill callback, so the base is restored even if no revert
    // tween was left to kill.
    if (PlayerController* knight = CachedObject::PLAYER())
        if (oriMoveMulti() != -1.0f) knight->ChangeMoveMulti(oriMoveMulti());
    isApply = false;
}

void Buff_MoveMulti::OnEnable() {
    if (UIResultController* result = UIResultController::Instance()) {
        result->OnShowResult.RemoveListener(this, &Buff_MoveMulti::OnShowResult);
        result->OnShowResult.AddListener(this, &Buff_MoveMulti::OnShowResult);
    }
}

void Buff_MoveMulti::OnDisable() {
    if (UIResultController* result = UIResultController::Instance())
        result->OnShowResult.RemoveListener(this, &Buff_MoveMulti::OnShowResult);
}

void Buff_MoveMulti::OnShowResult(PlayerController*, int) {
    if (UIResultController* result = UIResultController::Instance())
        result->OnShowResult.RemoveListener(this, &Buff_MoveMulti::OnShowResult);
    UnsubscribeDamage();
    // Both curves stop before the final write so that neither can move the knight again. With
    // isApply false, a RevertStatus that comes later just drops the cast and starts no revert
    // phase.
    tween.Kill();
    revertTween.Kill();
    if (PlayerController* knight = CachedObject::PLAYER())
        if (oriMoveMulti() != -1.0f) knight->ChangeMoveMulti(oriMoveMulti());
    isApply = false;
}

// ---- Buff_Movement ----

float& Buff_Movement::oriMVSPD() {
    return engine::RuntimeStatic<Uncaptured, MovementTag>().value;
}

engine::Routine Buff_Movement::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    tweenId.Kill();
    if (auto stats = info ? info->TargetStats() : nullptr)
        if (oriMVSPD() == -1.0f) oriMVSPD() = stats->multiMVSPD;
    engine::Ref<Buff_Movement> self(this);
    tweenId = Curve(this, GetDuration(duration, info), [self](float v) {
        if (!self || !self->castSpellInfo) return;
        if (auto stats = self->castSpellInfo->TargetStats())
            stats->UpdateMultiMVSPD(Along(self->mtpAnimCurve, self->modAnimCurve, v, oriMVSPD()));
    });
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Buff_Movement::RevertStatus() {
    if (!castSpellInfo) return;
    tweenId.Kill();
    if (auto stats = castSpellInfo->TargetStats())
        if (oriMVSPD() != -1.0f) stats->UpdateMultiMVSPD(oriMVSPD());
    castSpellInfo.reset();
}

// ---- Empower ----

engine::Routine Empower::Activate(std::shared_ptr<CastSpellInfo> info) {
    castSpellInfo = info;
    atkTween.Kill();
    // Unlike the shared values above, this base belongs to the instance and is read at each cast
    // that has target stats. It must be read before the new curve starts writing multiATK.
    if (auto stats = info ? info->TargetStats() : nullptr) oriMtpAtk = stats->multiATK;
    engine::Ref<Empower> self(this);
    atkTween = Curve(this, GetDuration(duration, info), [self](float v) {
        if (!self || !self->castSpellInfo) return;
        if (auto stats = self->castSpellInfo->TargetStats()) {
            stats->multiATK = Along(self->mtpAnimCurve, self->modAnimCurve, v, self->oriMtpAtk);
            stats->statsChanged = true;
        }
    });
    co_await Yielders::Get(duration);
    RevertStatus();
    onActivatedDone.Invoke(this);
}

void Empower::RevertStatus() {
    if (!castSpellInfo) return;
    // Stopping the curve first lets the value stored at the cast be the last one written.
    atkTween.Kill();
    if (auto stats = castSpellInfo->TargetStats()) {
        stats->multiATK = oriMtpAtk;
        stats->statsChanged = true;
    }
    castSpellInfo.reset();
}
