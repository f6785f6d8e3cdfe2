// The SDL2_mixer device on SDL's dummy driver: clips without files play as generated tones, and
// the device measures a clip whose table length is missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioManager.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AudioSdlTest = testing_support::EngineFixture;

TEST_F(AudioSdlTest, MissingFilesPlayAsTonesAndUnknownLengthsAreMeasured) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioBackend> device = CreateSdlAudioBackend(dataDir());
    if (!device) GTEST_SKIP() << "no SDL audio driver here";
    SoundClip unmeasured{"SFX_blip", "missing.ogg", 0.0f, "SFX"};
    EXPECT_NEAR(device->MeasureLength(unmeasured), 0.2f, 1e-3f);
    AudioManager& audio = AudioManager::Get();
    audio.SetBackend(std::move(device));
    SoundTable t;
    t.Add(unmeasured);
    t.Add({"BGM_loop", "", 3.0f, "Music"});
    audio.SetSoundTable(std::move(t));
    EXPECT_NEAR(audio.Play("SFX_blip"), 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(audio.PlayMusic("BGM_loop"), 3.0f);
    audio.SetCategoryVolume("Music", 0.5f);
    audio.PauseMusic();
    audio.ResumeMusic();
    audio.StopMusic();
    EXPECT_EQ(audio.currentMusicId(), "");
}

}  // namespace
