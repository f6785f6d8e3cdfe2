#pragma once
// Process-wide flags, the screen and safe-area metrics the HUD lays itself out by, the staging
// switch of the web API and short-lived hand-over values between screens. Nothing here is saved
// except the staging flag (a preference); every value goes back to its launch value when the
// runtime is torn down, so each test starts from a fresh launch.
#include <memory>
#include <string>

#include "game/playerdata/ItemData.h"

enum class PlayMode : int { NORMAL = 0, GOD_MODE = 1, DODGE_MODE = 2, BOTH_GOD_MODE = 3 };

class Global {
  public:
    static bool showLog;
    static bool videoMode;
    static bool showFeedbackIndicator;
    static bool finalLevelToggle;
    static bool ignoreFinalChecking;
    static std::string npcInteracted;
    static std::string dateableTalked;
    static std::string specialEvent;
    static std::string specialEventTime;
    static bool hasEventToken;
    static bool adsAlwaysFail;
    static std::string localCustomEvent;
    static bool isStaging;
    static bool isTallPhone;
    static bool buffAttack, buffDodge, buffDefense;
    static bool useIAPShop;
    static std::string eventShopName;
    static int questOpenType;
    static int tempGemNeeded;
    /// The craft an alternative gem purchase trades once the store purchase succeeds; null when none.
    static std::shared_ptr<ItemData::ItemCraft> tempIAPItemCraft;

    /// The top inset on a 1920-unit tall canvas, clamped to 0 .. screen height.
    static float safeAreaTopOffset();
    /// The bottom inset on a 1920-unit tall canvas, clamped to 0 .. screen height.
    static float safeAreaBottomOffset();
    /// The safe area's left edge in pixels.
    static float safeAreaLeftOffset();
    /// Screen width minus the safe area's right edge, in pixels.
    static float safeAreaRightOffset();
    /// The safe area differs from the screen in height or width.
    static bool HasSafeArea();
    /// Screen width x 1.7777778 / screen height.
    static float withinMarginsRescaleRatio();
    /// The whole-number quotient of height by width, divided by 1.7777778.
    static float rescaleRatio();
    /// (width / 1080) / (height / 1920).
    static float scrollViewRescale();

    /// Reads the staging flag from the preference "IS_STAGING" (1 is staging).
    static void LoadSettings();
    /// Stores the staging flag as 1 or 0 and saves the preferences.
    static void SaveSettings();
    /// A special event is running: set and not "none".
    static bool HasSpecialEvent();
    static bool IsSpecialItem(const std::string& id) { return id == "ITEM-146"; }

    static PlayMode playMode() { return playMode_; }
    /// Stores the mode and derives the developer buff switches from it.
    static void setPlayMode(PlayMode mode);
    /// "rare", "epic", "legendary", else "common".
    static std::string GetRarityName(int rarity);

    /// Everything back to its launch value (the runtime's reset runs it).
    static void Reset();

  private:
    static PlayMode playMode_;
};
