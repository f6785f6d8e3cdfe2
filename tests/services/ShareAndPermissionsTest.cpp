// The share sheet and the storage permission as the memory card uses them, on the platform's
// share-sheet and permission stand-ins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/assets/Bundle.h"
#include "engine/platform/DevicePermissions.h"
#include "engine/platform/ShareSheet.h"
#include "game/services/OrvexAndroidMobileProDevicePermissionsHandler.h"
#include "game/services/OrvexAndroidShareUtility.h"
#include "game/services/OrvexIOSShareUtility.h"
#include "support/EngineFixture.h"

using namespace Quillora::DevicePermissions;
using engine::platform::kWriteExternalStorage;
using engine::platform::ShareOutcome;

namespace {

// Drives the share utilities and the permission handler against the platform's own ShareSheet and
// DevicePermissions objects, which the two accessors fetch. Each test sets the answer the platform
// will give, makes the request, checks what reached the platform, and then steps frames until the
// reply arrives. Replies are counted in frames, so a callback must not have run before those
// frames have passed.
class ShareAndPermissionsTest : public testing_support::EngineFixture {
  protected:
    engine::platform::ShareSheet& sheet() { return engine::platform::ShareSheet::Get(); }
    engine::platform::DevicePermissions& permissions() { return engine::platform::DevicePermissions::Get(); }
};

TEST_F(ShareAndPermissionsTest, ShareSheetsHandOverTheirTextsAndRunTheCallbackOnEveryFinish) {
    const auto picture = std::make_shared<const engine::TextureAsset>();
    for (ShareOutcome outcome : {ShareOutcome::Completed, ShareOutcome::Dismissed, ShareOutcome::Failed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // The outcome is set before either sheet opens. Completed, Dismissed and Failed must all
        // end in the same single callback.
        sheet().setOutcome(outcome);
        Quillora::ShareUtility::OrvexAndroidShareUtility android;
        Quillora::ShareUtility::OrvexIOSShareUtility ios;
        int androidDone = 0, iosDone = 0;
        android.ShareMedia("A memory", "Look at this", picture, [&] { ++androidDone; });
        ios.ShareMedia("A memory", "Look at this", picture, [&] { ++iosDone; });
        // The list of opened sheets can still hold those of earlier passes, so the two new ones
        // are taken from its end: Android last but one, iOS last.
        ASSERT_GE(sheet().opened().size(), 2u);
        const auto& a = sheet().opened()[sheet().opened().size() - 2];
        const auto& i = sheet().opened().back();
        EXPECT_EQ(a.caption, "A memory");
        EXPECT_EQ(i.caption, "") << "the activity view has no caption";
        EXPECT_EQ(a.text, "Look at this");
        EXPECT_EQ(i.text, "Look at this");
        EXPECT_EQ(a.picture, picture);
        EXPECT_EQ(i.picture, picture);
        // Summing both counters checks in one step that neither callback ran during its ShareMedia
        // call.
        EXPECT_EQ(androidDone + iosDone, 0) << "the sheet answers later";
        StepFrames(sheet().replyFrames());
        EXPECT_EQ(androidDone, 1);
        EXPECT_EQ(iosDone, 1);
    }
}

TEST_F(ShareAndPermissionsTest, ShareSheetWithoutCallbackOpensAndAnswersNothing) {
    Quillora::ShareUtility::OrvexAndroidShareUtility android;
    android.ShareMedia("c", "m", nullptr, {});
    ASSERT_EQ(sheet().opened().size(), 1u);
    StepFrames(sheet().replyFrames() + 1);  // an empty callback must not be called
}

TEST_F(ShareAndPermissionsTest, SheetFinishingAfterItsUtilityIsGoneRunsNothing) {
    // Declared outside the inner block so that a late callback would write to a live variable and
    // be seen by the check below.
    bool ran = false;
    {
        Quillora::ShareUtility::OrvexAndroidShareUtility android;
        android.ShareMedia("c", "m", nullptr, [&] { ran = true; });
    }
    // The sheet opened in the block is still pending when its utility is destroyed. One frame more
    // than the reply time makes sure the answer has come and gone.
    StepFrames(sheet().replyFrames() + 1);
    EXPECT_FALSE(ran);
}

TEST_F(ShareAndPermissionsTest, StatusAndAdviceFollowThePhone) {
    OrvexAndroidMobileProDevicePermissionsHandler handler;
    const auto storage = DevicePermission::WriteToExternalStorage;
    // These first two checks pin the starting state: the permission is not held and the rationale
    // is advised. The rationale and the held state are then changed separately, to show that each
    // query follows its own setting.
    EXPECT_EQ(handler.GetDevicePermissionStatus(storage), DevicePermissionStatus::Denied);
    EXPECT_TRUE(handler.ShouldShowRequestPermissionRationale(storage));
    permissions().setRationale(kWriteExternalStorage, false);
    EXPECT_FALSE(handler.ShouldShowRequestPermissionRationale(storage));
    permissions().setHeld(kWriteExternalStorage, true);
    EXPECT_EQ(handler.GetDevicePermissionStatus(storage), DevicePermissionStatus::Granted);

    // Clearing the log here ties the count of 2 below to the status query and the rationale query
    // for None, one line each.
    engine::Log::ClearCaptured();
    EXPECT_EQ(handler.GetDevicePermissionStatus(DevicePermission::None), DevicePermissionStatus::None)
        << "an unmapped permission stands for the undefined one";
    EXPECT_FALSE(handler.ShouldShowRequestPermissionRationale(DevicePermission::None));
    EXPECT_EQ(engine::Log::Count("None is not implement yet, please implement it and try again."), 2);
}

TEST_F(ShareAndPermissionsTest, RequestAnswersAreReadUpToTheFirstGrant) {
    struct Case {
        const char* name;
        std::vector<DevicePermission> asked;
        std::optional<bool> grants;  // the player's answer; nullopt: not asked
        std::vector<std::string> sent;
        bool allowed;
        // The permission named in the answer. It is set on a refusal too: asking for W and being
        // denied still reports W, while a request of None alone reports None.
        DevicePermission where;
    };
    const auto W = DevicePermission::WriteToExternalStorage;
    const auto N = DevicePermission::None;
    const std::string M = kWriteExternalStorage;
    const Case cases[] = {
        {"granted", {W}, true, {M}, true, W},
        {"denied", {W}, false, {M}, false, W},
        {"only None asks for nothing", {N}, std::nullopt, {}, false, N},
        {"None entries are left out", {N, W, N}, true, {M}, true, W},
        {"twice denied", {W, W}, false, {M, M}, false, W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set only where the player is asked; the case with None alone leaves it
        // untouched.
        if (c.grants) permissions().setGrantAnswer(M, *c.grants);
        OrvexAndroidMobileProDevicePermissionsHandler handler;
        // Being optional, it tells "no answer yet" apart from an answer that refuses.
        std::optional<RequestPermissionResult> result;
        engine::Log::ClearCaptured();
        handler.RequestPermissions(c.asked, [&](RequestPermissionResult r) { result = r; });
        EXPECT_EQ(engine::Log::Count("is not implement yet"), 0) << "left out without a log line";
        ASSERT_FALSE(permissions().requests().empty());
        // None entries are dropped but repeats are kept: {N, W, N} sends one name and {W, W} sends
        // two. A request of None alone still reaches the platform, with an empty list, and is
        // answered like the others.
        EXPECT_EQ(permissions().requests().back(), c.sent);
        EXPECT_FALSE(result) << "the player answers later";
        StepFrames(permissions().replyFrames());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->allowed, c.allowed);
        EXPECT_EQ(result->devicePermission, c.where);
        EXPECT_EQ(handler.GetDevicePermissionStatus(W),
                  c.allowed ? DevicePermissionStatus::Granted : DevicePermissionStatus::Denied);
        // The cases share one platform object, so a grant is taken back here; otherwise the
        // "denied" case would start with the permission already held.
        permissions().setHeld(M, false);
    }
}

}  // namespace
