#pragma once
// Plays the knight's animation queue. Track 0 carries the "default" reset pose and the upper
// body (arms: attacks, shield and charge poses); track 1 carries the legs' walk loop or a whole
// body pose, which replace each other, and the pose on track 1 wins for the bones it moves.
//
// Queueing: every new entry first drops the looping full-body entries (so a new loop replaces
// the old one); a looping full-body entry also drops the sticky ones. An entry with a duration
// leaves by itself after that many seconds of real time (a delayed call that ignores the
// engine's time scale, so entries expire during the settings pause too); leaving marks nothing,
// so the figure keeps its pose until the next queue change. Equal priorities keep the order in
// which they were queued.
//
// Per frame, at most once and only after a change: the top full-body entry plays on track 1
// (unless that very animation already plays there); with the full-body queue empty, the top
// upper-body entry plays on track 0 over the top lower-body entry on track 1. A disabled
// component plays nothing; changes made meanwhile play once it is enabled again.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/BaseAnimationController.h"

class PlayerAnimationController : public BaseAnimationController {
  public:
    static constexpr const char* DEFAULT_STR = "default";

    void Init() override;
    void AddAnimationInfoQueue(std::shared_ptr<Quillora::AnimInfo> animInfo) override;

    /// The knight's figure: the skeleton among this component's children, looked up once.
    engine::SkeletonAnimation* PlayerSkeAnim();
    /// What plays on a track of a figure now, or null.
    static std::shared_ptr<engine::TrackEntry> GetCurrentPlayingTrack(engine::SkeletonAnimation* skeAnim,
                                                                      int track);

    void Start() override;
    void Update() override;
    std::string_view typeName() const override { return "PlayerAnimationController"; }

  protected:
    engine::Ref<engine::SkeletonAnimation> playerSkeAnim;
    bool tryGetPlayerSkeAnim = false;
    /// The full-body queue, and the upper-body queue, changed since the last played frame.
    bool FBQhanged = false;
    bool UBQhanged = false;

  private:
    /// Adds to one of the queues and, for an entry with a duration, schedules its leaving.
    void AddToQueue(Queue BaseAnimationController::*which,
                    const std::shared_ptr<Quillora::AnimInfo>& animInfo);
    void Play(int track, const Quillora::AnimInfo& entry);
};
