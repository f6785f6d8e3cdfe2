// Sounds and music: clip lengths from the bundle's table, category volumes and mute as the device
// hears them, and music fades on the unscaled clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test asks the audio manager for sounds or music, then checks both what the manager reports
// and what the headless device was told, read from its recorded calls. The device is reached by a
// reference cast, so any other backend throws std::bad_cast. The last call is the back of that
// record, so something must have reached the device before it is read.
class AudioTest : public testing_support::EngineFixture {
  protected:
    AudioManager& audio() { return AudioManager::Get(); }
    HeadlessAudioBackend& device() { return dynamic_cast<HeadlessAudioBackend&>(audio().backend()); }
    const AudioCall& lastCall() { return device().calls().back(); }
};

TEST_F(AudioTest, PlayReturnsTheTableLengthAndPlaysForThatLongOnTheUnscaledClock) {
    EXPECT_FLOAT_EQ(audio().Play("SFX_hit_melee"), 0.45f);
    EXPECT_EQ(lastCall().op, AudioOp::PlaySound);
    EXPECT_EQ(lastCall().id, "SFX_hit_melee");
    Time::setTimeScale(0.0f);  // a paused game still hears its sounds end
    // Four frames make 0.4 s, just short of the 0.45 s clip; the next 0.05 s brings it to its
    // exact end.
    StepFrames(4, 0.1);
    EXPECT_TRUE(audio().IsPlaying("SFX_hit_melee"));
    Step(0.05);
    EXPECT_FALSE(audio().IsPlaying("SFX_hit_melee"));
    EXPECT_FALSE(audio().IsPlaying("SFX_coin"));
}

TEST_F(AudioTest, UnknownIdPlaysNothingAndLogsOnce) {
    // Forget earlier calls, so the empty list below speaks for these two requests alone.
    device().ClearCalls();
    EXPECT_EQ(audio().Play("SFX_no_such"), 0.0f);
    EXPECT_EQ(audio().PlayMusic("SFX_no_such"), 0.0f);
    EXPECT_TRUE(device().calls().empty());
    EXPECT_FALSE(audio().IsPlaying("SFX_no_such"));
    // Play and PlayMusic share the once-per-id rule: two failed requests, one line.
    EXPECT_EQ(Log::Count("SFX_no_such"), 1);
}

TEST_F(AudioTest, EveryRequestedIdIsKeptOnceInOrderAndTheUnknownOnesApart) {
    audio().PlayMusic("BGM_town");
    audio().Play("SFX_coin");
    audio().Play("SFX_no_such");
    audio().Play("SFX_coin");
    audio().PlayMusic("BGM_no_such");
    audio().PlayMusic("BGM_town");
    // Sounds and music share one list in order of first request. Unknown ids are in it too, and
    // the repeated coin and town add nothing.
    EXPECT_EQ(audio().requestedIds(),
              (std::vector<std::string>{"BGM_town", "SFX_coin", "SFX_no_such", "BGM_no_such"}));
    EXPECT_EQ(audio().missingIds(), (std::vector<std::string>{"SFX_no_such", "BGM_no_such"}));
}

TEST_F(AudioTest, CategoryVolumesAndMuteScaleWhatIsPlaying) {
    audio().SetCategoryVolume("SFX", 0.5f);
    audio().SetCategoryVolume("Music", 0.25f);
    audio().Play("SFX_level_up", 0.8f);
    EXPECT_FLOAT_EQ(lastCall().volume, 0.4f);
    // Kept now, because starting the music replaces the last call.
    int voice = lastCall().voice;
    audio().PlayMusic("BGM_town");
    EXPECT_FLOAT_EQ(lastCall().volume, 0.25f);

    audio().SetCategoryVolume("SFX", 1.0f);  // reaches the sound already playing, not the music
    // The sound's own 0.8 is remembered apart from its category: 0.8 x 0.5 gave 0.4, and now 0.8 x
    // 1.0 gives 0.8.
    EXPECT_EQ(lastCall().op, AudioOp::SetSoundVolume);
    EXPECT_EQ(lastCall().voice, voice);
    EXPECT_FLOAT_EQ(lastCall().volume, 0.8f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.25f);

    audio().MuteAll();
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.0f);
    EXPECT_EQ(audio().Play("SFX_coin"), 0.25f);  // muted sounds still play, silently
    EXPECT_FLOAT_EQ(lastCall().volume, 0.0f);
    // Muting changes the volume, not the playing state.
    EXPECT_TRUE(audio().IsPlaying("SFX_level_up"));
    audio().UnmuteAll();
    // The category volume survives the mute, so unmuting brings back 0.25 rather than full volume.
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio().GetCategoryVolume("Unset"), 1.0f);
}

TEST_F(AudioTest, StopWithFadeLowersTheVolumeOnUnscaledTimeThenStops) {
    audio().PlayMusic("BGM_town");
    Time::setTimeScale(0.0f);
    audio().StopMusic(1.0f);
    Step(0.5);
    // Half of the one-second fade has passed. Until it ends the track is still current and counts
    // as playing.
    EXPECT_NEAR(device().musicVolume(), 0.5f, 1e-5f);
    EXPECT_EQ(audio().currentMusicId(), "BGM_town");
    EXPECT_TRUE(audio().IsPlaying("BGM_town"));
    Step(0.5);
    EXPECT_EQ(audio().currentMusicId(), "");
    EXPECT_FALSE(audio().IsPlaying("BGM_town"));
    EXPECT_EQ(lastCall().op, AudioOp::StopMusic);
}

TEST_F(AudioTest, PauseFadesOutAndResumeFadesBackIn) {
    audio().PlayMusic("BGM_forest");
    audio().PauseMusic(0.2f);
    StepFrames(3, 0.1);
    EXPECT_TRUE(audio().isMusicPaused());
    // A paused track is not playing but keeps its id, unlike a stopped one.
    EXPECT_FALSE(audio().IsPlaying("BGM_forest"));
    EXPECT_EQ(audio().currentMusicId(), "BGM_forest");
    EXPECT_EQ(lastCall().op, AudioOp::PauseMusic);

    audio().ResumeMusic(0.2f);
    EXPECT_EQ(lastCall().op, AudioOp::ResumeMusic);
    // The device resumes while still silent and the volume climbs from there: 0.1 s of the 0.2 s
    // fade gives 0.5.
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.0f);
    Step(0.1);
    EXPECT_NEAR(audio().musicVolume(), 0.5f, 1e-5f);
    Step(0.1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);

    // A new track during a fade-out takes over at full volume.
    audio().StopMusic(1.0f);
    StepFrames(3, 0.1);
    EXPECT_GT(audio().PlayMusic("BGM_boss"), 0.0f);
    // Two seconds run well past the 0.7 s the old fade had left, so a leftover fade would show up
    // as a stopped or quieter boss track.
    StepFrames(20, 0.1);
    EXPECT_EQ(audio().currentMusicId(), "BGM_boss");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
}

TEST_F(AudioTest, MusicThatDoesNotLoopEndsAfterItsLength) {
    EXPECT_FLOAT_EQ(audio().PlayMusic("BGM_forest_Pre", 1.0f, false), 4.0f);
    // 39 frames make 3.9 s of the 4 s track; the 40th ends it and clears the current id.
    StepFrames(39, 0.1);
    EXPECT_TRUE(audio().IsPlaying("BGM_forest_Pre"));
    Step(0.1);
    EXPECT_EQ(audio().currentMusicId(), "");
}

TEST_F(AudioTest, BadTableRowsAreSkippedWithALogLine) {
    SoundTable t;
    // Only the first row is usable: the others have a negative length, a length that is text, and
    // a number in place of a row object.
    t.LoadJson(nlohmann::ordered_json::parse(
        R"({"ok": {"file": "a.ogg", "length": 1.5}, "neg": {"length": -1}, "str": {"length": "x"}, "row": 3})"));
    EXPECT_EQ(t.size(), 1u);
    ASSERT_NE(t.Find("ok"), nullptr);
    // The row names no category, so it falls back to this one.
    EXPECT_EQ(t.Find("ok")->category, "SFX");
    EXPECT_TRUE(Log::Contains("'neg'"));
    EXPECT_TRUE(Log::Contains("'str'"));
    EXPECT_TRUE(Log::Contains("'row'"));
    t.LoadJson(nlohmann::ordered_json::array());
    EXPECT_TRUE(Log::Contains("not an object"));
}

}  // namespace
