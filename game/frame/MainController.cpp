#include "game/frame/MainController.h"

#include "engine/audio/AudioManager.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/CachedObject.h"

int MainController::SfxVolumeIndex() const {
    return engine::PlayerPrefs::GetInt("qzt_sfx_on", 2);
}

float MainController::SFXVolume() const {
    const int step = SfxVolumeIndex();
    if (step < 0 || step >= static_cast<int>(sfxVolumes.size()))
        return sfxVolumes[0];  // a bad stored step is silence
    return sfxVolumes[static_cast<std::size_t>(step)];
}

float MainController::PlayAudio(std::string_view audioID, bool addPrefix) {
    const float volume = SFXVolume();
    if (volume == 0.0f) return 0.0f;
    std::string id = addPrefix ? "SFX_" + std::string(audioID) : std::string(audioID);
    return engine::AudioManager::Get().Play(id, volume);
}

// The service locator's accessor, beside the class it reads.
MainController* CachedObject::MAIN_GAME() {
    return MainController::Instance();
}
