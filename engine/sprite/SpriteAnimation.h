#pragma once
// Frame-animation clips and their library. A library is a data file of the bundle:
//
//   {
//     "name": "SampleClips",
//     "collection": "Sprites/Sample",     bundle key of the sprite collection the frames use
//     "clips": [
//       { "name": "spin", "fps": 10, "wrap": "loop",          "loop" (default) or "once"
//         "frames": [ { "sprite": "coin_0" },
//                     { "sprite": "coin_1", "event": "shine", "eventInt": 2, "eventFloat": 0.5 } ] }
//     ]
//   }
//
// A frame with an "event" raises the animator's clip event each time it is shown.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteAnimationFrame {
    std::string sprite;
    std::string eventName;  // empty: the frame raises no event
    int eventInt = 0;
    float eventFloat = 0.0f;
    bool triggersEvent() const { return !eventName.empty(); }
};

struct SpriteAnimationClip {
    enum class WrapMode { Loop, Once };
    std::string name;
    float fps = 30.0f;
    WrapMode wrapMode = WrapMode::Loop;
    std::vector<SpriteAnimationFrame> frames;

    int frameCount() const { return static_cast<int>(frames.size()); }
    /// Frame count over frames per second.
    float length() const { return fps > 0.0f ? static_cast<float>(frames.size()) / fps : 0.0f; }
};

class SpriteAnimationLibrary {
  public:
    /// Parses a library file; null (and one log line) when it is not a valid library.
    static std::shared_ptr<const SpriteAnimationLibrary> Parse(const std::string& text,
                                                               const std::string& source);
    /// The library a bundle key names, parsed once per runtime; null (logged) when unreadable.
    static std::shared_ptr<const SpriteAnimationLibrary> Load(std::string_view key);

    const std::string& name() const { return name_; }
    /// Bundle key of the collection the frames name sprites of.
    const std::string& collectionKey() const { return collectionKey_; }
    const std::vector<SpriteAnimationClip>& clips() const { return clips_; }
    /// The clip of that name, or null.
    const SpriteAnimationClip* GetClipByName(std::string_view clipName) const;
    /// The clip's index, or -1.
    int GetClipIdByName(std::string_view clipName) const;

  private:
    std::string name_;
    std::string collectionKey_;
    std::vector<SpriteAnimationClip> clips_;
};

}  // namespace engine
