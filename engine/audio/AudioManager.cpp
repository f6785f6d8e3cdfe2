/*
 * Turns requests by id into backend calls and keeps its own record of what is playing. A request
 * finds its clip in the table, has its volume mixed by Heard and goes to the backend; voices_ and
 * music_ then hold what is needed to mix it again when a category or mute changes. OnPhase moves
 * the track and its fade forward once per Tweens phase. Later changes to the music's volume pass
 * through PushMusicVolume, which compares against sentMusicVolume_, so code that starts or drops a
 * track must keep that field current.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
float SafeVolume(float v, std::string_view what) {
    if (std::isnan(v)) {
        Log::Warningf("Audio: {} volume is not a number; using 0", what);
        return 0.0f;
    }
    return math::Clamp01(v);
}
}  // namespace

AudioManager::AudioManager() : backend_(std::make_unique<HeadlessAudioBackend>()) {}
AudioManager::~AudioManager() = default;

AudioManager& AudioManager::Get() {
    Runtime& rt = Runtime::Get();
    auto* a = rt.GetService<AudioManager>();
    if (!a) a = &rt.AddService(std::make_unique<AudioManager>());
    return *a;
}

void AudioManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        Log::Error("AudioManager::SetBackend given no backend; keeping the current one");
        return;
    }
    if (music_) backend_->StopMusic();
    backend_ = std::move(backend);
    // The handles belong to the old device, so its sounds stop counting as playing.
    voices_.clear();
    // -1 lies outside the volume range, so the next push cannot be mistaken for a repeat.
    sentMusicVolume_ = -1.0f;
    if (music_) {
        float heard = Heard(music_->volume * fadeMul_, music_->clip.category);
        if (backend_->PlayMusic(music_->clip, heard, music_->loop)) {
            sentMusicVolume_ = heard;
            // A paused track is started and paused at once, so a later ResumeMusic has something
            // to resume on the new device.
            if (music_->paused) backend_->PauseMusic();
        }
    }
}

// ---------------------------------------------------------------- table

void AudioManager::EnsureTable() {
    if (tableLoaded_) return;
    // Set before loading, so a file that cannot be read is tried only once.
    tableLoaded_ = true;
    table_.LoadFile(Application::streamingAssetsPath() + "/sc_resources/Sounds/sounds.json");
}

bool AudioManager::LoadSoundTable(const std::string& path) {
    SoundTable t;
    bool ok = t.LoadFile(path);
    SetSoundTable(std::move(t));
    return ok;
}

void AudioManager::SetSoundTable(SoundTable table) {
    table_ = std::move(table);
    tableLoaded_ = true;
    // An id that the new table lacks too is warned about once more. The lists of requested and
    // missing ids are kept.
    reportedMissing_.clear();
}

const SoundClip* AudioManager::FindClip(std::string_view id) {
    EnsureTable();
    const SoundClip* c = table_.Find(id);
    // The insert succeeds only the first time, which limits the warning to one per id and table.
    if (!c && reportedMissing_.insert(std::string(id)).second)
        Log::Warningf("Audio: no sound '{}' in the sound table; nothing plays", id);
    return c;
}

void AudioManager::NoteRequest(std::string_view id, bool found) {
    // The set keeps ids unique while the vectors keep their order. The first request alone decides
    // whether an id is listed as missing.
    if (!requestedSet_.emplace(id).second) return;
    requested_.emplace_back(id);
    if (!found) missing_.emplace_back(id);
}

float AudioManager::ClipLength(const SoundClip& clip) {
    return clip.length > 0.0f ? clip.length : backend_->MeasureLength(clip);
}

float AudioManager::Heard(float volume, const std::string& category) const {
    // Callers keep the unmixed volume, so unmuting can work out the level again: 0.5 in a category
    // at 0.4 is heard at 0.2.
    return muted_ ? 0.0f : volume * GetCategoryVolume(category);
}

// ---------------------------------------------------------------- sounds

void AudioManager::PruneVoices() {
    std::int64_t now = Time::unscaledTimeMicros();
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.endMicros <= now; }),
        voices_.end());
}

float AudioManager::Play(std::string_view id, float volume) {
    const SoundClip* clip = FindClip(id);
    NoteRequest(id, clip != nullptr);
    if (!clip) return 0.0f;
    volume = SafeVolume(volume, id);
    PruneVoices();
    // A new handle per call lets the same id overlap with itself.
    int handle = ++nextVoice_;
    if (!backend_->PlaySound(handle, *clip, Heard(volume, clip->category))) {
        Log::Warningf("Audio: sound '{}' could not be played", id);
        return 0.0f;
    }
    float length = ClipLength(*clip);
    if (length <= 0.0f) return 0.0f;  // an unknown length cannot be tracked as playing
    // Stores the volume before category and mute. A 1.5 second clip started at 2,000,000
    // microseconds ends at 3,500,000.
    voices_.push_back(
        {handle, clip->id, clip->category, volume, Time::unscaledTimeMicros() + Time::ToMicros(length)});
    return length;
}

bool AudioManager::IsPlaying(std::string_view id) const {
    // Compares end times itself, as finished voices may stay in the list until the next prune.
    std::int64_t now = Time::unscaledTimeMicros();
    for (const Voice& v : voices_)
        if (v.id == id && v.endMicros > now) return true;
    return music_ && !music_->paused && music_->clip.id == id;
}

// ---------------------------------------------------------------- music

float AudioManager::PlayMusic(std::string_view id, float volume, bool loop) {
    // An unknown id returns before the current track is touched, whereas a refusal by the backend
    // clears the music record.
    const SoundClip* clip = FindClip(id);
    NoteRequest(id, clip != nullptr);
    if (!clip) return 0.0f;
    volume = SafeVolume(volume, id);
    SoundClip copy = *clip;  // the table may be replaced while the track plays
    // A fade left from the previous track would otherwise go on to pause or stop the new one.
    fade_.reset();
    fadeMul_ = 1.0f;
    float heard = Heard(volume, copy.category);
    if (!backend_->PlayMusic(copy, heard, loop)) {
        Log::Warningf("Audio: music '{}' could not be played", id);
        music_.reset();
        sentMusicVolume_ = -1.0f;
        return 0.0f;
    }
    sentMusicVolume_ = heard;
    float length = ClipLength(copy);
    music_ = Music{std::move(copy), volume, loop, false, length, 0, Time::frameCount()};
    return length;
}

const std::string& AudioManager::currentMusicId() const {
    static const std::string none;
    return music_ ? music_->clip.id : none;
}

float AudioManager::musicVolume() const {
    return music_ ? Heard(music_->volume * fadeMul_, music_->clip.category) : 0.0f;
}

void AudioManager::PushMusicVolume() {
    if (!music_) return;
    float heard = musicVolume();
    // Exact comparison is enough, since unchanged inputs give the same product.
    if (heard == sentMusicVolume_) return;
    sentMusicVolume_ = heard;
    backend_->SetMusicVolume(heard);
}

void AudioManager::StartFade(float to, float seconds, FadeEnd end) {
    // Starts from the current multiplier, so replacing a fade halfway causes no jump in volume.
    fade_ = Fade{fadeMul_, to, Time::ToMicros(seconds), 0, Time::frameCount(), end};
}

void AudioManager::PauseMusic(float fadeSeconds) {
    if (!music_ || music_->paused) return;
    if (fadeSeconds > 0.0f) {
        // The track counts as playing until the fade ends; OnPhase then does the actual pause.
        StartFade(0.0f, fadeSeconds, FadeEnd::Pause);
        return;
    }
    fade_.reset();
    music_->paused = true;
    backend_->PauseMusic();
}

void AudioManager::ResumeMusic(float fadeSeconds) {
    if (!music_) return;
    if (music_->paused) {
        music_->paused = false;
        fadeMul_ = fadeSeconds > 0.0f ? 0.0f : 1.0f;
        // Sent before the backend resumes, so the track does not come back at its old level.
        PushMusicVolume();
        backend_->ResumeMusic();
    }
    // Resuming also calls off a pause or stop that is still fading.
    if (fadeSeconds > 0.0f && fadeMul_ < 1.0f) {
        // If a fade-out had reached 0.4, a two second resume climbs from 0.4 to 1 over those two
        // seconds, and the pending pause or stop is dropped with the old fade.
        StartFade(1.0f, fadeSeconds, FadeEnd::None);
    } else {
        fade_.reset();
        fadeMul_ = 1.0f;
        PushMusicVolume();
    }
}

void AudioManager::StopMusic(float fadeSeconds) {
    if (!music_) return;
    // A paused track is stopped at once even when a fade is asked for, as there is nothing to hear
    // fading.
    if (fadeSeconds > 0.0f && !music_->paused) {
        StartFade(0.0f, fadeSeconds, FadeEnd::Stop);
        return;
    }
    StopMusicNow();
}

void AudioManager::StopMusicNow() {
    fade_.reset();
    fadeMul_ = 1.0f;
    music_.reset();
    sentMusicVolume_ = -1.0f;
    backend_->StopMusic();
}

// ---------------------------------------------------------------- volumes

void AudioManager::SetCategoryVolume(std::string_view category, float volume) {
    std::string cat(category);
    categoryVolumes_[cat] = SafeVolume(volume, category);
    // Drops finished voices first, so no volume is sent for them.
    PruneVoices();
    for (const Voice& v : voices_)
        if (v.category == cat) backend_->SetSoundVolume(v.handle, Heard(v.volume, v.category));
    PushMusicVolume();
}

float AudioManager::GetCategoryVolume(std::string_view category) const {
    auto it = categoryVolumes_.find(std::string(category));
    return it == categoryVolumes_.end() ? 1.0f : it->second;
}

void AudioManager::MuteAll() {
    // Mute is a flag and not a count: one UnmuteAll undoes several MuteAll calls.
    if (muted_) return;
    muted_ = true;
    PruneVoices();
    for (const Voice& v : voices_) backend_->SetSoundVolume(v.handle, 0.0f);
    PushMusicVolume();
}

void AudioManager::UnmuteAll() {
    if (!muted_) return;
    muted_ = false;
    PruneVoices();
    for (const Voice& v : voices_) backend_->SetSoundVolume(v.handle, Heard(v.volume, v.category));
    PushMusicVolume();
}

// ---------------------------------------------------------------- per frame

void AudioManager::OnPhase(Phase p) {
    if (p != Phase::Tweens) return;
    PruneVoices();
    if (!music_) return;
    int frame = Time::frameCount();
    std::int64_t dt = Time::unscaledDeltaMicros();
    // The frame that started the track is skipped, because its delta covers time before the track
    // began. Pausing freezes elapsed.
    if (!music_->paused && frame > music_->startFrame) {
        music_->elapsed += dt;
        // A length of 0 means unknown, so such a track runs until stopped.
        if (!music_->loop && music_->length > 0.0f && music_->elapsed >= Time::ToMicros(music_->length)) {
            StopMusicNow();
            return;
        }
    }
    if (fade_ && frame > fade_->startFrame) {
        fade_->elapsed += dt;
        // A duration that rounds to 0 microseconds is done at once, which also avoids dividing by
        // zero below. For a two second fade from 1 to 0, half a second gives t = 0.25 and a
        // multiplier of 0.75.
        bool done = fade_->elapsed >= fade_->duration;
        float t = done ? 1.0f
                       : static_cast<float>(static_cast<double>(fade_->elapsed) /
                                            static_cast<double>(fade_->duration));
        fadeMul_ = math::Lerp(fade_->from, fade_->to, t);
        PushMusicVolume();
        if (done) {
            // Copied out because the reset destroys the fade that holds it.
            FadeEnd end = fade_->end;
            fade_.reset();
            if (end == FadeEnd::Stop) {
                StopMusicNow();
            } else if (end == FadeEnd::Pause) {
                // The multiplier stays at 0 here; ResumeMusic sets it again before the track is
                // heard.
                music_->paused = true;
                backend_->PauseMusic();
            }
        }
    }
}

}  // namespace engine
