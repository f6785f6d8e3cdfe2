#pragma once
// Skeleton data: the bones, slots, skins and animations of one figure, read from a data file of
// the bundle (shared and immutable once read). The file is a JSON object; lists keep their order
// and the order is meaningful (bones parent-first, slots bottom-first in drawing, events as
// written):
//
//   {
//     "name": "Knight",
//     "size": [120, 180],              box drawn when nothing is attached (world units, default 100 x 100)
//     "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "x": 0, "y": 60, "rotation": 0, "scale": [1, 1] } ],
//     "slots": [ { "name": "body", "bone": "body", "color": "FFFFFFFF", "attachment": "body" } ],
//     "skins": [ { "name": "default",
//                  "attachments": [ { "slot": "body", "name": "body", "image": "Skeletons/Knight/body",
//                                     "x": 0, "y": 0, "rotation": 0, "size": [60, 90], "color": "FFFFFF" } ]
//                                     } ],
//     "animations": [ { "name": "idle", "duration": 1.0,
//                       "events": [ { "name": "step", "time": 0.5, "int": 0, "float": 0, "string": "" } ],
//                       "bones": [ { "bone": "body",
//                                    "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 10 } ],
//                                    "translate": [ { "time": 0, "x": 0, "y": 4 } ] } ] } ]
//   }
//
// An animation's "bones" move the bones it names: rotation and offset are added to the bone's
// setup values, interpolated linearly between keys and held before the first and after the
// last. Key times lie within the duration and never go back; a bone appears once per animation.
// A bone's parent must come before it; the first bone is the root. A slot's "attachment" is the
// one it shows in the setup pose (none when absent). "image" is the bundle key of the picture an
// attachment shows; a missing picture draws a labelled placeholder. Colours are RRGGBB or
// RRGGBBAA. Every event time lies within its animation's duration. Names are unique within
// their list; a file that breaks any of this is refused with one log line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for the root
    Vector2 position;
    float rotation = 0.0f;  // degrees
    Vector2 scale{1.0f, 1.0f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // setup attachment; empty: none
};

struct AttachmentData {
    std::string slot;
    std::string name;
    std::string image;  // bundle key of the picture
    Vector2 position;   // in the bone's space
    float rotation = 0.0f;
    Vector2 size{1.0f, 1.0f};
    Color color = Color::white();
};

struct SkinData {
    std::string name;
    std::vector<AttachmentData> attachments;
    /// The attachment of that name for a slot, or null.
    const AttachmentData* Find(std::string_view slot, std::string_view name) const;
};

struct EventData {
    std::string name;
    float time = 0.0f;  // seconds into its animation
    std::int64_t timeMicros = 0;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

/// One key of a bone's motion: at a time, an amount added to the setup rotation or position.
struct BoneKey {
    std::int64_t timeMicros = 0;
    float angle = 0.0f;  // rotate keys
    Vector2 offset;      // translate keys
};

/// How one animation moves one bone; a bone without rotate (or translate) keys keeps that part.
struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> rotate;
    std::vector<BoneKey> translate;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;  // seconds
    std::int64_t durationMicros = 0;
    std::vector<EventData> events;  // in data order
    std::vector<BoneTimeline> bones;
};

class SkeletonData {
  public:
    /// Parses a skeleton file; null (and one log line) when it is not a valid skeleton.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& source);
    /// The skeleton a bundle key names, parsed once per runtime; null (logged) when unreadable.
    static std::shared_ptr<const SkeletonData> Load(std::string_view key);

    const std::string& name() const { return name_; }
    Vector2 size() const { return size_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<SkinData>& skins() const { return skins_; }
    const std::vector<AnimationData>& animations() const { return animations_; }

    const BoneData* FindBone(std::string_view n) const;
    int FindSlotIndex(std::string_view n) const;
    const SkinData* FindSkin(std::string_view n) const;
    /// The skin named "default", or null.
    const SkinData* defaultSkin() const { return FindSkin("default"); }
    /// The first animation of that name, or null.
    const AnimationData* FindAnimation(std::string_view n) const;

  private:
    std::string name_;
    Vector2 size_{100.0f, 100.0f};
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkinData> skins_;
    std::vector<AnimationData> animations_;
};

}  // namespace engine
