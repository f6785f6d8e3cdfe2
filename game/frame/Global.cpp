/*
 * Holds process-wide state in static members and computes layout numbers from the current screen
 * each time they are asked for. A file-level initialiser hands Reset to the runtime, and Reset
 * writes the same values as the definitions, so both lists must change together. The staging flag
 * travels between memory and the preferences, while the play mode determines the three buff flags.
 */
#include "game/frame/Global.h"

#include "engine/core/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Screen.h"

bool Global::showLog = false;
bool Global::videoMode = false;
bool Global::showFeedbackIndicator = true;
bool Global::finalLevelToggle = false;
bool Global::ignoreFinalChecking = false;
std::string Global::npcInteracted;
std::string Global::dateableTalked;
std::string Global::specialEvent;
std::string Global::specialEventTime;
bool Global::hasEventToken = true;
bool Global::adsAlwaysFail = false;
std::string Global::localCustomEvent;
bool Global::isStaging = false;
bool Global::isTallPhone = false;
bool Global::buffAttack = false;
bool Global::buffDodge = false;
bool Global::buffDefense = false;
bool Global::useIAPShop = false;
std::string Global::eventShopName;
int Global::questOpenType = -1;
int Global::tempGemNeeded = -1;
std::shared_ptr<ItemData::ItemCraft> Global::tempIAPItemCraft;
PlayMode Global::playMode_ = PlayMode::NORMAL;

namespace {
// Runs once during static initialisation and passes on only the function's address; Reset itself
// is not called here. It stands after the member definitions, so the strings that Reset clears are
// already constructed.
const bool kResetRegistered = [] {
    engine::Runtime::RegisterStaticReset(&Global::Reset);
    return true;
}();

constexpr float k16x9 = 1.7777778f;

float Width() {
    return static_cast<float>(engine::Screen::width());
}
float Height() {
    return static_cast<float>(engine::Screen::height());
}
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void Global::Reset() {
    (void)kResetRegistered;
    showLog = false;
    videoMode = false;
    showFeedbackIndicator = true;
    finalLevelToggle = false;
    ignoreFinalChecking = false;
    npcInteracted.clear();
    dateableTalked.clear();
    specialEvent.clear();
    specialEventTime.clear();
    hasEventToken = true;
    adsAlwaysFail = false;
    localCustomEvent.clear();
    isStaging = false;
    isTallPhone = false;
    // The buffs and playMode_ are reset separately instead of through setPlayMode, so a new flag
    // derived from the mode needs its own line here.
    buffAttack = buffDodge = buffDefense = false;
    useIAPShop = false;
    eventShopName.clear();
    questOpenType = -1;
    tempGemNeeded = -1;
    tempIAPItemCraft.reset();
    playMode_ = PlayMode::NORMAL;
}

float Global::safeAreaTopOffset() {
    engine::Rect safe = engine::Screen::safeArea();
    float h = Height();
    if (h <= 0.0f) return 0.0f;
    // The safe area's y counts from the bottom, so what remains above it is the height minus its
    // height and its y. On a 2400 pixel screen with a safe height of 2200 and y of 80, 120 pixels
    // remain, giving 120 x 1920 / 2400 = 96 units.
    return Clamp((h - safe.height - safe.y) * 1920.0f / h, 0.0f, h);
}

float Global::safeAreaBottomOffset() {
    float h = Height();
    if (h <= 0.0f) return 0.0f;
    return Clamp(engine::Screen::safeArea().y * 1920.0f / h, 0.0f, h);
}

float Global::safeAreaLeftOffset() {
    // Left and right stay in pixels, whereas top and bottom are scaled to 1920 units; the two
    // kinds cannot be mixed without converting.
    return engine::Screen::safeArea().x;
}
float Global::safeAreaRightOffset() {
    return Width() - engine::Screen::safeArea().xMax();
}

bool Global::HasSafeArea() {
    engine::Rect safe = engine::Screen::safeArea();
    return safe.height != Height() || safe.width != Width();
}

float Global::withinMarginsRescaleRatio() {
    if (engine::Screen::height() <= 0) return 1.0f;
    // A 1080 x 1920 screen gives 1, and 1080 x 2400 gives 0.8. scrollViewRescale reaches the same
    // ratio by another route, apart from rounding.
    return Width() * k16x9 / Height();
}

float Global::rescaleRatio() {
    int w = engine::Screen::width();
    if (w <= 0) {
        engine::Log::Warning("rescaleRatio: the screen has no width");
        return 0.0f;
    }
    return static_cast<float>(engine::Screen::height() / w) / k16x9;
}

float Global::scrollViewRescale() {
    if (engine::Screen::height() <= 0) return 1.0f;
    return (Width() / 1080.0f) / (Height() / 1920.0f);
}

void Global::LoadSettings() {
    // The staging path is a developer's switch: a stored one counts only while the developer
    // setting ("developer.enabled") is on.
    isStaging = engine::Settings::Get().GetBool("developer.enabled", false) &&
                engine::PlayerPrefs::GetInt("IS_STAGING", 0) == 1;
}

void Global::SaveSettings() {
    // Stores the flag as it is in memory. After a load with the developer setting off that is
    // false, so saving then replaces a stored 1 with 0.
    engine::PlayerPrefs::SetInt("IS_STAGING", isStaging ? 1 : 0);
    engine::PlayerPrefs::Save();
}

bool Global::HasSpecialEvent() {
    return !specialEvent.empty() && specialEvent != "none";
}

void Global::setPlayMode(PlayMode mode) {
    playMode_ = mode;
    // All three buffs are rewritten on each call, so going back to NORMAL switches off whatever an
    // earlier mode had set.
    buffAttack = mode == PlayMode::GOD_MODE || mode == PlayMode::DODGE_MODE;
    buffDodge = mode == PlayMode::DODGE_MODE;
    buffDefense = mode == PlayMode::GOD_MODE;
}

std::string Global::GetRarityName(int rarity) {
    switch (rarity) {
        case 1:
            return "rare";
        case 2:
            return "epic";
        case 3:
            return "legendary";
        default:
            return "common";
    }
}
