// The purchase controllers against the desktop store on the stepped clock: which controller the
// spawner makes, the store's states, the owned-id list after start-up and after a purchase, the
// restore's replays, the failure messages of both controllers, the offline dummy, and the
// products' store ids.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Store.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/NotImplementedException.h"
#include "game/services/DummyIapController.h"
#include "game/services/IapControllerSpawner.h"
#include "game/services/StoreIapController.h"
#include "support/EngineFixture.h"

namespace {

using engine::platform::NativeDialogs;
using engine::platform::Store;
using Quillora::InAppPurchases::InAppPurchaseItemConfig;
using Quillora::InAppPurchases::ProductType;

// Exercises the two purchase controllers, one backed by the desktop Store and one a dummy, along
// with the spawner that chooses between them and the product configuration they read. Info builds
// a product with an Android and an editor id; the fixture fills the store's catalogue and a
// matching configuration, and listeners gather purchase and restore answers in two lists. A store
// controller must be constructed, initialised and given frames for the store's reply before it can
// sell, so tests start from MakeStore or, when it must be ready, from ReadyStore.
InAppPurchaseItemInfo Info(const std::string& id, ProductType type = ProductType::Consumable) {
    InAppPurchaseItemInfo info;
    info.id = id;
    info.iapType = type;
    info.iapIdInfos = {{DevicePlatform::ANDROID, id}, {DevicePlatform::EDITOR, id + ".editor"}};
    return info;
}

class StorePurchases : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With a reply after one frame, the two-frame steps in these tests are enough for the
        // answer to arrive.
        Store::Get().setReplyFrames(1);
        Store::Get().SetCatalogue(
            {{"gems", 0.99, "$0.99", "USD", "Gems", ""}, {"crown", 4.99, "$4.99", "USD", "Crown", ""}});
        // The ids repeat those of the catalogue above, so each configured product has a price in
        // the store. One of each kind is present: gems can be bought repeatedly, crown is owned
        // for good.
        config.infos = {Info("gems"), Info("crown", ProductType::NonConsumable)};
    }
    // Stops short of Init, so a test can look at the controller before the store has been
    // contacted. The listeners write to the fixture's lists.
    StoreIapController* MakeStore() {
        auto* store = engine::GameObject::Create("Store")->AddComponent<StoreIapController>();
        store->Construct(config);
        store->OnPurchaseComplete.AddListener(store,
                                              [this](const PurchaseResult& r) { results.push_back(r); });
        store->OnRestorePurchase.AddListener(store,
                                             [this](const PurchaseResult& r) { restores.push_back(r); });
        return store;
    }
    StoreIapController* ReadyStore() {
        StoreIapController* store = MakeStore();
        store->Init();
        StepFrames(2);
        EXPECT_EQ(store->GetIapControllerState(), IapControllerState::Ready);
        return store;
    }
    static std::string Owned() {
        return engine::PlayerPrefs::GetString(StoreIapController::PURCHASED_IDS, "<none>");
    }
    const engine::platform::PendingDialog* Dialog() { return NativeDialogs::Get().front(); }

    InAppPurchaseItemConfig config;
    std::vector<PurchaseResult> results, restores;
};

TEST_F(StorePurchases, TheSpawnerMakesTheControllerOfItsKeyAndRaisesForAnyOther) {
    struct Case {
        const char* key;
        const char* object;  // nullptr: raises
    };
    const Case cases[] = {
        {"store", "StoreIapController"}, {"dummy", "dummy_iap"}, {"", nullptr}, {"paystation", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* holder = engine::GameObject::Create("Spawner");
        // An inactive object does not run its components' start-up, so the explicit Init calls
        // below are the ones being tested.
        holder->SetActive(false);  // no start-up run: the test calls Init itself
        auto* spawner = holder->AddComponent<IapControllerSpawner>();
        spawner->inAppPurchaseFramework = c.key;
        spawner->config = config;
        if (!c.object) {
            // A try block is used because the message is checked as well as the type: it must end
            // with the unknown key, which for the empty key leaves just the fixed part.
            try {
                spawner->Init();
                ADD_FAILURE() << "no exception";
            } catch (const NotImplementedException& e) {
                EXPECT_EQ(std::string(e.what()), std::string("Not implemented for framework ") + c.key);
            }
            continue;
        }
        spawner->Init();
        engine::GameObject* made = engine::GameObject::Find(c.object);
        ASSERT_NE(made, nullptr);
        auto* controller = made->GetComponent<BaseIapController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->config.infos.size(), 2u) << "the configuration was handed over";
        // The spawner hands over the configuration but does not start the controller. The dummy
        // shows this clearly, since its own Init makes it Ready at once.
        EXPECT_EQ(controller->GetIapControllerState(), IapControllerState::None);
        engine::GameObject::Destroy(made);
        // The frame lets the destruction take effect before the next case looks up an object by
        // name.
        StepFrames(1);
    }
}

TEST_F(StorePurchases, TheStoreIsReadyOnlyOnceItAnswersAndAPurchaseBeforeThatFailsAtOnce) {
    StoreIapController* store = MakeStore();
    // No Init has run yet, so the purchase is refused inside the call itself, without waiting for
    // a frame, and the answer carries no product.
    store->PurchaseItem("gems");
    ASSERT_EQ(results.size(), 1u) << "answered during the call";
    EXPECT_FALSE(results[0].isSucess);
    EXPECT_EQ(results[0].failedReason, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_FALSE(results[0].product.has_value());
    store->Init();
    // Init only sends the request. Until the reply comes the state stays None, a product lookup is
    // empty and the metadata list has no entries.
    EXPECT_EQ(store->GetIapControllerState(), IapControllerState::None);
    EXPECT_FALSE(store->GetProduct("gems").has_value());
    EXPECT_TRUE(store->GetAllProductMetaData().empty());
    StepFrames(2);
    EXPECT_TRUE(store->IsIAPManagerReady());
    std::optional<Quillora::InAppPurchases::Product> gems = store->GetProduct("gems");
    ASSERT_TRUE(gems.has_value());
    EXPECT_EQ(gems->metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(store->GetAllProductMetaData().size(), 2u);
    EXPECT_FALSE(store->GetProduct("nothing").has_value());
}

TEST_F(StorePurchases, AFailedStartStaysNoneAndIsNotRetried) {
    // The failure has to be set before Init, because that is the call whose reply it changes.
    Store::Get().setInitFailure(engine::platform::StoreInitFailure::NoProductsAvailable);
    StoreIapController* store = MakeStore();
    store->Init();
    // Ten frames leave room for several one-frame replies, so a second attempt would have time to
    // show.
    StepFrames(10);
    EXPECT_EQ(store->GetIapControllerState(), IapControllerState::None);
    // Restoring on a controller that is not ready gives one failed answer during the call.
    store->RestorePurchase();
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_FALSE(restores[0].isSucess);
}

TEST_F(StorePurchases, TheOwnedListIsWrittenAtStartUpAndReplacedByANewPurchase) {
    engine::PlayerPrefs::SetString(StoreIapController::PURCHASED_IDS, "old;");
    ReadyStore();
    EXPECT_EQ(Owned(), "old;") << "nothing owned leaves the stored list";

    // The transaction is registered before the second controller starts, so that start-up finds
    // crown as owned. The first controller is destroyed and given a frame to go, so that a fresh
    // one goes through start-up.
    Store::Get().AddPendingTransaction("crown");
    engine::GameObject::Destroy(BaseIapController::Instance()->gameObject());
    StepFrames(1);
    StoreIapController* store = ReadyStore();
    // The start-up list ends each id with a semicolon and has replaced "old;" entirely.
    EXPECT_EQ(Owned(), "crown;");

    store->PurchaseItem("gems");
    StepFrames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isSucess);
    EXPECT_FALSE(results[0].isReplay);
    ASSERT_TRUE(results[0].product.has_value());
    EXPECT_EQ(results[0].product->definition.id, "gems");
    // A purchase stores the bare id with no semicolon and drops crown from the list, so the stored
    // text can take either form. A restore has to read both.
    EXPECT_EQ(Owned(), "gems") << "the new purchase replaces the list";
}

TEST_F(StorePurchases, ARestoreReplaysTheStoredIdsInOrderThenAnswersOnce) {
    struct Case {
        // An absent value means that the key does not exist, as opposed to an empty stored text;
        // both must replay nothing.
        std::optional<std::string> stored;
        std::vector<std::string> replayed;
    };
    const Case cases[] = {
        {std::nullopt, {}}, {"", {}}, {"gems;;crown;", {"gems", "crown"}}, {"ghost", {"ghost"}}};
    StoreIapController* store = ReadyStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<missing>"));
        // One controller serves all the cases, so both lists are emptied to keep an earlier case's
        // answers out of this one.
        results.clear();
        restores.clear();
        engine::PlayerPrefs::DeleteKey(StoreIapController::PURCHASED_IDS);
        if (c.stored) engine::PlayerPrefs::SetString(StoreIapController::PURCHASED_IDS, *c.stored);
        // No frames are stepped afterwards: the replays and the closing answer all arrive during
        // this call. For "gems;;crown;" the empty pieces are skipped, giving gems and then crown.
        store->RestorePurchase();
        std::vector<std::string> ids;
        for (const PurchaseResult& r : results) {
            EXPECT_TRUE(r.isSucess);
            EXPECT_TRUE(r.isReplay);
            EXPECT_EQ(r.product.has_value(), r.product ? true : false);
            // A replayed id that the store does not know still gives a successful result, but
            // without a product; "<empty>" stands for it in the comparison.
            ids.push_back(r.product ? r.product->definition.id : "<empty>");
        }
        std::vector<std::string> expected = c.replayed;
        if (c.stored == "ghost") expected = {"<empty>"};  // the store has no such product
        EXPECT_EQ(ids, expected);
        // The closing answer comes once even when nothing was replayed, and it names no product.
        ASSERT_EQ(restores.size(), 1u);
        EXPECT_TRUE(restores[0].isSucess);
        EXPECT_FALSE(restores[0].product.has_value());
    }
}

TEST_F(StorePurchases, BothControllersShowTheMessageOfTheReason) {
    using R = PurchaseFailureReason;
    struct Case {
        R reason;
        const char* storeText;  // localized English of the text id
        const char* dummyText;
    };
    const Case cases[] = {
        {R::PurchasingUnavailable, "The store is not available right now.",
         "That product is not available for purchase at the moment. Please try again later."},
        {R::UserCancelled, "The purchase was cancelled.", "Your purchase has been cancelled."},
        {R::Unknown, "Something went wrong with the purchase.",
         "Due to an unknown error, your purchase has been safely cancelled. Please try again later."},
        {R::DuplicateTransaction, "", ""},
    };
    LocalizationManager* lm = LocalizationManager::Instance();
    // Loading runs as a routine over several frames. The store's texts are looked up by id, so the
    // language has to be in place before a message is shown.
    lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
    StepFrames(3);
    ASSERT_TRUE(lm->isInitialized());
    StoreIapController* store = MakeStore();
    auto* dummy = engine::GameObject::Create("Dummy")->AddComponent<DummyIapController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(PurchaseFailureReasonName(c.reason));
        for (int which = 0; which < 2; ++which) {
            while (NativeDialogs::Get().front()) NativeDialogs::Get().AnswerFront(0);
            // The two controller types are unrelated pointers to the conditional operator. Casting
            // one to the base class gives it a common type, to which the other converts.
            BaseIapController* controller = which == 0 ? static_cast<BaseIapController*>(store) : dummy;
            controller->ShowErrorMessage(c.reason);
            const engine::platform::PendingDialog* d = Dialog();
            ASSERT_NE(d, nullptr);
            // A duplicate transaction still opens a dialog with its OK button, but with an empty
            // title and message in both controllers.
            const bool empty = c.reason == R::DuplicateTransaction;
            EXPECT_EQ(d->title, empty ? "" : which == 0 ? "Purchase failed" : "Purchase Failed");
            EXPECT_EQ(d->message, which == 0 ? c.storeText : c.dummyText);
            ASSERT_EQ(d->buttons.size(), 1u);
            EXPECT_EQ(d->buttons[0].text, "OK");
        }
    }
    EXPECT_EQ(StoreIapController::FailureTextId(R::SignatureInvalid), "purchase_message_signature_invalid");
}

TEST_F(StorePurchases, TheDummyAnswersOnRealTimeAndRaisesForAnIdItDoesNotHold) {
    auto* dummy = engine::GameObject::Create("Dummy")->AddComponent<DummyIapController>();
    dummy->Construct(config);
    dummy->OnPurchaseComplete.AddListener(dummy, [this](const PurchaseResult& r) { results.push_back(r); });
    dummy->Init();
    // The second call must add nothing: building the list again would leave four products in place
    // of two.
    dummy->Init();
    EXPECT_EQ(dummy->availableProducts.size(), 2u) << "Init runs once";
    EXPECT_EQ(dummy->GetIapControllerState(), IapControllerState::Ready);
    // The store id comes from the product's Android entry; the editor entry would have given
    // "gems.editor".
    EXPECT_EQ(dummy->availableProducts[0].definition.storeSpecificId, "gems");

    // With the time scale at zero, scaled time stands still. The answer is still missing after
    // 0.05 s and present after 0.15 s, so the dummy's delay runs on unscaled time.
    engine::Time::setTimeScale(0.0f);  // a video plays
    dummy->PurchaseItem("gems");
    Step(0.05);
    EXPECT_TRUE(results.empty());
    Step(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isSucess);
    EXPECT_EQ(results[0].product->definition.id, "gems");
    // The time scale is global to the engine, so it goes back to normal for the steps that follow.
    engine::Time::setTimeScale(1.0f);

    EXPECT_THROW(dummy->PurchaseItem("ghost"), std::runtime_error);
    try {
        dummy->GetProduct("ghost");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not able to find ghost");
    }
    // Half a second is well past the dummy's delay, so an answer scheduled before the exception
    // would have arrived by now.
    Step(0.5);
    EXPECT_EQ(results.size(), 1u) << "no answer follows the exception";
}

TEST_F(StorePurchases, AStoreIdComesFromTheAndroidOrEditorEntryOnly) {
    InAppPurchaseItemInfo info = Info("gems");
    // Called without a platform, the lookup uses the Android entry.
    EXPECT_EQ(info.StoreSpecificId(), "gems");
    EXPECT_EQ(info.StoreSpecificId(DevicePlatform::EDITOR), "gems.editor");
    try {
        (void)info.StoreSpecificId(DevicePlatform::IOS);
        ADD_FAILURE() << "no exception";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Please setup for this platform as well:IOS");
    }
    // With an iOS entry alone, the default lookup has no Android entry to use and raises a
    // different exception from the one for an unsupported platform. GetIapInfo has no such
    // platform limit and returns the entry as stored.
    info.iapIdInfos = {{DevicePlatform::IOS, "ios.gems"}};
    EXPECT_THROW((void)info.StoreSpecificId(), Quillora::InAppPurchases::IapIdInfoNotFoundException);
    EXPECT_EQ(info.GetIapInfo(DevicePlatform::IOS).itemId, "ios.gems");
}

TEST_F(StorePurchases, TheShippedConfigurationReadsEveryProductWithItsStoreIds) {
    const InAppPurchaseItemConfig shipped = InAppPurchaseItemConfig::FromSettings();
    ASSERT_GE(shipped.infos.size(), 4u);
    for (const InAppPurchaseItemInfo& info : shipped.infos) {
        SCOPED_TRACE(info.id);
        EXPECT_FALSE(info.StoreSpecificId().empty());
    }
    // Three entries test the reader's tolerance: a product with one known and one unknown
    // platform, an object without an id, and a bare number. Just the first survives, with ANDROID
    // as its single store id.
    const engine::OrderedJson bad = engine::OrderedJson::parse(
        R"([{"id": "a", "type": "Subscription", "ids": {"ANDROID": "x", "MARS": "y"}}, {"type": "Consumable"}, 7])");
    const InAppPurchaseItemConfig read = InAppPurchaseItemConfig::FromJson(bad);
    ASSERT_EQ(read.infos.size(), 1u) << "entries without an id are skipped";
    EXPECT_EQ(read.infos[0].iapType, ProductType::Subscription);
    EXPECT_EQ(read.infos[0].iapIdInfos.size(), 1u) << "the unknown platform is skipped";
}

}  // namespace
