// The merchant's offer screen against a scripted store: what it shows for an owned, a bought and
// an unpriced offer, a purchase that works and one that fails, an answer meant for another
// product, receipts that are still owed or already consumed, and the countdown.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeDialogs.h"
#include "game/frame/Resources.h"
#include "game/items/BundleController.h"
#include "game/items/UIBundleController.h"
#include "game/presentation/ButtonEventExtension.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/services/BaseIapController.h"
#include "game/services/NativeMessageController.h"
#include "support/AdManagerSetup.h"
#include "support/ScriptedStore.h"

namespace {

using engine::platform::NativeDialogs;
using inventory_fixture::InventoryFixture;

// The store knows the offer by this product id, while BundleController knows it as bundle_herbs.
// Store calls take the first, status calls the second.
constexpr const char* kProduct = "satchelier.bundle_herbs";

// Sets up one running offer, a scripted store and a closed offer screen. Give and the three
// pointers are public because the case lambdas take a BundleScreen reference, and a test class
// cannot reach protected members through a reference to its base.
class BundleScreen : public InventoryFixture {
  public:
    using InventoryFixture::Give;

  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        init->setCurState(InitController::State::Game);
        engine::GameObject::Create("Native")->AddComponent<NativeMessageController>();
        AddAdManager();
        StepFrames(1);  // the manager starts and publishes its controller
        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        store->listings[kProduct] = {"$1.99"};
        bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
        BundleList offer;
        offer.bundleName = "Herb Bundle";
        offer.bundleID = "bundle_herbs";
        // The duration is in minutes: the countdown test moves the clock 31 minutes on to end the
        // offer.
        offer.duration = 30;
        offer.androidID = kProduct;
        // The order matters to the screen: the second line's amount goes to the left label and the
        // third line's to the right one, here 5 and 300.
        offer.bundleItems = {Line("Red Herb", 1), Line("Iron Ore", 5), Line("Coin", 300)};
        bundles->defaultSettings.bundleLists = {offer};
        // With no saved text, Load builds the statuses from defaultSettings. The offer must
        // therefore be in place before Load, or the status lookup below would find nothing to
        // stamp.
        slot->bundleSettings.clear();
        bundles->Load();
        // Starts the offer by hand instead of through the rotation. The stamp is the current time,
        // so the full 30 minutes are left when a test begins.
        bundles->statusWrapper.SetActivatedBundleID("bundle_herbs");
        bundles->GetBundleStatusByID("bundle_herbs")->activatedTimeUnix =
            std::to_string(engine::Clock::UtcNowMs());

        auto* go = engine::GameObject::Create("Bundle");
        // The screen stays closed so that each test can change the offer, the store or the button
        // before Open shows it.
        go->SetActive(false);
        screen = go->AddComponent<UIBundleController>();
        screen->itemIcon = engine::Ref<engine::Image>(Child<engine::Image>(go, "Icon"));
        screen->titleLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Title"));
        screen->descriptionLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Desc"));
        screen->leftAmountLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Left"));
        screen->rightAmountLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Right"));
        screen->purchaseLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Price"));
        screen->purchaseButton = engine::Ref<engine::Button>(Child<engine::Button>(go, "Buy"));
        screen->timerLabel = engine::Ref<engine::Text>(Child<engine::Text>(go, "Timer"));
    }
    static BundleItem Line(const char* id, int amount) {
        BundleItem line;
        line.id = id;
        line.amount = amount;
        return line;
    }
    template <class T>
    static T* Child(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->AddComponent<T>();
    }
    // Activation is what fills the screen. A test that opens it a second time switches it off
    // first, so that it fills again from the changed state.
    void Open() { screen->gameObject()->SetActive(true); }
    bool Buyable() { return screen->purchaseButton->interactable(); }
    // The offer names its item as Red Herb, and it arrives in the inventory as ITEM-1. No stack
    // counts as zero.
    int Herbs() {
        auto stack = inventory->GetItemInInventory("ITEM-1");
        return stack ? stack->quantity : 0;
    }
    bool Bought() { return bundles->IsBundlePurchased("bundle_herbs"); }

  public:
    ScriptedStore* store = nullptr;
    BundleController* bundles = nullptr;
    UIBundleController* screen = nullptr;
};

TEST_F(BundleScreen, FillsFromTheRunningOfferAndItsStoreListing) {
    Open();
    EXPECT_EQ(screen->purchaseLabel->text(), "$1.99");
    EXPECT_TRUE(Buyable());
    EXPECT_EQ(screen->leftAmountLabel->text(), "5");
    EXPECT_EQ(screen->rightAmountLabel->text(), "300");
    EXPECT_FALSE(screen->titleLabel->text().empty());
}

// The cases share one fixture and their effects add up, so their order matters. The case without a
// listing comes last because it leaves a dialog at the front, which would break the null check of
// the other two.
TEST_F(BundleScreen, TheButtonIsBlockedForAnOwnedOrBoughtOfferAndWithoutAListing) {
    struct Case {
        const char* what;
        std::function<void(BundleScreen&)> arrange;
        const char* price;
        bool messageOnTap;
    };
    const Case cases[] = {
        {"owned, checkOwned",
         [](BundleScreen& t) {
             t.bundles->defaultSettings.bundleLists[0].checkOwned = true;
             t.Give("ITEM-1", 1);
         },
         "$1.99", false},
        {"already bought",
         [](BundleScreen& t) {
             // The herb from the case before is still held. Turning checkOwned off leaves the
             // purchase as the only reason for the block.
             t.bundles->defaultSettings.bundleLists[0].checkOwned = false;
             t.bundles->PurchaseBundle("bundle_herbs");
         },
         "$1.99", false},
        {"no product information", [](BundleScreen& t) { t.store->listings.clear(); },
         "\xE2\x88\x99 \xE2\x88\x99 \xE2\x88\x99", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->gameObject()->SetActive(false);
        c.arrange(*this);
        Open();
        EXPECT_EQ(screen->purchaseLabel->text(), c.price);
        EXPECT_FALSE(Buyable());
        // Calls the handler directly, past the disabled button, so the handler itself has to
        // refuse the purchase.
        screen->PurchaseButtonClicked();
        // Gives a message two frames to appear before the test decides whether there is one.
        StepFrames(2);
        EXPECT_TRUE(store->bought.empty()) << "a blocked button buys nothing";
        EXPECT_EQ(NativeDialogs::Get().front() != nullptr, c.messageOnTap);
    }
}

TEST_F(BundleScreen, ASuccessfulPurchaseMarksGivesConfirmsAndBlocksTheButton) {
    Open();
    // The click only records a request in the scripted store. Answer plays the reply, which lets
    // the test look at the state between the two.
    screen->PurchaseButtonClicked();
    ASSERT_EQ(store->bought, std::vector<std::string>{kProduct});
    EXPECT_FALSE(Bought()) << "nothing before the store answers";
    store->Answer(kProduct, true);
    EXPECT_TRUE(Bought());
    EXPECT_EQ(Herbs(), 1);
    EXPECT_EQ(store->confirmed, std::vector<std::string>{kProduct});
    EXPECT_FALSE(Buyable());
    // A repeated answer for the same product must not grant the items twice, so the herb count
    // stays at 1.
    store->Answer(kProduct, true);
    EXPECT_EQ(Herbs(), 1) << "the screen stopped listening after its answer";
}

TEST_F(BundleScreen, ABoughtOfferButtonTakesTheDisabledLook) {
    engine::GameObject* buy = screen->purchaseButton->gameObject();
    auto* face = buy->AddComponent<engine::Image>();
    face->setColor(engine::Color{0.3f, 0.65f, 0.35f, 1});  // the template's idle face
    // The look and its trigger are added before Open, so they already see the button while the
    // offer can be bought. The idle colour equals the starting face, and the first check therefore
    // proves only that opening does not grey it.
    auto* look = buy->AddComponent<ButtonEventExtension>();
    look->changeColor = true;
    look->idleColor = engine::Color{0.3f, 0.65f, 0.35f, 1};
    look->disabledColor = engine::Color{0.55f, 0.55f, 0.55f, 1};
    buy->AddComponent<ButtonEventExtensionTrigger>();
    Open();
    StepFrames(2);
    EXPECT_FLOAT_EQ(face->color().g, 0.65f) << "green while it can be bought";
    screen->PurchaseButtonClicked();
    store->Answer(kProduct, true);
    // The colour follows the button's state over the next frames, so it is read after two of them.
    // Green falls from 0.65 to 0.55 and red rises from 0.3 to 0.55.
    StepFrames(2);
    EXPECT_FALSE(Buyable());
    EXPECT_FLOAT_EQ(face->color().r, 0.55f);
    EXPECT_FLOAT_EQ(face->color().g, 0.55f) << "grey once bought";
}

TEST_F(BundleScreen, AFailedPurchaseGivesNothingAndTellsWhy) {
    Open();
    screen->PurchaseButtonClicked();
    // The reason has to be set before Answer, which reports it to the screen. Its name then turns
    // up as the message in tradingResult.
    store->failure = PurchaseFailureReason::PaymentDeclined;
    store->Answer(kProduct, false);
    StepFrames(2);
    EXPECT_FALSE(Bought());
    EXPECT_EQ(Herbs(), 0);
    EXPECT_EQ(screen->tradingResult.message, "PaymentDeclined");
    EXPECT_NE(NativeDialogs::Get().front(), nullptr);
    // Nothing was granted, so nothing may be confirmed to the store either.
    EXPECT_TRUE(store->confirmed.empty());
}

TEST_F(BundleScreen, AnAnswerForAnotherProductIsIgnored) {
    Open();
    screen->PurchaseButtonClicked();
    // An answer for another product must neither grant the offer nor end the wait. The second
    // answer, for the right product, proves the latter.
    store->Answer("satchelier.gems4", true);
    EXPECT_FALSE(Bought());
    EXPECT_EQ(Herbs(), 0);
    store->Answer(kProduct, true);
    EXPECT_TRUE(Bought()) << "still listening for its own product";
}

TEST_F(BundleScreen, OnlyAPendingReceiptGrantsAndItIsConsumedOnce) {
    // Besides the price, the listing now says that a purchase is still owed. The click then grants
    // and confirms at once, without waiting for an Answer.
    store->listings[kProduct] = {"$1.99", true, true};
    Open();
    screen->PurchaseButtonClicked();
    EXPECT_TRUE(store->bought.empty()) << "the owed purchase needs no new store purchase";
    EXPECT_TRUE(Bought());
    EXPECT_EQ(Herbs(), 1);
    EXPECT_EQ(store->confirmed, std::vector<std::string>{kProduct});

    // A wipe forgets the offer; the store still remembers the consumed receipt.
    screen->gameObject()->SetActive(false);
    bundles->GetBundleStatusByID("bundle_herbs")->purchased = false;
    // With the herb gone, a count of zero at the end shows that the second click granted nothing.
    inventory->Remove("ITEM-1");
    ASSERT_EQ(Herbs(), 0);
    // Only the receipt flag is set again. The store's confirmed list is left as it was, and that
    // is what makes this receipt a consumed one.
    store->listings[kProduct].hasReceipt = true;
    Open();
    screen->PurchaseButtonClicked();
    EXPECT_FALSE(Bought()) << "a consumed receipt grants nothing";
    EXPECT_EQ(Herbs(), 0);
    // The first click bought nothing, so this single entry comes from the second one. It stays
    // unanswered, which is why the herb count is still zero.
    EXPECT_EQ(store->bought, std::vector<std::string>{kProduct}) << "it is bought again instead";
}

TEST_F(BundleScreen, TheCountdownEndsWithTheOfferAndBlocksTheButton) {
    Open();
    Step(0.2);
    const std::string running = screen->timerLabel->text();
    EXPECT_FALSE(running.empty());
    // rfind with position 0 tests for a prefix: it returns 0 when the text starts with 00 and npos
    // otherwise.
    EXPECT_NE(running.rfind("00", 0), 0u) << running;
    EXPECT_TRUE(Buyable());
    // 31 minutes is just past the offer's 30. The screen is not reopened, so the running countdown
    // has to notice the end and block the button itself.
    engine::Clock::SetFixed(engine::Clock::UtcNowMs() + 31 * 60000);
    Step(0.2);
    EXPECT_EQ(screen->timerLabel->text().rfind("00", 0), 0u) << screen->timerLabel->text();
    EXPECT_FALSE(Buyable());
}

TEST_F(BundleScreen, AStampThatIsNoNumberLeavesTheTimerAlone) {
    bundles->GetBundleStatusByID("bundle_herbs")->activatedTimeUnix = "soon";
    // The marker is written before Open, so finding it unchanged shows that the countdown never
    // wrote to the label. The offer can still be bought.
    screen->timerLabel->setText("--");
    Open();
    Step(0.5);
    EXPECT_EQ(screen->timerLabel->text(), "--");
    EXPECT_TRUE(Buyable());
}

}  // namespace

namespace {

// Each offer the town can run has its own picture in the bundle, so none falls back to a bare
// item icon on the merchant's screen.
TEST_F(BundleScreen, EveryShippedOfferHasItsPicture) {
    auto* root =
        Quillora::Resources::Load<engine::GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    ASSERT_NE(root, nullptr);
    BundleController* shipped = root->GetComponentInChildren<BundleController>(true);
    ASSERT_NE(shipped, nullptr);
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(shipped->defaultSettings.bundleLists.empty());
    for (const BundleList& offer : shipped->defaultSettings.bundleLists) {
        SCOPED_TRACE(offer.bundleID);
        ASSERT_FALSE(offer.bundleItems.empty());
        // The first item's icon path stands for the whole offer. Loading the texture proves that
        // the asset exists, not merely that a path is filled in.
        const std::string& path = offer.bundleItems.front().iconPath;
        ASSERT_FALSE(path.empty());
        EXPECT_NE(Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE), nullptr)
            << path;
    }
}

}  // namespace
