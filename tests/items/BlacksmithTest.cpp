// The blacksmith: the tier it opens on, the marks and texts of a set row, the first-upgrade
// tutorial and the count of fully upgraded pieces.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/items/UIBlacksmithController.h"
#include "game/items/UIBlacksmithSet.h"

namespace {

using engine::GameObject;
using inventory_fixture::InventoryFixture;

// Creates a named object under the parent and returns the new component on it. The object is made
// with a RectTransform because the fixture later downcasts some transforms to that type.
template <class C>
C* Child(GameObject* parent, const char* name) {
    auto* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    return go->AddComponent<C>();
}

// Adds tiers 2 and 3 to the shared inventory data and builds the blacksmith screen by hand. A test
// seeds pieces with Own, runs Open or Setup with a zero-based tier index, then reads the result
// through Row. Setup does not follow later changes of equipment by itself, so the tests call it
// again after wearing something.
class Blacksmith : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        auto& data = *init->_curItemData;
        // Tiers 2 and 3: copies of the oak pieces, the tier-2 set without bonus stats.
        for (int tier = 2; tier <= 3; ++tier) {
            ArmourSet set(tier == 2 ? "Elm Set" : "Ash Set");
            for (const char* base : {"SW-1", "SH-1", "HD-1", "BD-1"}) {
                auto piece = std::make_shared<ItemData::Item>(*data.GetArmour(base));
                // The tests name the copies by these ids: SW-1 at tier 2 becomes SW-1-T2.
                piece->id = std::string(base) + "-T" + std::to_string(tier);
                piece->tier = tier;
                // Each upgrade entry carries the same 2 Defense, which keeps the defence total
                // expected for the tier-2 set a small round number.
                for (auto& up : piece->upgrades) up.statPlus = {inventory_fixture::Plus("Defense", 2.0f)};
                data.armours.push_back(piece);
                set.armours.push_back(piece->id);
            }
            if (tier == 3) set.statPlus = {inventory_fixture::Plus("Max HP", 0.1f)};
            // One wrapper is added per tier, in tier order. The tests rely on the index being the
            // tier minus one, so armourSets[1] is tier 2.
            data.armourWrapper.armourSets.push_back(ArmourSetWrapper{{set}});
        }
        // One bonus of each kind: a percentage and a flat one, which must not read as 300%.
        StatData::ValuePlus health = inventory_fixture::Plus("Max HP", 0.1f);
        // The flag decides how the value reads: 0.1 with it shows as +10%, while the Attack bonus
        // of 3 without it shows as +3.
        health.isPercent = true;
        data.armourWrapper.armourSets[0].armourSetData[0].statPlus = {
            health, inventory_fixture::Plus("Attack", 3.0f)};
        auto* go = GameObject::CreateWith<engine::RectTransform>("Blacksmith");
        // The object stays inactive until its references are filled, so nothing that runs on
        // activation can meet an empty one.
        go->SetActive(false);
        smith = go->AddComponent<UIBlacksmithController>();
        auto* list = GameObject::CreateWith<engine::RectTransform>("List", go);
        // The downcast holds only because the object was created with a RectTransform as its
        // transform.
        smith->setContainer =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(list->transform()));
        auto* row = GameObject::CreateWith<engine::RectTransform>("Row", go);
        // The template itself is inactive, yet the opening test expects Row(0) to be active, so
        // showing a row has to switch it on.
        row->SetActive(false);
        auto* set = row->AddComponent<UIBlacksmithSet>();
        set->title = engine::Ref<engine::Text>(Child<engine::Text>(row, "Title"));
        set->detail = engine::Ref<engine::Text>(Child<engine::Text>(row, "Detail"));
        set->lockedFrame = engine::Ref<engine::Image>(Child<engine::Image>(row, "Frame"));
        // These two keys are what the tests read back from lockedFrame: the lit one when all four
        // pieces are worn, the dim one below that.
        set->avaiFrame = "frame_lit";
        set->unavaiFrame = "frame_dim";
        set->fullSetEffect =
            engine::Ref<GameObject>(GameObject::CreateWith<engine::RectTransform>("Effect", row));
        set->slotContainer = engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Cells", row)->transform()));
        smith->setTemplate = engine::Ref<UIBlacksmithSet>(set);
        smith->tutBlocker = engine::Ref<engine::Image>(Child<engine::Image>(go, "Blocker"));
        go->SetActive(true);
        // Counts the upgrade tutorial as done, which keeps it out of the other tests. The tutorial
        // test sets it back to false.
        slot->tut_upgrade = true;
    }
    // Gives null for a row that was not built, so a test can assert on it instead of reading past
    // the end.
    UIBlacksmithSet* Row(std::size_t i) {
        return i < smith->blacksmithSets.size() ? smith->blacksmithSets[i].get() : nullptr;
    }
    // The level counts from zero, so a piece with three levels is at its top at 2. Give comes
    // first, because Wear refers to the piece by id.
    void Own(const std::string& id, bool worn, int level = 0) {
        Give(id, 1, level);
        if (worn) Wear(id);
    }
    UIBlacksmithController* smith = nullptr;
};

// The lower of the reached and the owned tier wins, as a zero-based index that stops at 0. Reached
// 3 with tier 2 owned gives min(3, 2) - 1 = 1; reached 0 with tier 2 owned would give -1 and opens
// on 0.
TEST_F(Blacksmith, TheTierItOpensOn) {
    struct Case {
        const char* what;
        int maxItemTier;
        const char* owned;
        int tier;
    } cases[] = {
        {"reached 3, owns tier 2", 3, "SW-1-T2", 1},
        {"reached 2, owns tier 3", 2, "SW-1-T3", 1},
        {"reached 1, owns tier 1", 1, "SW-1", 0},
        {"owns no equipment", 0, nullptr, 0},
        {"never reached a tier, owns tier 2", 0, "SW-1-T2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSlot(SlotWithStages(1));  // the reached tier only ever rises
        // UseSlot changed the current save, so the pointer is fetched again. The tutorial flag
        // from SetUp belonged to the earlier slot and is set once more.
        slot = main->saveSlot();
        slot->tut_upgrade = true;
        slot->setMaxItemTier(c.maxItemTier);
        // The piece is owned but not worn, which is enough to count for the opening tier.
        if (c.owned) Own(c.owned, false);
        smith->Open();
        EXPECT_EQ(smith->tierSelected, c.tier);
        ASSERT_NE(Row(0), nullptr);
        EXPECT_TRUE(Row(0)->gameObject()->activeSelf());
    }
}

TEST_F(Blacksmith, RowMarksFollowTheWornPieces) {
    for (const char* id : {"SW-1", "SH-1", "HD-1"}) Own(id, true);
    Own("BD-1", false);
    smith->Setup(0);
    UIBlacksmithSet* row = Row(0);
    ASSERT_NE(row, nullptr);
    // BD-1 is owned but not worn, so it is missing from the count. The [3/4] prefix disappears
    // once the set is complete.
    EXPECT_EQ(row->detail->text(), "[3/4] max hp +10%, attack +3");
    EXPECT_EQ(row->detail->color(), Helper::HexToColor("9B9B9BFF"));
    EXPECT_EQ(row->lockedFrame->spriteKey(), "frame_dim");
    EXPECT_FALSE(row->fullSetEffect->activeSelf());
    EXPECT_TRUE(row->slots[0]->IsEquipped());
    EXPECT_FALSE(row->slots[3]->IsEquipped());
    Wear("BD-1");
    smith->Setup(0);
    EXPECT_EQ(row->detail->text(), "max hp +10%, attack +3");
    EXPECT_EQ(row->detail->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(row->lockedFrame->spriteKey(), "frame_lit");
    EXPECT_TRUE(row->fullSetEffect->activeSelf());
}

// The tier-2 set has no statPlus, so its detail line falls back to defence. Only one of the two
// owned pieces is worn, and still no worn count stands in front of the text.
TEST_F(Blacksmith, ASetWithoutBonusStatsShowsTheOwnedDefence) {
    Own("SW-1-T2", false);
    Own("SH-1-T2", true, 2);
    smith->tierSelected = 1;
    smith->Setup(1);
    EXPECT_EQ(Row(0)->detail->text(), "blacksmith_def4");
    // Never obtained pieces are locked and do not answer taps.
    EXPECT_TRUE(Row(0)->slots[2]->IsLocked());
    // Slot 2 belongs to HD-1-T2, which was never given. Slot 0 holds an owned piece that is not
    // worn, and it does answer.
    EXPECT_FALSE(Row(0)->slots[2]->onPointerClick);
    EXPECT_TRUE(static_cast<bool>(Row(0)->slots[0]->onPointerClick));
}

TEST_F(Blacksmith, TheHighestRowWithAWornPieceIsKept) {
    auto& tier = init->_curItemData->armourWrapper.armourSets[1].armourSetData;
    tier.push_back(tier[0]);
    // Only the second set of the tier gets the new ids, so the worn HD-1-T3 can match row 1 but
    // not row 0.
    tier[1].armours = {"SW-1-T3", "SH-1-T3", "HD-1-T3", "BD-1-T3"};
    Own("HD-1-T3", true);
    smith->tierSelected = 1;
    smith->Setup(1);
    EXPECT_EQ(smith->highestSet, 1);
}

// The tutorial needs its flag unset and a set with the novice name. SH-1 sits in slot 1 of that
// set, and this is the cell the tutorial must pick although SW-1 in slot 0 is the worn one.
TEST_F(Blacksmith, TheFirstUpgradeTutorialPointsAtTheNoviceOffHand) {
    slot->tut_upgrade = false;
    init->_curItemData->armourWrapper.armourSets[0].armourSetData[0].name = UIBlacksmithSet::kNoviceSet;
    slot->coin = 1000;
    Give("ITEM-1", 10);
    Own("SW-1", true);
    Own("SH-1", false);
    smith->tierSelected = 0;
    smith->Setup(0);
    UIBlacksmithSet* row = Row(0);
    ASSERT_NE(row->tutUpgradeSlot(), nullptr);
    EXPECT_EQ(row->tutUpgradeSlot(), row->slots[1].get());
    EXPECT_TRUE(row->tutUpgradeIsOn);
    EXPECT_FALSE(smith->scrollRect);  // (no scroll view here)
    // tutUpgradeIsOn is true straight after Setup and drops within 0.55 seconds, while
    // tutUpgradeSlot keeps pointing at the cell.
    Step(0.55);
    EXPECT_FALSE(row->tutUpgradeIsOn);
    // Another cell does not answer while the tutorial points at its own.
    row->OnBtn(row->slots[0]->button());
    EXPECT_NE(row->tutUpgradeSlot(), nullptr);
    // Showing a higher tier ends the tutorial for good.
    smith->tierSelected = 1;
    smith->Setup(1);
    EXPECT_TRUE(slot->tut_upgrade);
}

// Of three owned pieces only SW-1 counts. ONE-1 is at its top too, but has a single level, and
// SH-1 is still below its last. The count is static and works without the screen having been set
// up.
TEST_F(Blacksmith, OnlyMultiLevelPiecesAtTheirTopCount) {
    auto single = std::make_shared<ItemData::Item>(*init->_curItemData->GetArmour("HD-2"));
    single->id = "ONE-1";
    single->upgrades.resize(1);
    init->_curItemData->armours.push_back(single);
    Own("ONE-1", false);
    Own("SW-1", false, 2);  // three levels, at its last
    Own("SH-1", false, 1);
    EXPECT_EQ(UIBlacksmithController::FullyUpgradedCount(), 1);
}

}  // namespace
