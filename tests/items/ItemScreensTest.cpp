// The item cell's drawing forms and pointer notices, the bag's list, the acquired banner's
// restarts and the equip animation's timeline, on the shipped cell template and knight figure.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"

#include "InventoryFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/EventHandlers.h"
#include "game/items/UIInventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/items/UIItemAcquired.h"
#include "game/items/UIItemEquippedAnim.h"

namespace {

using inventory_fixture::InventoryFixture;
using inventory_fixture::Item;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;

// Adds to the small catalogue what the cells and the bag need: a token, whose icon depends on the
// player's division, and two accessories for the list's order.
class ItemScreens : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        auto& data = *init->_curItemData;
        data.items.push_back(Item("ITEM-207", "Division Token", "Token", 0));
        data.items.push_back(Item("ACC-1", "Brooch", "Accessory", 0));
        data.items.push_back(Item("ACC-2", "Bangle", "Accessory", 0));
        // Herb stands before Accessory here, so accessories coming first in the bag cannot be the
        // effect of this order.
        data.itemTypes = {"Herb", "Accessory", "Ore", "Item"};
    }
    // Returns a fresh instance of the shipped cell, or null if it could not be made, which is why
    // callers assert on the result before using it.
    UIInventorySlot* Cell() {
        auto t = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Inventory Slot Empty.template");
        EXPECT_TRUE(t && t->root());
        auto* go = engine::Instantiate(t->root());
        return go ? go->GetComponent<UIInventorySlot>() : nullptr;
    }
    // Looks at the object's own active flag and ignores its parents. A null component reads as
    // hidden.
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

// One cell goes through all the rows in turn, so each form must also undo what the one before it
// left: the row that is not crafting follows a red one and has to bring the amount back to white.
TEST_F(ItemScreens, CellDrawingForms) {
    UIInventorySlot* cell = Cell();
    ASSERT_NE(cell, nullptr);
    Give("ITEM-1", 3);
    const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    struct Case {
        const char* what;
        std::function<void(UIInventorySlot&)> draw;
        bool quantityShown;
        // Null skips both the text and the colour check. For the catalogue item the text is "1"
        // although the amount is hidden.
        const char* quantity;
        engine::Color colour;
        int rarity;
    } cases[] = {
        {"a stack of 3", [](UIInventorySlot& c) { c.UpdateThis(ItemData::SimpleItem("ITEM-1", 3), -1, {}); },
         true, "3", white, 1},
        {"a catalogue item has no amount",
         [this](UIInventorySlot& c) { c.UpdateThis(*init->_curItemData->GetItem("ITEM-1"), 0, {}); }, false,
         "1", white, 1},
        {"5 needed, 3 held, crafting",
         [](UIInventorySlot& c) { c.UpdateThis(Req(T::item, "ITEM-1", 5), true, {}); }, true, "5", red, 1},
        {"5 needed, 3 held, not crafting",
         [](UIInventorySlot& c) { c.UpdateThis(Req(T::item, "ITEM-1", 5), false, {}); }, true, "5", white, 1},
        {"an unknown requirement",
         [](UIInventorySlot& c) { c.UpdateThis(Req(T::item, "NOPE", 5), true, {}); }, true, "n/a", red, 1},
        {"a named sprite",
         [](UIInventorySlot& c) {
             // A colour of all zeros does not make the amount transparent; it is drawn white.
             c.UpdateThis("misc_exp", "+40", {0, 0, 0, 0}, {});
         },
         true, "+40", white, 1},
        {"emptied", [](UIInventorySlot& c) { c.EmptyThis(); }, false, nullptr, white, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw(*cell);
        EXPECT_EQ(On(cell->quantity.get()), c.quantityShown);
        if (c.quantity) {
            EXPECT_EQ(cell->quantity->text(), c.quantity);
            EXPECT_EQ(cell->quantity->color(), c.colour);
        }
        EXPECT_EQ(cell->Rarity(), c.rarity);
    }
    // The short requirement shakes; the emptied cell has no working button.
    cell->UpdateThis(Req(T::item, "ITEM-1", 5), true, {});
    EXPECT_TRUE(cell->shouldShake);
    cell->EmptyThis();
    EXPECT_FALSE(cell->button()->enabled());
}

// A reward draws through the same cell: an item shows its amount and level 0 icon, experience
// shows its amount with "xp" behind it, and an id the catalogue lacks is logged.
TEST_F(ItemScreens, QuestRewardCells) {
    UIInventorySlot* cell = Cell();
    ASSERT_NE(cell, nullptr);
    using R = Quest::Reward::rType;
    auto reward = [](R type, const char* id, int quantity) {
        Quest::Reward r;
        r.type = type;
        r.id = id;
        r.quantity = quantity;
        return r;
    };
    cell->UpdateThis(reward(R::item, "ITEM-1", 4));
    EXPECT_EQ(cell->quantity->text(), "4");
    EXPECT_EQ(cell->iconName, init->_curItemData->GetItem("ITEM-1")->GetIconSprite(0));
    cell->UpdateThis(reward(R::exp, "", 40));
    EXPECT_EQ(cell->quantity->text(), "40xp");
    engine::Log::StartCapture();
    cell->UpdateThis(reward(R::item, "NOPE", 1));
    EXPECT_TRUE(engine::Log::Contains("Can't find item of ID: NOPE"));
    engine::Log::StopCapture();
}

TEST_F(ItemScreens, TokensFacesAndBordersReadOnlyWhatExists) {
    UIInventorySlot* cell = Cell();
    ASSERT_NE(cell, nullptr);
    ItemData::Item token = *init->_curItemData->GetItem("ITEM-207");
    // The division is read when the cell is drawn, so each change of it needs a new draw to show.
    slot->divisionID = 3;
    cell->UpdateThis(token, 0, {});
    EXPECT_EQ(cell->iconName, "misc_division_token_purple");
    slot->divisionID = 0;
    cell->UpdateThis(token, 0, {});
    EXPECT_EQ(cell->iconName, "");  // keeps the sprite it had

    cell->UpdateThis(ItemData::SimpleItem("ITEM-1", 2), 2, {});
    // Faces are numbered from 1: number 2 is the entry at index 1.
    EXPECT_TRUE(cell->emojis[1]->activeSelf());
    cell->UpdateThis(ItemData::SimpleItem("ITEM-1", 2), 9, {});  // no ninth face: none shows
    // Checks that the out-of-range number also puts out the face lit by the draw before.
    for (const auto& face : cell->emojis) EXPECT_FALSE(face->activeSelf());

    // Leaves a single worn border sprite. Rarity 7 is capped to 3, which then has no worn sprite,
    // and the border stays hidden instead of reading past the list.
    cell->itemRarityBorderEquipped.resize(1);
    cell->setIsEquipped(true);
    cell->setRarity(7);  // capped at the three borders
    EXPECT_EQ(cell->Rarity(), 3);
    EXPECT_FALSE(On(cell->equippedBorder.get()));  // no worn sprite for rarity 3
}

TEST_F(ItemScreens, AReleaseDuringADragArrivesWhenTheDragEnds) {
    UIInventorySlot* cell = Cell();
    ASSERT_NE(cell, nullptr);
    std::vector<bool> notices;
    // The listener records by reference into the local vector: true is a press, false a release.
    cell->onPointerPressed = [&](engine::Button*, bool down) { notices.push_back(down); };
    engine::PointerEventData e;
    cell->OnPointerDown(e);
    e.dragging = true;
    // With the drag flag set the release is held back, so the press is still the only notice. The
    // end of the drag delivers it and clears it, which is why a second end adds nothing.
    cell->OnPointerUp(e);
    EXPECT_EQ(notices, std::vector<bool>{true});
    cell->OnEndDrag(e);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    cell->OnEndDrag(e);  // only once
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ItemScreens, TheBagPadsItsListAndPutsAccessoriesFirst) {
    init->setCurState(InitController::State::Game);
    Give("ITEM-1", 2);
    Give("ACC-1", 1);
    Give("ITEM-2", 1);
    Give("ACC-2", 1);
    Give("SW-1", 1);  // equipment is never listed
    auto* bagGo = engine::GameObject::CreateWith<engine::RectTransform>("Inventory");
    // Kept inactive while the container and cell template are being set; the list is filled once
    // the object is switched on, so both must be there by then.
    bagGo->SetActive(false);
    auto* bag = bagGo->AddComponent<UIInventoryController>();
    auto* grid = engine::GameObject::CreateWith<engine::RectTransform>("Grid", bagGo);
    bag->slotContainer =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(grid->transform()));
    UIInventorySlot* cellTemplate = Cell();
    // The template cell is hidden, as it is itself an object in the scene and would otherwise show
    // beside its copies.
    cellTemplate->gameObject()->SetActive(false);
    bag->slotPrefab = engine::Ref<UIInventorySlot>(cellTemplate);
    bagGo->SetActive(true);
    Step(kFrame);
    std::vector<std::string> ids;
    for (const auto& s : bag->Items()) ids.push_back(s->id);
    // The accessories come newest first, ACC-2 having been given after ACC-1. Herb and ore follow
    // in the order of the catalogue's type list.
    EXPECT_EQ(ids, (std::vector<std::string>{"ACC-2", "ACC-1", "ITEM-1", "ITEM-2"}));
    // Four stacks are padded to 24 cells: indices 0 to 3 hold stacks and the rest are empty.
    ASSERT_EQ(bag->slots.size(), 24u);
    EXPECT_EQ(bag->slots[3]->index, 3);
    EXPECT_EQ(bag->slots[4]->index, -1);  // padding: empty, no button
    EXPECT_FALSE(bag->slots[4]->button()->enabled());
    EXPECT_EQ(bag->slots[4]->gameObject()->name(), "Slot 4");
}

TEST_F(ItemScreens, TheBagRecyclesAPoolOfCellsAsItsLongListScrolls) {
    init->setCurState(InitController::State::Game);
    // Sixty kinds of herb in the bag: copies of one catalogue item under their own ids.
    ItemData::ItemPtr herb = init->_curItemData->GetItem("ITEM-1");
    ASSERT_TRUE(herb);
    for (int i = 0; i < 60; ++i) {
        auto copy = std::make_shared<ItemData::Item>(*herb);
        // A separate id for each copy makes sixty stacks; under one id the units would pile up in
        // a few.
        copy->id = "ITEM-R" + std::to_string(i);
        init->_curItemData->items.push_back(copy);
        Give(copy->id, 1);
    }
    auto* bagGo = engine::GameObject::CreateWith<engine::RectTransform>("Inventory");
    bagGo->SetActive(false);
    auto* bag = bagGo->AddComponent<UIInventoryController>();
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("Grid", bagGo);
    // The height of 600 decides how many rows the pool needs.
    static_cast<engine::RectTransform*>(view->transform())->setSizeDelta({800.0f, 600.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view);
    auto* contentRt = static_cast<engine::RectTransform*>(content->transform());
    scroll->setContent(contentRt);
    scroll->setHorizontal(false);
    bag->verticalScrollRect = engine::Ref<engine::ScrollRect>(scroll);
    bag->slotContainer = engine::Ref<engine::RectTransform>(contentRt);
    UIInventorySlot* cellTemplate = Cell();
    cellTemplate->gameObject()->SetActive(false);
    bag->slotPrefab = engine::Ref<UIInventorySlot>(cellTemplate);
    bagGo->SetActive(true);
    Step(kFrame);
    Step(kFrame);

    // 600 + 2 x 250 of view is 6 rows, one more for a partly shown row: 28 cells for 60 stacks.
    ASSERT_EQ(bag->Items().size(), 60u);
    // Rows are 200 high with four cells each: 1100 / 200 is 5.5, rounded up to 6, plus 1 makes 7
    // rows, and 7 x 4 is 28.
    ASSERT_EQ(bag->slots.size(), 28u);
    // 60 stacks at four to a row are 15 rows, so the content is 3000 high though only 28 cells
    // exist.
    EXPECT_EQ(contentRt->sizeDelta().y, 15 * 200.0f) << "the content is as tall as the whole list";
    EXPECT_EQ(bag->BoundIndex(27), 27);
    EXPECT_EQ(bag->slots[5]->gameObject()->name(), "Slot 5");

    // Scrolled by ten rows: the pool shows the rows from the one above the threshold on.
    contentRt->setAnchoredPosition({0.0f, 10 * 200.0f});
    // The scroll event is raised by hand after the move, so the pool rebinds without waiting for a
    // drag or a frame.
    scroll->onValueChanged().Invoke(scroll->normalizedPosition());
    // Moved by 2000, less the margin of 250, the pool starts at 1750 / 200 = 8.75, rounded down to
    // row 8. Cell 0 then shows stack 8 x 4 = 32.
    EXPECT_EQ(bag->BoundIndex(0), 8 * 4);
    EXPECT_EQ(bag->slots[0]->index, 32);
    // The name follows the stack shown, not the cell's place in the pool.
    EXPECT_EQ(bag->slots[0]->gameObject()->name(), "Slot 32");
    // Minus 1600 is the top of row 8, and 100 more is half a row, down to the cell's centre.
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(bag->slots[0]->transform())->anchoredPosition().y,
                    -8 * 200.0f - 100.0f);
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(bag->slots[0]->transform())->anchorMin().y, 1.0f)
        << "rows hang from the grid's top edge";
    // Past the end: the pool stops at the list's last row.
    contentRt->setAnchoredPosition({0.0f, 40 * 200.0f});
    scroll->onValueChanged().Invoke(scroll->normalizedPosition());
    // 8000 is far beyond the 3000 of content. The first row is held at 15 - 7 = 8, so the last
    // cell shows stack 32 + 27 = 59 and no cell is bound past the list.
    EXPECT_EQ(bag->BoundIndex(27), 59);
    EXPECT_EQ(bag->slots[27]->index, 59);
    EXPECT_EQ(bag->Items()[59]->id, bag->Items()[static_cast<std::size_t>(bag->slots[27]->index)]->id);
}

TEST_F(ItemScreens, ASecondToastRestartsTheBannerForItsOwnTwoSeconds) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Toast");
    auto* toast = go->AddComponent<UIItemAcquired>();
    toast->Acquired(ItemData::SimpleItem("ITEM-1", 3));
    ASSERT_NE(toast->Slot(), nullptr);
    EXPECT_EQ(toast->Slot()->quantity->text(), "3");
    // A condition that is never true makes this run the full 1.5 seconds.
    StepUntil([] { return false; }, 1.5);
    toast->Acquired(*init->_curItemData->GetItem("ITEM-2"));
    EXPECT_FALSE(toast->Slot()->quantity->gameObject()->activeSelf());  // one unit: no amount
    StepUntil([] { return false; }, 1.0);
    // 2.5 s after the first toast, past its two seconds, but only 1.0 s into the second. The
    // banner would be gone here if the first countdown had been left running.
    EXPECT_TRUE(toast->enabled());
    EXPECT_EQ(toast->shownItemId, "ITEM-2");
    StepUntil([] { return false; }, 1.1);
    // 2.1 s into the second toast, so its own time has run out.
    EXPECT_FALSE(toast->enabled());
}

TEST_F(ItemScreens, TheEquipAnimationRunsItsTimelineOrShowsNothing) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("EquipAnim");
    auto* anim = go->AddComponent<UIItemEquippedAnim>();
    EXPECT_FALSE(anim->enabled());
    // A slot without a pose returns false and leaves the component disabled, so no animation
    // starts and there is no end to wait for.
    EXPECT_FALSE(anim->Show("Potion", true));  // the figure has no potion pose
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(UIItemEquippedAnim::AnimationFor("Head"), "showHelmet");
    EXPECT_EQ(UIItemEquippedAnim::AnimationFor("Dual Hand"), "showDualHand");

    int done = 0;
    anim->onAnimDonePlaying.AddListener(nullptr, [&done] { ++done; });
    // Must succeed before the wait below, which counts on the done event.
    ASSERT_TRUE(anim->Show("Main Hand", false));
    const float start = engine::Time::unscaledTime();
    // Stops at the done event or after 5 seconds. If the event never came, the time would be about
    // 5 and fail the check for 0.5 + 1.6 + 0.5 = 2.6.
    const float end = StepUntil([&] { return done > 0; }, 5.0);
    // 0.5 s, twice the 0.8 s pose, 0.5 s.
    EXPECT_NEAR(end - start, 2.6f, 0.1f);
    // The component switches itself off at the end, back to the state it started in.
    EXPECT_FALSE(anim->enabled());
}

}  // namespace
