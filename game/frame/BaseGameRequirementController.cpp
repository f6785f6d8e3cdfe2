/*
 * Compares the device's memory and graphics version with a configured list and calls back when
 * startup may go on. Init picks the list, Passes walks it, and MeetsGraphicsVersion settles the
 * version entries. Falling short never ends the check for good: the callback is handed to the
 * button of a warning dialog instead of being run at once.
 */
#include "game/frame/BaseGameRequirementController.h"

#include <charconv>
#include <regex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/NativeDialogs.h"
#include "game/frame/LocalizationManager.h"

bool BaseGameRequirementController::MeetsGraphicsVersion(std::string_view versionText, float minRequirement) {
    // The minimum is read from its shortest decimal text ("3.2"), never from float arithmetic,
    // where 3.2 - 3 is a hair above 0.2 and a device exactly at the minimum would fail.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, minRequirement);
    const std::string minText(buf, written.ec == std::errc() ? written.ptr : buf);
    // Only the first digit after the point is kept, so 3.25 counts as 3.2; a plain "3" gives minor
    // 0.
    static const std::regex minPattern("^([0-9]+)(?:[.]([0-9]))?");
    std::smatch need;
    if (!std::regex_search(minText, need, minPattern)) {
        engine::Log::Warningf("Graphics requirement {} is not a version number; the device passes", minText);
        return true;
    }
    // Six digits at most are converted, which keeps std::stoi from throwing on an overlong number.
    const int needMajor = std::stoi(need[1].str().substr(0, 6));
    const int needMinor = need[2].matched ? need[2].str()[0] - '0' : 0;
    static const std::regex pattern("OpenGL ES ([0-9]+)[.]([0-9]+)");
    std::cmatch m;
    // The copy supplies the terminating null that a string_view does not promise, and it must
    // outlive m, whose matches point into it.
    const std::string text(versionText);
    // A text without "OpenGL ES" and a version, such as "OpenGL 4.5", fails the requirement.
    if (!std::regex_search(text.c_str(), m, pattern)) return false;
    const int major = std::stoi(m[1].str().substr(0, 6));
    const int minor = std::stoi(m[2].str().substr(0, 6));
    // The minor number counts only when the majors are equal. Compared as whole numbers, 3.10
    // meets 3.2 because 10 is at least 2.
    return major != needMajor ? major > needMajor : minor >= needMinor;
}

// An empty list passes, and so does memory exactly equal to the minimum.
bool BaseGameRequirementController::Passes(const std::vector<RequirementInfo>& requirements) {
    bool pass = true;
    for (const RequirementInfo& r : requirements) {
        switch (r.spec) {
            case DeviceSpec::RAM:
                if (static_cast<float>(engine::SystemInfo::systemMemorySize()) < r.minRequirement)
                    pass = false;
                break;
            case DeviceSpec::OPENGL_VERSION:
                if (!MeetsGraphicsVersion(engine::SystemInfo::graphicsDeviceVersion(), r.minRequirement))
                    pass = false;
                break;
            case DeviceSpec::NONE:
                break;
        }
    }
    return pass;
}

void BaseGameRequirementController::Init(std::function<void()> OnDoneChecking) {
    const std::vector<RequirementInfo>* list = nullptr;
    for (const PlatformRequirementInfo& p : prInfos) {
        if (p.platform == DevicePlatform::ANDROID) {
            list = &p.rInfos;
            break;
        }
    }
    // No Android entry means nothing to test, which counts as a pass.
    if (!list || Passes(*list)) {
        if (OnDoneChecking) OnDoneChecking();
        return;
    }
    const int memory = engine::SystemInfo::systemMemorySize();
    // This chooses only the wording: 1228 MB reads as barely capable, 1227 as unable. A device
    // with ample memory that fails on graphics alone also gets the barely capable text.
    const bool barely = memory > BARELY_CAPABLE_ABOVE_MB;
    LocalizationManager* lm = LocalizationManager::Instance();
    // "1228MB" is the constant plus one, written out by hand, so it has to follow any change to
    // BARELY_CAPABLE_ABOVE_MB.
    const std::vector<std::string> args{std::to_string(memory) + "MB", "1228MB"};
    const std::string titleId =
        barely ? "native_msg_barely_capable_requirement_title" : "native_msg_not_able_run_requirement_title";
    const std::string descId =
        barely ? "native_msg_barely_capable_requirement_desc" : "native_msg_not_able_run_requirement_desc";
    std::string title = lm ? lm->GetLocalText(titleId) : titleId;
    std::string desc = lm ? lm->GetLocalText(descId, args) : descId;
    engine::Log::Warningf("Device below requirements ({} MB, {})", memory,
                          engine::SystemInfo::graphicsDeviceVersion());
    engine::platform::NativeDialogs::Get().Show(
        std::move(title), std::move(desc),
        {engine::platform::DialogButton{"OK", engine::platform::DialogButtonRole::Positive,
                                        std::move(OnDoneChecking)}},
        engine::platform::Binding::To(gameObject()));
}
