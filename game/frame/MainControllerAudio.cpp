// The music and sound-effect volume steps with their labels, playing a sound or a track by id and
// the popups' slide sounds.
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/Localized.h"
#include "game/frame/MainController.h"

namespace {
// Both preferences hold a volume step from 0 to 3 as an integer, not an on/off flag.
constexpr const char* kMusicPref = "qzt_music_on";
constexpr const char* kSfxPref = "qzt_sfx_on";

// Turns anything outside 0 to 3 into 0, so -1 and 4 both store 0. setBgmVolumeIndex indexes
// bgmVolumes with the result unchecked.
int StoredStep(int step) {
    return step >= 0 && step < 4 ? step : 0;
}
}  // namespace

// Gives the stored step as it is, or 2 when nothing was saved; SFXVolume does the range check
// before indexing.
int MainController::SfxVolumeIndex() const {
    return engine::PlayerPrefs::GetInt(kSfxPref, 2);
}

float MainController::SFXVolume() const {
    const int step = SfxVolumeIndex();
    if (step < 0 || step >= static_cast<int>(sfxVolumes.size()))
        return sfxVolumes[0];  // a bad stored step is silence
    return sfxVolumes[static_cast<std::size_t>(step)];
}

float MainController::PlayAudio(std::string_view audioID, bool addPrefix) {
    const float volume = SFXVolume();
    // At volume 0 the audio manager isn't called at all.
    if (volume == 0.0f) return 0.0f;
    std::string id = addPrefix ? "SFX_" + std::string(audioID) : std::string(audioID);
    return engine::AudioManager::Get().Play(id, volume);
}

int MainController::BgmVolumeIndex() const {
    return engine::PlayerPrefs::GetInt(kMusicPref, 2);
}

void MainController::setBgmVolumeIndex(int step) {
    const int stored = StoredStep(step);
    engine::PlayerPrefs::SetInt(kMusicPref, stored);
    // Music takes its volume from this category, so the step has to be pushed here; effects need
    // no such call because PlayAudio reads the step anew for each sound.
    engine::AudioManager::Get().SetCategoryVolume("Music", bgmVolumes[static_cast<std::size_t>(stored)]);
    engine::PlayerPrefs::Save();
}

void MainController::setSfxVolumeIndex(int step) {
    engine::PlayerPrefs::SetInt(kSfxPref, StoredStep(step));
    engine::PlayerPrefs::Save();
}

float MainController::BGMVolume() const {
    const int step = BgmVolumeIndex();
    if (step < 0 || step >= static_cast<int>(bgmVolumes.size())) return bgmVolumes[0];
    return bgmVolumes[static_cast<std::size_t>(step)];
}

std::array<std::string, 4> MainController::BgmLabels() const {
    return {Localized("bgm_off"), Localized("bgm_low"), Localized("bgm_med"), Localized("bgm_high")};
}

std::array<std::string, 4> MainController::SfxLabels() const {
    return {Localized("sfx_off"), Localized("sfx_low"), Localized("sfx_med"), Localized("sfx_high")};
}

float MainController::PlayMusic(std::string_view audioID, bool addPrefix) {
    const std::string id = addPrefix ? "BGM_" + std::string(audioID) : std::string(audioID);
    engine::AudioManager& audio = engine::AudioManager::Get();
    // Asking for the current track again doesn't restart it: a paused one resumes and 0 is
    // returned. An empty id skips this test.
    if (!id.empty() && audio.currentMusicId() == id) {
        if (audio.isMusicPaused()) audio.ResumeMusic();
        return 0.0f;
    }
    return audio.PlayMusic(id, 1.0f);
}

// A slide-in is dropped while a slide-out still sounds, and HidePopupSFX does the reverse.
// IsPlaying needs the full id, whereas PlayAudio adds the prefix itself.
void MainController::ShowPopupSFX() {
    if (!engine::AudioManager::Get().IsPlaying("SFX_ui_slide_out")) PlayAudio("ui_slide_in", true);
}

void MainController::HidePopupSFX() {
    if (!engine::AudioManager::Get().IsPlaying("SFX_ui_slide_in")) PlayAudio("ui_slide_out", true);
}
