#pragma once
// Particle systems. A system emits `rateOverTime` particles a second while it plays and its
// emission is on, for `duration` seconds (again and again when it loops). Each particle leaves
// the system's world position in a random direction at `startSpeed`, keeps the start colour and
// size it was born with, and lives a lifetime drawn from [startLifetimeMin, startLifetimeMax]
// through the shared generator, so a seeded run replays exactly. The system advances in its
// LateUpdate (scaled time unless `useUnscaledTime`), and like every engine timer it first
// advances in the frame after Play. It is alive while it emits or any particle lives; with
// children, while any active system under it (self first, depth-first) is.
//
// Deactivating the object stops and clears it; with playOnAwake it starts again on activation.
// A ParticleSystemRenderer on the same object draws it (one is added when missing).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

struct Particle {
    Vector3 position;
    Vector2 velocity;
    std::int64_t ageMicros = 0;
    std::int64_t lifetimeMicros = 0;
    Color color;
    float size = 1.0f;
};

class ParticleSystem : public Behaviour {
  public:
    /// Plays the system (restarting its cycle when it is not emitting), and its children.
    void Play(bool withChildren = true);
    /// Stops emitting; particles alive live out their lifetimes unless asked to clear.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every particle now.
    void Clear(bool withChildren = true);
    /// Emitting or with a particle alive (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    /// Emits `count` particles at once.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return static_cast<float>(static_cast<double>(timeMicros_) * 1e-6); }

    float duration() const { return duration_; }
    /// Cycle length in seconds; values not above 0 are refused with a log line.
    void setDuration(float seconds);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    Color startColor() const { return startColor_; }
    /// Colours particles born from now on.
    void setStartColor(Color c) { startColor_ = c; }
    float startLifetimeMin() const { return startLifetimeMin_; }
    float startLifetimeMax() const { return startLifetimeMax_; }
    /// A lifetime range in seconds (one value: every particle lives that long).
    void setStartLifetime(float min, float max);
    void setStartLifetime(float seconds) { setStartLifetime(seconds, seconds); }
    float startSpeed() const { return startSpeed_; }
    void setStartSpeed(float s) { startSpeed_ = s; }
    float startSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int n) { maxParticles_ = n < 0 ? 0 : n; }
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void setUseUnscaledTime(bool on) { useUnscaledTime_ = on; }

    // Emission.
    bool emissionEnabled() const { return emissionEnabled_; }
    void setEmissionEnabled(bool on) { emissionEnabled_ = on; }
    float rateOverTime() const { return rateOverTime_; }
    /// Particles per second; negative rates count as 0.
    void setRateOverTime(float rate) { rateOverTime_ = rate > 0.0f ? rate : 0.0f; }

    /// The renderer on the same object (sorting layer and order), or null.
    ParticleSystemRenderer* renderer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string_view typeName() const override { return "ParticleSystem"; }

    /// Advances the system by `micros` (LateUpdate does this each frame).
    void Simulate(std::int64_t micros);

    ENGINE_FIELDS(ParticleSystem,
                  ENGINE_FIELD_NAMED("duration", duration_) ENGINE_FIELD_NAMED("loop", loop_)
                      ENGINE_FIELD_NAMED("playOnAwake", playOnAwake_)
                          ENGINE_FIELD_NAMED("startColor", startColor_)
                              ENGINE_FIELD_NAMED("startLifetimeMin", startLifetimeMin_)
                                  ENGINE_FIELD_NAMED("startLifetimeMax", startLifetimeMax_)
                                      ENGINE_FIELD_NAMED("startSpeed", startSpeed_)
                                          ENGINE_FIELD_NAMED("startSize", startSize_)
                                              ENGINE_FIELD_NAMED("maxParticles", maxParticles_)
                                                  ENGINE_FIELD_NAMED("useUnscaledTime", useUnscaledTime_)
                                                      ENGINE_FIELD_NAMED("emissionEnabled", emissionEnabled_)
                                                          ENGINE_FIELD_NAMED("rateOverTime", rateOverTime_))

  private:
    std::vector<ParticleSystem*> Systems(bool withChildren) const;
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void ClearSelf();
    void SettleStopped();

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    Color startColor_ = Color::white();
    float startLifetimeMin_ = 5.0f;
    float startLifetimeMax_ = 5.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 1.0f;
    int maxParticles_ = 1000;
    bool useUnscaledTime_ = false;
    bool emissionEnabled_ = true;
    float rateOverTime_ = 10.0f;

    bool playing_ = false;
    bool emitting_ = false;
    int playFrame_ = -1;
    std::int64_t timeMicros_ = 0;
    double emitCarry_ = 0.0;
    std::vector<Particle> particles_;
};

}  // namespace engine
