// Global flags and screen metrics, the stable hash, player ids and the clock seed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Screen.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/Global.h"
#include "game/frame/Instant.h"
#include "game/frame/ScHelper.h"
#include "game/frame/UniqueID.h"
#include "support/EngineFixture.h"

namespace {

class GlobalState : public testing_support::EngineFixture {
  protected:
    // Makes the safe area cover the whole screen, so the offsets start at zero until a test sets a
    // smaller area. Inside this class the plain name Screen means this method, hence the qualified
    // engine::Screen.
    void Screen(int w, int h) {
        engine::Screen::SetSize(w, h);
        engine::Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
    }
};

TEST_F(GlobalState, SafeAreaAndRescaleMetrics) {
    Screen(1080, 1920);
    EXPECT_FLOAT_EQ(Global::safeAreaTopOffset(), 0.0f);
    EXPECT_FLOAT_EQ(Global::safeAreaBottomOffset(), 0.0f);
    EXPECT_FALSE(Global::HasSafeArea());
    EXPECT_FLOAT_EQ(Global::withinMarginsRescaleRatio(), 1.0f);
    EXPECT_FLOAT_EQ(Global::scrollViewRescale(), 1.0f);

    // The rectangle is x, y, width, height with y counted from the bottom. On 1080x1920 that
    // leaves 1920 - 100 - 1700 = 120 at the top and 1080 - 10 - 1050 = 20 at the right.
    engine::Screen::SetSafeArea({10.0f, 100.0f, 1050.0f, 1700.0f});
    EXPECT_TRUE(Global::HasSafeArea());
    EXPECT_FLOAT_EQ(Global::safeAreaTopOffset(), 120.0f);
    EXPECT_FLOAT_EQ(Global::safeAreaBottomOffset(), 100.0f);
    EXPECT_FLOAT_EQ(Global::safeAreaLeftOffset(), 10.0f);
    EXPECT_FLOAT_EQ(Global::safeAreaRightOffset(), 20.0f);

    // The expected ratios equal height / width in whole numbers, times 0.5625: 2340 / 1080 gives 2
    // and so 1.125, while 1080 / 1920 gives 0.
    struct Case {
        int w, h;
        float ratio;
    } cases[] = {{1080, 1080, 0.5625f}, {1920, 1080, 0.0f}, {1080, 2340, 1.125f}, {1080, 1920, 0.5625f}};
    for (const auto& c : cases) {
        Screen(c.w, c.h);
        EXPECT_FLOAT_EQ(Global::rescaleRatio(), c.ratio) << c.w << "x" << c.h;
    }
}

TEST_F(GlobalState, FlagsRulesAndStagingPreference) {
    // Rarity 4 has no name of its own and falls back to "common".
    for (auto [rarity, name] :
         {std::pair{0, "common"}, {1, "rare"}, {2, "epic"}, {3, "legendary"}, {4, "common"}})
        EXPECT_EQ(Global::GetRarityName(rarity), name);
    EXPECT_FALSE(Global::HasSpecialEvent());
    // The word "none" counts as no event, just as the empty string does.
    Global::specialEvent = "none";
    EXPECT_FALSE(Global::HasSpecialEvent());
    Global::specialEvent = "halloween";
    EXPECT_TRUE(Global::HasSpecialEvent());
    EXPECT_TRUE(Global::IsSpecialItem("ITEM-146"));
    EXPECT_FALSE(Global::IsSpecialItem("ITEM-147"));

    // The rows run one after another on the same globals, so each also checks that flags from the
    // row before are cleared: defense is on after GOD_MODE and must be off after DODGE_MODE.
    struct Mode {
        PlayMode mode;
        bool attack, dodge, defense;
    } modes[] = {{PlayMode::GOD_MODE, true, false, true},
                 {PlayMode::DODGE_MODE, true, true, false},
                 {PlayMode::BOTH_GOD_MODE, false, false, false},
                 {PlayMode::NORMAL, false, false, false}};
    for (const auto& m : modes) {
        Global::setPlayMode(m.mode);
        EXPECT_EQ(Global::playMode(), m.mode);
        EXPECT_EQ(Global::buffAttack, m.attack);
        EXPECT_EQ(Global::buffDodge, m.dodge);
        EXPECT_EQ(Global::buffDefense, m.defense);
    }

    engine::PlayerPrefs::SetInt("IS_STAGING", 2);
    Global::LoadSettings();
    EXPECT_FALSE(Global::isStaging);
    Global::isStaging = true;
    // Stores true before the restart. Restart resets the flag in memory, so staging can come back
    // only through LoadSettings.
    Global::SaveSettings();
    Restart();  // a new launch reads the saved preference file
    EXPECT_FALSE(Global::isStaging);
    EXPECT_TRUE(Global::specialEvent.empty());
    Global::LoadSettings();
    EXPECT_FALSE(Global::isStaging) << "a stored staging switch counts only for a developer";
    // The stored preference is unchanged from the load above; only the developer key differs, and
    // now the switch takes effect.
    engine::Settings::Get().Set(kDeveloperEnabledKey, true);
    Global::LoadSettings();
    EXPECT_TRUE(Global::isStaging);
    // Turns the developer switch off again so that this test does not leave it on.
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
}

TEST_F(GlobalState, StableHashAndJoins) {
    // The literal pins the hash itself. A changed algorithm would still agree with itself in the
    // comparison of equal texts below, but not with this value.
    EXPECT_EQ(ScHelper::GetStableHash("abc"), "20B01E");
    EXPECT_EQ(ScHelper::GetStableHash(""), "0");
    EXPECT_EQ(ScHelper::GetStableHash("abc"), ScHelper::GetStableHash(std::string("ab") + "c"));
    EXPECT_NE(ScHelper::GetStableHash("\xC3\xA9"), ScHelper::GetStableHash("\xA9"));  // hashed as UTF-16
    EXPECT_EQ(ScHelper::StichStrs({"Assets/", "a", "_b"}), "Assets/a_b");
    EXPECT_EQ(ScHelper::StichStrsDelimiter(", ", {"one"}), "one");
    EXPECT_EQ(ScHelper::StichStrsDelimiter(", ", {}), "");
    EXPECT_EQ(Quillora::Utilities::StichStrsDelimiter("-", {"a", "b", "c"}), "a-b-c");
}

TEST_F(GlobalState, PlayerIdsUseTheAlphabetAndNotTheSeededGenerator) {
    const std::string banned = "0ilo ILO";
    std::set<char> alphabet;
    // The set drops duplicates, so the size check counts distinct characters. 55 equals the 62
    // ASCII letters and digits less the seven banned ones; the space in the banned list is checked
    // too.
    for (const char* c : UniqueID::characters) alphabet.insert(c[0]);
    EXPECT_EQ(alphabet.size(), 55u);
    for (char b : banned) EXPECT_EQ(alphabet.count(b), 0u) << b;

    std::string id = UniqueID::getID(16);
    EXPECT_EQ(id.size(), 16u);
    for (char c : id) EXPECT_EQ(alphabet.count(c), 1u) << c;
    EXPECT_EQ(UniqueID::getID(0), "");
    EXPECT_EQ(UniqueID::getID(-2), "");
    // Players who start with the same seed must still get different ids.
    engine::Random::InitState(7);
    // Both ids are drawn right after the same seeding, so equal ids would mean the generator
    // behind them is engine::Random. With 16 characters from 55, a chance match is negligible.
    std::string first = UniqueID::getID(16);
    engine::Random::InitState(7);
    EXPECT_NE(UniqueID::getID(16), first);
}

TEST_F(GlobalState, InstantSeedAndScreen) {
    // The sum is 2054. The second call must give the same number, so the seed follows the clock
    // and not the number of calls.
    EXPECT_EQ(Instant::RandomSeed(), 2026 + 1 + 15 + 12);
    EXPECT_EQ(Instant::RandomSeed(), Instant::RandomSeed());
    Screen(1136, 640);
    EXPECT_TRUE(Instant::IsPhone5());
    EXPECT_FLOAT_EQ(Instant::aspectRatioRev(), 1136.0f / 640.0f);
    // An interval of zero has no remainder to test, so the answer is false with a log line instead
    // of a division by zero.
    EXPECT_FALSE(Instant::FrameCountReached(0));
    EXPECT_TRUE(engine::Log::Contains("never matches"));
    StepFrames(3);
    // The expectation is worked out from the live frame counter, so the test does not depend on
    // the count at which it began.
    EXPECT_EQ(Instant::FrameCountReached(3), engine::Time::frameCount() % 3 == 0);
    EXPECT_TRUE(Instant::FrameCountReached(1));
}

}  // namespace
