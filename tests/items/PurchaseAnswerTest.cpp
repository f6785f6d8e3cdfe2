// Every screen that waits for a store purchase, against an answer that names no product: such a
// success (the end of a restore looks the same) pays for nothing and ends the wait.
#include <gtest/gtest.h>

#include <functional>

#include "InventoryFixture.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/items/BundleController.h"
#include "game/items/UIBundleController.h"
#include "game/items/UIPremiumShopSlot.h"
#include "game/items/UIShopDetail.h"
#include "game/town/UIInnController.h"
#include "support/ScriptedStore.h"

namespace {

using inventory_fixture::InventoryFixture;
using inventory_fixture::Req;
using T = ItemData::CraftReq::Type;

// Each id is used twice: as the key of the store's listing and as the storeId of the pack or the
// androidID of the offer. Both uses must stay the same string.
constexpr const char* kPack = "satchelier.gems4";
constexpr const char* kOffer = "satchelier.bundle_herbs";

class PurchaseAnswer : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->setCurState(InitController::State::Game);
        auto& data = *init->_curItemData;
        auto pack = std::make_shared<ItemData::ItemCraft>();
        pack->specialID = "GEMS-80";
        pack->itemId = "ITEM-26";
        pack->storeId = kPack;
        pack->quantity = 80;
        pack->craftReqs = {Req(T::IAP, "", 1)};
        data.itemCrafts = {pack};
        auto shop = std::make_shared<Shop>();
        shop->name = "Premium";
        shop->isIAP = true;
        Shop::Group gems;
        gems.name = "Gems";
        gems.randomPickAmt = 1;
        // The shop group refers to the pack by its specialID, not by its item or store id, so this
        // has to match the craft above.
        gems.purchasables = {{"GEMS-80", 99, 0, 0, ""}};
        shop->groups = {gems};
        data.shops = {shop};
        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        store->listings[kPack] = {"$0.99"};
        store->listings[kOffer] = {"$1.99"};

        bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
        BundleList offer;
        offer.bundleName = "Herb Bundle";
        offer.bundleID = "bundle_herbs";
        offer.duration = 30;
        offer.androidID = kOffer;
        BundleItem herbs;
        herbs.id = "Red Herb";
        herbs.amount = 1;
        offer.bundleItems = {herbs};
        bundles->defaultSettings.bundleLists = {offer};
        // Settings already in the slot are dropped before Load, so the controller works from the
        // single offer in defaultSettings.
        slot->bundleSettings.clear();
        bundles->Load();
        bundles->statusWrapper.SetActivatedBundleID("bundle_herbs");
        // The offer lasts 30 and is stamped with the present clock, so it is still running when
        // the bundle screen trades it.
        bundles->GetBundleStatusByID("bundle_herbs")->activatedTimeUnix =
            std::to_string(engine::Clock::UtcNowMs());

        // Records each result of the gem flow in order, so a test can tell no notification from
        // one, and one from two.
        main->GemFlowCallback.AddListener(nullptr, [this](bool ok) { released.push_back(ok); });
        // With an empty purse a single gem paid by mistake shows up as a balance other than 0.
        slot->gem = 0;
    }
    void TearDown() override {
        // These globals outlive the fixture, so a purchase left pending here would leak into the
        // next test.
        Global::tempIAPItemCraft.reset();
        Global::tempGemNeeded = -1;
        InventoryFixture::TearDown();
    }
    template <class C>
    static C* Screen(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);  // driven by hand, not by opening
        return go->AddComponent<C>();
    }
    // A missing stack counts as 0, which lets the tests compare without checking for null.
    int Herbs() {
        auto stack = inventory->GetItemInInventory("ITEM-1");
        return stack ? stack->quantity : 0;
    }

    // The probe is handed out by start because it captures the screen that start has just created.
    struct Case {
        const char* screen;
        /// Starts the screen's purchase and returns a probe of what it still holds pending.
        std::function<std::function<bool()>()> start;
        /// The screens that wait on the top-up are told it failed.
        std::vector<bool> released;
    };
    /// Every screen that grants for its own purchase.
    std::vector<Case> SellingScreens() {
        // The four gem cases are short of 60 gems and the only pack holds 80, so it covers them.
        // The bundle case buys its own offer instead.
        return {
            {"gem top-up",
             [this]() -> std::function<bool()> {
                 // This flow takes the missing amount from a global, so it must be set before the
                 // call. Its pending pack is global too, which is why the probe captures nothing.
                 Global::tempGemNeeded = 60;
                 main->AlternateGemPurchaseYesMethod();
                 return [] { return Global::tempIAPItemCraft != nullptr; };
             },
             {false}},
            {"shop detail",
             []() -> std::function<bool()> {
                 auto* d = Screen<UIShopDetail>("Shop Detail");
                 d->totalGemsNeeded = 60;
                 d->AlternateGemPurchaseMethod();
                 // Either a remembered pack or a raised flag means the screen still waits, so the
                 // probe turns false only when both are cleared.
                 return [d] { return d->tempIAPItemCraft != nullptr || d->insufficientFlow; };
             },
             {}},
            {"premium cell",
             []() -> std::function<bool()> {
                 auto* c = Screen<UIPremiumShopSlot>("Cell");
                 c->totalGemsNeeded = 60;
                 c->AlternateGemPurchaseYesMethod();
                 return [c] { return c->tempIAPItemCraft != nullptr || c->insufficientFlow; };
             },
             {}},
            {"bundle offer",
             [this]() -> std::function<bool()> {
                 auto* b = Screen<UIBundleController>("Bundle");
                 b->Init();
                 b->Trade(false);
                 // The probe is also true once the bundle is booked as purchased. A false result
                 // therefore proves two things: the wait is over and the offer was not marked as
                 // bought.
                 return
                     [b, this] { return b->insufficientFlow || bundles->IsBundlePurchased("bundle_herbs"); };
             },
             {}},
            {"inn",
             []() -> std::function<bool()> {
                 auto* i = Screen<UIInnController>("Innkeeper");
                 i->totalGemsNeeded = 60;
                 i->AlternateGemPurchaseYesMethod();
                 return [i] { return i->tempIAPItemCraft != nullptr || i->insufficientFlow; };
             },
             {}},
        };
    }

    ScriptedStore* store = nullptr;
    BundleController* bundles = nullptr;
    std::vector<bool> released;
};

// The screens run one after another against the same store, slot and inventory. What one case
// leaves behind, such as a listener or a gem, would disturb the next, so the records are cleared
// first and the listeners must be gone at the end.
TEST_F(PurchaseAnswer, ASuccessNamingNoProductGrantsNothingAndEndsTheWait) {
    for (const Case& c : SellingScreens()) {
        SCOPED_TRACE(c.screen);
        store->bought.clear();
        released.clear();
        std::function<bool()> pending = c.start();
        ASSERT_EQ(store->bought.size(), 1u) << "the purchase went to the store";
        store->AnswerWithoutProduct(true);
        EXPECT_EQ(slot->gem, 0);
        EXPECT_EQ(Herbs(), 0);
        EXPECT_FALSE(pending());
        // Comparing whole lists also catches a second notification: the gem top-up must report one
        // false and the other screens nothing.
        EXPECT_EQ(released, c.released);
        EXPECT_TRUE(store->OnPurchaseComplete.empty()) << "no longer listening";
        // A handler that was still attached would now pay, for example 80 gems for the pack, so
        // this checks the effect of unsubscribing and not just the empty list.
        store->AnswerLatest(true);
        EXPECT_EQ(slot->gem, 0) << "a later answer for the product pays nothing either";
        EXPECT_EQ(Herbs(), 0);
    }
}

TEST_F(PurchaseAnswer, ARestoredPurchaseGrantsNothingAndTheScreenWaitsForItsOwnAnswer) {
    for (const Case& c : SellingScreens()) {
        SCOPED_TRACE(c.screen);
        store->bought.clear();
        released.clear();
        std::function<bool()> pending = c.start();
        ASSERT_EQ(store->bought.size(), 1u);
        // The replay carries the very id the screen has just asked for, so matching the product id
        // alone is not enough to tell a restored purchase from the awaited one.
        store->Replay(store->bought.back());
        EXPECT_EQ(slot->gem, 0);
        EXPECT_EQ(Herbs(), 0);
        EXPECT_FALSE(store->OnPurchaseComplete.empty()) << "still waiting for its own answer";
        // A refusal is the screen's own answer and ends the wait. It also detaches the listener
        // before the next case starts on the same store.
        store->AnswerLatest(false);
        EXPECT_FALSE(pending());
        EXPECT_TRUE(store->OnPurchaseComplete.empty());
    }
}
}  // namespace
