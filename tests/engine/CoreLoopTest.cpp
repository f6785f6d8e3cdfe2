// The frame's order, its clock and scene loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Steps a live engine runtime frame by frame and checks what each frame did to callbacks, clock,
// scenes, random draws, preferences and files. The recorder and the probe append to one vector
// owned by the test, so service phases and behaviour callbacks come out as a single sequence. The
// components used here hold plain pointers to the test's locals, which must be set before the
// first step. Tests that plant files in the data folder end the runtime first and then call
// Restart, because the behaviour they check happens on start.
struct PhaseRecorder : Service {
    std::vector<std::string>* out;
    explicit PhaseRecorder(std::vector<std::string>* o) : out(o) {}
    void OnPhase(Phase p) override {
        // Indexed by the integer value of the phase, so the names must stay in the enum's order.
        // FixedUpdate, Update, LateUpdate and OnDestroy are missing because they are behaviour
        // callbacks, which OrderProbe records.
        static const char* names[] = {"Input",     "PointerUi", "PointerWorld", "MainThread",
                                      "Physics",   "FixedStep", "Tweens",       "Routines",
                                      "DrawWorld", "Draw",      "EndOfFrame"};
        out->push_back(names[static_cast<int>(p)]);
    }
};

// Marks where behaviour callbacks fall between the service phases. Each callback writes through
// out without a null check, so the test sets it right after AddComponent.
struct OrderProbe : Behaviour {
    std::vector<std::string>* out = nullptr;
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void OnDestroy() override { out->push_back("OnDestroy"); }
};

using LoopTest = testing_support::EngineFixture;

TEST_F(LoopTest, FrameRunsItsPhasesInOrder) {
    std::vector<std::string> order;
    rt().AddService(std::make_unique<PhaseRecorder>(&order));
    auto* p = GameObject::Create("P")->AddComponent<OrderProbe>();
    p->out = &order;
    StepFrames(1, 0.02);  // a first frame only runs Start, so record the second
    order.clear();
    // Destruction is asked for before the step, yet the probe still gets its updates in that frame
    // and OnDestroy comes after EndOfFrame: the object lives until the frame is over.
    Object::Destroy(p->gameObject());
    // 0.02 s is the length of one fixed step, so FixedUpdate, Physics and FixedStep each appear
    // once in the expected list.
    Step(0.02);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Input", "PointerUi", "PointerWorld", "MainThread", "FixedUpdate",
                                        "Physics", "FixedStep", "Update", "Tweens", "Routines", "LateUpdate",
                                        "DrawWorld", "Draw", "EndOfFrame", "OnDestroy"}));
    // The profile covers that frame, section by section.
    const FrameProfile& prof = rt().frameProfile();
    EXPECT_EQ(prof.frame, Time::frameCount());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < FrameProfile::kCount; ++i) {
        EXPECT_GE(prof.micros[i], 0);
        EXPECT_FALSE(FrameProfile::name(i).empty());
        sum += prof.micros[i];
    }
    // At most, not equal: time spent between the measured sections may count in the total without
    // belonging to any of them.
    EXPECT_LE(sum, prof.totalMicros);
}

// After a long frame the fixed step catches up by at most its cap, and the time beyond it is
// dropped rather than owed to later frames.
TEST_F(LoopTest, LongFrameRunsAtMostTheCappedFixedStepsAndDropsTheRest) {
    int steps = 0;
    struct Counter : Behaviour {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("C")->AddComponent<Counter>()->n = &steps;
    // A frame of zero length lets the new component start without giving the fixed step any time,
    // so the counts below begin from nothing.
    StepFrames(1, 0.0);  // Start
    Step(1.0);           // 50 steps' worth
    EXPECT_EQ(steps, Time::kMaxFixedStepsPerFrame);
    steps = 0;
    // One step's worth of time must run one step. Had the long frame's surplus been kept, this
    // frame would run more than one.
    rt().StepMicros(Time::kFixedStepMicros);
    EXPECT_EQ(steps, 1) << "nothing carried over from the long frame";
    steps = 0;
    rt().StepMicros(Time::kMaxFixedStepsPerFrame * Time::kFixedStepMicros);  // exactly the cap runs in full
    EXPECT_EQ(steps, Time::kMaxFixedStepsPerFrame);
}

TEST_F(LoopTest, FixedStepsFollowScaledTimeWithoutDrift) {
    int steps = 0;
    struct Counter : Behaviour {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("C")->AddComponent<Counter>()->n = &steps;
    StepFrames(1, 0.0);  // Start
    // A frame of 1/60 s is shorter than a 0.02 s step, so some frames run one step and others
    // none. The remainder has to carry over between frames; dropping it each time would run no
    // step at all.
    StepFrames(300, 1.0 / 60.0);
    EXPECT_EQ(steps, 250);  // 5 s at 0.02 s a step
    Time::setTimeScale(0.5f);
    // 60 frames are 1 s of real time but 0.5 s of scaled time, and 0.5 / 0.02 adds 25 steps to the
    // 250.
    StepFrames(60, 1.0 / 60.0);
    EXPECT_EQ(steps, 275);
}

TEST_F(LoopTest, TimeScaleZeroHoldsScaledTimeWhileUnscaledGoesOn) {
    StepFrames(10, 0.1);
    float scaled = Time::time();
    float unscaled = Time::unscaledTime();
    Time::setTimeScale(0.0f);
    StepFrames(10, 0.1);
    EXPECT_FLOAT_EQ(Time::time(), scaled);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Ten frames of 0.1 s add 1 s here although the scale is zero.
    EXPECT_NEAR(Time::unscaledTime(), unscaled + 1.0f, 1e-5);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
    // Frames are counted while scaled time stands still: ten before the scale change and ten
    // after.
    EXPECT_EQ(Time::frameCount(), 20);
}

TEST_F(LoopTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    Scenes().RegisterScene("One", [] { GameObject::Create("FromOne"); });
    Scenes().RegisterScene("Two", [] { GameObject::Create("FromTwo"); });
    Scenes().LoadSceneNow("One");
    auto* keeper = GameObject::Create("Keeper");
    // Without this the keeper would go away with scene One, and its watcher could not report the
    // frame after the switch.
    DontDestroyOnLoad(keeper);
    std::vector<std::string> seen;
    struct Watcher : Behaviour {
        std::vector<std::string>* seen;
        void LateUpdate() override { seen->push_back(GameObject::Find("FromTwo") ? "two" : "one"); }
    };
    keeper->AddComponent<Watcher>()->seen = &seen;
    StepFrames(1);
    Scenes().LoadScene("Two");
    EXPECT_NE(GameObject::Find("FromOne"), nullptr) << "nothing changes mid-frame";
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("FromOne"), nullptr);
    EXPECT_NE(GameObject::Find("FromTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    StepFrames(1);
    // The second "one" is the point: the load was requested before that frame, but its LateUpdate
    // still ran in the old scene. Only the third frame sees the new one.
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "one", "two"}));
    EXPECT_EQ(Scenes().GetActiveScene().name, "Two");
}

TEST_F(LoopTest, AsyncLoadHoldsAtNinetyPercentUntilActivation) {
    Scenes().RegisterScene("Big", [] { GameObject::Create("BigRoot"); });
    auto op = Scenes().LoadSceneAsync("Big");
    op->setAllowSceneActivation(false);
    // Several frames pass so that the load has time to reach its holding point; without permission
    // to activate it must stay there, with no object of the scene built.
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("BigRoot"), nullptr);
    op->setAllowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("BigRoot"), nullptr);
}

TEST_F(LoopTest, RandomDrawsFollowTheirBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 4);
        // The integer range leaves out its upper bound, so 4 must not come up, while the float
        // range below may return its upper bound.
        ASSERT_TRUE(v == 2 || v == 3);
        sawMin |= v == 2;
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawMin);
    // Equal bounds are an empty range for integers, and the answer is the bound itself.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(LoopTest, PrefsSurviveARestartAndADamagedFileStartsEmpty) {
    PlayerPrefs::SetInt("volume", 3);
    PlayerPrefs::SetString("lang", "EN");
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "EN");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    std::string path = PlayerPrefs::store().path();
    // The runtime ends before the file is damaged, so that nothing it still holds can be written
    // over the broken text.
    runtime_.reset();
    ASSERT_TRUE(WriteFileAtomic(path, "{not json"));
    Restart();
    // "lang" was saved and never deleted, so its absence shows that the whole file was given up.
    // "volume" would prove nothing, having been deleted above.
    EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
    EXPECT_TRUE(Log::Contains("damaged"));
}

TEST_F(LoopTest, StartRemovesEveryUnfinishedAtomicWriteInTheDataFolderAndNothingElse) {
    namespace fs = std::filesystem;
    const fs::path data = dataDir();
    // What writes killed before their rename leave, in every folder the game writes to.
    const char* leftovers[] = {"prefs.json.tmp.Ab12Cd", "platform/achievements.json.tmp.x9Y8z7",
                               "SaveSlot_mess.json.tmp.QQQQQQ", "cache/sheets/dialogue.json.tmp.123abc"};
    // Names that only look alike, and a folder of a leftover's name.
    const char* kept[] = {"prefs.json",        "notes.tmp.keep", "a.json.tmp.abcde", "a.json.tmp.abcdefg",
                          "a.json.tmp.ab-cde", ".tmp.abcdef",    "a.tmp.abcdef.bak", "platform/store.json"};
    runtime_.reset();
    for (const char* name : leftovers) ASSERT_TRUE(WriteFileAtomic((data / name).string(), "half"));
    // The near misses mark the edges of the pattern: exactly six letters or digits must follow
    // ".tmp.", with a name before it and nothing after. "abcde" is too short, "abcdefg" too long,
    // and "ab-cde" has a hyphen.
    for (const char* name : kept) ASSERT_TRUE(WriteFileAtomic((data / name).string(), "mine"));
    // This name fits the pattern in full, so only its being a folder keeps it.
    fs::create_directories(data / "old.json.tmp.Zz0Zz0");
    Restart();
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / "old.json.tmp.Zz0Zz0"));
    // The count equals the length of the leftovers list and must change with it; the folder and
    // the lookalikes are not counted.
    EXPECT_TRUE(Log::Contains("Removed 4 unfinished writes"));
}

TEST_F(LoopTest, SecretSettingsAreMasked) {
    // Secrets are listed by dotted path: "save.password" means the password member of the save
    // object. Code that asks for the value still gets it; only the display text hides it.
    nlohmann::ordered_json j = {{"secret", {"save.password"}},
                                {"save", {{"password", "hunter2"}, {"slot", 1}}}};
    Settings::Get().LoadFromJson(j);
    EXPECT_EQ(Settings::Get().GetString("save.password"), "hunter2");
    EXPECT_TRUE(Settings::Get().IsSecret("save.password"));
    EXPECT_EQ(Settings::Get().ToDisplayString().find("hunter2"), std::string::npos);
    EXPECT_EQ(Settings::Get().GetInt("save.slot"), 1);
}

TEST_F(LoopTest, ClockMovesWithUnscaledTimeOnceFixed) {
    EXPECT_EQ(Clock::UtcNowMs(), testing_support::kFixedDateMs);
    Time::setTimeScale(0.0f);
    StepFrames(10, 0.5);
    // 10 frames of 0.5 s are 5000 ms, and the zero time scale does not hold them back.
    EXPECT_EQ(Clock::UtcNowMs(), testing_support::kFixedDateMs + 5000);
}

}  // namespace
