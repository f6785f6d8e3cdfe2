#pragma once
// The device check of the first scene: the requirement list of the platform (the first entry
// for it) is tested in full, and a device that falls short gets a one-button warning whose
// wording depends on whether its memory is above 1227 MB; the callback runs when the device
// passes, or once the player dismisses the warning. Graphics versions compare as numbers
// (major, then minor), so 4.0 meets a 3.1 requirement.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

enum class DevicePlatform : std::int32_t {
    UNSET = 0,
    ANDROID = 1,
    IOS = 2,
    AMAZON = 3,
    MAC = 4,
    WIN = 5,
    MOOLAH = 6,
    EDITOR = 7
};
enum class DeviceSpec : std::int32_t { NONE = 0, RAM = 1, OPENGL_VERSION = 2 };

struct RequirementInfo {
    std::string name;
    DeviceSpec spec = DeviceSpec::NONE;
    /// Megabytes for RAM; a version such as 3.1 for OPENGL_VERSION.
    float minRequirement = 0.0f;
    ENGINE_FIELDS(RequirementInfo, ENGINE_FIELD(name) ENGINE_FIELD(spec) ENGINE_FIELD(minRequirement))
};

struct PlatformRequirementInfo {
    std::string name;
    DevicePlatform platform = DevicePlatform::UNSET;
    std::vector<RequirementInfo> rInfos;
    ENGINE_FIELDS(PlatformRequirementInfo, ENGINE_FIELD(name) ENGINE_FIELD(platform) ENGINE_FIELD(rInfos))
};

class BaseGameRequirementController : public Singleton<BaseGameRequirementController> {
  public:
    static constexpr int BARELY_CAPABLE_ABOVE_MB = 1227;

    std::vector<PlatformRequirementInfo> prInfos;

    /// Runs the check; OnDoneChecking runs at once on a pass, else when the warning is dismissed.
    void Init(std::function<void()> OnDoneChecking);
    /// True when the device meets every requirement of the list.
    static bool Passes(const std::vector<RequirementInfo>& requirements);
    /// True when a graphics version text ("OpenGL ES 3.1 ...") meets the minimum version.
    static bool MeetsGraphicsVersion(std::string_view versionText, float minRequirement);

    ENGINE_FIELDS(BaseGameRequirementController, ENGINE_FIELD(prInfos))
    std::string_view typeName() const override { return "BaseGameRequirementController"; }
};
