// The first scene's device check and the splash scene's fake progress bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "frame/StartupFixture.h"
#include "game/frame/BaseGameRequirementController.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SCLoadingScreenController.h"
#include "game/frame/SplashController.h"

using engine::SystemInfo;
using engine::platform::NativeDialogs;

namespace {

class StartupScenes : public StartupFixture {
  protected:
    // Builds the component with a row for each platform. The iOS row comes first and asks for
    // 99999 of memory, so a check that read the wrong row would turn away the device that is meant
    // to pass. The rows are set after the component is added, so Init must be called afterwards.
    BaseGameRequirementController* Check(float ram, float gl) {
        auto* check = engine::GameObject::Create("FirstScene")->AddComponent<BaseGameRequirementController>();
        PlatformRequirementInfo ios{"iOS", DevicePlatform::IOS, {{"Memory", DeviceSpec::RAM, 99999.0f}}};
        PlatformRequirementInfo android{
            "Android",
            DevicePlatform::ANDROID,
            {{"Memory", DeviceSpec::RAM, ram}, {"Graphics", DeviceSpec::OPENGL_VERSION, gl}}};
        check->prInfos = {ios, android};
        return check;
    }
};

TEST_F(StartupScenes, GraphicsVersionsCompareAsNumbers) {
    struct Case {
        const char* device;
        float min;
        bool pass;
    } cases[] = {
        {"OpenGL ES 3.0 V@415.0", 3.0f, true}, {"OpenGL ES 9.9", 3.0f, true},  {"OpenGL ES 2.0", 3.0f, false},
        {"OpenGL ES 3.0", 3.1f, false},        {"OpenGL ES 4.0", 3.1f, true},  {"OpenGL ES 3.1", 3.1f, true},
        {"OpenGL ES 4.2", 3.1f, true},         {"OpenGL ES 3.10", 3.2f, true}, {"Vulkan 1.3", 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(BaseGameRequirementController::MeetsGraphicsVersion(c.device, c.min), c.pass);
    }
}

TEST_F(StartupScenes, ADeviceExactlyAtAGraphicsMinimumPasses) {
    // Every minimum from 1.0 to 9.9 as the requirement table stores it (a float): the device at
    // it passes, the one a minor step below fails.
    for (int major = 1; major <= 9; ++major)
        for (int minor = 0; minor <= 9; ++minor) {
            // Most tenths have no exact float. 3.1 is stored as about 3.0999999, so cutting off
            // its minor part would give 0 instead of 1 and let a 3.0 device through; the lower
            // check below would catch that.
            const float min = static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
            const std::string at = "OpenGL ES " + std::to_string(major) + "." + std::to_string(minor);
            SCOPED_TRACE(at);
            EXPECT_TRUE(BaseGameRequirementController::MeetsGraphicsVersion(at, min));
            // A minor of 0 has no lower step within the same major version, so only the passing
            // side is tested.
            if (minor > 0) {
                const std::string below =
                    "OpenGL ES " + std::to_string(major) + "." + std::to_string(minor - 1);
                EXPECT_FALSE(BaseGameRequirementController::MeetsGraphicsVersion(below, min));
            }
        }
}

// Both devices have more than the 1000 of memory asked for and fail on graphics alone. Memory only
// picks the title, and the border lies between 1227 and 1228.
TEST_F(StartupScenes, AFailingDeviceIsWarnedByItsMemoryAndGoesOnWhenDismissed) {
    struct Case {
        int memory;
        const char* title;
    } cases[] = {{1228, "native_msg_barely_capable_requirement_title"},
                 {1227, "native_msg_not_able_run_requirement_title"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memory);
        SystemInfo::setSystemMemorySize(c.memory);
        SystemInfo::setGraphicsDeviceVersion("OpenGL ES 2.0");
        int done = 0;
        Check(1000.0f, 3.0f)->Init([&] { ++done; });
        // Exactly one dialog in each round: the answer at the end of the first round has emptied
        // the queue for the second.
        ASSERT_EQ(NativeDialogs::Get().pending().size(), 1u);
        EXPECT_EQ(NativeDialogs::Get().front()->title, c.title);
        EXPECT_EQ(done, 0);
        // The callback runs inside the answer, with no frame stepped, so a failing device is held
        // up only until the dialog is dismissed.
        NativeDialogs::Get().AnswerFront(0);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(StartupScenes, APassingDeviceOrAMissingListGoesOnAtOnce) {
    SystemInfo::setSystemMemorySize(1228);
    SystemInfo::setGraphicsDeviceVersion("OpenGL ES 3.1");
    int done = 0;
    // Memory and graphics both equal their minimums, so a check with "greater than" would fail
    // here.
    Check(1228.0f, 3.1f)->Init([&] { ++done; });
    // This component gets no requirement rows at all, which counts as passing.
    auto* none = engine::GameObject::Create("Other")->AddComponent<BaseGameRequirementController>();
    none->Init([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(NativeDialogs::Get().pending().empty());
}

TEST_F(StartupScenes, SplashCountsToNineteenThenLoadsTheLoadingScene) {
    RegisterGameScenes();
    engine::Screen::SetSize(1080, 1920);
    engine::Scenes().LoadSceneNow("SplashScene");
    // A tiny first step starts the scene while the counter still stands at 0.
    StepFrames(1, 0.001);
    auto* splash = engine::FindObjectOfType<SplashController>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->fakeLoadingText->text(), "0%");
    EXPECT_EQ(splash->fakeLoadintTextDetail->text(), "0/430");
    // One count per frame: 19 frames of 0.025 s make 0.475 s, just short of the half-second fade.
    StepFrames(19, 0.025);
    EXPECT_EQ(splash->fakeLoadingText->text(), "19%");
    EXPECT_EQ(splash->fakeLoadintTextDetail->text(), "19/430");
    const float width = splash->loadingBar->rectTransform()->sizeDelta().x;
    // Each count adds one hundredth of the screen width: 1080 * 0.01 * 19 = 205.2.
    EXPECT_FLOAT_EQ(width, 1080.0f * 0.01f * 19.0f);
    EXPECT_LT(splash->logo->alpha(), 1.0f);  // the half-second fade-in is still running
    StepFrames(1, 0.025);  // the last wait ends; the next scene is a second away
    EXPECT_FLOAT_EQ(splash->logo->alpha(), 1.0f);
    // 0.9 s into the one-second wait the splash must still be up; the three frames after the check
    // bring it to 1.2 s, past the end.
    StepFrames(9, 0.1);
    EXPECT_EQ(engine::Scenes().GetActiveScene().name, "SplashScene");
    StepFrames(3, 0.1);
    // The loading scene is up (it goes on at once to load the main scene behind its screen).
    EXPECT_EQ(engine::FindObjectOfType<SplashController>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<SCLoadingScreenController>(), nullptr);
}

}  // namespace
