/*
 * Reads one skeleton file into an immutable object, checking each cross-reference as it goes, and
 * offers lookups by name. The lists are read in dependency order: bones, slots, skins, animations,
 * so a name can be resolved against the lists already filled. Failures are recorded in the shared
 * reader, whose state is tested after each step to unwind the nested loops. A single failure
 * discards the whole object, so callers get either a complete skeleton or null.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sprite/BundleData.h"
#include "engine/sprite/DataReader.h"

namespace engine {

namespace {
using Json = DataReader::Json;

// Names must be unique within their list; the first repeat refuses the file.
bool Unique(DataReader& r, std::set<std::string>& seen, const std::string& name, std::string_view what) {
    // insert reports in its second member whether the name was new, so one call both tests and
    // records it. The caller clears the set between lists, which lets a bone and a slot share a
    // name.
    if (!seen.insert(name).second) {
        r.Fail(fmt::format("{} \"{}\" appears twice", what, name));
        return false;
    }
    return true;
}

// Durations up to a day: longer ones are a mistake in the data, and the limit keeps the
// microsecond arithmetic far from overflow.
constexpr float kMaxSeconds = 86400.0f;
// Angles and offsets beyond this are a mistake in the data; the limit keeps the pose finite.
constexpr float kMaxMotion = 100000.0f;

// One list of keys of a bone timeline: times inside the animation and never going back.
bool ReadKeys(DataReader& r, const Json& jt, std::string_view key, const AnimationData& a,
              const std::string& bone, std::vector<BoneKey>& out) {
    const Json* keys = r.Array(jt, key);
    // A null list is a failure only if the reader has failed; otherwise the timeline simply has no
    // keys of this kind and the output stays empty.
    if (!keys) return r.ok();
    for (const Json& jk : *keys) {
        BoneKey k;
        float t = r.Float(jk, "time", 0.0f);
        // The key string selects the fields as well as the list: "rotate" reads an angle, and any
        // other key reads x and y. The unread part stays at zero and so passes the range test
        // below.
        if (key == "rotate") {
            k.angle = r.Float(jk, "angle", 0.0f);
        } else {
            k.offset = {r.Float(jk, "x", 0.0f), r.Float(jk, "y", 0.0f)};
        }
        if (!r.ok()) return false;
        k.timeMicros = Time::ToMicros(t);
        // The upper bound and the order are compared in microseconds, the unit that is stored.
        // Equal times are accepted, so two keys at 0.5 make a sudden jump, while 0.5 followed by
        // 0.4 is refused. Both tests are written as what must hold, so a NaN fails them.
        bool inside = t >= 0.0f && k.timeMicros <= a.durationMicros &&
                      (out.empty() || k.timeMicros >= out.back().timeMicros);
        bool sane = std::fabs(k.angle) <= kMaxMotion && std::fabs(k.offset.x) <= kMaxMotion &&
                    std::fabs(k.offset.y) <= kMaxMotion;
        if (!inside || !sane) {
            r.Fail(fmt::format("{} key of bone \"{}\" in animation \"{}\" is out of order or range", key,
                               bone, a.name));
            return false;
        }
        out.push_back(k);
    }
    return true;
}
}  // namespace

// Slot and name must both match, because one skin may use the same attachment name in several
// slots. The result points into the attachments vector and is valid only until that vector
// changes.
const AttachmentData* SkinData::Find(std::string_view slot, std::string_view attachmentName) const {
    for (const AttachmentData& a : attachments)
        if (a.slot == slot && a.name == attachmentName) return &a;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source) {
    DataReader r(source);
    Json root;
    auto d = std::make_shared<SkeletonData>();
    if (r.Parse(text, root)) {
        d->name_ = r.Name(root, "name", "skeleton");
        d->size_ = r.Pair(root, "size", {100.0f, 100.0f});
        std::set<std::string> seen;
        if (const Json* bones = r.Array(root, "bones")) {
            for (const Json& jb : *bones) {
                BoneData b;
                b.name = r.Name(jb, "name", "bone");
                // The reader is tested first, so a name that failed to read is not also entered in
                // the set. The break leaves only this loop; the sections below test the reader
                // again before they run.
                if (!r.ok() || !Unique(r, seen, b.name, "bone")) break;
                std::string parent = r.String(jb, "parent");
                if (!parent.empty()) {
                    // The bone being read is not in the list yet, so it cannot find itself or a
                    // later bone. Each stored parent index is therefore lower than the bone's own,
                    // which rules out cycles and lets a single forward pass handle parents before
                    // children. A first bone that names a parent is refused here too, as the list
                    // is still empty.
                    const BoneData* p = d->FindBone(parent);
                    if (!p) {
                        r.Fail(fmt::format("bone \"{}\" names parent \"{}\", which does not come before it",
                                           b.name, parent));
                        break;
                    }
                    // The distance from the start of the vector is the index: with "root" at 0, a
                    // "body" under it gets parent 0. An index is kept because the push_back below
                    // may move the elements and leave a pointer dangling.
                    b.parent = static_cast<int>(p - d->bones_.data());
                } else if (!d->bones_.empty()) {
                    r.Fail(fmt::format("bone \"{}\" has no parent; only the first bone is the root", b.name));
                    break;
                }
                b.position = {r.Float(jb, "x", 0.0f), r.Float(jb, "y", 0.0f)};
                b.rotation = r.Float(jb, "rotation", 0.0f);
                b.scale = r.Pair(jb, "scale", {1.0f, 1.0f});
                d->bones_.push_back(std::move(b));
            }
        }
        // A file without bones gets a single root, so bones_.front() exists when the slots below
        // take their default bone from it.
        if (r.ok() && d->bones_.empty()) d->bones_.push_back(BoneData{"root", -1, {}, 0.0f, {1.0f, 1.0f}});

        seen.clear();
        if (const Json* slots = r.Array(root, "slots"); slots && r.ok()) {
            for (const Json& js : *slots) {
                SlotData s;
                s.name = r.Name(js, "name", "slot");
                if (!r.ok() || !Unique(r, seen, s.name, "slot")) break;
                // A slot that names no bone hangs on the first one.
                std::string bone = r.String(js, "bone", d->bones_.front().name);
                const BoneData* b = d->FindBone(bone);
                if (!b) {
                    r.Fail(fmt::format("slot \"{}\" names unknown bone \"{}\"", s.name, bone));
                    break;
                }
                s.bone = static_cast<int>(b - d->bones_.data());
                s.color = r.Colour(js, "color", Color::white());
                // The skins have not been read at this point, so this name is checked at the end
                // of the parse.
                s.attachment = r.String(js, "attachment");
                d->slots_.push_back(std::move(s));
            }
        }

        seen.clear();
        if (const Json* skins = r.Array(root, "skins"); skins && r.ok()) {
            for (const Json& jk : *skins) {
                SkinData skin;
                skin.name = r.Name(jk, "name", "skin");
                if (!r.ok() || !Unique(r, seen, skin.name, "skin")) break;
                if (const Json* atts = r.Array(jk, "attachments")) {
                    for (const Json& ja : *atts) {
                        AttachmentData a;
                        a.slot = r.Name(ja, "slot", "attachment");
                        a.name = r.Name(ja, "name", "attachment");
                        if (!r.ok()) break;
                        if (d->FindSlotIndex(a.slot) < 0) {
                            r.Fail(fmt::format("skin \"{}\" attaches to unknown slot \"{}\"", skin.name,
                                               a.slot));
                            break;
                        }
                        // Uniqueness here is by slot and name together, which the set of single
                        // names cannot express, so the skin built so far is searched instead.
                        if (skin.Find(a.slot, a.name)) {
                            r.Fail(fmt::format("skin \"{}\" has attachment \"{}\" twice in slot \"{}\"",
                                               skin.name, a.name, a.slot));
                            break;
                        }
                        a.image = r.String(ja, "image");
                        a.position = {r.Float(ja, "x", 0.0f), r.Float(ja, "y", 0.0f)};
                        a.rotation = r.Float(ja, "rotation", 0.0f);
                        a.size = r.Pair(ja, "size", {1.0f, 1.0f});
                        a.color = r.Colour(ja, "color", Color::white());
                        skin.attachments.push_back(std::move(a));
                    }
                }
                // The breaks above leave only the attachment loop. This test stops the outer loop
                // as well, before a half-read skin is added.
                if (!r.ok()) break;
                d->skins_.push_back(std::move(skin));
            }
        }

        seen.clear();
        if (const Json* anims = r.Array(root, "animations"); anims && r.ok()) {
            for (const Json& jn : *anims) {
                AnimationData a;
                a.name = r.Name(jn, "name", "animation");
                if (!r.ok() || !Unique(r, seen, a.name, "animation")) break;
                a.duration = r.Float(jn, "duration", 0.0f);
                // Zero is allowed: such an animation can hold events and keys at time 0 only. The
                // test comes before the conversion to microseconds, so an overlong value is not
                // converted.
                if (a.duration < 0.0f || a.duration > kMaxSeconds) {
                    r.Fail(fmt::format("animation \"{}\" has a duration out of range", a.name));
                    break;
                }
                a.durationMicros = Time::ToMicros(a.duration);
                if (const Json* events = r.Array(jn, "events")) {
                    for (const Json& je : *events) {
                        EventData e;
                        e.name = r.Name(je, "name", "event");
                        e.time = r.Float(je, "time", 0.0f);
                        e.intValue = r.Int(je, "int", 0);
                        e.floatValue = r.Float(je, "float", 0.0f);
                        e.stringValue = r.String(je, "string");
                        if (!r.ok()) break;
                        e.timeMicros = Time::ToMicros(e.time);
                        // An event exactly at the end is accepted: with a duration of 1.0, a time
                        // of 1.0 passes and 1.5 is refused. Unlike bone keys, events are not
                        // checked for order, so code that walks this list must not assume rising
                        // times.
                        if (e.time < 0.0f || e.timeMicros > a.durationMicros) {
                            r.Fail(fmt::format("event \"{}\" of animation \"{}\" lies outside its duration",
                                               e.name, a.name));
                            break;
                        }
                        a.events.push_back(std::move(e));
                    }
                }
                if (!r.ok()) break;
                if (const Json* bones = r.Array(jn, "bones")) {
                    for (const Json& jt : *bones) {
                        BoneTimeline tl;
                        std::string bone = r.Name(jt, "bone", "bone timeline");
                        if (!r.ok()) break;
                        const BoneData* b = d->FindBone(bone);
                        if (!b) {
                            r.Fail(fmt::format("animation \"{}\" moves unknown bone \"{}\"", a.name, bone));
                            break;
                        }
                        tl.bone = static_cast<int>(b - d->bones_.data());
                        // A repeat only marks the reader as failed and the loop runs on; the test
                        // after it does the stopping. One timeline per bone means that no two
                        // timelines of an animation compete for the same bone.
                        for (const BoneTimeline& other : a.bones)
                            if (other.bone == tl.bone)
                                r.Fail(fmt::format("animation \"{}\" moves bone \"{}\" twice", a.name, bone));
                        // The calls run left to right and stop at the first failure, so translate
                        // keys are not read after bad rotate keys.
                        if (!r.ok() || !ReadKeys(r, jt, "rotate", a, bone, tl.rotate) ||
                            !ReadKeys(r, jt, "translate", a, bone, tl.translate))
                            break;
                        a.bones.push_back(std::move(tl));
                    }
                }
                if (!r.ok()) break;
                d->animations_.push_back(std::move(a));
            }
        }
        // Now that all skins are known, each setup attachment must exist in at least one of them,
        // not necessarily the default. A slot showing "sword" is accepted when only a skin "armed"
        // has it for that slot, so with another skin active the lookup may still find nothing.
        for (const SlotData& s : d->slots_) {
            if (!r.ok() || s.attachment.empty()) continue;
            bool found = false;
            for (const SkinData& k : d->skins_) found = found || k.Find(s.name, s.attachment);
            if (!found)
                r.Fail(fmt::format("slot \"{}\" shows attachment \"{}\", which no skin has", s.name,
                                   s.attachment));
        }
    }
    // The single exit for every failure above, including text that did not parse. The partly
    // filled object is dropped here and does not reach the caller.
    if (!r.ok()) {
        Log::Errorf("Skeleton data refused: {}", r.error());
        return nullptr;
    }
    return d;
}

// Hands Parse to the cache as the way to build a missing entry, so data loaded by key passes the
// same checks as text parsed directly.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view key) {
    return BundleDataCache::Get().Get<SkeletonData>(key, &SkeletonData::Parse);
}

// A linear search that Parse also uses while the list is still growing, so it sees only the bones
// added so far. The pointer is an element of bones_, which the index arithmetic in Parse relies
// on.
const BoneData* SkeletonData::FindBone(std::string_view n) const {
    for (const BoneData& b : bones_)
        if (b.name == n) return &b;
    return nullptr;
}

// Returns -1 when there is no such slot; test for that before using the result as an index.
int SkeletonData::FindSlotIndex(std::string_view n) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == n) return static_cast<int>(i);
    return -1;
}

const SkinData* SkeletonData::FindSkin(std::string_view n) const {
    for (const SkinData& s : skins_)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view n) const {
    for (const AnimationData& a : animations_)
        if (a.name == n) return &a;
    return nullptr;
}

}  // namespace engine
