#pragma once
// Sounds played by skeleton animations, configured on the figure's object: on a named event of
// an animation (after a delay of game time, so a paused game holds it), or when an animation
// starts (after a delay of real time). Sound ids are written with or without the "SFX_" prefix;
// it is stripped and put back exactly once when the sound plays.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/CachedObject.h"

struct AnimTriggeredAudioInfo {
    static constexpr const char* SFX_STR = "SFX_";

    std::string animName;
    std::string triggerName;
    std::string triggerAudio;
    bool isProccessed = false;
    float playAudioDelay = 0.0f;

    /// The sound id without any "SFX_" in it.
    const std::string& TriggerAudio();

    ENGINE_FIELDS(AnimTriggeredAudioInfo, ENGINE_FIELD(animName) ENGINE_FIELD(triggerName)
                                              ENGINE_FIELD(triggerAudio) ENGINE_FIELD(playAudioDelay))
};

/// Plays an entry's sound now: the cleaned id through the main controller (which adds "SFX_"),
/// or "SFX_" + the cleaned id through the audio toolkit when there is no main controller.
void PlayAnimAudio(AnimTriggeredAudioInfo info);

class SkeletonAnimTriggeredAudio : public CachedObject {
  public:
    void Start() override;
    void OnDestroy() override;

    std::vector<AnimTriggeredAudioInfo> animTriggeredAudioInfos;
    engine::Ref<engine::SkeletonAnimation> skeAnim;

    ENGINE_FIELDS(SkeletonAnimTriggeredAudio, ENGINE_FIELD(animTriggeredAudioInfos) ENGINE_FIELD(skeAnim))

  private:
    void OnEvent(engine::TrackEntry& entry, const engine::EventData& e);
};

class SkeletonAnimStartAudio : public CachedObject {
  public:
    void Start() override;
    void OnDestroy() override;

    std::vector<AnimTriggeredAudioInfo> animTriggeredAudioInfos;
    engine::Ref<engine::SkeletonAnimation> skeAnim;

    ENGINE_FIELDS(SkeletonAnimStartAudio, ENGINE_FIELD(animTriggeredAudioInfos) ENGINE_FIELD(skeAnim))

  private:
    void OnStart(engine::TrackEntry& entry);
};
