/*
 * Plays sounds and music through SDL_mixer and builds a tone for any clip it cannot load. Sounds
 * are decoded whole by Load, cached by id and played on any free channel, with voices_ linking the
 * caller's voice number to that channel. Music first tries LoadTrack and streams; failing that, a
 * tone loops or plays once on channel 0, and streaming_ tells the later music calls which of the
 * two paths is in use. CreateSdlAudioBackend opens the device and hands over its real rate and
 * channel count, on which the tone and length sums rest.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

// Must lie inside the range set aside by Mix_ReserveChannels(1); otherwise a sound asking for any
// free channel could take the music's place.
constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

// For a tone, chunk points into samples. Moving a Clip keeps the vector's buffer and so the
// pointer; a copy would still point into the original's buffer.
struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples;  // owns the data of a generated tone
};

// Wraps in 32 bits and depends on nothing but the bytes, so an id gets the same pitch on each run,
// which std::hash does not promise.
std::uint32_t HashId(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Out-of-range volumes are clamped first; 0.5 becomes 64 of SDL_mixer's 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(math::Clamp01(v) * MIX_MAX_VOLUME));
}

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend(std::string folder, int freq, int channels)
        : folder_(std::move(folder)), freq_(freq), channels_(channels) {}

    // Playback is halted before the data it reads is freed, and everything is freed before the
    // mixer closes. The tone buffers go last, with the members, after their chunks.
    ~SdlAudioBackend() override {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [file, track] : tracks_) Mix_FreeMusic(track);
        for (auto& [id, clip] : clips_) Mix_FreeChunk(clip.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool PlaySound(int voice, const SoundClip& clip, float volume) override {
        Mix_Chunk* chunk = Load(clip, false);
        if (!chunk) return false;
        int ch = Mix_PlayChannel(-1, chunk, 0);
        if (ch < 0) return false;  // every channel busy: this sound is dropped
        // The volume belongs to the channel, which is known only once playing has begun, and it
        // must be set each time because the channel keeps the last sound's value.
        Mix_Volume(ch, MixVolume(volume));
        voices_[voice] = {ch, chunk};
        Prune();
        return true;
    }

    void SetSoundVolume(int voice, float volume) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        // The channel may since have been given to another sound.
        if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
            Mix_Volume(it->second.channel, MixVolume(volume));
        else
            voices_.erase(it);
    }

    bool PlayMusic(const SoundClip& clip, float volume, bool loop) override {
        // Halts both the stream and channel 0 and clears streaming_, so the old music cannot sound
        // on under the new, whichever path each one takes.
        StopMusic();
        // A track with a file streams from it; decoding a whole loop up front would stall the frame.
        if (Mix_Music* track = LoadTrack(clip)) {
            Mix_VolumeMusic(MixVolume(volume));
            // The two calls count differently: here 1 plays the track once, while Mix_PlayChannel
            // below counts repeats, so 0 is once. In both, -1 loops without end.
            if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
                Log::Warningf("Audio: cannot play {}: {}", clip.file, Mix_GetError());
                return false;
            }
            streaming_ = true;
            return true;
        }
        Mix_Chunk* chunk = Load(clip, true);
        if (!chunk) return false;
        if (Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0) return false;
        Mix_Volume(kMusicChannel, MixVolume(volume));
        return true;
    }
    void SetMusicVolume(float volume) override {
        if (streaming_)
            Mix_VolumeMusic(MixVolume(volume));
        else
            Mix_Volume(kMusicChannel, MixVolume(volume));
    }
    void PauseMusic() override { streaming_ ? Mix_PauseMusic() : Mix_Pause(kMusicChannel); }
    void ResumeMusic() override { streaming_ ? Mix_ResumeMusic() : Mix_Resume(kMusicChannel); }
    void StopMusic() override {
        Mix_HaltMusic();
        Mix_HaltChannel(kMusicChannel);
        streaming_ = false;
    }

    float MeasureLength(const SoundClip& clip) override {
        Mix_Chunk* chunk = Load(clip, false);
        if (!chunk || freq_ <= 0 || channels_ <= 0) return 0.0f;
        // Bytes divided by bytes per second; the 2 is the size of a 16-bit sample, the one format
        // the factory accepts. At 44100 Hz in stereo, 88200 bytes give 0.5 s. If a tone stands in,
        // its length is what is measured.
        return static_cast<float>(static_cast<double>(chunk->alen) /
                                  (static_cast<double>(freq_) * channels_ * 2.0));
    }

  private:
    // The chunk is kept to recognise the sound: a channel that now plays another chunk no longer
    // belongs to this voice.
    struct VoiceSlot {
        int channel;
        Mix_Chunk* chunk;
    };

    // Run after each successful play, so that voices whose sound has ended do not pile up in the
    // map.
    void Prune() {
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (!Mix_Playing(it->second.channel) || Mix_GetChunk(it->second.channel) != it->second.chunk)
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    /// The streamed track of a clip whose file exists (several ids may share one file); nullptr otherwise.
    Mix_Music* LoadTrack(const SoundClip& clip) {
        if (clip.file.empty()) return nullptr;
        auto found = tracks_.find(clip.file);
        if (found != tracks_.end()) return found->second;
        std::string path = folder_ + "/" + clip.file;
        std::error_code ec;
        Mix_Music* track = nullptr;
        // The error_code form makes a file system error count as a missing file instead of
        // throwing.
        if (std::filesystem::exists(path, ec)) {
            track = Mix_LoadMUS(path.c_str());
            if (!track) Log::Warningf("Audio: cannot load {}: {}; a tone stands in", path, Mix_GetError());
        }
        tracks_.emplace(clip.file, track);  // a miss is remembered too, so it is told once
        return track;
    }

    Mix_Chunk* Load(const SoundClip& clip, bool music) {
        // One id can be asked for both as sound and as music, and its two tones differ, so the
        // music one is cached under its own key.
        std::string key = music ? clip.id + "#music" : clip.id;
        auto found = clips_.find(key);
        if (found != clips_.end()) return found->second.chunk;
        Clip c;
        if (!clip.file.empty()) {
            std::string path = folder_ + "/" + clip.file;
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) {
                c.chunk = Mix_LoadWAV(path.c_str());
                if (!c.chunk)
                    Log::Warningf("Audio: cannot load {}: {}; a tone stands in", path, Mix_GetError());
            }
        }
        if (!c.chunk) MakeTone(clip, music, c);
        if (!c.chunk) {
            Log::Warningf("Audio: cannot make a stand-in tone for '{}'", clip.id);
            return nullptr;
        }
        return clips_.emplace(key, std::move(c)).first->second.chunk;
    }

    // A soft sine with a decaying envelope (sounds) or a slow four-note figure (music).
    void MakeTone(const SoundClip& clip, bool music, Clip& out) {
        std::uint32_t h = HashId(clip.id);
        // The remainder is 0 to 659, so the pitch lies between 220 and 879 Hz.
        double base = 220.0 + static_cast<double>(h % 660u);
        double seconds = music ? 2.0 : std::clamp(static_cast<double>(clip.length), 0.05, 1.0);
        // A clip without a length gets 0.2 s rather than the 0.05 s the clamp above would leave
        // it.
        if (clip.length <= 0.0f && !music) seconds = 0.2;
        auto frames = static_cast<std::size_t>(seconds * freq_);
        out.samples.resize(frames * static_cast<std::size_t>(channels_));
        static constexpr double kSteps[4] = {1.0, 1.25, 1.5, 1.25};
        for (std::size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / freq_;
            // Music sits an octave lower and changes step each quarter of its 2 s; since i is
            // below frames, the index stays within 0 to 3.
            double f = music ? base * 0.5 * kSteps[(i * 4) / frames] : base;
            double env = music ? 0.08 : 0.2 * (1.0 - static_cast<double>(i) / static_cast<double>(frames));
            auto s =
                static_cast<std::int16_t>(std::lround(std::sin(6.283185307179586 * f * t) * env * 32767.0));
            for (int ch = 0; ch < channels_; ++ch)
                out.samples[i * static_cast<std::size_t>(channels_) + ch] = s;
        }
        // SDL_mixer does not copy this data, so samples must not be resized or freed while the
        // chunk lives.
        out.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out.samples.data()),
                                      static_cast<Uint32>(out.samples.size() * sizeof(std::int16_t)));
    }

    std::string folder_;
    int freq_;
    int channels_;
    std::unordered_map<std::string, Clip> clips_;
    std::unordered_map<int, VoiceSlot> voices_;
    std::unordered_map<std::string, Mix_Music*> tracks_;
    bool streaming_ = false;  // the music now is a streamed track, not the reserved channel's tone
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(const std::string& soundsFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("Audio: SDL audio cannot start ({}); sound stays silent", SDL_GetError());
        return nullptr;
    }
    // Not a reason to give up: other formats and the tones still work without the Ogg decoder.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warningf("Audio: no Ogg decoder ({}); tones stand in for the sounds", Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warningf("Audio: no audio device ({}); sound stays silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than was asked for, so the real
    // values are read back.
    Mix_QuerySpec(&freq, &format, &channels);
    // MakeTone writes 16-bit samples straight into chunks, which any other format would play as
    // noise.
    if (format != AUDIO_S16SYS) {
        Log::Warningf("Audio: the device chose another sample format; sound stays silent");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Of these, 15 are left for sounds once the music's channel is reserved.
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 carries the music
    return std::make_unique<SdlAudioBackend>(soundsFolder, freq, channels);
}

}  // namespace engine
