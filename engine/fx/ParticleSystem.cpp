/*
 * Runs the life of a particle system. Play, Stop, Clear and IsAlive fan out over the list from
 * Systems, and the helpers ending in Self change one system each. LateUpdate hands the frame's
 * time to Simulate, which ages and moves particles, drops expired ones, then turns elapsed time
 * into a whole count for Emit. emitting_ means new particles are due; playing_ can outlast it when
 * a one-shot cycle runs out with particles still alive.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystemRenderer.h"

namespace engine {

void ParticleSystem::setDuration(float seconds) {
    // The negated comparison also catches NaN, for which every ordering test is false. A refused
    // value leaves the old duration in place.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Warningf("ParticleSystem '{}': duration {} refused; it must be above 0", name(), seconds);
        return;
    }
    duration_ = seconds;
}

void ParticleSystem::setStartLifetime(float min, float max) {
    // Zero passes here, but Emit drops a particle whose lifetime comes to 0 microseconds.
    if (!(min >= 0.0f) || !(max >= 0.0f) || !std::isfinite(min) || !std::isfinite(max)) {
        Log::Warningf("ParticleSystem '{}': lifetime {}..{} refused", name(), min, max);
        return;
    }
    // Swapped bounds are put in order, so 5 and 2 are stored as 2..5.
    startLifetimeMin_ = std::min(min, max);
    startLifetimeMax_ = std::max(min, max);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return GetComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Awake() {
    if (!renderer()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) const {
    std::vector<ParticleSystem*> out{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !gameObject()) return out;
    // Self is already first in the list, so it is skipped here and no call reaches it twice.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (p != this) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Systems(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* p : Systems(withChildren)) p->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Systems(withChildren)) p->ClearSelf();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Systems(withChildren))
        if (p->emitting_ || !p->particles_.empty()) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    if (emitting_) return;  // already running its cycle
    playing_ = true;
    emitting_ = true;
    // Particles left from an earlier run stay; only the clock and the fractional carry start over.
    timeMicros_ = 0;
    emitCarry_ = 0.0;
    playFrame_ = Time::frameCount();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    playing_ = false;
}

void ParticleSystem::ClearSelf() {
    particles_.clear();
    SettleStopped();
}

// Ends playing_ once nothing is emitted and nothing lives. Both conditions matter: clearing a
// system that still emits must leave it playing.
void ParticleSystem::SettleStopped() {
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Transform* t = transform();
    Vector3 origin = t ? t->position() : Vector3{};
    // The cap counts living particles, so a full system emits nothing and draws no random numbers.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        Particle p;
        p.position = origin;
        // The angle is drawn before the lifetime; swapping the two draws would change what a
        // seeded run produces.
        float angle = Random::Range(0.0f, 360.0f) * math::Deg2Rad;
        p.velocity = {std::cos(angle) * startSpeed_, std::sin(angle) * startSpeed_};
        p.lifetimeMicros = Time::ToMicros(Random::Range(startLifetimeMin_, startLifetimeMax_));
        p.color = startColor_;
        p.size = startSize_;
        if (p.lifetimeMicros > 0) particles_.push_back(p);
    }
}

void ParticleSystem::LateUpdate() {
    if (Time::frameCount() == playFrame_) return;  // played this frame: starts advancing next frame
    Simulate(useUnscaledTime_ ? Time::unscaledDeltaMicros() : Time::deltaMicros());
}

void ParticleSystem::Simulate(std::int64_t micros) {
    if (micros <= 0) return;
    // Age first, so a particle born this step lives its full lifetime from here.
    float dt = static_cast<float>(static_cast<double>(micros) * 1e-6);
    for (Particle& p : particles_) {
        p.ageMicros += micros;
        p.position += Vector3{p.velocity.x * dt, p.velocity.y * dt, 0.0f};
    }
    // Expired particles go before emission, which frees their places under maxParticles_ for this
    // step's births.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.ageMicros >= p.lifetimeMicros; }),
                     particles_.end());

    if (emitting_) {
        std::int64_t cycle = Time::ToMicros(duration_);
        std::int64_t emitMicros = micros;
        // A one-shot cycle emits only for the time it has left: at 4.99 s of 5 s, a 20 ms step
        // emits for 10 ms. If the duration was shortened below the clock, this is negative and the
        // check below skips emission.
        if (!loop_) emitMicros = std::min(micros, cycle - timeMicros_);
        timeMicros_ += micros;
        if (loop_) {
            timeMicros_ %= cycle;
        } else if (timeMicros_ >= cycle) {
            timeMicros_ = cycle;
            emitting_ = false;
        }
        if (emissionEnabled_ && emitMicros > 0) {
            emitCarry_ += static_cast<double>(rateOverTime_) * static_cast<double>(emitMicros) / 1e6;
            auto n = static_cast<int>(std::floor(emitCarry_));
            // The fraction is carried over so low rates still emit: at 10 per second, steps of
            // 16667 microseconds add 0.16667 each, and the sixth yields one particle. Births
            // refused by the cap are not carried.
            emitCarry_ -= n;
            Emit(n);
        }
    }
    SettleStopped();
}

}  // namespace engine
