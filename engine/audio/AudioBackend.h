#pragma once
// What the audio manager asks of a sound device. The manager owns the rules (ids, categories,
// volumes, mute, fades, what counts as playing); a backend only makes the noise. Volumes arrive
// already mixed (clip x category x fade x mute), in [0, 1].
#include <string>

namespace engine {

/// One row of the sound table.
struct SoundClip {
    std::string id;
    std::string file;      // under Sounds/ in the bundle; may not exist
    float length = 0.0f;   // seconds
    std::string category;  // "SFX", "Music", ...
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts a one-shot sound as `voice`; false when it cannot play.
    virtual bool PlaySound(int voice, const SoundClip& clip, float volume) = 0;
    /// Changes the volume of a sound that may still be playing.
    virtual void SetSoundVolume(int voice, float volume) = 0;
    /// Starts the music track, replacing the one playing; false when it cannot play.
    virtual bool PlayMusic(const SoundClip& clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    /// The clip's length as the device measures it (0 when it cannot tell); used when the table has none.
    virtual float MeasureLength(const SoundClip& /*clip*/) { return 0.0f; }
};

}  // namespace engine
