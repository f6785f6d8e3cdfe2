/*
 * Runs the pop-ups as a pool whose bookkeeping is the enabled state itself. A spawn finds a
 * disabled pop-up, places it and enables it; OnEnable calls the kind's Play, which starts its
 * tweens and schedules later steps on the pop-up. The last step disables it, and OnDisable kills
 * whatever is still running, so the next Play starts without leftovers.
 */
#include "game/battle/AttackStatusController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace {
struct StatusesTag {};

// Every kind but the heal ends here, after its fade.
constexpr float kFadeAt = 0.8f;
constexpr float kFadeTime = 0.2f;
// The shared fade runs from 0.8 to 1.0 s, 0.2 s before this; the damage text fades over 0.4 s and
// ends exactly here.
constexpr float kDisableAt = 1.2f;

// Sets the starting alpha at once instead of waiting for the first update. Each update rereads the
// colour and writes only alpha, so a tint changed during the fade survives; the Ref turns the
// callback into a no-op once the mesh is gone.
engine::Tween FadeText(engine::TextMesh* t, float from, float to, float duration) {
    engine::Color c = t->color();
    c.a = from;
    t->setColor(c);
    engine::Ref<engine::TextMesh> ref(t);
    return engine::Tweens::Value(t, from, to, duration, [ref](float a) {
        if (engine::TextMesh* m = ref.get()) {
            engine::Color col = m->color();
            col.a = a;
            m->setColor(col);
        }
    });
}
}  // namespace

std::vector<engine::Ref<AttackStatusController>>& AttackStatusController::statuses() {
    return engine::RuntimeStatic<std::vector<engine::Ref<AttackStatusController>>, StatusesTag>();
}

void AttackStatusController::Awake() {
    statuses().emplace_back(this);
    setEnabled(false);
}

void AttackStatusController::OnEnable() {
    if (initiated) Play();
}

void AttackStatusController::OnDisable() {
    initiated = true;
    if (engine::ParticleSystem* p = particle.get(); p && p->IsAlive()) p->Stop();
    mainTween.Kill();
    if (sprite) spriteTween.Kill();
    if (text) textTween.Kill();
    // The steps hold a raw this. Without this kill, a pop-up cut off at 0.5 s and spawned again at
    // 0.6 would be ended at 1.2 by the old Disable, half way through its new play.
    engine::Tweens::KillTarget(this);  // the pending steps
}

void AttackStatusController::OnDestroy() {
    auto& list = statuses();
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [this](const engine::Ref<AttackStatusController>& r) { return !r || r.get() == this; }),
               list.end());
}

// Enabled counts as taken: when every pop-up of the kind and side is playing, the request gets
// null and none is created or interrupted.
AttackStatusController* AttackStatusController::FindFree(Type type, bool isPlayer) {
    for (const auto& ref : statuses()) {
        AttackStatusController* status = ref.get();
        if (status && !status->enabled() && status->type == type && status->isPlayerStatus == isPlayer)
            return status;
    }
    return nullptr;
}

AttackStatusController* AttackStatusController::Spawn(Type type, engine::Vector3 position,
                                                      engine::Transform* parent, const std::string&,
                                                      bool isPlayer) {
    AttackStatusController* status = FindFree(type, isPlayer);
    if (!status) return nullptr;
    // Placed and parented before enabling, because enabling runs Play at once and the miss and
    // dodge read their starting position there.
    status->transform()->setPosition(position);
    if (parent) status->transform()->SetParent(parent, true);
    status->setEnabled(true);
    return status;
}

AttackStatusController* AttackStatusController::Spawn(Type type, bool isPlayer) {
    AttackStatusController* status = FindFree(type, isPlayer);
    if (status) status->setEnabled(true);
    return status;
}

void AttackStatusController::Step(float seconds, std::function<void()> fn) {
    engine::Tweens::DelayedCall(this, seconds, std::move(fn), false);
}

void AttackStatusController::PlayParticle() {
    if (engine::ParticleSystem* p = particle.get()) p->Play();
}

void AttackStatusController::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* s = sprite.get()) s->setAlpha(alpha);
    if (engine::TextMesh* t = text.get()) {
        engine::Color c = t->color();
        c.a = alpha;
        t->setColor(c);
    }
}

void AttackStatusController::FadeOut(bool withText) {
    if (engine::SpriteRenderer* s = sprite.get()) {
        s->setAlpha(1.0f);
        spriteTween = engine::Tweens::Fade(s, 0.0f, kFadeTime).SetEase(engine::Ease::OutQuad);
    }
    if (engine::TextMesh* t = text.get(); t && withText)
        textTween = FadeText(t, 1.0f, 0.0f, kFadeTime).SetEase(engine::Ease::OutQuad);
}

// ---------------------------------------------------------------- the kinds

void BlockStatus::Play() {
    // Swings through 1.05, 0.95, 1.05 and 1.0. The later moves last 0.05 s but start 0.1 s apart,
    // so each rests before the next, and the scale is settled at 0.35 s.
    engine::Transform* t = transform();
    PlayParticle();
    mainTween = engine::Tweens::Scale(t, 1.05f, 0.1f).SetEase(engine::Ease::InBounce);
    SetAlpha(1.0f);
    auto scaleTo = [this](float s) {
        mainTween.Kill();
        mainTween = engine::Tweens::Scale(transform(), s, 0.05f).SetEase(engine::Ease::InBounce);
    };
    Step(0.1f, [scaleTo] { scaleTo(0.95f); });
    Step(0.2f, [scaleTo] { scaleTo(1.05f); });
    Step(0.3f, [scaleTo] { scaleTo(1.0f); });
    Step(kFadeAt, [this] { FadeOut(true); });
    Step(kDisableAt, [this] { Disable(); });
}

void CriticalStatus::Play() {
    PlayParticle();
    // Each step starts when the previous move is due to end: 2.0 at 0.05 s, 0.7 by 0.8 at 0.15,
    // 1.1 at 0.25 and 1.0 at 0.35.
    mainTween = engine::Tweens::Scale(transform(), {2.0f, 2.0f, 1.0f}, 0.05f).SetEase(engine::Ease::OutQuad);
    SetAlpha(1.0f);
    auto scaleTo = [this](engine::Vector3 s) {
        mainTween.Kill();
        mainTween = engine::Tweens::Scale(transform(), s, 0.1f).SetEase(engine::Ease::OutQuad);
    };
    Step(0.05f, [scaleTo] { scaleTo({0.7f, 0.8f, 1.0f}); });
    Step(0.15f, [scaleTo] { scaleTo({1.1f, 1.1f, 1.0f}); });
    Step(0.25f, [scaleTo] { scaleTo({1.0f, 1.0f, 1.0f}); });
    Step(kFadeAt, [this] { FadeOut(true); });
    Step(kDisableAt, [this] { Disable(); });
}

namespace {
// The hop shared by the miss and the dodge: three moves about the start, then the sprite fades.
void Hop(AttackStatusController& self, engine::Tween& mainTween, engine::Vector3 p, float firstStep,
         engine::Vector3 step0) {
    // Targets are offsets from p, so cutting one move short does not shift the next. With p =
    // (100, 50, 0) the path heads for (120, 65, 1), step0, (110, 55, 1) and rests at (100, 55, 1).
    engine::Transform* t = self.transform();
    mainTween =
        engine::Tweens::Move(t, p + engine::Vector3{20.0f, 15.0f, 1.0f}, 0.1f).SetEase(engine::Ease::Linear);
    engine::Tween* tween = &mainTween;
    auto moveTo = [&self, tween](engine::Vector3 to) {
        tween->Kill();
        *tween = engine::Tweens::Move(self.transform(), to, 0.1f).SetEase(engine::Ease::Linear);
    };
    engine::Tweens::DelayedCall(
        &self, firstStep, [moveTo, step0] { moveTo(step0); }, false);
    engine::Tweens::DelayedCall(
        &self, firstStep + 0.1f,
        [moveTo, p] {
            moveTo(p + engine::Vector3{10.0f, 5.0f, 1.0f});
        },
        false);
    engine::Tweens::DelayedCall(
        &self, firstStep + 0.2f,
        [moveTo, p] {
            moveTo(p + engine::Vector3{0.0f, 5.0f, 1.0f});
        },
        false);
}
}  // namespace

void MissStatus::Play() {
    PlayParticle();
    oriPos = transform()->position();
    // The first step comes at 0.05 s, half way through the opening 0.1 s move, and turns it back
    // early; step0 equals the next target, so the sprite pauses there.
    Hop(*this, mainTween, oriPos, 0.05f, oriPos + engine::Vector3{10.0f, 5.0f, 1.0f});
    if (engine::SpriteRenderer* s = sprite.get()) s->setAlpha(1.0f);
    Step(kFadeAt, [this] { FadeOut(false); });
    Step(kDisableAt, [this] { Disable(); });
}

void DodgeStatus::Play() {
    PlayParticle();
    oriPos = transform()->position();
    Hop(*this, mainTween, oriPos, 0.1f, oriPos + engine::Vector3{-10.0f, 5.0f, 1.0f});
    if (engine::SpriteRenderer* s = sprite.get()) s->setAlpha(1.0f);
    Step(kFadeAt, [this] { FadeOut(false); });
    Step(kDisableAt, [this] { Disable(); });
}

void DamageStatus::Play() {
    engine::TextMesh* t = text.get();
    if (!t) {
        // There is nothing to animate without a text, but the pop-up must still switch itself off
        // or it would stay taken.
        Step(kDisableAt, [this] { Disable(); });
        return;
    }
    if (!textTransform) textTransform = engine::Ref<engine::Transform>(t->transform());
    engine::Transform* tt = textTransform.get();
    // Scales the text's own transform from zero, not the pop-up's; OutBack overshoots 1 before
    // settling.
    tt->setLocalScale({0.0f, 0.0f, 0.0f});
    t->gameObject()->SetActive(true);
    mainTween = engine::Tweens::Scale(tt, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    textTween = FadeText(t, 0.0f, 1.0f, 0.2f);
    Step(kFadeAt, [this] {
        if (engine::TextMesh* m = text.get()) {
            textTween.Kill();
            textTween = FadeText(m, m->color().a, 0.0f, 0.4f);
        }
    });
    Step(kDisableAt, [this] { Disable(); });
}

void HealStatus::Play() {
    if (playParticleEffect) PlayParticle();
    Step(1.0f, [this] { Disable(); });
}

void HealStatus::FadeIn() {
    engine::TextMesh* t = text.get();
    if (!t) return;
    textTween.Kill();
    textTween = FadeText(t, 0.0f, 1.0f, 0.2f);
    // Called together with the enable, the fade-out runs from 0.8 to 1.0 s and ends as Play's step
    // switches the pop-up off.
    Step(0.8f, [this] {
        if (engine::TextMesh* m = text.get()) {
            textTween.Kill();
            textTween = FadeText(m, m->color().a, 0.0f, 0.2f);
        }
    });
}
