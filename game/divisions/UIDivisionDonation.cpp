/*
 * Runs the division donation screen: the Populate methods take server replies into labels, logos
 * and the tier lists, InitData then builds the cells and starts the timed work, and the carousel
 * and button code act on the chosen tier. The vectors items, itemsAmount and creditsAmount run in
 * parallel, and currentItemIndex is a 1-based place in them. Two coroutines keep the countdown and
 * the division totals current while the screen shows, and tweens with string ids drive the label
 * alternation, the level-up and the delayed button update, so that a restart can kill the earlier
 * one.
 */
#include "game/divisions/UIDivisionDonation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/divisions/DivisionSprites.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

#include "game/divisions/UIDivisionLeaderboard.h"

namespace {
// The position decides the division: the key at index d feeds the logo whose divisionId is d + 1,
// so this order must not change.
constexpr const char* kTotalKeys[3] = {"total_pyrodash", "total_neverwhisk", "total_etherdawn"};

std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

int OwnDivision() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Without a save slot the answer is -1, which matches no colour, no name and, through
    // GetDivisionLogo, normally no logo, so callers need no separate check.
    return slot ? slot->divisionID : -1;
}

/// The colour of a table at the division's index; none (logged) outside the table.
std::optional<engine::Color> ColourOf(const std::vector<engine::Color>& table, int division,
                                      const char* what) {
    // The lower bound is tested first because casting a division of -1 to size_t would give a huge
    // number.
    if (division < 1 || static_cast<std::size_t>(division) > table.size()) {
        engine::Log::Warningf("Division donation: no {} colour for division {}", what, division);
        return std::nullopt;
    }
    return table[static_cast<std::size_t>(division - 1)];
}
}  // namespace

// ---------------------------------------------------------------- lifecycle

void UIDivisionDonation::OnEnable() {
    Singleton::OnEnable();
    if (!InGame()) return;
    multiplier = 1;
    turnInDown = false;
    // Passing false leaves any temporary bonus point in place; it is taken off by the sort that
    // follows a totals refresh.
    SortDivisionLogo(false);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    // Back from the leaderboard the screen is not filled again: its timed work starts afresh.
    if (started_) {
        StartTimedWork();
        // Time hidden and season visible is the state StartSeasonLoop expects. Setting it after
        // the loop was started does no harm, because a round begins with a 15 s interval.
        if (engine::Text* t = timeLabel.get()) t->setColor({t->color().r, t->color().g, t->color().b, 0.0f});
        if (engine::Text* s = seasonLabel.get()) s->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void UIDivisionDonation::OnDisable() {
    if (!InGame()) return;
    engine::Tweens::Kill(std::string(kLevelUpSequence));
    StopTimedWork();
    // The delayed call would otherwise update the donate button after the screen has been hidden.
    engine::Tweens::Kill(std::string(kUpgradeDelay));
    StopHold();
    PopupManager* popups = POPUP_MANAGER();
    // With more than one popup counted, the save and the town's MakeEverybodyTalkAgain are left
    // out, so leaving this screen for another popup triggers neither.
    if (popups && popups->TotalPopups() <= 1) {
        if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
        if (VillageController* town = VILLAGE()) town->MakeEverybodyTalkAgain();
    }
}

// Does its cleanup without the InGame check, so the season loop, the delayed button update and the
// countdown end even when OnDisable returned early.
void UIDivisionDonation::OnDestroy() {
    engine::Tweens::Kill(std::string(kSeasonTimeLoop));
    engine::Tweens::Kill(std::string(kUpgradeDelay));
    StopRoutine(updateRoutine_);
    Singleton::OnDestroy();
}

void UIDivisionDonation::StartTimedWork() {
    // Stopping first keeps a second call from leaving two countdowns or two refresh loops running
    // side by side.
    StopTimedWork();
    timer = 0.0f;
    if (realTimeUpdate) refreshRoutine_ = StartRoutine(RefreshRoutine());
    updateRoutine_ = StartRoutine(UpdateRoutine());
    StartSeasonLoop();
}

void UIDivisionDonation::StartSeasonLoop() {
    // InitPanel and StartTimedWork can both start the loop. Killing it by its id first means two
    // rounds never fade the same labels against each other.
    engine::Tweens::Kill(std::string(kSeasonTimeLoop));
    engine::Text* time = timeLabel.get();
    engine::Text* season = seasonLabel.get();
    if (!time || !season) return;
    // One round of the alternation; its end starts the next, for as long as the screen shows.
    engine::Sequence round = engine::Tweens::NewSequence(this);
    round.SetId(std::string(kSeasonTimeLoop));
    // A round lasts 30.4 s: 15 s of season, a 0.2 s cross-fade, 15 s of time left, and 0.2 s back.
    // It ends in the state it began in, so the next round can follow without a jump.
    round.AppendInterval(15.0f);
    round.Append(engine::Tweens::Fade(time, 1.0f, 0.2f));
    round.Join(engine::Tweens::Fade(season, 0.0f, 0.2f));
    round.AppendInterval(15.0f);
    round.Append(engine::Tweens::Fade(time, 0.0f, 0.2f));
    round.Join(engine::Tweens::Fade(season, 1.0f, 0.2f));
    round.OnComplete(this, [this] { StartSeasonLoop(); });
}

void UIDivisionDonation::StopTimedWork() {
    engine::Tweens::Kill(std::string(kSeasonTimeLoop));
    StopRoutine(updateRoutine_);
    StopRoutine(refreshRoutine_);
    updateRoutine_ = {};
    refreshRoutine_ = {};
}

// ---------------------------------------------------------------- fills

void UIDivisionDonation::PopulatePlayerInfo(const engine::JsonReply& data) {
    // The presence of "total_credit" marks a player info reply; without it no label is touched.
    if (!data.isObject() || !data.Has("total_credit")) return;
    ServerReplyReader values("Division donation player info");
    const std::optional<int> total = values.Int(data, "total_credit");
    if (total)
        if (engine::Text* t = percentageLabel.get()) t->setText(invariant::FormatNumber(*total, "N0", false));
    // An absent or unreadable ranking keeps the earlier one, and the label is then written from
    // whichever value is held.
    if (const std::optional<int> ranking = values.Int(data, "world_ranking")) worldRanking = *ranking;
    UpdateRankingLabel();
    if (engine::Text* s = seasonLabel.get()) {
        std::string text = invariant::ToUpper(Local("division_season_title"));
        if (const std::optional<int> season = values.Int(data, "season"))
            text += " " + std::to_string(*season);
        s->setText(text);
    }
}

void UIDivisionDonation::UpdateRankingLabel() {
    engine::Text* label = rankingLabel.get();
    if (!label) return;
    // Zero and negative rankings both count as unranked; a ranking of 12 shows the upper-cased
    // rank word followed by 12.
    if (worldRanking <= 0)
        label->setText(Local("division_unrank_title"));
    else
        label->setText(invariant::ToUpper(Local("division_rank")) + " " + std::to_string(worldRanking));
}

UIDivisionLogo* UIDivisionDonation::GetDivisionLogo(int divisionId) const {
    for (const auto& ref : divisionLogos)
        if (UIDivisionLogo* logo = ref.get(); logo && logo->divisionId == divisionId) return logo;
    return nullptr;
}

void UIDivisionDonation::PopulateDivision(const engine::JsonReply& data, bool addTempValue) {
    if (!data.isObject()) return;
    ServerReplyReader values("Division totals");
    // All three totals are read before the first logo is written. One unreadable total therefore
    // leaves every logo at its old value instead of mixing old and new numbers, and no bonus is
    // added.
    int totals[3];
    for (int d = 0; d < 3; ++d) {
        const std::optional<int> v = values.Int(data, kTotalKeys[d]);
        if (!v) return;
        totals[d] = *v;
    }
    for (int d = 0; d < 3; ++d)
        if (UIDivisionLogo* logo = GetDivisionLogo(d + 1)) logo->SetValue(totals[d]);
    if (addTempValue) {
        const int own = OwnDivision();
        if (UIDivisionLogo* logo = GetDivisionLogo(own)) {
            // The extra point exists for the next sort: with the own division and a rival both at
            // 500, the own logo goes in at 501. The division is remembered in tempBonusDivision_
            // so that SortDivisionLogo takes the point off the same logo; the two calls belong
            // together.
            logo->SetValue(logo->value + 1);
            tempBonusDivision_ = own;
        }
    }
}

void UIDivisionDonation::PopulateItems(const engine::JsonReply& data) {
    // The lists are emptied before the reply is looked at, so a reply that is not an object leaves
    // no tiers rather than those of an earlier reply.
    items.clear();
    itemsAmount.clear();
    creditsAmount.clear();
    if (!data.isObject()) return;
    ServerReplyReader values("Division donation tiers");
    if (data.Has("tier1")) {
        for (int k = 1; k <= 5; ++k) {
            const std::string tier = "tier" + std::to_string(k);
            const std::string id =
                data[tier].isString() || data[tier].isNumber() ? data[tier].AsString() : "";
            const std::optional<int> amount = values.Int(data, tier + "Amount");
            const std::optional<int> credit = values.Int(data, tier + "Credit");
            // A tier that cannot be donated safely is left out rather than shown wrong.
            if (id.empty() || !amount || *amount < 1 || !credit) {
                engine::Log::Warningf("Division donation: tier {} is incomplete and left out", k);
                continue;
            }
            // The three lists grow together or not at all, which lets FillCells and
            // UpdateUpgradeBtn use one index for all of them. Places close up behind a skipped
            // tier: if tier2 is incomplete, tier3 sits at index 1, so an index is not a server
            // tier number.
            items.push_back(id);
            itemsAmount.push_back(*amount);
            creditsAmount.push_back(*credit);
        }
    }
    if (data.Has("rank")) {
        // Each of the three values is replaced on its own; one that does not read as an integer
        // keeps what the screen already had.
        if (const std::optional<int> v = values.Int(data, "rank")) currentRank = *v;
        if (const std::optional<int> v = values.Int(data, "rankExp")) currentRankExp = *v;
        if (const std::optional<int> v = values.Int(data, "needExp")) neededRankExp = *v;
    }
}

void UIDivisionDonation::PopulateTimestamp(const engine::JsonReply& data) {
    if (!data.isObject() || !data.Has("start") || !data.Has("end")) return;
    // The text is stored unparsed and read again on every countdown tick. "start" has to be
    // present, but its value is not used here.
    refreshTime = data["end"].AsString();
    UpdateCountdown();
}

void UIDivisionDonation::UpdateCountdown() {
    if (refreshTime.empty()) return;
    const std::optional<DateTime> end = Misc::ParseDateTime(refreshTime);
    if (!end) return;
    DateTime endUtc = *end;
    // The parsed time is labelled as UTC without shifting its digits, and ToLocalTime then does
    // the shift. An end of 12:00 becomes 14:00 on a device two hours ahead of UTC, which can be
    // compared with the local Now.
    endUtc.kind = DateTimeKind::Utc;
    const TimeSpan left = endUtc.ToLocalTime() - DateTime::Now();
    // Once the season has run out the label is no longer written and keeps its last text.
    if (Misc::IsTimeOver(left)) return;
    if (engine::Text* t = timeLabel.get()) t->setText(ScHelper::LocalizedTimeSpanToString(left, -1));
}

// ---------------------------------------------------------------- building

void UIDivisionDonation::SetBarColours() {
    const int own = OwnDivision();
    struct Pair {
        engine::Image* image;
        const std::vector<engine::Color>* table;
        const char* what;
    } pairs[] = {{rankBackgroundBar.get(), &divisionColorCodes, "background"},
                 {bar1.get(), &divisionBar1ColorCodes, "bar 1"},
                 {bar2.get(), &divisionBar2ColorCodes, "bar 2"},
                 {currentBar1.get(), &divisionBackBar1ColorCodes, "back bar 1"},
                 {currentBar2.get(), &divisionBackBar2ColorCodes, "back bar 2"}};
    // A bar that is not wired is passed over before ColourOf runs, so it causes no log line about
    // a missing colour.
    for (const Pair& p : pairs)
        if (p.image)
            if (std::optional<engine::Color> c = ColourOf(*p.table, own, p.what)) p.image->setColor(*c);
}

void UIDivisionDonation::InitData() {
    // The flag sends the SetupUI call below down its first-fill branch, which sets the bars at
    // once and starts InitPanel. PopulateItems should have run before, as the cells and the rank
    // bar are built from what it stored.
    firstLoad = true;
    const std::string key = division_sprites::DivisionKey(OwnDivision());
    if (key.empty()) {
        engine::Log::Warningf("Division donation: no name for division {}", OwnDivision());
    } else {
        division_sprites::Show(divisionIcon.get(), division_sprites::Load("emblem_" + key));
        division_sprites::Show(divisionDonateIcon.get(), division_sprites::Load("icon_division_" + key));
    }
    SetBarColours();
    SetupUI(false, currentRank, currentRankExp, neededRankExp);
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, false);
    firstLoad = false;
    engine::Tweens::Kill(std::string(kLevelUpSequence));
    timer = 0.0f;
    if (InitController* init = InitController::Instance()) {
        const auto& settings = init->gameSettings;
        if (settings.is_object() && settings.contains("division_real_time_update")) {
            const auto& value = settings["division_real_time_update"];
            // A text setting is taken as it is and other JSON values through dump, so the boolean
            // true and the strings "true" and "True" all switch the refresh on. Another value,
            // such as 1, switches it off, and a missing key leaves the field unchanged.
            const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
            realTimeUpdate = text == "True" || text == "true";
        }
    }
    // From here on OnEnable restarts the timed work itself when the screen is shown again.
    started_ = true;
    // The old routines are stopped first, so a second InitData does not double them.
    StopRoutine(refreshRoutine_);
    if (realTimeUpdate) refreshRoutine_ = StartRoutine(RefreshRoutine());
    StopRoutine(updateRoutine_);
    updateRoutine_ = StartRoutine(UpdateRoutine());
}

void UIDivisionDonation::UpdateDetails() {
    engine::Text* t = titleLabel.get();
    DivisionController* client = DivisionController::Instance();
    if (!t || !client) return;
    const int own = OwnDivision();
    if (own < 1 || static_cast<std::size_t>(own) > client->divisionNames.size()) {
        engine::Log::Warningf("Division donation: no name for division {}", own);
        return;
    }
    t->setText(invariant::ToUpper(Local(client->divisionNames[static_cast<std::size_t>(own - 1)])));
}

// Fills the cells, stores the rank values and then moves the bars in one of three ways: set
// directly on the first load, tweened to the new share after a plain change, or filled up and
// restarted from empty after a rank-up.
void UIDivisionDonation::SetupUI(bool justUpgraded, int rank, int rankExp, int neededExp) {
    UIDivisionDonationSlot* tpl = materialSelection.get();
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    while (tpl && content && potionMats.size() < items.size()) {
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), content->gameObject());
        if (!copy) break;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        // The entry is added even if the copy has no slot component. The list grows by one on
        // every pass, so the loop ends, and FillCells skips the null entry.
        potionMats.emplace_back(copy->GetComponent<UIDivisionDonationSlot>());
    }
    FillCells();
    currentRank = rank;
    currentRankExp = rankExp;
    neededRankExp = neededExp;
    // A rank that needs nothing (or less) shows an empty bar instead of dividing by zero.
    float p = 0.0f;
    // At 30 of 120 points p is 0.25. At MAX_RANK the bar is full whatever the points say, and the
    // clamp holds points beyond the need at 1.
    if (rank == MAX_RANK)
        p = 1.0f;
    else if (neededExp > 0)
        p = std::clamp(static_cast<float>(rankExp) / static_cast<float>(neededExp), 0.0f, 1.0f);

    if (engine::RectTransform* row = slidingDotParent.get()) {
        const int tiers = TierCount();
        engine::RectTransform* dot = slidingDot.get();
        // With one dot in the row and 5 tiers, 4 copies bring the row to 5; a later call with 5
        // tiers then adds none.
        if (dot && row->childCount() < tiers && tiers - 1 >= 1) {
            for (int k = 0; k < tiers - 1; ++k) {
                engine::GameObject* copy = engine::Instantiate(dot->gameObject(), row->gameObject());
                if (!copy) break;
                engine::Vector3 at = copy->transform()->localPosition();
                copy->transform()->setLocalPosition({at.x, at.y, 0.0f});
            }
        }
    }

    // The order matters below: indexes 0 and 1 are the back bars, 2 and 3 the front bars.
    engine::Image* bars[4] = {currentBar1.get(), currentBar2.get(), bar1.get(), bar2.get()};
    if (firstLoad) {
        StopRoutine(initPanel_);
        initPanel_ = StartRoutine(InitPanel());
        for (int k = 0; k < 4; ++k)
            if (bars[k]) bars[k]->setFillAmount(k < 2 ? 0.0f : p);
        UpdateDetails();
        return;
    }
    // Fills still running from an earlier call would pull the same bars towards an outdated share.
    for (engine::Image* b : bars)
        if (b) engine::Tweens::KillTarget(b);
    if (!justUpgraded) {
        // The back bars move at once and the front bars follow 0.7 s later, so the gain shows
        // between them for a moment.
        for (int k = 0; k < 4; ++k)
            if (bars[k]) engine::Tweens::FillAmount(bars[k], p, 0.2f).SetDelay(k < 2 ? 0.0f : 0.7f);
        engine::Tweens::Kill(std::string(kUpgradeDelay));
        engine::Tweens::DelayedCall(this, 0.3f, [this] {
            UpdateUpgradeBtn(true);
        }).SetId(std::string(kUpgradeDelay));
        UpdateDetails();
        return;
    }
    // canUpgrade stays false while the level-up plays; the end of the sequence sets it again, and
    // UpdateUpgradeBtn replaces it 0.3 s later with what the stock allows.
    canUpgrade = false;
    engine::Tweens::Kill(std::string(kLevelUpSequence));
    engine::Sequence seq = engine::Tweens::NewSequence(this);
    seq.SetId(std::string(kLevelUpSequence));
    if (bars[2]) seq.Append(engine::Tweens::FillAmount(bars[2], 1.0f, 0.3f));
    if (bars[3]) seq.Append(engine::Tweens::FillAmount(bars[3], 1.0f, 0.3f));
    if (bars[0]) seq.Join(engine::Tweens::FillAmount(bars[0], 1.0f, 0.2f));
    if (bars[1]) seq.Join(engine::Tweens::FillAmount(bars[1], 1.0f, 0.2f));
    // Below the top rank the full bars are emptied so that the new rank's share can grow from
    // zero. At MAX_RANK this is skipped, because p is 1 and the bars stay full.
    if (rank != MAX_RANK) {
        if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_rank_rank_up", true);
        seq.AppendCallback(this, [this] { UpdateDetails(); });
        seq.AppendInterval(0.35f);
        seq.AppendCallback(this, [this] {
            for (engine::Image* b : {currentBar1.get(), currentBar2.get(), bar1.get(), bar2.get()})
                if (b) b->setFillAmount(0.0f);
        });
    }
    seq.OnComplete(this, [this, p] {
        canUpgrade = true;
        for (engine::Image* b : {bar1.get(), bar2.get()})
            if (b) engine::Tweens::FillAmount(b, p, 0.2f);
        UpdateDetails();
        engine::Tweens::Kill(std::string(kUpgradeDelay));
        engine::Tweens::DelayedCall(this, 0.3f, [this] {
            UpdateUpgradeBtn(true);
        }).SetId(std::string(kUpgradeDelay));
    });
}

void UIDivisionDonation::FillCells() {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    for (std::size_t j = 0; j < potionMats.size(); ++j) {
        UIDivisionDonationSlot* cell = potionMats[j].get();
        if (!cell) continue;
        const bool shown = j < items.size();
        // Surplus cells are hidden, not destroyed, so a later reply with more tiers can use them
        // again.
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(items[j]) : nullptr;
        if (!item)
            engine::Log::Warningf("Division donation: tier item \"{}\" is not in the catalogue", items[j]);
        cell->UpdateThis(item, itemsAmount[j]);
        if (engine::Text* d = cell->desc.get()) {
            LocalizationManager* lm = Lm();
            const std::vector<std::string> args{Local(items[j] + "_title"), std::to_string(itemsAmount[j]),
                                                std::to_string(creditsAmount[j])};
            d->setText(lm ? lm->GetLocalText("division_item_list_desc", args) : "division_item_list_desc");
        }
    }
}

engine::Routine UIDivisionDonation::InitPanel() {
    setCurrentItemIndex(1);
    MoveScrollView(0.0f, false);
    // SetupUI may have created the dots just before this routine started. The wait puts the end of
    // that frame between their creation and MoveSlidingDot, which reads a dot's position.
    co_await engine::WaitForEndOfFrame{};
    MoveSlidingDot(0);
    if (engine::Image* b = blocker.get()) b->gameObject()->SetActive(false);
    if (engine::Text* s = seasonLabel.get()) s->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (engine::Text* t = timeLabel.get()) t->setColor({t->color().r, t->color().g, t->color().b, 0.0f});
    StartSeasonLoop();
    UpdateUpgradeBtn(false);
}

engine::Routine UIDivisionDonation::UpdateRoutine() {
    while (true) {
        UpdateCountdown();
        co_await engine::WaitForSeconds(0.15f);
    }
}

engine::Routine UIDivisionDonation::RefreshRoutine() {
    while (true) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the refresh interval independent of the game's time scale.
        timer += engine::Time::unscaledDeltaTime();
        if (timer < timerThreshold) continue;
        timer = 0.0f;
        DivisionController* client = DivisionController::Instance();
        if (!client) continue;
        // One refresh at a time; its answer reaches only this handler.
        if (refreshRequest_ && refreshRequest_->pending()) continue;
        // Cleared right before the request, so that this background refresh does not open the
        // loader over the screen.
        client->showLoader = false;
        refreshRequest_ = client->GetDivisionInfo(
            {engine::Ref<engine::Object>(this), [this](ServerResult r) { OnCompleteGetInfo(std::move(r)); },
             [](std::string text) { engine::Log::Infof("Division totals refresh failed: {}", text); }});
    }
}

void UIDivisionDonation::OnCompleteGetInfo(ServerResult result) {
    // A refused refresh is dropped without a message; the logos keep their totals until a later
    // one succeeds.
    if (result.success <= 0) return;
    PopulateDivision(result.result, true);
    SortDivisionLogo(true);
}

void UIDivisionDonation::SortDivisionLogo(bool removeTempValue) {
    std::vector<UIDivisionLogo*> logos;
    for (const auto& ref : divisionLogos) logos.push_back(ref.get());
    // The order is taken first; the bonus comes off afterwards, so the own division wins a tie.
    std::vector<UIDivisionLogo*> order;
    for (UIDivisionLogo* l : logos)
        if (l) order.push_back(l);
    // Being stable, the sort keeps logos with equal values in the order of divisionLogos, so tied
    // divisions do not swap places between refreshes.
    std::stable_sort(order.begin(), order.end(),
                     [](const UIDivisionLogo* a, const UIDivisionLogo* b) { return a->value > b->value; });
    if (removeTempValue && tempBonusDivision_ > 0) {
        if (UIDivisionLogo* logo = GetDivisionLogo(tempBonusDivision_)) logo->SetValue(logo->value - 1);
        tempBonusDivision_ = -1;
    }
    OrderPodium(order);
}

// ---------------------------------------------------------------- carousel

void UIDivisionDonation::setCurrentItemIndex(int v) {
    // With 3 tiers, 0 becomes 1 and 4 becomes 3. With no tiers the index rests at 1, so code that
    // reads the lists must check TierCount first, as UpdateUpgradeBtn does.
    currentItemIndex = std::max(1, v);
    currentItemIndex = std::min(currentItemIndex, std::max(1, TierCount()));
}

void UIDivisionDonation::SnapToCurrent() {
    engine::ScrollRect* view = scrollView.get();
    if (view) {
        engine::Tweens::KillTarget(view);
        const int count = TierCount();
        const float to =
            count > 1 ? static_cast<float>(currentItemIndex - 1) / static_cast<float>(count - 1) : 0.0f;
        MoveScrollView(to, true, 0.3f);
    }
    MoveSlidingDot(currentItemIndex - 1);
    UpdateUpgradeBtn(false);
}

void UIDivisionDonation::OnBtn_Arrow(engine::Button* source) {
    if (!source) return;
    if (source == leftBtn.get())
        setCurrentItemIndex(currentItemIndex - 1);
    else if (source == rightBtn.get())
        setCurrentItemIndex(currentItemIndex + 1);
    SnapToCurrent();
}

void UIDivisionDonation::OnStartScroll() {
    engine::ScrollRect* view = scrollView.get();
    if (view && view->horizontal()) startScroll = view->horizontalNormalizedPosition();
}

void UIDivisionDonation::OnStopScroll() {
    engine::ScrollRect* view = scrollView.get();
    if (!view || !view->horizontal()) return;
    const float d = startScroll - view->horizontalNormalizedPosition();
    int target = currentItemIndex;
    // A small tolerance keeps a drag of exactly the threshold from falling short by rounding.
    if (std::fabs(d) >= THRESHOLD - 1e-6f) target = d > 0.0f ? currentItemIndex - 1 : currentItemIndex + 1;
    setCurrentItemIndex(target);
    SnapToCurrent();
}

void UIDivisionDonation::MoveScrollView(float endPosition, bool tween, float speed) {
    engine::ScrollRect* view = scrollView.get();
    if (!view) return;
    if (!tween) {
        view->setHorizontalNormalizedPosition(endPosition);
        return;
    }
    engine::Tweens::KillTarget(view);
    // The tween's functions hold a Ref instead of the raw pointer, so a step that runs after the
    // view is gone reads 0 and writes nothing.
    engine::Ref<engine::ScrollRect> ref(view);
    engine::Tweens::To(
        view, [ref] { return ref.get() ? ref.get()->horizontalNormalizedPosition() : 0.0f; },
        [ref](float v) {
            if (engine::ScrollRect* s = ref.get()) s->setHorizontalNormalizedPosition(v);
        },
        endPosition, speed);
}

void UIDivisionDonation::MoveSlidingDot(int index) {
    engine::RectTransform* row = slidingDotParent.get();
    engine::RectTransform* highlight = slidingDotSelected.get();
    if (TierCount() == 0 || !row || !highlight) return;
    if (index < 0 || index >= row->childCount()) return;
    engine::Transform* dot = row->GetChild(index);
    if (!dot) return;
    engine::Tweens::KillTarget(highlight);
    // The dot's x is relative to the row, so the row's own x is added: a dot at 40 in a row at
    // -100 gives -60. This fits as long as the highlight and the row share a parent and the row is
    // not scaled.
    engine::Tweens::LocalMoveX(highlight, dot->localPosition().x + row->localPosition().x, 0.2f)
        .SetEase(engine::Ease::OutCubic);
}

// ---------------------------------------------------------------- donate button

ButtonEventExtensionTrigger* UIDivisionDonation::UpgradeTrigger() const {
    engine::Button* b = upgradeBtn.get();
    return b ? ButtonExtensionGeneric::ButtonEventTrigger(b) : nullptr;
}

bool UIDivisionDonation::UpgradeInteractable() const {
    // The trigger takes precedence over the plain button here and in SetUpgradeInteractable alike,
    // so UpdateUpgradeBtn compares against the same state it writes.
    if (ButtonEventExtensionTrigger* t = UpgradeTrigger()) return t->Interactable();
    engine::Button* b = upgradeBtn.get();
    return b && b->interactable();
}

void UIDivisionDonation::SetUpgradeInteractable(bool on) {
    if (ButtonEventExtensionTrigger* t = UpgradeTrigger())
        t->setInteractable(on);
    else if (engine::Button* b = upgradeBtn.get())
        b->setInteractable(on);
}

long long UIDivisionDonation::HeldOf(const std::string& itemId) const {
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr stack = inventory ? inventory->GetItem(itemId, false) : nullptr;
    return stack ? stack->quantity : 0;
}

bool UIDivisionDonation::UpdateUpgradeBtn(bool checkSame) {
    const int tiers = TierCount();
    if (tiers == 0) return false;
    // The tier count may have shrunk since the index was set; clamping it again keeps the list
    // accesses below in range.
    setCurrentItemIndex(currentItemIndex);
    if (engine::Button* l = leftBtn.get()) l->gameObject()->SetActive(currentItemIndex >= 2);
    if (engine::Button* r = rightBtn.get()) r->gameObject()->SetActive(currentItemIndex < tiers);
    const std::size_t k = static_cast<std::size_t>(currentItemIndex - 1);
    const bool result =
        HeldOf(items[k]) >= static_cast<long long>(itemsAmount[k]) * static_cast<long long>(multiplier);
    // With checkSame the button is written only when its state would change; without it, the state
    // is written regardless.
    if (!checkSame || UpgradeInteractable() != result) SetUpgradeInteractable(result);
    if (!result) {
        // A running turn-in cannot go on once the stock no longer covers the next donation.
        StopRoutine(turnIn_);
        turnIn_ = {};
    }
    canUpgrade = result;
    return result;
}

// ---------------------------------------------------------------- leaderboard, close

void UIDivisionDonation::LeaderboardButtonClicked() {
    DivisionController* client = DivisionController::Instance();
    if (!client) return;
    // Further taps are ignored while the first request waits, so one answer opens one leaderboard.
    if (leaderboardRequest_ && leaderboardRequest_->pending()) return;
    leaderboardRequest_ =
        client->GetLeaderboard(1, {engine::Ref<engine::Object>(this),
                                   [this](ServerResult r) { OnCompleteLeaderboard(std::move(r)); },
                                   [this](std::string text) { OnErrorGetInfo(std::move(text)); }});
}

void UIDivisionDonation::OnCompleteLeaderboard(ServerResult result) {
    if (result.success <= 0) {
        if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result);
        return;
    }
    engine::JsonReply body = result.result;
    // The body is captured by value because result no longer exists when the call runs 0.3 s
    // later.
    engine::Tweens::DelayedCall(this, 0.3f, [this, body] {
        PopupManager* popups = POPUP_MANAGER();
        if (!popups) return;
        try {
            popups->OpenPopup("Division Leaderboard");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Division donation: {}", e.what());
            return;
        }
        // The board is looked up after OpenPopup and filled before this screen is hidden. If the
        // popup is not found, the handler returns earlier and this screen stays open.
        if (UIDivisionLeaderboard* board = UIDivisionLeaderboard::Instance()) board->UpdateData(body);
        popups->HidePopup(gameObject());
    });
}

void UIDivisionDonation::OnErrorGetInfo(std::string text) {
    if (Global::showLog) engine::Log::Infof("on error division: {}", text);
    if (DivisionController* client = DivisionController::Instance()) client->ShowErrorMessage(text, "");
}

void UIDivisionDonation::OnBtn_Close() {
    // The refresh ends at the tap itself, without waiting for OnDisable.
    StopRoutine(refreshRoutine_);
    refreshRoutine_ = {};
    if (UIVillageController* hud = UI_VILLAGE()) hud->UpdateEmblemIcon();
    if (PopupManager* popups = POPUP_MANAGER()) popups->HidePopup();
}

void UIDivisionDonation::HideTooltip() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}
