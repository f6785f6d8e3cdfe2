#pragma once
// The silent device of headless runs: it plays nothing and records every call in order, so
// tests and scripted runs can read what would have been heard.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioOp {
    PlaySound,
    SetSoundVolume,
    PlayMusic,
    SetMusicVolume,
    PauseMusic,
    ResumeMusic,
    StopMusic
};

struct AudioCall {
    AudioOp op;
    std::string id;  // the clip for plays; empty otherwise
    int voice = 0;
    float volume = 0.0f;
    bool loop = false;
};

class HeadlessAudioBackend : public AudioBackend {
  public:
    bool PlaySound(int voice, const SoundClip& clip, float volume) override;
    void SetSoundVolume(int voice, float volume) override;
    bool PlayMusic(const SoundClip& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;

    /// Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    /// The last music volume set (or given with the last music play).
    float musicVolume() const { return musicVolume_; }

  private:
    std::vector<AudioCall> calls_;
    float musicVolume_ = 0.0f;
};

}  // namespace engine
