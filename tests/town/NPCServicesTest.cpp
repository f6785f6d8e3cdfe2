// The services NPCs open: the town's add-ons and the merchants' recovery offer; and the town's
// checks before a route.
#include <gtest/gtest.h>

#include <cmath>

#include "TownFixture.h"
#include "engine/core/Settings.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/platform/RewardedAds.h"
#include "game/frame/Global.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIShopController.h"
#include "game/presentation/UIConfirmation.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAdController.h"
#include "game/town/NPCAddOn.h"
#include "support/AdManagerSetup.h"

namespace {

// Opens the services that NPCs offer in the town and on a route, and checks the state they leave
// behind. A test creates a service beside an NPCController, calls Interact or OpenRegen, then
// presses the buttons of the recovery screen built in SetUp. Results show up in shared places: the
// save slot, the knight's stats, Global and the NPC's state. Recovery tests that pay or watch a
// video switch the main state to BATTLE first. The later tests call the town's own checks
// directly, without a service.
class NPCServices : public TownFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first because the next line already uses main.
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        inventory = engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
        auto* screenGo = engine::GameObject::Create("Recovery");
        screen = screenGo->AddComponent<UIConfirmationController>();
        auto button = [&](const char* name) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, screenGo);
            return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
        };
        // The screen is put together by hand, so the buttons and the label that the tests press or
        // read have to be assigned before a service opens the offer.
        screen->button1 = button("Gems");
        screen->button2 = button("Second");
        screen->closeButton = button("Close");
        screen->button2Label =
            engine::Ref<engine::Text>(engine::GameObject::CreateWith<engine::RectTransform>("Label", screenGo)
                                          ->AddComponent<engine::Text>());
    }

    template <class T>
    T* Service(const char* name) {
        auto* go = engine::GameObject::Create(name);
        // The controller is added before the service so that it is already on the object when the
        // service arrives; the tests reach it through npcComp().
        go->AddComponent<NPCController>();
        return go->AddComponent<T>();
    }

    float HP() { return knight->charStats()->HP(); }

    InventoryController* inventory = nullptr;
    UIConfirmationController* screen = nullptr;
};

TEST_F(NPCServices, EachServiceOpensItsScreenOrHandsBack) {
    auto* merchant = Service<Merchant>("merchant_odo");
    EXPECT_TRUE(merchant->Interact()) << "a shop with item crafts opens";
    EXPECT_TRUE(engine::Log::Contains("Shop"));
    merchant->itemDisplayAmt = 0;
    // The state is put to INTERACTED by hand, so finding IDLE afterwards proves that the refused
    // visit was handed back. The alchemist and the elder are tested the same way.
    merchant->npcComp()->setCurState(NPCController::State::INTERACTED);
    EXPECT_FALSE(merchant->Interact()) << "an empty shop never opens";
    EXPECT_EQ(merchant->npcComp()->CurState(), NPCController::State::IDLE) << "handed back at once";

    merchant->itemDisplayAmt = 5;
    // The shop's name travels through Global: Interact writes it there and ToIdle clears it, so
    // the next shop does not open under the old name.
    merchant->eventShopName = "Heart Shop";
    EXPECT_TRUE(merchant->Interact());
    EXPECT_EQ(Global::eventShopName, "Heart Shop");
    EXPECT_FALSE(Global::useIAPShop);
    merchant->ToIdle();
    EXPECT_EQ(Global::eventShopName, "");

    auto* alchemist = Service<PotionUpgrade>("alchemist");
    alchemist->npcComp()->setCurState(NPCController::State::INTERACTED);
    EXPECT_FALSE(alchemist->Interact()) << "no potion, no alchemy";
    EXPECT_EQ(alchemist->npcComp()->CurState(), NPCController::State::IDLE);
    // This one item is the sole difference between the refused visit and the one that opens.
    inventory->Add(std::make_shared<ItemData::SimpleItem>("ARMOUR-30", 1), false, false);
    EXPECT_TRUE(alchemist->Interact());

    auto* elder = Service<VillageElder>("old_tamsin");
    elder->npcComp()->setCurState(NPCController::State::INTERACTED);
    EXPECT_FALSE(elder->Interact()) << "before the first route is done";
    EXPECT_EQ(elder->npcComp()->CurState(), NPCController::State::IDLE);
    // A route counts as done when its stageCount reaches the number of its stage saves, so the
    // count is taken from the list and not written as a fixed number.
    slot->levelSaves[0]->stageCount = static_cast<int>(slot->levelSaves[0]->stageSaves.size());
    EXPECT_TRUE(elder->Interact()) << "the first route is done";
    slot->levelSaves[0]->stageCount = 99;
    init->disableVillageElder = true;
    EXPECT_TRUE(elder->Interact());

    auto* shop = engine::GameObject::Create("Shop")->AddComponent<UIShopController>();
    // Set to true beforehand so that the false below proves that Interact wrote it. The shop's own
    // flag and the one in Global end up with opposite values.
    shop->useIAPShop = true;
    auto* bundle = Service<BundleMerchant>("travelling_merchant_bundle");
    EXPECT_TRUE(bundle->Interact());
    EXPECT_EQ(Global::eventShopName, "Travelling Merchant Shop");
    EXPECT_TRUE(Global::useIAPShop);
    EXPECT_FALSE(shop->useIAPShop);
    EXPECT_EQ(shop->shopRefreshThreshold, 120) << "no offer: the shop's own threshold";

    auto* offers = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    BundleList between;
    between.bundleID = "between";
    between.duration = 45;
    offers->defaultSettings.bundleLists.push_back(between);
    // The active id has to match the bundleID of a list entry for its duration to be found. This
    // entry has no items, and its 45 replaces the 120 seen without an offer.
    offers->statusWrapper.activatedBundleID = "between";
    EXPECT_TRUE(bundle->Interact());
    EXPECT_EQ(shop->shopRefreshThreshold, 45) << "an offer without items sets the stock's lifetime";
}

TEST_F(NPCServices, TheRecoveryOfferPricesTheHealAndSpendsGemsOnlyWhenTheyCoverIt) {
    main->setCurState(MainController::State::BATTLE);
    auto* merchant = Service<Merchant>("merchant_odo");
    auto stats = knight->charStats();
    ASSERT_TRUE(stats);
    // At full health there is nothing to sell, so the gem button is disabled, while the second
    // button still carries the watch text.
    stats->setHP(stats->MAXHP());
    merchant->OpenRegen();
    EXPECT_FALSE(screen->button1->interactable()) << "nothing to heal: no price";
    EXPECT_EQ(screen->button2Label->text(), UIVillageController::LocalText("btn_watch"));

    stats->setHP(1.0f);
    merchant->OpenRegen();
    // The price is read back from the merchant because it depends on the knight's health. The
    // check that it is above 0 also keeps price - 1 from going negative.
    const int price = merchant->recoveryGemNeeded;
    ASSERT_GT(price, 0);
    EXPECT_TRUE(screen->button1->interactable());

    slot->gem = price - 1;
    screen->Button1Clicked();  // too few: the top-up question is asked, nothing is spent
    EXPECT_EQ(slot->gem, price - 1);
    // The callback reports success although the balance has not changed. The offer must compare
    // the gems with the price again before paying and not rely on the reported result.
    main->GemFlowCallback.Invoke(true);  // a "successful" top-up that did not cover the price
    EXPECT_EQ(slot->gem, price - 1);
    EXPECT_FLOAT_EQ(HP(), 1.0f);
    // Three gems more than the price must leave exactly 3. The use history then equals one price,
    // which shows that the earlier attempts recorded nothing.
    slot->gem = price + 3;
    screen->Button1Clicked();  // the offer stayed open
    EXPECT_EQ(slot->gem, 3);
    EXPECT_FLOAT_EQ(HP(), stats->MAXHP());
    EXPECT_EQ(slot->gemUseHistory[static_cast<std::size_t>(SaveSlot::GemUseLocation::MERCHANT_REGEN)], price);
    // A click after the payment must not charge or heal again, because the handlers are removed
    // once the offer is settled.
    screen->Button1Clicked();
    EXPECT_EQ(slot->gem, 3) << "the offer's handlers left with it";
}

// The heal is the floor of half the maximum, added to the current health and capped at the
// maximum. With a maximum of 101, half is 50.5, so 50 is added and 1 becomes 51.
TEST_F(NPCServices, AWatchedVideoHealsHalfRoundedDown) {
    main->setCurState(MainController::State::BATTLE);
    auto* merchant = Service<Merchant>("merchant_odo");
    auto stats = knight->charStats();
    stats->setHP(1.0f);
    merchant->OpenRegen();
    auto& ads = engine::platform::RewardedAds::Get();
    AddAdManager();
    ads.Initialize({}, {});
    StepFrames(5);
    // The video ends by itself as completed, so the test has no ad to close. The frames stepped
    // after the click give that result time to reach the merchant.
    ads.setAutoFinish(engine::platform::AdOutcome::Completed, 2);
    screen->Button2Clicked();
    StepFrames(20);
    const float max = stats->MAXHP();
    EXPECT_FLOAT_EQ(HP(), std::min(max, 1.0f + std::floor(max * 0.5f)));

    // Health goes back to 1 so that the first heal cannot hide a second one.
    stats->setHP(1.0f);
    engine::platform::Network::Get().setReachability(engine::platform::NetworkReachability::NotReachable);
    merchant->OpenRegen();
    screen->Button2Clicked();
    StepFrames(20);
    EXPECT_FLOAT_EQ(HP(), 1.0f) << "no internet: the message, no heal";
    // The network object is shared beyond this test, so the connection is restored for whatever
    // runs next.
    engine::platform::Network::Get().setReachability(
        engine::platform::NetworkReachability::ViaLocalAreaNetwork);
}

TEST_F(NPCServices, TheMerchantsVideoWaitsOutTheAdCoolDownAndTheBundleMerchantsDoesNot) {
    main->setCurState(MainController::State::BATTLE);
    AddAdManager();
    StepFrames(1);
    // The slot's ad arrays have no place for source value 0, so a source's index is its enum value
    // less one.
    const auto regen = static_cast<std::size_t>(IAdvertisementController::AdSource::REGEN) - 1;
    slot->adsWatchCount[regen] = 3;
    slot->adsThreshold[regen] = 30;
    // A stamp of the current time puts the merchant at the start of a 30-minute wait. The later
    // stamp lies 31 minutes back, one minute past the wait, and the button works again.
    slot->adsTimer[regen] = RewardedAdController::StampText(engine::Clock::UtcNowMs());
    knight->charStats()->setHP(1.0f);
    Service<Merchant>("merchant_odo")->OpenRegen();
    EXPECT_FALSE(screen->button2->interactable()) << "the limit is reached";
    EXPECT_NE(screen->button2Label->text(), UIVillageController::LocalText("btn_watch"));
    // The slot still holds the reached limit here, so the enabled button shows that this merchant
    // ignores it.
    Service<BundleMerchant>("travelling_merchant_bundle")->OpenRegen();
    EXPECT_TRUE(screen->button2->interactable()) << "the bundle merchant does not count videos";

    slot->adsTimer[regen] = RewardedAdController::StampText(engine::Clock::UtcNowMs() - 31LL * 60 * 1000);
    Service<Merchant>("merchant_odo")->OpenRegen();
    EXPECT_TRUE(screen->button2->interactable()) << "the cool-down is over";
    // Only the threshold returns to 0 when the wait is over. The watch count stays at 3 and is not
    // reset with it.
    EXPECT_EQ(slot->adsThreshold[regen], 0) << "a fresh window starts";
    EXPECT_EQ(slot->adsWatchCount[regen], 3) << "the count runs on";
}

TEST_F(NPCServices, ClosingTheOfferBringsTheGoButtonBackOnlyAtARouteCheckpoint) {
    auto* merchant = Service<Merchant>("merchant_odo");
    merchant->OpenRegen();
    // The button is hidden after the offer opens, so what is checked is the effect of closing
    // alone. The main state is still VILLAGE from SetUp, and a full second passes before the
    // check.
    hud->goBtn->gameObject()->SetActive(false);
    screen->CloseButtonClicked();
    Step(1.0);
    EXPECT_FALSE(hud->goBtn->gameObject()->activeSelf()) << "in the town it stays as it was";
}

TEST_F(NPCServices, TheDeveloperBuffsCountOnlyInDeveloperModeAndEveryDepartureStartsFromOne) {
    auto stats = knight->charStats();
    ASSERT_TRUE(stats);
    Global::buffAttack = Global::buffDodge = true;
    // Starting at 5 makes the reset visible: outside developer mode CheckDebug must write 1 even
    // though the buff flags are on.
    stats->attackMultiplier = stats->defenseMultiplier = 5.0f;
    town->CheckDebug();
    EXPECT_FLOAT_EQ(stats->attackMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(stats->defenseMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(stats->dodgeMultiplier, 1.0f);
    engine::Settings::Get().Set("developer.enabled", true);
    town->CheckDebug();
    EXPECT_FLOAT_EQ(stats->attackMultiplier, 9999.0f);
    // No defence flag was set, so defence stays at 1 while attack and dodge rise to 9999.
    EXPECT_FLOAT_EQ(stats->defenseMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(stats->dodgeMultiplier, 9999.0f);
    // The setting and the Global flags outlive the test object, so they are switched off again by
    // hand.
    engine::Settings::Get().Set("developer.enabled", false);
    Global::buffAttack = Global::buffDodge = false;
}

TEST_F(NPCServices, EachAccessoryBonusIsPresentOnceHoweverOftenTheKnightLeaves) {
    auto stats = knight->charStats();
    ASSERT_TRUE(stats);
    // An accessory worth 5 attack, beside the shipped armours.
    auto ring = std::make_shared<ItemData::Item>();
    ring->id = "ARMOUR-RING";
    ring->name = "Test Ring";
    ring->armourCode = "Accessory";
    // The upgrade entry has to exist before upgrades[0] is used on the next line.
    ring->upgrades.emplace_back();
    ring->upgrades[0].statPlus.emplace_back("Attack", 5.0f, PlusType::Addition);
    // The ring is put into the catalogue but not yet into the inventory, so the first
    // EquipSkillPerks call must leave the attack unchanged.
    init->_curItemData->armours.push_back(ring);
    const float before = stats->ATK();
    town->EquipSkillPerks();
    EXPECT_FLOAT_EQ(stats->ATK(), before) << "nothing owned, nothing added";
    inventory->Add(std::make_shared<ItemData::SimpleItem>(ring->id, 1), false, false);
    town->EquipSkillPerks();
    const float once = stats->ATK();
    EXPECT_GT(once, before);
    // Further departures must land on the same attack value. If the bonus were added without first
    // taking out the old one, each call would raise it again.
    town->EquipSkillPerks();
    town->EquipSkillPerks();
    EXPECT_FLOAT_EQ(stats->ATK(), once);
    EXPECT_TRUE(knight->equippedPerks.empty()) << "no charge or block chosen";
}

TEST_F(NPCServices, TheRatingPromptSettlesTheQuestionWhateverTheAnswer) {
    Complete(3, 2);
    for (std::size_t answer = 0; answer < 3; ++answer) {
        // The flag is cleared before each round because the prompt does not appear once it is
        // true. The loop then covers the three answers one by one.
        slot->rateUs = false;
        town->ShowRateUsPopup();
        ASSERT_TRUE(engine::platform::NativeDialogs::Get().AnswerFront(answer));
        EXPECT_TRUE(slot->rateUs) << answer;
    }
    slot->rateUs = true;
    // AnswerFront returns false when no dialog is waiting. It is checked before the call, to show
    // that the queue is empty, and after it, to show that nothing was added.
    EXPECT_FALSE(engine::platform::NativeDialogs::Get().AnswerFront(0)) << "asked once, then never again";
    town->ShowRateUsPopup();
    EXPECT_FALSE(engine::platform::NativeDialogs::Get().AnswerFront(0));
}

}  // namespace
