// The SDL2_mixer device on SDL's dummy driver: clips without files play as generated tones, and
// the device measures a clip whose table length is missing. Every file the shipped sound table
// names decodes, lasts as long as the table says (what counts as playing is timed by the table),
// and a shipped track streams as music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Application.h"
#include "support/BuildPaths.h"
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

TEST_F(AudioSdlTest, EveryShippedSoundDecodesAtItsTableLength) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string folder = testing_support::SourceContentDir() + "/sc_resources/Sounds";
    std::unique_ptr<AudioBackend> device = CreateSdlAudioBackend(folder);
    if (!device) GTEST_SKIP() << "no SDL audio driver here";
    std::string text;
    ASSERT_TRUE(ReadFile(folder + "/sounds.json", text));
    const auto table = nlohmann::ordered_json::parse(text);
    std::set<std::string> files;
    for (const auto& [id, row] : table.items()) {
        const std::string file = row.value("file", "");
        if (!files.insert(file).second) continue;
        SCOPED_TRACE(id + " (" + file + ")");
        ASSERT_TRUE(std::filesystem::exists(folder + "/" + file));
        const float length = row.value("length", 0.0f);
        // A tone would stand in for a file that does not decode, and it lasts at most a second.
        EXPECT_NEAR(device->MeasureLength({id, file, 0.0f, row.value("category", "SFX")}), length,
                    0.02f + 0.01f * length);
    }
    EXPECT_TRUE(device->PlayMusic({"BGM_town", "town.ogg", 64.0f, "Music"}, 0.5f, true));
    device->PauseMusic();
    device->ResumeMusic();
    EXPECT_TRUE(device->PlayMusic({"BGM_boss", "boss.ogg", 40.0f, "Music"}, 0.5f, false));
    device->StopMusic();
}

}  // namespace
