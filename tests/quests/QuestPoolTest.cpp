// The random offers of a world's quest set, the notice board's rebuild on its 360-minute grid,
// and the paid early refresh shared by the boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "game/items/BundleController.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/QuestController.h"
#include "game/services/BaseNotificationsController.h"
#include "quests/QuestFixture.h"

namespace {

using L = QuestListType;
// Checks how quests are drawn for a world, how the notice board keeps or replaces its offer over
// time, and how an early refresh is priced and paid. The QuestPool tests call the draw directly
// and look at both the quests returned and the records left in the slot. The NoticeBoard tests go
// through QuestController, which writes its offer and time stamp into the world's save record, so
// a later call depends on what an earlier one stored. The RefreshRule tests move the fixed clock
// to reach prices, the daily cap and refills. Stamps are Unix milliseconds kept as decimal
// strings.
constexpr std::int64_t kMinute = 60000;
// The fixed date stands at 12:00 UTC, so twelve hours less is midnight. Times on the 360-minute
// grid can then be written as minutes of the day, with 06:00 as 360.
constexpr std::int64_t kMidnight = testing_support::kFixedDateMs - 12 * 60 * kMinute;

std::vector<std::string> Ids(const std::vector<std::shared_ptr<Quest>>& quests) {
    std::vector<std::string> ids;
    for (const auto& q : quests) ids.push_back(q->id);
    return ids;
}
// Works on a copy, for offers whose order depends on the random draw and must not matter to the
// comparison.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class QuestPool : public QuestFixture {
  protected:
    // Draws from the first world set, so a test has to call AddWorldSet before this; front() needs
    // a list that is not empty.
    std::vector<std::shared_ptr<Quest>> Draw(L list, bool clear = false) {
        return Catalogue().worldQuests.front()->GenerateRandomQuests(list, Catalogue(), *slot, clear);
    }
    // Puts the record straight into the slot without going through AddQuestSave, so no trigger is
    // asked and any progress can be set up.
    std::shared_ptr<QuestSave> Save(const std::string& id, L list, int qAmt = 0) {
        auto r = std::make_shared<QuestSave>(id, list);
        r->qAmt = qAmt;
        slot->questSaves.push_back(r);
        return r;
    }
};

TEST_F(QuestPool, AGroupOffersItsPickAndTheRestWaitsInItsPool) {
    for (const char* id : {"a", "b", "c", "d", "e"}) AddQuest(L::Normal, id);
    AddWorldSet({Group("g", 3, {"a", "b", "c", "d", "e"})}, {});
    auto drawn = Draw(L::Normal);
    ASSERT_EQ(drawn.size(), 3u);
    const auto ids = Ids(drawn);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_EQ(slot->questSaves.size(), 3u) << "each drawn quest gets a fresh record";

    // A second group of 4 with one quest of its own fills up from the first group's pool.
    AddQuest(L::Normal, "f");
    Catalogue().worldQuests.front()->quests = {Group("g", 1, {"a", "b", "c", "d", "e"}),
                                               Group("h", 4, {"f"})};
    // Without this the records of the first draw would still be in the slot and could influence
    // the second.
    slot->questSaves.clear();
    drawn = Draw(L::Normal);
    EXPECT_EQ(drawn.size(), 5u) << "1 from g, then f and 3 of g's 4 waiting";
    // The groups are served in order and a group's own quests come before those taken from the
    // pool: index 0 is g's single pick and index 1 is "f".
    EXPECT_EQ(Ids(drawn)[1], "f");
}

TEST_F(QuestPool, AQuestListedByTwoGroupsIsDrawnOnce) {
    AddQuest(L::Normal, "a");
    AddQuest(L::Normal, "b");
    // g1 takes "a", so g2 finds only "b" left although it asks for 2. The group without quests
    // asks for 3 and gets none, because nothing waits in the pool.
    AddWorldSet({Group("g1", 1, {"a"}), Group("g2", 2, {"a", "b"}), Group("empty", 3, {})}, {});
    EXPECT_EQ(Ids(Draw(L::Normal)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(QuestPool, RecordsAreRemovedClearedOrKeptByTheirState) {
    auto a = AddQuest(L::Normal, "a");
    auto b = AddQuest(L::Normal, "b");
    auto ad = AddQuest(L::Normal, "ad", Quest::Type::Ads);
    AddWorldSet({Group("g", 3, {"a", "b", "ad"})}, {});
    Save("a", L::Normal, 5);  // held open: pooled, then drawn back with a fresh record
    auto claimed = Save("b", L::Normal, 9);
    claimed->completed = claimed->claimed = true;  // paid out: cleared like any other
    auto adRecord = Save("ad", L::Normal, 2);      // ad quests keep their record
    auto drawn = Draw(L::Normal);
    // The pick of 3 equals the size of the group, so every quest is drawn whatever the random
    // numbers are, and only the order can differ.
    EXPECT_EQ(Sorted(Ids(drawn)), (std::vector<std::string>{"a", "ad", "b"}));
    EXPECT_EQ(slot->GetQuestSave(*a)->qAmt, 0);
    EXPECT_FALSE(slot->GetQuestSave(*b)->completed);
    // Compares pointers, not contents: the ad quest must keep the very same record, and with it
    // the progress of 2.
    EXPECT_EQ(slot->GetQuestSave(*ad), adRecord);

    // A completed reward not yet claimed survives every re-draw at town entry.
    auto unpaid = slot->GetQuestSave(*a);
    unpaid->completed = true;
    unpaid->qAmt = 7;
    // With a pick of 1 out of 3, "a" may or may not be chosen. Several seeds are tried because its
    // unclaimed record has to stay the same object in both cases.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        Catalogue().worldQuests.front()->quests = {Group("g", 1, {"a", "b", "ad"})};
        Draw(L::Normal);
        ASSERT_EQ(slot->GetQuestSave(*a), unpaid) << "seed " << seed;
        EXPECT_TRUE(unpaid->completed);
        EXPECT_EQ(unpaid->qAmt, 7);
    }
}

TEST_F(QuestPool, TheLastBoardIsLeftOutAndOfferedWholeWhenNothingElseRemains) {
    for (const char* id : {"a", "b", "c"}) AddQuest(L::NoticeBoard, id);
    AddWorldSet({}, {Group("g1", 1, {"a", "b"}), Group("g2", 1, {"c"})});
    Record()->quests_NB = {"a", "b", "c"};
    // Completed but not claimed. On the normal list above such a record survives a draw, whereas
    // here it comes back uncompleted with its progress at 0.
    for (const char* id : {"a", "b", "c"}) Save(id, L::NoticeBoard, 4)->completed = true;
    // All three quests were on the last board, so leaving them out leaves nothing to draw. The
    // whole set is then offered: 3 quests, where the two picks of 1 would give 2.
    auto drawn = Draw(L::NoticeBoard, true);
    EXPECT_EQ(Ids(drawn), (std::vector<std::string>{"a", "b", "c"})) << "not cut down to g1's pick";
    EXPECT_TRUE(Record()->quests_NB.empty()) << "emptied for the caller to fill";
    for (const char* id : {"a", "b", "c"}) {
        auto r = slot->GetQuestSave(id, L::NoticeBoard);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->completed);
        EXPECT_EQ(r->qAmt, 0);
    }
}

TEST_F(QuestPool, UntriggeredAndAssignedQuestsAndMissingSetsOrRecords) {
    auto rich = AddQuest(L::Normal, "rich");
    Quest::Trigger t;
    t.type = Quest::Trigger::Type::coin;
    t.comparer = ">";
    t.compareFlt = 1000;
    rich->triggers = {t};
    AddQuest(L::Normal, "npc_only")->assignToNPC = "postbox";
    AddWorldSet({Group("g", 3, {"rich", "npc_only"})}, {});
    // The two quests are held back at different points. "npc_only" is never drawn because it is
    // assigned, while "rich" is drawn and only its record is refused, as its coin trigger does not
    // hold.
    EXPECT_EQ(Ids(Draw(L::Normal)), std::vector<std::string>{"rich"});
    EXPECT_TRUE(slot->questSaves.empty()) << "drawn and shown, but no record";

    // The set is still in the catalogue, but without its save record the draw returns nothing.
    slot->worldQuestSaves.clear();
    EXPECT_TRUE(Draw(L::Normal).empty());
    EXPECT_TRUE(WorldQuests::GenerateQuestsViaSave(L::NoticeBoard, Catalogue(), nullptr).empty());
}

TEST_F(QuestPool, OneSeedGivesOneDraw) {
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) AddQuest(L::NoticeBoard, id);
    AddWorldSet({}, {Group("g", 3, {"a", "b", "c", "d", "e", "f"})});
    engine::Random::InitState(7);
    auto first = Ids(Draw(L::NoticeBoard));
    // The records have to go as well as the seed being set again, since the draw depends on both.
    slot->questSaves.clear();
    engine::Random::InitState(7);
    EXPECT_EQ(Ids(Draw(L::NoticeBoard)), first);
}

class NoticeBoard : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        for (const char* id : {"a", "b", "c", "d", "e"}) AddQuest(QuestListType::NoticeBoard, id);
        AddWorldSet({}, {Group("g", 3, {"a", "b", "c", "d", "e"})});
        board = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    }
    void At(std::int64_t utcMs) { engine::Clock::SetFixed(utcMs, 0); }
    QuestController* board = nullptr;
};

TEST_F(NoticeBoard, RebuildsFromTheSaveUntilDueThenReRollsOnTheGrid) {
    At(kMidnight + 60 * kMinute);
    Record()->refreshedTimeUnix = std::to_string(kMidnight);
    // The first argument asks for a rebuild from the ids saved in quests_NB. With none saved, the
    // board draws a new offer and stores it, and the repeated calls below must bring back that
    // same offer.
    board->RefreshQuestPool(true, false);
    ASSERT_EQ(board->curQuests.size(), 3u) << "nothing saved yet: a new draw";
    const auto offer = Sorted(Record()->quests_NB);
    EXPECT_EQ(Sorted(Ids(board->curQuests)), offer);
    EXPECT_EQ(board->RefreshedTimeUnix(), std::to_string(kMidnight)) << "the stamp is not looked at";
    for (int i = 0; i < 2; ++i) {
        board->RefreshQuestPool(true, false);
        EXPECT_EQ(Sorted(Record()->quests_NB), offer) << "listed once, unchanged";
        EXPECT_EQ(Sorted(Ids(board->curQuests)), offer);
    }

    // 30 minutes before the 06:00 due time: no re-roll, and an early one costs 3 gems.
    At(kMidnight + 330 * kMinute);
    board->QuestRefresher();
    EXPECT_EQ(board->RefreshedTimeUnix(), std::to_string(kMidnight));
    // At 05:30 there are 30 of the 360 minutes left, and the price is one gem for every 10
    // minutes.
    EXPECT_EQ(BoardRefresh::GemPrice(board->RefreshedTimeUnix()), 3);

    // At 14:30 it is overdue since 06:00: the new stamp is 12:00 and the next re-roll 18:00.
    At(kMidnight + (14 * 60 + 30) * kMinute);
    board->QuestRefresher();
    // 14:30 is 870 minutes after the old stamp, which holds two whole periods of 360. The stamp
    // moves on by 720 minutes to 12:00 and not to the present moment, which keeps the board on its
    // grid.
    EXPECT_EQ(board->RefreshedTimeUnix(), std::to_string(kMidnight + 12 * 60 * kMinute));
    EXPECT_EQ(Record()->refreshedTimeUnix, board->RefreshedTimeUnix());
    std::vector<std::string> rest;  // the last offer is left out: only the other two come up
    for (const char* id : {"a", "b", "c", "d", "e"})
        if (std::find(offer.begin(), offer.end(), id) == offer.end()) rest.push_back(id);
    EXPECT_EQ(Sorted(Record()->quests_NB), rest);

    // A paid refresh stamps the board with the moment of payment.
    board->RefreshQuestPool(false, true);
    EXPECT_EQ(board->RefreshedTimeUnix(), std::to_string(kMidnight + (14 * 60 + 30) * kMinute));
    // The board before this one held two quests. Leaving those out of five leaves exactly three,
    // which is also the group's pick.
    EXPECT_EQ(board->CurQuestData().size(), 3u) << "the three left out last time come back";
}

TEST_F(NoticeBoard, ABadStampCountsAsNoneAndAWorldWithoutASetKeepsTheBoard) {
    Record()->refreshedTimeUnix = "soon";
    board->RefreshQuestPool(false, false);
    // The unreadable stamp is replaced by an empty one in the record, so it is not parsed again on
    // later calls.
    EXPECT_EQ(Record()->refreshedTimeUnix, "");
    EXPECT_EQ(board->curQuests.size(), 3u);
    board->QuestRefresher();  // no stamp: never due
    EXPECT_EQ(board->curQuests.size(), 3u);

    slot->setCurrentWorldIndex(1);  // "High Rock" has no quest set
    board->RefreshQuestPool(true, false);
    // In a world without a set the call leaves the previous offer standing. That differs from the
    // case below, where the set exists but its record is gone and the board is emptied.
    EXPECT_EQ(board->curQuests.size(), 3u);
    slot->setCurrentWorldIndex(0);
    slot->worldQuestSaves.clear();
    board->RefreshQuestPool(true, false);
    EXPECT_TRUE(board->curQuests.empty()) << "a set without a save record shows nothing";
}

TEST_F(NoticeBoard, TheRefreshNotificationReplacesThePreviousOne) {
    auto* notices =
        engine::GameObject::Create("Notifications")->AddComponent<AndroidNotificationsController>();
    (void)notices;
    board->SetNotification(600);
    const int first = slot->notificationNoticeBoardID;
    board->SetNotification(300);
    auto pending = engine::platform::LocalNotifications::Get().pending();
    // The earlier notification can be replaced only if its id is above 0, leaving one pending.
    // Otherwise both remain, and the newest is the last in the list.
    ASSERT_EQ(pending.size(), first > 0 ? 1u : 2u);
    EXPECT_EQ(pending.back().id, slot->notificationNoticeBoardID);
}

using RefreshRule = QuestFixture;

TEST_F(RefreshRule, PricesFromTheMinutesLeft) {
    struct Case {
        double minutesLeft;
        int gems;
    };
    for (const Case& c : {Case{360, 36}, Case{125.5, 13}, Case{4, 1}, Case{0.2, 1}, Case{-30, 1}}) {
        // Works back from the minutes left to the stamp: 125.5 left means the stamp lies 234.5
        // minutes in the past. The price is then 12.55 rounded up to 13, and it never falls below
        // 1, even when the board is 30 minutes overdue.
        const auto stamp =
            testing_support::kFixedDateMs - static_cast<std::int64_t>((360 - c.minutesLeft) * kMinute);
        EXPECT_EQ(BoardRefresh::GemPrice(std::to_string(stamp)), c.gems) << c.minutesLeft;
    }
    EXPECT_EQ(BoardRefresh::GemPrice(""), 36) << "no stamp: due a full period from now";
}

TEST_F(RefreshRule, PaymentsCountTowardsTheDailyCapThatANewUtcDayResets) {
    slot->gem = 50;
    ASSERT_TRUE(BoardRefresh::CanPay(*slot));
    // One gem short: the payment is refused as a whole and the balance stays at 50.
    EXPECT_FALSE(BoardRefresh::PayWithGems(*slot, 51)) << "short: the screen offers the top-up";
    EXPECT_EQ(slot->gem, 50);
    EXPECT_TRUE(BoardRefresh::PayWithGems(*slot, 13));
    EXPECT_EQ(slot->gem, 37);
    EXPECT_EQ(slot->gemUseHistory[1], 13);
    EXPECT_EQ(slot->refreshListCount, 1);
    EXPECT_EQ(BoardRefresh::ChooseSecondChoice(), BoardRefresh::SecondChoice::Ad) << "no alacrity offer";
    EXPECT_TRUE(BoardRefresh::PayWithAd(*slot));

    // Set straight to the cap. Both ways of paying must now fail and leave the count at 30, even
    // though the slot still has gems.
    slot->refreshListCount = 30;
    EXPECT_FALSE(BoardRefresh::CanPay(*slot));
    EXPECT_FALSE(BoardRefresh::PayWithGems(*slot, 1));
    EXPECT_FALSE(BoardRefresh::PayWithAd(*slot));
    EXPECT_EQ(slot->refreshListCount, 30);
    engine::Clock::SetFixed(testing_support::kFixedDateMs + 11 * 60 * kMinute, 0);  // 23:00 UTC, same day
    EXPECT_FALSE(BoardRefresh::CanPay(*slot));
    engine::Clock::SetFixed(testing_support::kFixedDateMs + 13 * 60 * kMinute, 0);  // 01:00 the next day
    EXPECT_TRUE(BoardRefresh::CanPay(*slot));
    // CanPay is the only call since the clock moved, so the check itself starts the new day's
    // count at 0.
    EXPECT_EQ(slot->refreshListCount, 0);
}

TEST_F(RefreshRule, AnAlacrityChargeIsOfferedFirstAndSpentOnce) {
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList ring;
    ring.bundleID = BoardRefresh::kChargeOffer;
    BundleItem first;
    first.id = "ITEM-206";
    first.baseAmount = 2;
    first.resetThreshold = 1440;
    ring.bundleItems = {first};
    bundles->defaultSettings.bundleLists = {ring};
    auto status = std::make_shared<BundleStatus>();
    status->bundleID = BoardRefresh::kChargeOffer;
    status->purchased = true;
    // One charge is left, below the base amount of 2. The first payment uses it up, the second is
    // refused, and the choice falls back to the ad.
    status->value = 1;
    status->timeUnix = std::to_string(testing_support::kFixedDateMs - 60 * kMinute);
    bundles->statusWrapper.bundleStatus = {status};

    EXPECT_EQ(BoardRefresh::ChooseSecondChoice(), BoardRefresh::SecondChoice::Charge);
    EXPECT_TRUE(BoardRefresh::PayWithCharge(*slot));
    EXPECT_EQ(status->value, 0);
    EXPECT_EQ(slot->refreshListCount, 1);
    EXPECT_FALSE(BoardRefresh::PayWithCharge(*slot));
    EXPECT_EQ(BoardRefresh::ChooseSecondChoice(), BoardRefresh::SecondChoice::Ad);

    // A day after the stamp the charges refill to the base amount.
    engine::Clock::SetFixed(testing_support::kFixedDateMs + 24 * 60 * kMinute, 0);
    // Reading the charges also performs the refill, so this has to come before the stamp is
    // checked.
    EXPECT_EQ(BoardRefresh::ChargesLeft(), 2);
    // The old stamp lay one hour before the fixed date, so 25 hours have passed. It moves on by
    // one whole period of 24 hours, to 23 hours after the fixed date, and the extra hour counts
    // towards the next refill.
    EXPECT_EQ(status->timeUnix, std::to_string(testing_support::kFixedDateMs + 23 * 60 * kMinute));
}

}  // namespace
