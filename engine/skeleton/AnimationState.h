#pragma once
// Plays a skeleton's animations on numbered tracks. Each track holds its current entry and a
// queue of entries to follow it. Time is counted in microseconds of the caller's (scaled) time,
// so an animation ends on the same engine frame on every run.
//
// Notices, each given the entry concerned:
// - Start when an entry becomes current (at once for SetAnimation, and for AddAnimation on an
//   empty track; when its turn comes for a queued one, within the update that reaches it).
// - Event for each event of the animation whose time lies in (previous, current] of the entry's
//   track time; on the first update the range starts just before 0, so an event at 0 fires. A
//   looping entry fires each event once per cycle, also when one update crosses the wrap.
// - Complete when a cycle of a looping entry ends, or once when an entry played once reaches
//   its duration (after that cycle's events, before the next cycle's).
// - End when an entry stops being current: replaced, followed by its queued entry, or cleared.
//   End comes before the Start of what replaces it. Queued entries dropped with a replaced or
//   cleared one raise nothing.
// An entry played once stays current, held at its end, until something replaces it. A handler
// may set, add or clear animations; the update then stops working on the entry it replaced.
//
// Posing (Apply): every bone starts from its setup pose and each track, lowest first, poses the
// bones its current animation moves, so a higher track overrides a lower one only for those bones
// (legs walking on one track under arms swinging on another).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class TrackEntry {
  public:
    int trackIndex() const { return track_; }
    const AnimationData& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    /// Seconds this entry has played (not wrapped by loops).
    float trackTime() const { return static_cast<float>(static_cast<double>(trackMicros_) / 1e6); }
    /// Seconds still to wait before it starts playing (an entry added to an empty track).
    float delay() const { return static_cast<float>(static_cast<double>(delayMicros_) / 1e6); }
    /// The animation's duration in seconds.
    float animationEnd() const { return animation_->duration; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);
    /// True once an entry played once has reached its duration.
    bool isComplete() const { return trackMicros_ >= animation_->durationMicros; }
    /// The entry queued to follow this one, or null.
    std::shared_ptr<TrackEntry> next() const { return next_; }

  private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    std::int64_t trackMicros_ = 0;
    std::int64_t delayMicros_ = 0;  // current entry: wait before playing
    std::int64_t startAfter_ = 0;   // queued entry: the previous entry's track time at which it starts
    bool fresh_ = true;             // no update yet: the first event range includes time 0
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    /// Plays an animation on a track at once, replacing what plays there; null (logged) when the
    /// skeleton has no animation of that name or the track is negative.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Queues an animation after the last entry of a track. A delay above 0 counts from the start
    /// of that entry; 0 or less counts from its end (a looping one: the end of the cycle playing
    /// when it is added) plus the delay. On an empty track it plays at once after the delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    /// Ends the track's current entry and drops its queue.
    void ClearTrack(int track);
    void ClearTracks();
    /// The track's current entry, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    /// True when the skeleton has an animation of that name.
    bool HasAnimation(std::string_view name) const { return data_->FindAnimation(name) != nullptr; }
    /// The named animation's duration in seconds; 0 when there is none.
    float GetDuration(std::string_view name) const;

    /// Scales every track's time.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);

    /// Advances every track by `micros` of the caller's time, raising the notices on the way.
    void Update(std::int64_t micros);
    /// Poses the figure's bones as the tracks' current animations stand now.
    void Apply(Skeleton& skeleton) const;

    ::engine::Event<TrackEntry&> Start;
    ::engine::Event<TrackEntry&, const EventData&> Event;
    ::engine::Event<TrackEntry&> Complete;
    ::engine::Event<TrackEntry&> End;

  private:
    std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationData& anim, bool loop);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void UpdateTrack(int track, std::int64_t micros);
    /// Raises the entry's events and completions in (from, to]; false when a handler replaced it.
    bool Fire(int track, const std::shared_ptr<TrackEntry>& e, std::int64_t from, std::int64_t to);
    bool StillCurrent(int track, const TrackEntry* e) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
