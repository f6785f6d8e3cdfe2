/*
 * Appends a record of every operation to one growing list instead of making sound, and answers
 * true to both play requests so that callers carry on as if a device were there.
 */
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

bool HeadlessAudioBackend::PlaySound(int voice, const SoundClip& clip, float volume) {
    calls_.push_back({AudioOp::PlaySound, clip.id, voice, volume, false});
    return true;
}
void HeadlessAudioBackend::SetSoundVolume(int voice, float volume) {
    calls_.push_back({AudioOp::SetSoundVolume, {}, voice, volume, false});
}
bool HeadlessAudioBackend::PlayMusic(const SoundClip& clip, float volume, bool loop) {
    musicVolume_ = volume;
    calls_.push_back({AudioOp::PlayMusic, clip.id, 0, volume, loop});
    return true;
}
void HeadlessAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    calls_.push_back({AudioOp::SetMusicVolume, {}, 0, volume, false});
}
// Pausing, resuming and stopping leave musicVolume_ as it was; the zero volume in their records is
// only a filler.
void HeadlessAudioBackend::PauseMusic() {
    calls_.push_back({AudioOp::PauseMusic, {}, 0, 0.0f, false});
}
void HeadlessAudioBackend::ResumeMusic() {
    calls_.push_back({AudioOp::ResumeMusic, {}, 0, 0.0f, false});
}
void HeadlessAudioBackend::StopMusic() {
    calls_.push_back({AudioOp::StopMusic, {}, 0, 0.0f, false});
}

}  // namespace engine
