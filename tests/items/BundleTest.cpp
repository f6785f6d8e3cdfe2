// Timed offers: the rotation, charge refills and their countdown, loading with its repairs, and
// the town-entry call.
#include <gtest/gtest.h>

#include <functional>

#include "InventoryFixture.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"

namespace {

using inventory_fixture::InventoryFixture;
// One minute in milliseconds. The clock runs in milliseconds, while the offers' durations, gaps
// and cool-downs are in minutes.
constexpr std::int64_t kMin = 60000;

// Sets up three offers and a time origin, start, from which At moves the clock and Stamp writes
// times. The helpers are public because the rotation cases reach them through a Bundles reference.
class Bundles : public InventoryFixture {
  public:
    using InventoryFixture::Give;

  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // The first offer names its item by the display name Alacrity Ring. Giving ITEM-206 has to
        // count as owning it, so the item data must know both.
        init->_curItemData->items.push_back(inventory_fixture::Item("ITEM-206", "Alacrity Ring", "Ring", 1));
        bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
        BundleSettings& s = bundles->defaultSettings;
        s.toCheck = true;
        // At least 60 minutes must lie between the starts of two offers.
        s.durationGap = 60;
        // The list order is the order of preference: the two one-offs are tried first, and the
        // repeatable runs only when neither can.
        s.bundleLists = {Offer("Alacrity", "alacrity_bundle", false, "Alacrity Ring"),
                         Offer("Shop", "bundle_shop", false, "Red Herb"),
                         Offer("Repeat", "bundle_shop_repeatable", true, "Iron Ore")};
        s.bundleLists[0].checkOwned = true;
        s.bundleLists[2].checkOwned = true;
        slot->resetBundle = false;
        // Load builds fresh statuses from defaultSettings when there is no saved text, so the
        // settings are completed first.
        slot->bundleSettings.clear();
        bundles->Load();
        // Stamps are compared with this origin to the millisecond, so the tests move time only by
        // setting the clock.
        start = engine::Clock::UtcNowMs();
    }

    // Each offer runs for 30 minutes and a one-off then rests until 120 minutes after its start.
    // Its single item refills to 3 every 1440 minutes, which is one day.
    static BundleList Offer(const char* name, const char* id, bool repeatable, const char* item) {
        BundleList b;
        b.bundleName = name;
        b.bundleID = id;
        b.repeatable = repeatable;
        b.duration = 30;
        b.cooldown = 120;
        BundleItem line;
        line.id = item;
        line.baseAmount = 3;
        line.resetThreshold = 1440;
        b.bundleItems = {line};
        return b;
    }

  public:
    // Minutes count from start and not from the last call: At(10) followed by At(20) moves ten
    // minutes on.
    void At(std::int64_t minutes) { engine::Clock::SetFixed(start + minutes * kMin); }
    // The id must have a status, because the lookup result is dereferenced unchecked.
    BundleStatus& Status(const char* id) { return *bundles->GetBundleStatusByID(id); }
    const std::string& Active() { return bundles->statusWrapper.activatedBundleID; }
    std::string Stamp(std::int64_t minutes) { return std::to_string(start + minutes * kMin); }

    BundleController* bundles = nullptr;
    std::int64_t start = 0;
};

// The return value and the running offer are checked apart, because they can disagree: an offer
// that comes back after its cool-down runs, yet the call returns false.
TEST_F(Bundles, RotationCases) {
    struct Case {
        const char* what;
        std::function<void(Bundles&)> arrange;
        bool result;
        const char* active;
    } cases[] = {
        {"switched off: nothing starts", [](Bundles& t) { t.bundles->defaultSettings.toCheck = false; },
         false, ""},
        {"a new slot starts the first offer at once", [](Bundles&) {}, true, "alacrity_bundle"},
        {"owning the first item skips the offer", [](Bundles& t) { t.Give("ITEM-206", 1); }, true,
         "bundle_shop"},
        {"a one-off in its cool-down is passed over",
         [](Bundles& t) { t.Status("alacrity_bundle").activatedTimeUnix = t.Stamp(-100); }, true,
         "bundle_shop"},
        {"a one-off past its cool-down comes back unannounced",
         [](Bundles& t) {
             // 121 minutes is just past the cool-down of 120, so this offer may run again. The
             // shop offer started 10 minutes ago and is still resting.
             t.Status("alacrity_bundle").activatedTimeUnix = t.Stamp(-121);
             t.Status("bundle_shop").activatedTimeUnix = t.Stamp(-10);
         },
         false, "alacrity_bundle"},
        {"a legacy text stamp starts its cool-down now",
         [](Bundles& t) {
             // Both one-offs carry only an old text date. Despite its age they count as resting
             // from now on, which leaves the repeatable.
             t.Status("alacrity_bundle").activatedTime = "05/01/2020";
             t.Status("bundle_shop").activatedTime = "05/01/2020";
         },
         true, "bundle_shop_repeatable"},
        {"with every one-off cooling down the repeatable runs",
         [](Bundles& t) {
             t.Status("alacrity_bundle").activatedTimeUnix = t.Stamp(-10);
             t.Status("bundle_shop").activatedTimeUnix = t.Stamp(-10);
         },
         true, "bundle_shop_repeatable"},
        {"an owned repeatable is skipped too",
         [](Bundles& t) {
             t.Status("alacrity_bundle").activatedTimeUnix = t.Stamp(-10);
             t.Status("bundle_shop").activatedTimeUnix = t.Stamp(-10);
             // ITEM-2 is the Iron Ore of the repeatable offer. With both one-offs resting as well,
             // nothing is left to start.
             t.Give("ITEM-2", 1);
         },
         false, ""},
        {"a running one-off keeps the repeatable pass from running",
         [](Bundles& t) {
             t.Status("alacrity_bundle").activatedTimeUnix = t.Stamp(-10);
             // Only the status is marked as running, 5 minutes into its 30. The check is expected
             // to put its id into the wrapper's activatedBundleID.
             t.Status("bundle_shop").activated = true;
             t.Status("bundle_shop").activatedTimeUnix = t.Stamp(-5);
         },
         false, "bundle_shop"},
        {"the gap since the last start holds everything back",
         [](Bundles& t) { t.bundles->statusWrapper.lastCheckedUnix = t.Stamp(-59); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from fresh statuses and an empty inventory. toCheck is restored as
        // well, since the first case switches it off and Load leaves defaultSettings alone.
        slot->bundleSettings.clear();
        bundles->Load();
        if (auto* stacks = inventory->storage()) stacks->clear();
        bundles->defaultSettings.toCheck = true;
        c.arrange(*this);
        EXPECT_EQ(bundles->CheckBundle(), c.result);
        EXPECT_EQ(Active(), c.active);
    }
}

TEST_F(Bundles, ABoughtOfferEndsAtTheNextRotationAndTheGapCountsFromItsStart) {
    ASSERT_TRUE(bundles->CheckBundle());
    At(10);
    EXPECT_FALSE(bundles->CheckBundle());
    EXPECT_EQ(Active(), "alacrity_bundle");
    bundles->PurchaseBundle("alacrity_bundle");
    EXPECT_TRUE(bundles->IsBundlePurchased("alacrity_bundle"));
    // Buying sets value to the item's baseAmount of 3.
    EXPECT_EQ(Status("alacrity_bundle").value, 3);

    // The bought offer still had 10 of its 30 minutes left, and this check ends it. Nothing
    // follows yet, as only 20 minutes of the gap have passed.
    At(20);
    EXPECT_FALSE(bundles->CheckBundle());
    EXPECT_EQ(Active(), "");
    EXPECT_FALSE(Status("alacrity_bundle").activated);
    EXPECT_FALSE(Status("alacrity_bundle").activatedTimeUnix.empty());  // one-offs keep their stamp
    // A gap of exactly 60 minutes is enough. The first offer is still in its cool-down at that
    // point, so the shop offer comes next.
    At(60);
    EXPECT_TRUE(bundles->CheckBundle());
    EXPECT_EQ(Active(), "bundle_shop");
}

TEST_F(Bundles, ARepeatableLosesItsStampWhenItEndsAndAGoneOfferEndsAtOnce) {
    // Both one-offs are put into their cool-down, so that the repeatable is the one to start.
    Status("alacrity_bundle").activatedTimeUnix = Stamp(0);
    Status("bundle_shop").activatedTimeUnix = Stamp(0);
    ASSERT_TRUE(bundles->CheckBundle());
    ASSERT_EQ(Active(), "bundle_shop_repeatable");
    At(31);
    EXPECT_FALSE(bundles->CheckBundle());
    EXPECT_TRUE(Status("bundle_shop_repeatable").activatedTimeUnix.empty());

    // Without a stamp the repeatable has no cool-down to wait for. The 60-minute gap is over, and
    // the one-offs rest until minute 120.
    At(100);
    ASSERT_TRUE(bundles->CheckBundle());
    bundles->defaultSettings.bundleLists.pop_back();  // the running offer's definition is gone
    // Only one minute into its run, the offer ends because its definition has gone. Afterwards the
    // active definition is null, while the active status is still an object, with an empty id.
    At(101);
    EXPECT_FALSE(bundles->CheckBundle());
    EXPECT_EQ(Active(), "");
    EXPECT_EQ(bundles->GetActivatedBundle(), nullptr);
    EXPECT_TRUE(bundles->GetActivatedBundleStatus()->bundleID.empty());
}

TEST_F(Bundles, RefillsSetTheCountOnThePeriodGrid) {
    bundles->PurchaseBundle("alacrity_bundle");
    bundles->UseBundleItem("alacrity_bundle", -1);
    EXPECT_EQ(Status("alacrity_bundle").value, 2);
    // Three whole periods fit into three and a half days, so the stamp moves to day three and not
    // to the current time. The count is set to 3, not raised by 3 for each missed day.
    At(60 * 24 * 3 + 60 * 12);  // three and a half days later
    bundles->ResetBundleValue();
    EXPECT_EQ(Status("alacrity_bundle").timeUnix, Stamp(60 * 24 * 3));
    EXPECT_EQ(Status("alacrity_bundle").value, 3);
    bundles->UseBundleItem("alacrity_bundle", -1);
    // One minute before day four the period that began at the day-three stamp is not over, so the
    // used charge stays used.
    At(60 * 24 * 4 - 1);
    bundles->ResetBundleValue();
    EXPECT_EQ(Status("alacrity_bundle").value, 2);  // the next refill is due on day four
}

TEST_F(Bundles, EachOfferRefillsWithItsOwnItemLevel) {
    // The multiplier reads inventory ids: the first offer names its ring by id, at level 2; the
    // second offer's item is not held.
    bundles->defaultSettings.bundleLists[0].bundleItems[0].id = "ITEM-206";
    Give("ITEM-206", 1, 2);
    bundles->PurchaseBundle("alacrity_bundle");
    bundles->PurchaseBundle("bundle_shop");
    // Exactly one period after the purchase a refill is already due. The held ring at level 2
    // turns the base of 3 into 6, and the other offer keeps the plain 3.
    At(1440);
    bundles->ResetBundleValue();
    EXPECT_EQ(Status("alacrity_bundle").value, 6);
    EXPECT_EQ(Status("bundle_shop").value, 3);
}

TEST_F(Bundles, APeriodOfZeroRefillsFromNowAndABadStampIsReplaced) {
    // A period of zero has no grid to round to. The refill is due on every call, and the stamp
    // becomes the time of that call, here minute 5.
    bundles->defaultSettings.bundleLists[1].bundleItems[0].resetThreshold = 0;
    bundles->PurchaseBundle("bundle_shop");
    Status("bundle_shop").value = 0;
    At(5);
    bundles->ResetBundleValue();
    EXPECT_EQ(Status("bundle_shop").value, 3);
    EXPECT_EQ(Status("bundle_shop").timeUnix, Stamp(5));

    bundles->PurchaseBundle("alacrity_bundle");
    Status("alacrity_bundle").timeUnix = "yesterday";
    Status("alacrity_bundle").value = 0;
    bundles->ResetBundleValue();
    EXPECT_EQ(Status("alacrity_bundle").timeUnix, Stamp(5));
    EXPECT_EQ(Status("alacrity_bundle").value, 0);  // no refill on the call that repairs the stamp
}

// The minutes are cut to a whole number and raised by one, so 5 minutes 10 seconds reads 06M and
// 59 minutes 30 seconds reads 60M without becoming an hour. Whole days are dropped: 25 hours 30
// minutes reads 01H:31M. Past the due time, -30 seconds cuts to 0 and reads 01M, and -90 seconds
// cuts to -1 and reads 00M.
TEST_F(Bundles, RefillCountdownForms) {
    bundles->PurchaseBundle("alacrity_bundle");
    const std::int64_t due = 1440 * kMin;
    struct Case {
        std::int64_t leftMs;
        const char* text;
    } cases[] = {
        {(25 * 60 + 30) * kMin, "01H:31M"},
        {5 * kMin + 10000, "06M"},
        {59 * kMin + 30000, "60M"},
        {-30000, "01M"},
        {-90000, "00M"},
    };
    for (const Case& c : cases) {
        // Sets the clock so that exactly leftMs remain. For the first case this lies 90 minutes
        // before the purchase, since more than one period is asked for.
        engine::Clock::SetFixed(start + due - c.leftMs);
        EXPECT_EQ(bundles->GetBundleItemResetTime("alacrity_bundle"),
                  ScHelper::LocalizedTimeSpanToString(c.text))
            << c.text;
    }
    EXPECT_EQ(bundles->GetBundleItemResetTime("nothing"), "");
}

TEST_F(Bundles, LoadReadsBackWhatWasSavedAndStartsAfreshFromBadText) {
    ASSERT_TRUE(bundles->CheckBundle());
    bundles->PurchaseBundle("alacrity_bundle");
    bundles->Save();
    const std::string saved = slot->bundleSettings;
    // The order of the keys is part of the saved form. The old text field is still written, but
    // empty.
    EXPECT_EQ(saved.rfind("{\"lastChecked\":\"\",\"lastCheckedUnix\":", 0), 0u) << saved;

    // Wiping the statuses in memory first shows that Load takes them from the saved text. Saving
    // again must then give the same text, character for character.
    bundles->statusWrapper = BundleStatusWrapper{};
    bundles->Load();
    EXPECT_EQ(Active(), "alacrity_bundle");
    bundles->Save();
    EXPECT_EQ(slot->bundleSettings, saved);

    // The text breaks off in the middle of an object. Load must not keep half of it, but build one
    // status for each of the three definitions.
    slot->bundleSettings = "{\"bundleStatus\":[{\"bundleID\":7";
    bundles->Load();
    EXPECT_EQ(Active(), "");
    ASSERT_EQ(bundles->statusWrapper.bundleStatus.size(), 3u);
    EXPECT_FALSE(Status("alacrity_bundle").purchased);
    // The last check is set one gap back, so a new save can start its first offer at once.
    EXPECT_EQ(bundles->statusWrapper.lastCheckedUnix, Stamp(-60));

    // The saved text is valid this time and is thrown away because of the flag. Load clears the
    // flag, so the reset happens once.
    slot->resetBundle = true;
    slot->bundleSettings = saved;
    bundles->Load();
    EXPECT_FALSE(slot->resetBundle);
    EXPECT_FALSE(Status("alacrity_bundle").purchased);
}

TEST_F(Bundles, LegacyStatusesAreRepairedAndNewOffersAppended) {
    bundles->defaultSettings.bundleLists.insert(bundles->defaultSettings.bundleLists.begin() + 2,
                                                Offer("Experience", "experience_bundle", false, "Red Herb"));
    // While this flag is false, Load repairs old statuses. It is true afterwards, which marks the
    // repair as done for this save.
    slot->checkRefreshedBundle = false;
    // An old save: two nameless statuses, the first one bought, and one more blank one.
    slot->bundleSettings =
        "{\"bundleStatus\":[{\"purchased\":true,\"value\":2},{},{\"bundleName\":\"Shop\",\"bundleID\":"
        "\"bundle_shop\"},{\"bundleName\":\"Experience\",\"bundleID\":\"experience_bundle\"},{}]}";
    bundles->Load();
    auto& list = bundles->statusWrapper.bundleStatus;
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->bundleID, "alacrity_bundle");
    EXPECT_TRUE(list[0]->purchased);
    // The two nameless statuses end up with the ids that no other saved status carries,
    // alacrity_bundle and bundle_shop_repeatable. The bought mark stays with the first.
    EXPECT_EQ(list[1]->bundleID, "bundle_shop_repeatable");
    EXPECT_EQ(list[1]->bundleName, "Repeat");
    EXPECT_EQ(list[4]->bundleID, "bundle_shop_repeatable");  // the blank one becomes the repeatable
    EXPECT_EQ(list[4]->bundleName, "Bundle Shop Repeatable");
    EXPECT_TRUE(slot->checkRefreshedBundle);

    // A definition added later gets its status at the end.
    bundles->defaultSettings.bundleLists.push_back(Offer("Later", "later_bundle", false, "Red Herb"));
    // Dropping the last status loses no id, because the repeatable is also at index 1. Only the
    // later offer is then missing, so Load appends exactly one and the size is five again.
    bundles->statusWrapper.bundleStatus.resize(4);
    // Load reads the saved text, so the shortened list has to be saved first or it would come back
    // at its old length.
    bundles->Save();
    bundles->Load();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4]->bundleID, "later_bundle");
}

TEST_F(Bundles, TownEntryPastTheRouteGateStartsAnOfferAndRaisesTheFlag) {
    // Lowered first, so that a raised flag can only come from the call below.
    slot->new_bundle = false;
    bundles->CheckBundleOnTownEntry(*slot);
    EXPECT_TRUE(slot->new_bundle);
    EXPECT_EQ(Active(), "alacrity_bundle");
    // A started offer that nobody has bought holds -1 here; buying it would set the item's amount.
    EXPECT_EQ(Status("alacrity_bundle").value, -1);
}

}  // namespace
