/*
 * Builds a clip library from JSON text and looks clips up by name. Parse fills a new library
 * through one DataReader and hands it out only if no problem was recorded; Load puts the bundle
 * cache in front of Parse. A clip's id is its index in clips_, which does not change once Parse
 * has returned.
 */
#include "engine/sprite/SpriteAnimation.h"

#include "engine/core/Log.h"
#include "engine/sprite/BundleData.h"
#include "engine/sprite/DataReader.h"

namespace engine {

std::shared_ptr<const SpriteAnimationLibrary> SpriteAnimationLibrary::Parse(const std::string& text,
                                                                            const std::string& source) {
    DataReader r(source);
    DataReader::Json root;
    auto lib = std::make_shared<SpriteAnimationLibrary>();
    if (r.Parse(text, root)) {
        lib->name_ = r.Name(root, "name", "library");
        lib->collectionKey_ = r.String(root, "collection");
        if (const auto* clips = r.Array(root, "clips")) {
            for (const auto& jc : *clips) {
                SpriteAnimationClip clip;
                clip.name = r.Name(jc, "name", "clip");
                // Stops at an entry that is no object or has no name, since the messages below
                // identify a clip by its name.
                if (!r.ok()) break;
                clip.fps = r.Float(jc, "fps", 30.0f);
                // A rate of 0 is accepted; the animator then holds the frame the clip starts on.
                if (clip.fps < 0.0f) r.Fail(fmt::format("clip \"{}\" has a negative \"fps\"", clip.name));
                std::string wrap = r.String(jc, "wrap", "loop");
                if (wrap == "once")
                    clip.wrapMode = SpriteAnimationClip::WrapMode::Once;
                else if (wrap != "loop")
                    r.Fail(fmt::format("clip \"{}\" has an unknown \"wrap\" \"{}\"", clip.name, wrap));
                if (const auto* frames = r.Array(jc, "frames")) {
                    for (const auto& jf : *frames) {
                        SpriteAnimationFrame f;
                        f.sprite = r.Name(jf, "sprite", "frame");
                        f.eventName = r.String(jf, "event");
                        f.eventInt = r.Int(jf, "eventInt", 0);
                        f.eventFloat = r.Float(jf, "eventFloat", 0.0f);
                        // Leaves only the frame loop; the r.ok() test after it ends the clip loop
                        // too.
                        if (!r.ok()) break;
                        clip.frames.push_back(std::move(f));
                    }
                }
                // The animator takes frame numbers modulo the frame count, so a clip must have at
                // least one frame.
                if (r.ok() && clip.frames.empty())
                    r.Fail(fmt::format("clip \"{}\" has no frames", clip.name));
                if (!r.ok()) break;
                // The repeated clip has been checked in full by now, so an error in it still
                // refuses the whole file.
                if (lib->GetClipByName(clip.name)) {
                    Log::Warningf("{}: clip \"{}\" appears twice; the first is kept", source, clip.name);
                    continue;
                }
                lib->clips_.push_back(std::move(clip));
            }
        }
    }
    if (!r.ok()) {
        Log::Errorf("Sprite animation library refused: {}", r.error());
        return nullptr;
    }
    return lib;
}

std::shared_ptr<const SpriteAnimationLibrary> SpriteAnimationLibrary::Load(std::string_view key) {
    return BundleDataCache::Get().Get<SpriteAnimationLibrary>(key, &SpriteAnimationLibrary::Parse);
}

// The pointer leads into clips_, so the caller must keep the library alive while using it.
const SpriteAnimationClip* SpriteAnimationLibrary::GetClipByName(std::string_view clipName) const {
    int i = GetClipIdByName(clipName);
    return i < 0 ? nullptr : &clips_[static_cast<std::size_t>(i)];
}

int SpriteAnimationLibrary::GetClipIdByName(std::string_view clipName) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clipName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
