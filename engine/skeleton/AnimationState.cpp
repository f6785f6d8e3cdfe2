/*
 * Turns elapsed time into track positions, notices and bone poses. Update scales the time by the
 * state's rate and passes it to UpdateTrack, which scales it again by the entry's rate, moves the
 * entry on and lets Fire raise what was passed. SetCurrent swaps entries for direct calls and
 * queue hand-overs alike. Handlers run in the middle of this work and may change the tracks, so
 * new state is stored before they are called and StillCurrent is asked before an entry is worked
 * on further. Apply reads the resulting track times and raises nothing.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// More tracks than this is a mistake in the caller, not a figure: refuse rather than grow.
constexpr int kMaxTracks = 64;
// One update never replays more loop cycles than this; older ones would only repeat notices.
constexpr std::int64_t kMaxCycles = 64;

// A zero, negative or NaN scale and a step of zero or less all give 0, so track time never runs
// backwards.
std::int64_t Scaled(std::int64_t micros, float scale) {
    if (!(scale > 0.0f) || micros <= 0) return 0;
    double v = static_cast<double>(micros) * static_cast<double>(scale);
    // Capping far below the 64-bit limit keeps llround in range and leaves room to add the result
    // to an ordinary track time.
    if (v > 4.0e18) return INT64_MAX / 4;
    return static_cast<std::int64_t>(std::llround(v));
}

// Zero is accepted and freezes time; NaN and infinity are not.
bool ValidScale(float s) {
    return std::isfinite(s) && s >= 0.0f;
}

// A timeline's value at t: linear between keys, held before the first and after the last.
template <class Get>
auto Sample(const std::vector<BoneKey>& keys, std::int64_t t, Get get) {
    // The list must not be empty, as its first key is read unchecked; Apply tests for that before
    // calling.
    if (t <= keys.front().timeMicros) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const BoneKey& b = keys[i];
        if (t > b.timeMicros) continue;
        const BoneKey& a = keys[i - 1];
        std::int64_t span = b.timeMicros - a.timeMicros;
        if (span <= 0) return get(b);
        // Keys of 10 at time 0 and 30 at 200000 give, for t = 50000, f = 0.25 and so 10 + 20 *
        // 0.25 = 15.
        float f = static_cast<float>(static_cast<double>(t - a.timeMicros) / static_cast<double>(span));
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}
}  // namespace

void TrackEntry::setTimeScale(float s) {
    if (!ValidScale(s)) {
        Log::Warningf("Track entry {}: time scale {} refused", animation_->name, s);
        return;
    }
    timeScale_ = s;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::setTimeScale(float s) {
    if (!ValidScale(s)) {
        Log::Warningf("Skeleton {}: animation time scale {} refused", data_->name(), s);
        return;
    }
    timeScale_ = s;
}

float AnimationState::GetDuration(std::string_view name) const {
    const AnimationData* a = data_->FindAnimation(name);
    return a ? a->duration : 0.0f;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData& anim, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->data_ = data_;
    e->animation_ = &anim;
    e->track_ = track;
    e->loop_ = loop;
    return e;
}

// Compares the entry itself, not its animation, so replaying the same animation also counts as a
// replacement.
bool AnimationState::StillCurrent(int track, const TrackEntry* e) const {
    return track < static_cast<int>(tracks_.size()) && tracks_[static_cast<std::size_t>(track)].get() == e;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(track) + 1);
    std::shared_ptr<TrackEntry> old = std::move(tracks_[static_cast<std::size_t>(track)]);
    // The new entry is in place before End is raised, so a handler asking for the current entry
    // already sees it.
    tracks_[static_cast<std::size_t>(track)] = entry;
    if (old) {
        old->next_.reset();
        End.Invoke(*old);
    }
    // An End handler may have set something else on the track; this entry then never began and
    // gets no Start.
    if (entry && StillCurrent(track, entry.get())) Start.Invoke(*entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim || track < 0 || track >= kMaxTracks) {
        Log::Warningf("Skeleton {}: cannot set animation \"{}\" on track {}", data_->name(), name, track);
        return nullptr;
    }
    auto e = MakeEntry(track, *anim, loop);
    SetCurrent(track, e);
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim || track < 0 || track >= kMaxTracks || !std::isfinite(delay)) {
        Log::Warningf("Skeleton {}: cannot add animation \"{}\" on track {}", data_->name(), name, track);
        return nullptr;
    }
    auto e = MakeEntry(track, *anim, loop);
    std::shared_ptr<TrackEntry> last = GetCurrent(track);
    if (!last) {
        e->delayMicros_ = Time::ToMicros(delay);
        SetCurrent(track, e);
        return e;
    }
    while (last->next_) last = last->next_;
    if (delay > 0.0f) {
        e->startAfter_ = Time::ToMicros(delay);
    } else {
        std::int64_t dur = last->animation_->durationMicros, played = last->trackMicros_;
        // For a loop this is the end of the cycle in progress: with a duration of 1000000 and
        // 2300000 played, 1000000 * (1 + 2) = 3000000. A delay of -0.2 then moves the start to
        // 2800000. The result is fixed here, so a later setLoop on the earlier entry does not
        // shift it.
        std::int64_t end = dur <= 0 ? played : last->loop_ ? dur * (1 + played / dur) : std::max(dur, played);
        e->startAfter_ = std::max<std::int64_t>(0, end - Time::ToMicros(-static_cast<double>(delay)));
    }
    last->next_ = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    std::shared_ptr<TrackEntry> old = GetCurrent(track);
    if (!old) return;
    // Emptied before End is raised, so an animation set by the handler survives the clearing.
    tracks_[static_cast<std::size_t>(track)].reset();
    old->next_.reset();
    End.Invoke(*old);
}

void AnimationState::ClearTracks() {
    // The size is read on each pass, so a track that an End handler adds further up is cleared
    // too, while one it sets on an index already passed stays.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(std::int64_t micros) {
    std::int64_t d = Scaled(micros, timeScale_);
    // Tracks a handler adds during this update start moving on the next one.
    int count = static_cast<int>(tracks_.size());
    for (int i = 0; i < count; ++i) UpdateTrack(i, d);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    const auto& bones = data_->bones();
    for (const std::shared_ptr<TrackEntry>& e : tracks_) {
        if (!e || e->delayMicros_ > 0 || e->animation_->bones.empty()) continue;
        const std::int64_t dur = e->animation_->durationMicros;
        std::int64_t t = e->trackMicros_;
        // On an exact multiple of the duration a looping entry wraps to 0 and shows its first
        // pose, where an entry played once holds its last.
        if (dur <= 0)
            t = 0;
        else if (e->loop_)
            t %= dur;
        else
            t = std::min(t, dur);
        for (const BoneTimeline& tl : e->animation_->bones) {
            if (tl.bone < 0 || tl.bone >= static_cast<int>(bones.size())) continue;
            const BoneData& b = bones[static_cast<std::size_t>(tl.bone)];
            // Keys are offsets from the setup pose, not absolute values.
            float rotation = b.rotation;
            Vector2 position = b.position;
            if (!tl.rotate.empty())
                rotation += Sample(tl.rotate, t, [](const BoneKey& k) { return k.angle; });
            if (!tl.translate.empty())
                position = position + Sample(tl.translate, t, [](const BoneKey& k) { return k.offset; });
            // Writes rotation and position together, so a higher track that only rotates a bone
            // also returns its position to setup instead of keeping a lower track's shift.
            skeleton.SetBoneLocal(tl.bone, rotation, position);
        }
    }
    skeleton.UpdateWorldTransform();
}

void AnimationState::UpdateTrack(int track, std::int64_t micros) {
    // This shared pointer keeps the entry alive while handlers replace it.
    std::shared_ptr<TrackEntry> e = GetCurrent(track);
    if (!e) return;
    std::int64_t d = Scaled(micros, e->timeScale_);
    if (e->delayMicros_ > 0) {
        if (d < e->delayMicros_) {
            e->delayMicros_ -= d;
            return;
        }
        // A step that outlasts the wait plays the remainder: a delay of 300000 and a step of
        // 500000 leave 200000.
        d -= e->delayMicros_;
        e->delayMicros_ = 0;
    }
    for (;;) {
        // Ranges exclude their start, so -1 lets an event at 0 fire on the first pass, even when
        // the step is 0.
        std::int64_t from = e->fresh_ ? -1 : e->trackMicros_;
        std::int64_t now = e->trackMicros_ + d;
        std::shared_ptr<TrackEntry> next = e->next_;
        bool handOver = next && now >= next->startAfter_;
        // Stops at the hand-over point, but never before the time already played, which can lie
        // past it when the next entry was queued late.
        std::int64_t until = handOver ? std::max(next->startAfter_, e->trackMicros_) : now;
        e->fresh_ = false;
        // Stored before Fire, so handlers read the time at the end of the step, not that of the
        // event they receive.
        e->trackMicros_ = until;
        if (!Fire(track, e, from, until) || !handOver || e->next_ != next) return;
        // The time left over after the hand-over plays on the next entry, at its own rate.
        std::int64_t left = now - until;
        // Undoes this entry's rate before applying the next one's: 200000 left over at rate 2 is
        // 100000 of track time, or 50000 on a follower at rate 0.5. A frozen entry has nothing to
        // pass on.
        d = e->timeScale_ > 0.0f
                ? Scaled(static_cast<std::int64_t>(std::llround(static_cast<double>(left) / e->timeScale_)),
                         next->timeScale_)
                : 0;
        e->next_.reset();
        SetCurrent(track, next);
        if (!StillCurrent(track, next.get())) return;
        e = next;
    }
}

bool AnimationState::Fire(int track, const std::shared_ptr<TrackEntry>& e, std::int64_t from,
                          std::int64_t to) {
    if (to <= from) return true;
    const AnimationData& a = *e->animation_;
    const std::int64_t dur = a.durationMicros;
    auto event = [&](const EventData& ev) {
        Event.Invoke(*e, ev);
        return StillCurrent(track, e.get());
    };
    auto complete = [&] {
        Complete.Invoke(*e);
        return StillCurrent(track, e.get());
    };
    if (e->loop_ && dur > 0) {
        std::int64_t first = from < 0 ? 0 : from / dur, last = to / dur;
        // Older cycles lose their events and completions, but the track time has still advanced in
        // full.
        if (last - first > kMaxCycles) first = last - kMaxCycles;
        for (std::int64_t c = first; c <= last; ++c) {
            std::int64_t base = c * dur;
            for (const EventData& ev : a.events) {
                // With a duration of 1000000 and a step from 900000 to 1200000, cycle 0 raises an
                // event at 950000 and then Complete, and cycle 1 raises an event at 100000, placed
                // at 1100000. Within a cycle, events go out in list order.
                std::int64_t t = base + ev.timeMicros;
                if (t > from && t <= to && !event(ev)) return false;
            }
            std::int64_t end = base + dur;
            if (end > from && end <= to && !complete()) return false;
        }
        return true;
    }
    if (e->loop_) {  // a looping animation of no length completes on every update
        if (from < 0)
            for (const EventData& ev : a.events)
                if (!event(ev)) return false;
        return complete();
    }
    for (const EventData& ev : a.events)
        if (ev.timeMicros > from && ev.timeMicros <= to && !event(ev)) return false;
    // The range passes the duration a single time, so Complete is not repeated while the entry is
    // held. A duration of 0 completes on the first update, where from is -1.
    if (dur > from && dur <= to && !complete()) return false;
    return true;
}

}  // namespace engine
