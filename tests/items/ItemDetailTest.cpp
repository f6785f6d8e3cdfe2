// The item detail panel (stars, boards, the bonus block, the stat line, the description's size),
// the requirement list with its press tooltip, and the rarity gem badge.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/BundleController.h"
#include "game/items/UIGemController.h"
#include "game/items/UIItemCraftReq.h"
#include "game/items/UIItemDetail.h"
#include "game/presentation/UIGameController.h"

namespace {

using engine::GameObject;
using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;

// Makes a UI object under the parent and puts one component on it, so the fixtures can wire a
// panel's fields in code. The object owns the component; the returned pointer is only a handle to
// it.
template <class C>
C* Child(GameObject* parent, const char* name) {
    auto* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    return go->AddComponent<C>();
}

// The panel is assembled field by field rather than loaded from a template. The gem image is left
// unwired here; the badge test adds it itself before it asks for the badge.
class ItemDetail : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        auto* go = GameObject::CreateWith<engine::RectTransform>("Detail");
        detail = go->AddComponent<UIItemDetail>();
        detail->icon = engine::Ref<engine::Image>(Child<engine::Image>(go, "Icon"));
        detail->title = engine::Ref<engine::Text>(Child<engine::Text>(go, "Title"));
        detail->stat = engine::Ref<engine::Text>(Child<engine::Text>(go, "Stat"));
        detail->desc = engine::Ref<engine::Text>(Child<engine::Text>(go, "Desc"));
        detail->quantity = engine::Ref<engine::Text>(Child<engine::Text>(go, "Quantity"));
        // The holder is the amount text's own object, so hiding the holder hides the text as well.
        detail->quantityHolder = engine::Ref<GameObject>(detail->quantity->gameObject());
        detail->itemInfo = engine::Ref<engine::RectTransform>(
            static_cast<engine::RectTransform*>(Child<engine::Image>(go, "Info")->transform()));
        auto* board = GameObject::CreateWith<engine::RectTransform>("Stars", go);
        detail->starBoardGO = engine::Ref<GameObject>(board);
        for (int i = 0; i < 5; ++i) detail->stars.emplace_back(Child<engine::Image>(board, "Star"));
        detail->starBoard = engine::Ref<GameObject>(Child<engine::Image>(board, "Gold")->gameObject());
        detail->starBoardBW = engine::Ref<GameObject>(Child<engine::Image>(board, "Grey")->gameObject());
        auto* bonus = GameObject::CreateWith<engine::RectTransform>("Bonus", go);
        detail->bonusGO = engine::Ref<GameObject>(bonus);
        detail->bonusTitleLabel = engine::Ref<engine::Text>(Child<engine::Text>(bonus, "BonusTitle"));
        detail->bonusDescriptionLabel = engine::Ref<engine::Text>(Child<engine::Text>(bonus, "BonusDesc"));
        detail->bonusIcon = engine::Ref<engine::Image>(Child<engine::Image>(bonus, "BonusIcon"));
    }
    /// A piece with `levels` levels; the last one carries the given bonus texts.
    ItemData::Item Piece(int levels, std::string bonusTitle, std::string bonusDesc) {
        // A copy by value: resizing the levels and writing the bonus texts leave the catalogue's
        // SH-1 as it was.
        ItemData::Item item = *init->_curItemData->GetArmour("SH-1");
        // SH-1 comes with three levels, so 5 appends two blank ones and 1 keeps just level 0. The
        // count must be at least 1, because the next lines write to the last level.
        item.upgrades.resize(static_cast<std::size_t>(levels));
        item.upgrades.back().maxUpgradeTitle = std::move(bonusTitle);
        item.upgrades.back().maxUpgradeDescription = std::move(bonusDesc);
        return item;
    }
    int OpaqueStars() const {
        int n = 0;
        // A star counts as lit by its colour's alpha, not by whether its object is active. The
        // comparison adds 0 or 1.
        for (const auto& s : detail->stars) n += s->color().a > 0.5f;
        return n;
    }
    // A missing object reads as off, so a null reference fails the checks that expect something
    // shown but passes those that expect it hidden.
    static bool On(const GameObject* g) { return g && g->activeSelf(); }
    UIItemDetail* detail = nullptr;
};

// Levels count from 0 and a piece lights level + 1 stars: level 2 of five gives 3. A piece with a
// single level is already at its top, so it lights all five. The gold board replaces the grey one
// exactly at the top level, and the bonus block needs the top level and a bonus title.
TEST_F(ItemDetail, StarsBoardsAndTheBonusBlock) {
    struct Case {
        const char* what;
        int levels, level;
        const char* title;
        const char* desc;
        int stars;
        bool gold, bonus;
        float infoHeight;
        // Null where the block stays hidden, which skips the title check. Otherwise it is the
        // title as drawn, in capitals. In the last row the empty description makes the title read
        // DEFAULT although the record has a title of its own.
        const char* bonusTitle;
    } cases[] = {
        {"five levels at 2", 5, 2, "", "", 3, false, false, 350.0f, nullptr},
        {"five levels at the top with a bonus", 5, 4, "bonus_t", "bonus_d", 5, true, true, 674.0f, "BONUS_T"},
        {"the top without a bonus title", 5, 4, "", "bonus_d", 5, true, false, 350.0f, nullptr},
        {"a single level at 0", 1, 0, "", "", 5, true, false, 350.0f, nullptr},
        {"an empty bonus description shows the default", 5, 4, "bonus_t", "", 5, true, true, 674.0f,
         "DEFAULT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemData::Item piece = Piece(c.levels, c.title, c.desc);
        // The fourth argument is false, so the bonus texts are in place as soon as the call
        // returns; the next test passes true and has to wait for them.
        detail->UpdateThis(piece, c.level, 1, false, {});
        EXPECT_EQ(OpaqueStars(), c.stars);
        EXPECT_EQ(On(detail->starBoard.get()), c.gold);
        EXPECT_EQ(On(detail->starBoardBW.get()), !c.gold);
        EXPECT_EQ(On(detail->bonusGO.get()), c.bonus);
        EXPECT_EQ(detail->itemInfo->sizeDelta().y, c.infoHeight);
        if (c.bonusTitle) {
            EXPECT_EQ(detail->bonusTitleLabel->text(), c.bonusTitle);
        }
        // The record shown is never written.
        EXPECT_EQ(piece.upgrades.back().maxUpgradeDescription, c.desc);
    }
}

// The block itself opens at once; only its texts are held back. The title arrives within 4.95 s,
// the description later.
TEST_F(ItemDetail, AnUpgradeToTheTopRevealsTheBonusOnItsDelays) {
    const ItemData::Item piece = Piece(5, "bonus_t", "bonus_d");
    detail->UpdateThis(piece, 4, 1, true, {});
    EXPECT_TRUE(On(detail->bonusGO.get()));
    EXPECT_EQ(detail->bonusTitleLabel->text(), "");  // cleared until the reveal
    for (int i = 0; i < 99; ++i) Step(0.05);         // 4.95 s
    EXPECT_EQ(detail->bonusTitleLabel->text(), "BONUS_T");
    EXPECT_EQ(detail->bonusDescriptionLabel->text(), "");
    // Another second, 5.95 s in all. The description must appear in this stretch, since it was
    // still empty at 4.95 s.
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_EQ(detail->bonusDescriptionLabel->text(), "bonus_d");
}

// Multiply writes an x before the value, while Addition and Replace both write a plus sign. A
// percent value is scaled by 100, so 0.05 reads +5%.
TEST_F(ItemDetail, StatLineLabels) {
    struct Case {
        const char* typeId;
        float value;
        bool percent;
        PlusType plus;
        const char* english;
        // The expected line with the localization key in place of the label. The key has no
        // spaces, so the first space marks where the value part starts.
        const char* other;
    } cases[] = {
        {"Ranged Defense", 0.05f, true, PlusType::Addition, "Ranged Defence +5%", "ranged_defense +5%"},
        {"EXP Multi", 1.5f, false, PlusType::Multiply, "EXP Gain x1.5", "exp_multi x1.5"},
        {"Ranged Magic Defense", 3.0f, false, PlusType::Replace, "Magic Defence +3",
         "ranged_magic_defense +3"},
        {"Attack", 4.0f, false, PlusType::Addition, "Attack +4", "attack +4"},
    };
    LocalizationManager* lm = LocalizationManager::Instance();
    for (auto language : {engine::SystemLanguage::English, engine::SystemLanguage::German}) {
        // Loading is a routine spread over frames, so it needs the steps that follow. The
        // assertion after them stops the test if the earlier language is still loaded, as every
        // row would then be compared with the wrong texts.
        lm->StartRoutine(lm->LoadLanguage(language));
        StepFrames(3);
        ASSERT_EQ(lm->CurrentLoadedLanguage(), language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typeId);
            StatData::ValuePlus plus(c.typeId, c.value, c.plus);
            // The constructor takes only type, value and kind, so the percent flag is set
            // afterwards and must be in place before the line is built.
            plus.isPercent = c.percent;
            const std::string line = UIItemDetail::StatLine(plus);
            if (language == engine::SystemLanguage::English) {
                EXPECT_EQ(line, c.english);
            } else {
                // The label is the localized id; where German has no text the id shows.
                const std::string other = c.other;
                // "ranged_defense +5%" splits into the key "ranged_defense" and the rest " +5%",
                // which keeps its leading space for the joined text below.
                const std::string id = other.substr(0, other.find(' '));
                EXPECT_EQ(line, lm->GetLocalText(id) + other.substr(other.find(' ')));
            }
        }
    }
}

// The ring's stat line comes from a bundle's saved status, not from the item's own bonuses. The
// offer has to be loaded and its status edited before the panel is drawn.
TEST_F(ItemDetail, TheAlacrityRingShowsItsChargesAndItsRefill) {
    LocalizationManager* lm = LocalizationManager::Instance();
    lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
    StepFrames(3);
    // The shipped ring: only an accessory of that id shows its charges.
    std::shared_ptr<ItemData> shipped = ItemData::Load();
    ASSERT_NE(shipped, nullptr);
    ItemData::ItemPtr ring = shipped->GetItem("ITEM-206");
    ASSERT_NE(ring, nullptr);
    // The small catalogue has no such ring, so the shipped record is added for lookups by id to
    // find it.
    init->_curItemData->items.push_back(ring);
    auto* bundles = GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList offer;
    offer.bundleName = "Alacrity";
    offer.bundleID = "alacrity_bundle";
    BundleItem charges;
    charges.id = "Alacrity Ring";
    charges.baseAmount = 3;
    // Minutes: 1440 is 24 hours, which is why a purchase one hour old has 23 hours left to its
    // refill.
    charges.resetThreshold = 1440;
    offer.bundleItems = {charges};
    bundles->defaultSettings.bundleLists = {offer};
    // Emptied before the load, so no bundle state already in the slot takes part.
    slot->bundleSettings.clear();
    bundles->Load();
    // Bought an hour ago with one charge used: two of three, refilling in 23 hours.
    std::shared_ptr<BundleStatus> status = bundles->GetBundleStatusByID("alacrity_bundle");
    status->purchased = true;
    status->value = 2;
    // The time is kept as text in milliseconds: 60 x 60000 is one hour back.
    status->timeUnix = std::to_string(engine::Clock::UtcNowMs() - 60 * 60000);
    detail->UpdateThis(*ring, 0, 1, false, CachedObjectTag::NONE);
    EXPECT_TRUE(detail->stat->gameObject()->activeSelf());
    EXPECT_EQ(detail->stat->text(), "Charges left: 2/3");
    // The remaining time is asked of the controller again instead of being written out here, so
    // the check does not depend on how a duration is formatted.
    EXPECT_EQ(detail->desc->text(), lm->GetLocalText("ITEM-206_desc") + "\nRefills in " +
                                        bundles->GetBundleItemResetTime("alacrity_bundle") + ".");

    // A day on, showing the ring refills it first.
    status->timeUnix = std::to_string(engine::Clock::UtcNowMs() - 1441LL * 60000);
    // 1441 minutes is one past the threshold of 1440, so this call puts the value back from 2 to 3
    // before it writes the stat line.
    detail->UpdateThis(*ring, 0, 1, false, CachedObjectTag::NONE);
    EXPECT_EQ(detail->stat->text(), "Charges left: 3/3");
}

TEST_F(ItemDetail, TheDescriptionShrinksFromFourLines) {
    // Wide enough that one-letter lines do not wrap, so the line count is just the line breaks
    // plus one.
    detail->desc->rectTransform()->setSizeDelta({600.0f, 400.0f});
    const ItemData::Item herb = *init->_curItemData->GetItem("ITEM-1");
    for (auto [lines, size] : {std::pair{3, 32}, std::pair{4, 27}}) {
        SCOPED_TRACE(lines);
        // This call writes the herb's own description, so the test text has to be set after it.
        detail->UpdateThis(herb, 0, 1, false, {});
        std::string text = "a";
        for (int i = 1; i < lines; ++i) text += "\nb";
        detail->desc->setText(text);  // as the localized description would read
        // The size is read only after a frame has run with the new text: three lines stay at 32,
        // four drop to 27.
        StepFrames(1);
        EXPECT_EQ(detail->desc->fontSize(), size);
    }
}

TEST_F(ItemDetail, APanelWithoutAnAmountHolderSaysSo) {
    // Only the holder is taken away. The amount text is still wired, so the message is about the
    // missing holder alone.
    detail->quantityHolder = {};
    engine::Log::StartCapture();
    detail->UpdateThis(*init->_curItemData->GetItem("ITEM-1"), 0, 3, false, {});
    EXPECT_TRUE(engine::Log::Contains("Detail don't have quantity holder."));
    engine::Log::StopCapture();
}

// ---------------------------------------------------------------- the requirement list

class CraftReqList : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // The cells are made from the shipped slot template, so the checks run against its real
        // children.
        auto t = engine::Bundle::Current()->LoadTemplate(
            "Assets/SCResources/Prefabs/UI/Inventory Slot Empty.template");
        // A fatal failure in SetUp keeps the test body from running, so no test uses the list
        // while it is still null.
        ASSERT_TRUE(t && t->root());
        tmpl = t;
        auto* go = GameObject::CreateWith<engine::RectTransform>("Reqs");
        list = go->AddComponent<UIItemCraftReq>();
        list->container =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(go->transform()));
        // The list refers to a component inside the loaded template's tree, and the fixture's
        // shared pointer keeps that tree alive for the whole test.
        list->slotTemplate = engine::Ref<UIInventorySlot>(t->root()->GetComponent<UIInventorySlot>());
    }
    // Counts active cells, because cells left over from a longer list stay in the vector, hidden.
    int Shown() const {
        int n = 0;
        for (const auto& s : list->slots) n += s->gameObject()->activeSelf();
        return n;
    }
    std::shared_ptr<const engine::TemplateAsset> tmpl;
    UIItemCraftReq* list = nullptr;
};

// The pool grows to the longest list seen and never shrinks here: three lines make three cells,
// one line then leaves one of them shown, and a null list hides them all.
TEST_F(CraftReqList, CellsAreMadeAsNeededAndReused) {
    std::vector<ItemData::CraftReq> three = {Req(T::coin, "ITEM-10", 100), Req(T::coin, "ITEM-10", 5),
                                             Req(T::exp, "", 40)};
    list->Setup(&three, true, {});
    ASSERT_EQ(list->slots.size(), 3u);
    EXPECT_EQ(Shown(), 3);
    // An experience line names no item, so its cell goes by a fixed icon name instead of a
    // catalogue icon.
    EXPECT_EQ(list->slots[2]->iconName, "misc_exp");
    std::vector<ItemData::CraftReq> one = {Req(T::item, "ITEM-1", 2)};
    list->Setup(&one, true, {});
    EXPECT_EQ(list->slots.size(), 3u);  // hidden, not destroyed
    EXPECT_EQ(Shown(), 1);
    list->Setup(nullptr, true, {});
    EXPECT_EQ(Shown(), 0);
}

// With the second argument true the tooltip gives what is held against what is needed, and the
// colour tells whether it is enough: 120 of 100 coins is orange, 3 of 5 herbs is red. An item not
// owned counts as 0. With false only the needed amount is shown.
TEST_F(CraftReqList, PressTooltipsTellHaveAgainstNeed) {
    slot->coin = 120;
    Give("ITEM-1", 3);
    std::vector<ItemData::CraftReq> reqs = {Req(T::coin, "ITEM-10", 100), Req(T::item, "ITEM-1", 5),
                                            Req(T::item, "ITEM-2", 1), Req(T::exp, "", 40)};
    list->Setup(&reqs, true, {});
    EXPECT_EQ(list->TooltipText(0), "item-10_title: <color=#EB8307FF>120</color>/100");
    EXPECT_EQ(list->TooltipText(1), "item-1_title: <color=#FF1200FF>3</color>/5");
    EXPECT_EQ(list->TooltipText(2), "item-2_title: <color=#FF1200FF>0</color>/1");
    EXPECT_EQ(list->TooltipText(3), "");  // experience shows none
    list->Setup(&reqs, false, {});
    EXPECT_EQ(list->TooltipText(0), "item-10_title: 100");
    EXPECT_EQ(list->TooltipText(1), "item-1_title: 5");
}

TEST_F(CraftReqList, ShortCellsShakeAndStorePricesNeedAnId) {
    slot->coin = 50;
    // Both coin lines are compared with the full balance of 50, not with what the line before
    // would leave: 100 is short, 10 is not.
    std::vector<ItemData::CraftReq> reqs = {Req(T::coin, "ITEM-10", 100), Req(T::coin, "ITEM-10", 10),
                                            Req(T::item, "ITEM-26", 1)};
    list->Setup(&reqs, true, {});
    EXPECT_TRUE(list->slots[0]->shouldShake);
    EXPECT_EQ(list->slots[0]->quantity->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(list->slots[1]->shouldShake);
    EXPECT_TRUE(list->HasIAP());  // a gem line
    engine::Log::StartCapture();
    // A store price without an id is logged, does not count as a purchase line, and its cell hides
    // the icon. The list reuses cell 0, whose icon the coin line used before.
    std::vector<ItemData::CraftReq> iap = {Req(T::IAP, "", 1)};
    list->Setup(&iap, true, {});
    EXPECT_TRUE(engine::Log::Contains("Store ID is empty"));
    engine::Log::StopCapture();
    EXPECT_FALSE(list->HasIAP());
    EXPECT_FALSE(list->slots[0]->sprite->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- the gem badge

TEST_F(ItemDetail, TheGemBadgeShowsItsRankAndPlaysOnlyItsParticle) {
    auto* game = GameObject::Create("UIGame")->AddComponent<UIGameController>();
    // The rank picks the entry by position, and the particles follow the same order: epic is 1,
    // legendary is 3.
    game->itemGems = {"gem_common", "gem_epic", "gem_rare", "gem_legendary"};
    // Has to be wired before the badge is asked for, since SetUp leaves the gem empty.
    detail->gem = engine::Ref<engine::Image>(Child<engine::Image>(detail->gameObject(), "Gem"));
    UIGemController* badge = detail->GemControl();
    ASSERT_NE(badge, nullptr);
    const auto& particles = badge->gemParticles();
    ASSERT_EQ(particles.size(), 4u);
    for (const auto& p : particles) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->gameObject()->activeSelf());
    }
    badge->setGemRank(GemRank::epic);
    EXPECT_EQ(detail->gem->spriteKey(), "gem_epic");
    EXPECT_NE(particles[1]->gameObject()->name().find("epic"), std::string::npos);
    // Exactly one particle runs, the one at the rank's own position.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(particles[i]->gameObject()->activeSelf(), i == 1);
    StepFrames(5);
    // Taken after five frames, so a restart by the repeated rank would show as a different time.
    const float ran = particles[1]->time();
    badge->setGemRank(GemRank::epic);  // already running: left alone
    EXPECT_EQ(particles[1]->time(), ran);
    // The flag holds back only the particles. The sprite still changes to legendary, while the
    // epic particle stays on and the legendary one does not start.
    badge->canPlayParticle = false;
    badge->setGemRank(GemRank::legendary);
    EXPECT_EQ(detail->gem->spriteKey(), "gem_legendary");
    EXPECT_TRUE(particles[1]->gameObject()->activeSelf());
    EXPECT_FALSE(particles[3]->gameObject()->activeSelf());
}

}  // namespace
