#pragma once
// Sounds and music by id. Ids, files, lengths and categories come from the bundle's sound table
// (loaded on first use). What is "playing" is decided here, on the engine's unscaled clock, so a
// headless run and a window agree and tests can step it: a sound plays for its clip length from
// the frame it starts; music plays until stopped (or, when it does not loop, for its length).
// The heard volume of anything is its own volume x its category's volume x the fade (music) x
// mute. Muting keeps everything playing silently. Fades start advancing in the frame after they
// are asked for and end when their time has passed, like every other engine timer.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundTable.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioManager : public Service {
  public:
    /// Starts with the silent, recording backend of headless runs.
    AudioManager();
    ~AudioManager() override;

    /// The runtime's audio manager (added on first use when Boot did not add one).
    static AudioManager& Get();
    void OnPhase(Phase p) override;

    /// Replaces the sound device; the current music carries over to the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    /// Replaces the sound table with the one in `path`; false when it cannot be read.
    bool LoadSoundTable(const std::string& path);
    /// Replaces the sound table (tests and tools).
    void SetSoundTable(SoundTable table);
    /// The clip with that id, or nullptr (loads the bundle's table on first use).
    const SoundClip* FindClip(std::string_view id);

    /// Every id asked to play as a sound or as music so far, each once, in the order first asked;
    /// headless runs hear nothing, so this is how a run tells what a player would have heard.
    const std::vector<std::string>& requestedIds() const { return requested_; }
    /// The requested ids that the sound table does not know, in the same order.
    const std::vector<std::string>& missingIds() const { return missing_; }

    /// Plays a one-shot sound at `volume`; returns its clip length in seconds, 0 when nothing plays.
    float Play(std::string_view id, float volume = 1.0f);
    /// True while a sound with that id plays, or while that id is the unpaused current music.
    bool IsPlaying(std::string_view id) const;

    /// Starts a music track (replacing the current one at once); returns its length, 0 when nothing plays.
    float PlayMusic(std::string_view id, float volume = 1.0f, bool loop = true);
    /// Pauses the music, fading it out first over `fadeSeconds` of unscaled time.
    void PauseMusic(float fadeSeconds = 0.0f);
    /// Resumes paused (or fading) music, fading it back in over `fadeSeconds`.
    void ResumeMusic(float fadeSeconds = 0.0f);
    /// Stops the music, fading it out first over `fadeSeconds`.
    void StopMusic(float fadeSeconds = 0.0f);
    /// The id of the current music (also while paused or fading out); empty when none.
    const std::string& currentMusicId() const;
    bool isMusicPaused() const { return music_ && music_->paused; }
    /// The music's heard volume now (0 with no music).
    float musicVolume() const;

    /// Sets a category's volume (clamped to [0, 1]); applies to what is playing too.
    void SetCategoryVolume(std::string_view category, float volume);
    /// A category's volume; 1 for a category never set.
    float GetCategoryVolume(std::string_view category) const;
    /// Silences everything without stopping it.
    void MuteAll();
    void UnmuteAll();
    bool isMuted() const { return muted_; }

  private:
    struct Voice {
        int handle;
        std::string id;
        std::string category;
        float volume;
        std::int64_t endMicros;
    };
    enum class FadeEnd { None, Pause, Stop };
    struct Fade {
        float from, to;
        std::int64_t duration, elapsed;
        int startFrame;
        FadeEnd end;
    };
    struct Music {
        SoundClip clip;
        float volume;
        bool loop;
        bool paused;
        float length;
        std::int64_t elapsed;
        int startFrame;
    };

    void EnsureTable();
    void NoteRequest(std::string_view id, bool found);
    float ClipLength(const SoundClip& clip);
    float Heard(float volume, const std::string& category) const;
    void PushMusicVolume();
    void StartFade(float to, float seconds, FadeEnd end);
    void StopMusicNow();
    void PruneVoices();

    std::unique_ptr<AudioBackend> backend_;
    SoundTable table_;
    bool tableLoaded_ = false;
    std::set<std::string, std::less<>> reportedMissing_;
    std::set<std::string, std::less<>> requestedSet_;
    std::vector<std::string> requested_;
    std::vector<std::string> missing_;
    std::vector<Voice> voices_;
    int nextVoice_ = 0;
    std::optional<Music> music_;
    std::optional<Fade> fade_;
    float fadeMul_ = 1.0f;
    float sentMusicVolume_ = -1.0f;
    std::unordered_map<std::string, float> categoryVolumes_;
    bool muted_ = false;
};

}  // namespace engine
