// Skeleton glue: playing by name with the "default" rule, durations of missing animations, and
// the sounds played on animation events (game time) and starts (real time).
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/presentation/EffectComponents.h"
#include "game/presentation/effects/SkeletonAnimTriggeredAudio.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::SkeletonAnimation;

namespace {

// Builds a skeleton whose "attack" carries a "hit" event at time 0, so the event is due as soon as
// the animation plays. With the flag set, "default" is put in front of the others, and
// GetFirstAnim is expected to return it because of that position.
std::string SkeletonJson(bool withDefault) {
    std::string anims = R"({"name": "attack", "duration": 0.5, "events": [{"name": "hit", "time": 0}]},
                           {"name": "idle", "duration": 1.25})";
    if (withDefault) anims = R"({"name": "default", "duration": 2.0}, )" + anims;
    return R"({"name": "Dummy", "bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "attachments": []}],
              "animations": [)" +
           anims + "]}";
}

class SkeletonGlueTest : public testing_support::EngineFixture {
  protected:
    // The base set-up runs first because the registration dereferences the current component
    // registry, which must exist by then.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEffectComponents(*engine::ComponentRegistry::Current());
    }
    // Each call parses its own data and makes its own object, so a test can hold a figure with
    // "default" next to one without and their tracks do not mix. The data is set before
    // Initialize.
    SkeletonAnimation* Figure(bool withDefault) {
        GameObject* go = GameObject::Create("Figure");
        auto* ske = go->AddComponent<SkeletonAnimation>();
        ske->setSkeletonData(engine::SkeletonData::Parse(SkeletonJson(withDefault), "test"));
        ske->Initialize(true);
        return ske;
    }
    static std::string Current(SkeletonAnimation* s, int track) {
        auto e = s->state()->GetCurrent(track);
        return e ? e->animation().name : "<none>";
    }
};

TEST_F(SkeletonGlueTest, PlayWithDefaultKeepsDefaultOnTrackZero) {
    SkeletonAnimation* with = Figure(true);
    // The returned length is that of the requested animation, 1.25 s, and not the 2.0 s of the
    // "default" running beneath it.
    EXPECT_FLOAT_EQ(SkeletonWrapper::PlayWithDefault(with, "idle", true), 1.25f);
    EXPECT_EQ(Current(with, 0), "default");
    EXPECT_EQ(Current(with, 1), "idle");
    EXPECT_TRUE(with->state()->GetCurrent(1)->loop());

    // Without a "default" there is nothing to keep underneath, so the requested animation takes
    // track 0 and track 1 stays empty.
    SkeletonAnimation* without = Figure(false);
    EXPECT_FLOAT_EQ(SkeletonWrapper::PlayWithDefault(without, "attack", false), 0.5f);
    EXPECT_EQ(Current(without, 0), "attack");
    EXPECT_EQ(Current(without, 1), "<none>");

    // An unknown name gives a length of 0 rather than an error, so a caller that waits for the
    // returned time does not wait at all.
    EXPECT_FLOAT_EQ(SkeletonWrapper::PlayWithDefault(without, "missing", false), 0.0f);
    EXPECT_FLOAT_EQ(SkeletonWrapper::Duration(without, "missing"), 0.0f);
    // The last argument picks the track: "idle" must land on track 2.
    EXPECT_FLOAT_EQ(SkeletonWrapper::Play(without, "idle", false, 2), 1.25f);
    EXPECT_EQ(Current(without, 2), "idle");
    // A null skeleton is accepted: the lookup gives null and playing gives a length of 0.
    EXPECT_EQ(SkeletonWrapper::GetAnim(nullptr, "idle"), nullptr);
    EXPECT_FLOAT_EQ(SkeletonWrapper::Play(nullptr, "idle"), 0.0f);
    EXPECT_EQ(SkeletonWrapper::GetFirstAnim(with)->name, "default");
}

TEST_F(SkeletonGlueTest, EventSoundWaitsOnGameTimeAndStartSoundOnRealTime) {
    auto& audio = engine::AudioManager::Get();
    SkeletonAnimation* ske = Figure(false);
    auto* onEvent = ske->gameObject()->AddComponent<SkeletonAnimTriggeredAudio>();
    onEvent->skeAnim = engine::Ref<SkeletonAnimation>(ske);
    // This id already carries the "SFX_" prefix while the start sound below is given without it.
    // Both must end up as a single-prefixed id. The last field is the delay in seconds, here 0.2.
    onEvent->animTriggeredAudioInfos.push_back({"attack", "hit", "SFX_hit_melee", false, 0.2f});
    // With no delay this sound would play at once if the event name alone were matched. The coin
    // check at the end of the test shows that the animation name has to match too.
    onEvent->animTriggeredAudioInfos.push_back({"idle", "hit", "coin", false, 0.0f});  // other animation
    auto* onStart = ske->gameObject()->AddComponent<SkeletonAnimStartAudio>();
    onStart->skeAnim = engine::Ref<SkeletonAnimation>(ske);
    onStart->animTriggeredAudioInfos.push_back({"attack", "", "hit_ranged", false, 0.2f});
    // This frame must come before Play, or the components would not yet be listening when "attack"
    // starts.
    StepFrames(1);  // both subscribe when they start

    SkeletonWrapper::Play(ske, "attack");
    StepFrames(1);  // the event at time 0 fires on the first update
    // With the scale at 0, four frames of 0.1 s let 0.4 s of real time pass and no game time. That
    // is beyond both 0.2 s delays, so whichever sound plays now was waiting on real time.
    engine::Time::setTimeScale(0.0f);
    StepFrames(4, 0.1);
    EXPECT_TRUE(audio.IsPlaying("SFX_hit_ranged")) << "start sounds wait on real time";
    EXPECT_FALSE(audio.IsPlaying("SFX_hit_melee")) << "event sounds wait on game time";
    // Game time runs again for 3 x 0.1 = 0.3 s, enough to use up what is left of the event sound's
    // 0.2 s delay.
    engine::Time::setTimeScale(1.0f);
    StepFrames(3, 0.1);
    EXPECT_TRUE(audio.IsPlaying("SFX_hit_melee")) << "played once, the prefix not doubled";
    EXPECT_FALSE(audio.IsPlaying("SFX_coin"));
}

TEST(AnimTriggeredAudioInfoTest, EverySfxPrefixIsStripped) {
    // The prefix stands both at the start and in the middle, so stripping just the leading one
    // would leave "boss_SFX_roar". Reading the sound through TriggerAudio also leaves the
    // processed flag set.
    AnimTriggeredAudioInfo info{"a", "b", "SFX_boss_SFX_roar", false, 0.0f};
    EXPECT_EQ(info.TriggerAudio(), "boss_roar");
    EXPECT_TRUE(info.isProccessed);
}

}  // namespace
