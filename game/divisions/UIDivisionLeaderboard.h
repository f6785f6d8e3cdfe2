#pragma once
// The division leaderboard ("Division Leaderboard"): the season's players on two tabs, the
// player's own division (1) and the world (2). A tab switches at once and its list follows when
// its answer comes (from the client's cache or the server); an answer for the tab no longer
// selected is dropped. A failed answer keeps the rows shown. The rows live in a recycling list
// that makes cells only for the visible rows.
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/json/JsonReply.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/divisions/LeaderboardPlayer.h"
#include "game/divisions/ServerResult.h"
#include "game/frame/Singleton.h"

class UIDivisionLeaderboard : public Singleton<UIDivisionLeaderboard> {
  public:
    engine::Ref<engine::RecyclingVerticalList> verticalScrollView;
    engine::Ref<engine::ScrollRect> scrollView;
    /// The row template.
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> divisionButton;
    engine::Ref<engine::Button> globalButton;
    engine::Ref<engine::Image> divisionIcon;
    std::vector<LeaderboardPlayer> playerList;

    void DivisionTabClicked();
    void GlobalTabClicked();
    void OnCompleteLeaderboard(ServerResult result);
    void OnErrorGetInfo(std::string text);
    /// Replaces the rows with the result's "leaderboard" list.
    void UpdateData(const engine::JsonReply& data);
    void RewardButtonClicked();
    void CloseButtonClicked();
    /// The plain list: 200 copies of the row template in the scroll list's content.
    void InitList();
    /// The plain list: one shown row per player, the rest hidden.
    void Setup();
    /// The tab whose answer the screen takes (1 division, 2 world).
    int selectedTab() const { return selectedTab_; }

    void OnEnable() override;
    std::string_view typeName() const override { return "UIDivisionLeaderboard"; }
    ENGINE_FIELDS(UIDivisionLeaderboard,
                  ENGINE_FIELD(verticalScrollView) ENGINE_FIELD(scrollView) ENGINE_FIELD(content)
                      ENGINE_FIELD(divisionButton) ENGINE_FIELD(globalButton) ENGINE_FIELD(divisionIcon))

  private:
    void Fetch(int type);
    void SetTabs(int type);
    int selectedTab_ = 1;
};
