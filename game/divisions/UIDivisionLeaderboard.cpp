/*
 * Fetches and shows the ranking for the selected tab. A tab click goes through Fetch, which
 * switches the tab, asks the division client and accepts the answer only if that tab is still
 * selected. An accepted answer replaces playerList, and the recycling list is then told the new
 * count; its cells read playerList back through the singleton, so the data must be in place before
 * the cells refresh. Opening the screen selects the division tab but sends no request. InitList
 * and Setup serve a plain list that holds its row objects itself.
 */
#include "game/divisions/UIDivisionLeaderboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/DivisionSprites.h"
#include "game/divisions/UIDivisionLeaderboardSlot.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"

namespace {
constexpr int kPlainListRows = 200;

/// The server setting as minutes: a number or its decimal text; nothing otherwise.
std::optional<int> ThresholdSetting(const engine::OrderedJson& settings) {
    // An absent key and an unusable value both give nothing; OnEnable tells them apart with
    // contains() and logs only the second.
    auto it = settings.find("division_leaderboard_threshold");
    if (it == settings.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // Read in 64 bits and then range-checked, so 3000000000 gives nothing instead of a wrapped
        // int.
        const long long v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
        return std::nullopt;
    }
    if (it->is_string()) return ParseServerInt(it->get<std::string>());
    // Other kinds of value end here, such as the fraction 2.5, which is not an integer number.
    return std::nullopt;
}
}  // namespace

void UIDivisionLeaderboard::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    // Outside the game state the screen stops here: no tab, icon or text is set up.
    if (!init || !init->isGameState()) return;
    SetTabs(1);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // With no save slot the division is -1; an empty key means there is no icon to load, and the
    // icon is left as it was.
    const std::string key = division_sprites::DivisionKey(slot ? slot->divisionID : -1);
    if (key.empty())
        engine::Log::Warningf("Division leaderboard: no division {} to show", slot ? slot->divisionID : -1);
    else if (engine::Image* icon = divisionIcon.get())
        division_sprites::Show(icon, division_sprites::Load("icon_division_" + key));
    if (DivisionController* client = DivisionController::Instance()) {
        // The client's threshold changes only for a readable setting; otherwise it keeps its
        // earlier value.
        if (std::optional<int> minutes = ThresholdSetting(init->gameSettings))
            client->UpdateLeaderboardThreshold(*minutes);
        else if (init->gameSettings.contains("division_leaderboard_threshold"))
            engine::Log::Warning(
                "Division leaderboard: \"division_leaderboard_threshold\" is not an integer; kept");
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// The button of the selected tab is disabled and the other enabled, so type 2 leaves only the
// division button clickable. The stored type is also what Fetch compares late answers with.
void UIDivisionLeaderboard::SetTabs(int type) {
    selectedTab_ = type;
    if (engine::Button* b = divisionButton.get()) b->setInteractable(type != 1);
    if (engine::Button* b = globalButton.get()) b->setInteractable(type == 1);
}

void UIDivisionLeaderboard::Fetch(int type) {
    // The tab is switched before the request, so an answer that comes back at once from the
    // client's cache already matches selectedTab_.
    SetTabs(type);
    DivisionController* client = DivisionController::Instance();
    if (!client) {
        engine::Log::Warning("Division leaderboard: no division client");
        return;
    }
    // Each callback keeps the type it asked for. If the world tab is clicked and then the division
    // tab, the world's answer arrives with type 2 while selectedTab_ is 1, and its rows or its
    // error are dropped.
    client->GetLeaderboard(type, {engine::Ref<engine::Object>(this),
                                  [this, type](ServerResult result) {
                                      // A late answer of the other tab is not this list.
                                      if (type == selectedTab_) OnCompleteLeaderboard(std::move(result));
                                  },
                                  [this, type](std::string text) {
                                      if (type == selectedTab_) OnErrorGetInfo(std::move(text));
                                  }});
}

void UIDivisionLeaderboard::DivisionTabClicked() {
    Fetch(1);
}

void UIDivisionLeaderboard::GlobalTabClicked() {
    Fetch(2);
}

void UIDivisionLeaderboard::OnCompleteLeaderboard(ServerResult result) {
    if (Global::showLog) engine::Log::Info("on complete leaderboard");
    if (result.success > 0) {
        UpdateData(result.result);
        // The count is set before the refresh so that the cells are asked for rows of the new
        // list.
        if (engine::RecyclingVerticalList* list = verticalScrollView.get()) {
            list->SetTotalCount(static_cast<int>(playerList.size()));
            list->RefreshCells();
        }
        return;
    }
    // A refusal returns without touching playerList, so the previous rows stay.
    if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result, false);
}

void UIDivisionLeaderboard::OnErrorGetInfo(std::string text) {
    if (Global::showLog) engine::Log::Infof("on error division: {}", text);
    if (DivisionController* client = DivisionController::Instance()) client->ShowErrorMessage(text, "");
}

void UIDivisionLeaderboard::UpdateData(const engine::JsonReply& data) {
    playerList.clear();
    ServerReplyReader values("Division leaderboard reply");
    // Limits the warning below to the first bad row; a reply full of them gives one log line.
    bool badDivision = false;
    const std::vector<engine::JsonReply> rows = data["leaderboard"].Items();
    playerList.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::JsonReply& row = rows[i];
        LeaderboardPlayer player;
        // The place is the row's position in the reply, counted from 1; the rows are not sorted
        // here.
        player.index = static_cast<int>(i) + 1;
        player.id = values.Int(row, "id", player.id);
        player.displayName = row.GetString("name");
        player.division = values.Int(row, "division", player.division);
        player.credits = values.Int(row, "credit", player.credits);
        // An absent "rank_diff" means the change is unknown, which differs from 0: a row with 0
        // shows the "equal" icon, one without the value hides the whole change display.
        player.rankDifference = row.Has("rank_diff")
                                    ? values.Int(row, "rank_diff", LeaderboardPlayer::kNoRankDifference)
                                    : LeaderboardPlayer::kNoRankDifference;
        player.countryCode = row.GetString("country");
        // Only divisions 1 to 3 have an emblem. Such a row is still added, so the places of the
        // rows after it do not shift.
        if ((player.division < 1 || player.division > 3) && !badDivision) {
            badDivision = true;
            engine::Log::Warningf("Division leaderboard: row {} names no division ({}); shown without emblem",
                                  player.index, player.division);
        }
        playerList.push_back(std::move(player));
    }
}

void UIDivisionLeaderboard::RewardButtonClicked() {
    PopupManager* popups = POPUP_MANAGER();
    if (!popups) return;
    try {
        // The reward list must open before this popup is hidden; if its name is unknown the
        // exception path returns and the leaderboard stays.
        popups->OpenPopup("Division Reward List");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Division leaderboard: {}", e.what());
        return;
    }
    popups->HidePopup();
}

void UIDivisionLeaderboard::CloseButtonClicked() {
    if (PopupManager* popups = POPUP_MANAGER()) popups->OpenPreviousPopup(true, false);
}

void UIDivisionLeaderboard::InitList() {
    engine::ScrollRect* scroll = scrollView.get();
    engine::GameObject* row = content.get();
    engine::RectTransform* list = scroll ? scroll->content() : nullptr;
    if (!list || !row) return;
    for (int i = 0; i < kPlainListRows; ++i) {
        engine::GameObject* copy = engine::Instantiate(row, list->gameObject());
        // A failed copy ends the filling; the rows made so far remain.
        if (!copy) return;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

// The row objects are a pool that only grows. With 50 rows and 30 players, rows 0 to 29 are filled
// and shown and 30 to 49 are hidden for later use.
void UIDivisionLeaderboard::Setup() {
    engine::ScrollRect* scroll = scrollView.get();
    engine::GameObject* row = content.get();
    engine::RectTransform* list = scroll ? scroll->content() : nullptr;
    if (!list || !row) return;
    while (list->childCount() < static_cast<int>(playerList.size())) {
        engine::GameObject* copy = engine::Instantiate(row, list->gameObject());
        // Leaving here also ends the loop, whose child count would not grow after a failed copy.
        if (!copy) return;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    for (int i = 0; i < list->childCount(); ++i) {
        engine::Transform* child = list->GetChild(i);
        if (!child) continue;
        const bool shown = i < static_cast<int>(playerList.size());
        child->gameObject()->SetActive(shown);
        if (shown)
            if (auto* slot = child->gameObject()->GetComponent<UIDivisionLeaderboardSlot>())
                slot->UpdateThis(playerList[static_cast<std::size_t>(i)]);
    }
}
