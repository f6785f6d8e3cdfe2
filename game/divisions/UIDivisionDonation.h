#pragma once
// The donation screen ("Division Donation"): the home of a player who has joined a division. It
// shows the own division's name, the season and the time left (alternating every 15 s), the
// three divisions' totals on the podium, the player's credits, world ranking and member rank bar,
// and a carousel of donation tiers. Holding the donate button raises how many times the tier is
// donated; the release submits once and the reply takes the items and counts the credits.
//
// Rules:
// - Every request (donation, leaderboard, background refresh) carries its own callbacks, so a
//   reply only ever reaches the handler of the request that asked for it.
// - The apply of a donation takes the item and tier captured when it was sent, never the tier
//   shown 0.3 s later, and never more than the player then holds.
// - Values from the server are read without throwing: an unreadable one keeps the screen's value
//   (or leaves the tier out), with one log line per reply.
// - Enabling the screen again (back from the leaderboard) restarts the countdown, the label
//   alternation and the background refresh.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/UIDivisionDonationSlot.h"
#include "game/divisions/UIDivisionLogo.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UITooltip.h"

class ButtonEventExtensionTrigger;

class UIDivisionDonation : public Singleton<UIDivisionDonation> {
  public:
    static constexpr int MAX_RANK = 2;
    static constexpr float THRESHOLD = 0.06f;
    static constexpr const char* kLevelUpSequence = "levelup_sequence";
    static constexpr const char* kSeasonTimeLoop = "season_time_loop";
    static constexpr const char* kUpgradeDelay = "upgrade_button_update_delay";

    float startScroll = 0.0f;
    float timer = 0.0f;
    float timerThreshold = 30.0f;
    std::vector<engine::Ref<UIDivisionDonationSlot>> potionMats;
    std::vector<std::string> items;
    std::vector<int> itemsAmount;
    std::vector<int> creditsAmount;
    int currentItemIndex = -1;
    int currentRank = -1;
    int currentRankExp = -1;
    int neededRankExp = -1;
    int multiplier = 1;
    int worldRanking = -1;
    bool canUpgrade = true;
    int upgradeTime = 0;
    std::string refreshTime;
    bool turnInDown = false;
    bool realTimeUpdate = true;
    bool firstLoad = false;

    engine::Ref<engine::Text> titleLabel, percentageLabel, seasonLabel, timeLabel, rankingLabel;
    engine::Ref<engine::Button> leftBtn, rightBtn, upgradeBtn;
    engine::Ref<engine::Image> blocker;
    engine::Ref<engine::Image> currentBar1, currentBar2, bar1, bar2, rankBackgroundBar;
    engine::Ref<engine::Image> divisionIcon, divisionDonateIcon;
    std::vector<engine::Ref<UIDivisionLogo>> divisionLogos;
    std::vector<engine::Color> divisionColorCodes, divisionBar1ColorCodes, divisionBar2ColorCodes,
        divisionBackBar1ColorCodes, divisionBackBar2ColorCodes;
    engine::Ref<UIDivisionDonationSlot> materialSelection;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> slidingDotParent;
    engine::Ref<engine::RectTransform> slidingDot;
    engine::Ref<engine::RectTransform> slidingDotSelected;
    engine::Ref<UITooltipChild> tooltip;

    int CurrentItemIndex() const { return currentItemIndex; }
    /// Stores the tier clamped to 1..the tier count.
    void setCurrentItemIndex(int v);

    // ---- the fills of the player-info reply ----
    void PopulatePlayerInfo(const engine::JsonReply& data);
    void PopulateDivision(const engine::JsonReply& data, bool addTempValue);
    void PopulateItems(const engine::JsonReply& data);
    void PopulateTimestamp(const engine::JsonReply& data);
    /// Builds the screen from what the fills stored.
    void InitData();
    /// Orders the podium; with removeTempValue the own division's opening bonus is taken back.
    void SortDivisionLogo(bool removeTempValue = true);
    /// Rebuilds the tier cells and sets the member rank bar (gain, rank change or first load).
    void SetupUI(bool justUpgraded, int rank, int rankExp, int neededExp);
    /// Whether the shown tier is affordable at the current multiplier; sets the donate button.
    bool UpdateUpgradeBtn(bool checkSame = false);
    void UpdateRankingLabel();
    void UpdateDetails();
    /// The countdown text of the season's end (unchanged once the end has passed).
    void UpdateCountdown();

    // ---- carousel ----
    void OnBtn_Arrow(engine::Button* source);
    void OnBtn_Left() { OnBtn_Arrow(leftBtn.get()); }
    void OnBtn_Right() { OnBtn_Arrow(rightBtn.get()); }
    void OnStartScroll();
    void OnStopScroll();
    void MoveScrollView(float endPosition, bool tween = true, float speed = 0.3f);
    void MoveSlidingDot(int index);

    void LeaderboardButtonClicked();
    void OnCompleteLeaderboard(ServerResult result);
    void OnBtn_Close();
    void HideTooltip();
    void OnCompleteGetInfo(ServerResult result);
    void OnErrorGetInfo(std::string text);

    // ---- the donation (hold and submit) ----
    void TurnInButtonDown();
    void TurnInButtonUp();
    void CheckMultiplier();
    static float UpgradeDelay(int upgradeTime);
    float UpgradeDelay() const { return UpgradeDelay(upgradeTime); }
    void OnBtn_Upgrade();
    void OnCompleteSubmit(ServerResult result);
    void OnErrorSubmit(std::string text);
    void ConfirmChangeYesName();
    /// What a sent donation applies to, captured at the send.
    struct SentDonation {
        std::string itemId;
        int tier = 0;
    };
    /// The apply of a successful submit reply (0.3 s after it) to the donation it answers.
    void ApplySubmit(const engine::JsonReply& result, const SentDonation& sent);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIDivisionDonation"; }

    ENGINE_FIELDS(
        UIDivisionDonation,
        ENGINE_FIELD(timerThreshold) ENGINE_FIELD(realTimeUpdate) ENGINE_FIELD(titleLabel) ENGINE_FIELD(
            percentageLabel) ENGINE_FIELD(seasonLabel) ENGINE_FIELD(timeLabel) ENGINE_FIELD(rankingLabel)
            ENGINE_FIELD(leftBtn) ENGINE_FIELD(rightBtn) ENGINE_FIELD(upgradeBtn) ENGINE_FIELD(blocker)
                ENGINE_FIELD(currentBar1) ENGINE_FIELD(currentBar2) ENGINE_FIELD(bar1) ENGINE_FIELD(bar2)
                    ENGINE_FIELD(rankBackgroundBar) ENGINE_FIELD(divisionIcon)
                        ENGINE_FIELD(divisionDonateIcon) ENGINE_FIELD(divisionLogos)
                            ENGINE_FIELD(divisionColorCodes) ENGINE_FIELD(divisionBar1ColorCodes)
                                ENGINE_FIELD(divisionBar2ColorCodes) ENGINE_FIELD(divisionBackBar1ColorCodes)
                                    ENGINE_FIELD(divisionBackBar2ColorCodes) ENGINE_FIELD(materialSelection)
                                        ENGINE_FIELD(scrollView) ENGINE_FIELD(slidingDotParent)
                                            ENGINE_FIELD(slidingDot) ENGINE_FIELD(slidingDotSelected)
                                                ENGINE_FIELD(tooltip))

  private:
    engine::Routine InitPanel();
    engine::Routine UpdateRoutine();
    engine::Routine RefreshRoutine();
    engine::Routine ContinueTurnIn();
    void StartTimedWork();
    void StartSeasonLoop();
    void StopTimedWork();
    void StopHold();
    /// The tier cells from the inventory as it is now.
    void FillCells();
    int TierCount() const { return static_cast<int>(items.size()); }
    UIDivisionLogo* GetDivisionLogo(int divisionId) const;
    ButtonEventExtensionTrigger* UpgradeTrigger() const;
    bool UpgradeInteractable() const;
    void SetUpgradeInteractable(bool on);
    /// The held count of the tier's item (0 without a stack).
    long long HeldOf(const std::string& itemId) const;
    void SnapToCurrent();
    void SetBarColours();

    int tempBonusDivision_ = -1;
    bool started_ = false;
    engine::RoutineHandle initPanel_, updateRoutine_, refreshRoutine_, turnIn_;
    DivisionRequestPtr refreshRequest_, leaderboardRequest_, submitRequest_;
    std::optional<SentDonation> sent_;
};
