/*
 * Pairs a table of event names and particle systems with the component that listens to one
 * skeleton and works through that table on each event.
 */
#pragma once
// Plays or stops particle systems on named events of a skeleton's animations (any animation).
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/CachedObject.h"

struct AnimTriggeredParticleInfo {
    std::string triggerName;
    engine::Ref<engine::ParticleSystem> particleSystem;
    // True plays the system, false stops it.
    bool isPlay = true;
    ENGINE_FIELDS(AnimTriggeredParticleInfo,
                  ENGINE_FIELD(triggerName) ENGINE_FIELD(particleSystem) ENGINE_FIELD(isPlay))
};

class SkeletonAnimTriggeredParticle : public CachedObject {
  public:
    void Start() override;
    // Has to unsubscribe, since the state's event holds a listener bound to this object.
    void OnDestroy() override;

    std::vector<AnimTriggeredParticleInfo> animTriggeredParticleInfos;
    engine::Ref<engine::SkeletonAnimation> skeAnim;

    ENGINE_FIELDS(SkeletonAnimTriggeredParticle,
                  ENGINE_FIELD(animTriggeredParticleInfos) ENGINE_FIELD(skeAnim))

  private:
    void OnEvent(engine::TrackEntry& entry, const engine::EventData& e);
};
