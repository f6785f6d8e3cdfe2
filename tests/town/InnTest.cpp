// The inn's prices and purchases with their balance checks and the store top-up, the promotion
// screen and the older recovery panel.
#include <gtest/gtest.h>

#include <limits>

#include "TownFixture.h"
#include "engine/core/Settings.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/Screen.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/InventoryController.h"
#include "game/items/UIShopConfirmation.h"
#include "game/town/UIInnController.h"
#include "support/ScriptedStore.h"

namespace {

using engine::platform::NativeDialogs;
using Flow = UIInnController::TradeFlow;

// Runs the inn's trades from button method to saved balance on a screen built by hand, with a
// scripted store and native dialogs that answer only when the test tells them to. Coins, gems and
// levels live in the slot, and health lives in the knight's stats, which the fixture shares with
// the game. A test sets those values first and then calls Open, because enabling the screen is
// what reads them into labels and buttons. Delayed effects such as the heal need the clock to be
// stepped.
class Inn : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        LocalizationManager* lm = LocalizationManager::Instance();
        // The load is a coroutine, so the Step after it lets it run. The tests compare English
        // text and dialog titles and depend on it.
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        Step(kFrame);
        engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        screenGo = engine::GameObject::CreateWith<engine::RectTransform>("Innkeeper");
        // Keeps the controller from being enabled before its labels and buttons are assigned
        // below.
        screenGo->SetActive(false);
        inn = screenGo->AddComponent<UIInnController>();
        auto label = [&](const char* name) {
            return engine::Ref<engine::Text>(
                engine::GameObject::CreateWith<engine::RectTransform>(name, screenGo)
                    ->AddComponent<engine::Text>());
        };
        auto button = [&](const char* name) {
            return engine::Ref<engine::Button>(
                engine::GameObject::CreateWith<engine::RectTransform>(name, screenGo)
                    ->AddComponent<engine::Button>());
        };
        inn->regenRateGemLabel = label("RegenPrice");
        inn->leftRegenLabel = label("RegenNow");
        inn->rightRegenLabel = label("RegenNext");
        inn->resetStatGemLabel = label("ResetPrice");
        inn->regenHpGemLabel = label("HealPrice");
        inn->regenButton = button("Regen");
        inn->resetStatButton = button("Reset");
        inn->regenHpButton = button("Heal");
        stats = knight->charStats();
        ASSERT_TRUE(stats);
        // At full health the heal costs 0 and its button is off, so a test that wants a price
        // lowers the health first.
        stats->setHP(stats->MAXHP());
    }

    // Switches off before on, so a screen that is already open is set up again from the current
    // slot.
    void Open() {
        screenGo->SetActive(false);
        screenGo->SetActive(true);
    }
    int GemUse(SaveSlot::GemUseLocation where) const {
        return slot->gemUseHistory[static_cast<std::size_t>(where)];
    }
    // Gives an empty string when no dialog is waiting, so a title check fails instead of reading
    // through null.
    std::string FrontTitle() const {
        const auto* d = NativeDialogs::Get().front();
        return d ? d->title : std::string();
    }
    void StepFor(double seconds) {
        // Adding kFrame repeatedly can land a hair below the target and cost an extra frame. The
        // small tolerance prevents that, which matters for checks close to a deadline.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step(kFrame);
    }

    ScriptedStore* store = nullptr;
    engine::GameObject* screenGo = nullptr;
    UIInnController* inn = nullptr;
    std::shared_ptr<CharData::Stat> stats;
};

TEST(InnPrices, TheUpgradeGrowsByARisingStepAndSaturatesAndTheResetCapsAt250) {
    // The listed prices follow 80000 + 90000n + 30000n² for level n. Level 3 gives 80000 + 270000
    // + 270000 = 620000, and level 267 would be 2 162 780 000, past the int range. Negative levels
    // cost the same as level 0. At the largest level the square term no longer fits even 64 bits,
    // and the price must still saturate.
    const std::pair<std::int64_t, int> regen[] = {
        {-3, 80000},
        {0, 80000},
        {1, 200000},  // 80000 + 120000
        {2, 380000},  // the step grows by 60000
        {3, 620000},
        {266, 2'146'700'000},                    // the last level inside the int range
        {300, std::numeric_limits<int>::max()},  // 2 691 000 000 coins
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<int>::max()},
    };
    for (const auto& [level, cost] : regen) EXPECT_EQ(UIInnController::RegenCostFor(level), cost) << level;
    // A negative count gets the cap of 250 rather than the first price, unlike the upgrade, where
    // a negative level counts as 0.
    const std::pair<std::int64_t, int> reset[] = {{0, 50},  {1, 100},  {2, 150},
                                                  {3, 250}, {40, 250}, {-1, 250}};
    for (const auto& [count, cost] : reset) EXPECT_EQ(UIInnController::ResetCostFor(count), cost) << count;
}

TEST_F(Inn, SetupShowsThePricesAndEnablesWhatCanBeBought) {
    slot->coin = 79999;
    Open();
    EXPECT_FALSE(inn->regenButton->interactable()) << "a coin short";
    // The reset button does not wait for the gems, because a shortage is dealt with after the tap.
    // The coin upgrade is simply switched off.
    EXPECT_TRUE(inn->resetStatButton->interactable());
    EXPECT_FALSE(inn->regenHpButton->interactable()) << "nothing to heal";
    EXPECT_EQ(inn->regenRateGemLabel->text(), "80,000");
    // One level adds 3 HP: 12 and 15 at level 0, then 15 and 18 at level 1 in the upgrade test.
    EXPECT_EQ(inn->leftRegenLabel->text(), "12 HP now");
    EXPECT_EQ(inn->rightRegenLabel->text(), "15 HP next");
    EXPECT_EQ(inn->resetStatGemLabel->text(), "50");
    EXPECT_EQ(inn->regenHpGemLabel->text(), "0");
    EXPECT_EQ(inn->tradeFlow, Flow::NONE);

    // At level 300 the price saturates at the int maximum, so this balance is exactly one coin
    // short.
    slot->coin = std::numeric_limits<std::int32_t>::max() - 1;
    slot->recoveryRateLevel = 300;
    Open();
    EXPECT_FALSE(inn->regenButton->interactable())
        << "a price past the int range is never affordable below it";
    EXPECT_EQ(inn->regenRateGemLabel->text(), "2,147,483,647");
}

TEST_F(Inn, TheHealPriceFollowsTheKnightWhileTheScreenIsOpen) {
    Open();
    stats->setHP(1.0f);
    Step(0.1);
    EXPECT_EQ(inn->regenHpGemLabel->text(), "0") << "refreshed every 0.15 s";
    // Brings the total to about 0.2 s, past the 0.15 s refresh that the first 0.1 s had not
    // reached.
    StepFor(0.1);
    EXPECT_EQ(inn->regenCost, hud->GetRecoveryGemNeeded());
    EXPECT_GT(inn->regenCost, 0);
    EXPECT_EQ(inn->regenHpGemLabel->text(), std::to_string(inn->regenCost));
    EXPECT_TRUE(inn->regenHpButton->interactable());
    screenGo->SetActive(false);
    stats->setHP(stats->MAXHP());
    // Two refresh periods pass. At full health a refresh still running would have written "0" by
    // now.
    StepFor(0.3);
    EXPECT_NE(inn->regenHpGemLabel->text(), "0") << "the refresh stops with the screen";
}

TEST_F(Inn, TheUpgradeSpendsCoinsOnlyWhenTheyCoverItAndRelabelsAtOnce) {
    slot->coin = 80010;
    Open();
    // Pays the level 0 price of 80000 and leaves 10. No Step follows, so the labels have to be
    // rewritten inside this call.
    inn->UpgradeRecoveryRateButtonClicked();
    EXPECT_EQ(slot->coin, 10);
    EXPECT_EQ(slot->recoveryRateLevel, 1);
    EXPECT_EQ(inn->regenRateGemLabel->text(), "200,000");
    EXPECT_EQ(inn->leftRegenLabel->text(), "15 HP now");
    EXPECT_EQ(inn->rightRegenLabel->text(), "18 HP next");
    EXPECT_FALSE(inn->regenButton->interactable());

    // The method checks the balance itself and does not lean on the button's state.
    inn->UpgradeRecoveryRateButtonClicked();  // the button is off, but the call still comes
    EXPECT_EQ(slot->coin, 10);
    EXPECT_EQ(slot->recoveryRateLevel, 1);
}

TEST_F(Inn, TheResetReturnsEveryPointAndRaisesTheNextPrice) {
    // Must exist before the reset, since the returned points are handed to this panel.
    auto* panel = engine::GameObject::Create("Stat Panel")->AddComponent<UIResult_StatUp>();
    stats->addSTR = 3;
    stats->addVIT = 2;
    // Enough for the first reset at 50, while the 10 left cannot pay the second at 100.
    slot->gem = 60;
    Open();
    inn->ResetStatButtonClicked();
    ASSERT_EQ(FrontTitle(), "Reset Stats");
    EXPECT_NE(NativeDialogs::Get().front()->message.find("50"), std::string::npos);
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    EXPECT_EQ(slot->gem, 10);
    EXPECT_EQ(GemUse(SaveSlot::GemUseLocation::RESET_STAT), 50);
    EXPECT_EQ(slot->totalStatReset, 1);
    EXPECT_EQ(stats->addSTR + stats->addAGI + stats->addINT + stats->addVIT, 0);
    EXPECT_GT(panel->tempStatPoint, 0);
    EXPECT_EQ(inn->resetStatGemLabel->text(), "100");

    // The confirmation comes first even when the gems are short, and the shortage dialog follows
    // only once it is accepted.
    inn->ResetStatButtonClicked();
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    EXPECT_EQ(FrontTitle(), "Not Enough Gems");
    EXPECT_EQ(slot->gem, 10) << "short: nothing spent";
    EXPECT_EQ(slot->totalStatReset, 1);
}

TEST_F(Inn, TheHealPaysGemsAndHealsHalfASecondAfterClosingAfterATopUpToo) {
    stats->setHP(1.0f);
    slot->gem = 500;
    Open();
    // Read before the tap, while the health is still 1, because the price follows the missing
    // health.
    const int price = hud->GetRecoveryGemNeeded();
    inn->RegenHpButtonClicked();
    // The gems leave within the call, with no confirmation dialog, while the health rises later.
    EXPECT_EQ(slot->gem, 500 - price);
    EXPECT_EQ(GemUse(SaveSlot::GemUseLocation::REGEN_HP), price);
    // The two waits bracket the half second: nothing has changed at 0.45 s, and the heal is done
    // by 0.55 s.
    StepFor(0.45);
    EXPECT_FLOAT_EQ(stats->HP(), 1.0f);
    StepFor(0.1);
    EXPECT_FLOAT_EQ(stats->HP(), stats->MAXHP());

    // Short: the store pack is bought, then the heal is paid with it.
    stats->setHP(1.0f);
    slot->gem = 0;
    // The first heal closed the screen, so it is opened again for the second.
    Open();
    inn->RegenHpButtonClicked();
    ASSERT_EQ(FrontTitle(), "Not Enough Gems");
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    ASSERT_EQ(store->bought.size(), 1u);
    store->Answer("satchelier.someone_else", true);
    EXPECT_TRUE(inn->tempIAPItemCraft) << "another product's result leaves the inn waiting";
    // Read while the purchase is still pending, because tempIAPItemCraft is only held for that
    // time.
    const int pack = inn->tempIAPItemCraft->quantity;
    store->Answer(store->bought.back(), true);
    // The pack is credited and the waiting heal is paid in the same answer, without a second tap.
    EXPECT_EQ(slot->gem, pack - price) << "paid right after the purchase";
    EXPECT_FLOAT_EQ(stats->HP(), 1.0f);
    StepFor(0.55);
    EXPECT_FLOAT_EQ(stats->HP(), stats->MAXHP());
}

TEST_F(Inn, AFailedTopUpCompletesNothingAndAMissingStoreIdIsReported) {
    stats->setHP(1.0f);
    Open();
    inn->RegenHpButtonClicked();
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    ASSERT_EQ(store->bought.size(), 1u);
    store->Answer(store->bought.back(), false);
    // A failed purchase has to clear both the chosen pack and the waiting trade, or a later answer
    // could complete it.
    EXPECT_FALSE(inn->tempIAPItemCraft);
    EXPECT_FALSE(inn->insufficientFlow);
    EXPECT_EQ(slot->gem, 0);
    // Longer than the heal's half-second delay, so a heal started by mistake would show.
    StepFor(0.6);
    EXPECT_FLOAT_EQ(stats->HP(), 1.0f);
    store->Answer(store->bought.back(), true);
    EXPECT_EQ(slot->gem, 0) << "a late answer is not taken";

    // Clears the id of every pack, so the outcome does not depend on which one is chosen. The
    // purchase is then started directly, without the dialog, and the store's count must stay at 1.
    for (auto& craft : init->curItemData()->itemCrafts)
        if (craft) craft->storeId.clear();
    inn->AlternateGemPurchaseYesMethod();
    EXPECT_TRUE(engine::Log::Contains(UIInnController::kNoStoreIdWarning));
    EXPECT_EQ(store->bought.size(), 1u);
}

TEST_F(Inn, ThePromotionOpensOnlyItsHttpsLink) {
    // The test settings point every host at the loopback; the shipped link is an https page.
    engine::Settings& settings = engine::Settings::Get();
    // Settings are shared beyond this test, so the old value is kept and put back at the end.
    const std::string shipped = settings.GetString("promotion.link");
    settings.Set("promotion.link", "https://www.satchelier.invalid/lantern-keepers");
    auto* go = engine::GameObject::Create("Promotion");
    // Inactive until the label is assigned, since activation fills in the text and the link.
    go->SetActive(false);
    auto* promo = go->AddComponent<UIPromotionController>();
    promo->label = engine::Ref<engine::Text>(
        engine::GameObject::CreateWith<engine::RectTransform>("Label", go)->AddComponent<engine::Text>());
    go->SetActive(true);
    EXPECT_EQ(promo->link, "https://www.satchelier.invalid/lantern-keepers");
    EXPECT_NE(promo->label->text().find("Quillora"), std::string::npos);
    EXPECT_NE(promo->label->text().find("Lantern Keepers"), std::string::npos)
        << "the product's localized title";
    EXPECT_EQ(promo->label->text().find("promotion_"), std::string::npos) << "localized";
    // Compared as a difference because the list of opened addresses is shared and may already hold
    // entries.
    const std::size_t before = engine::Browser::openedUrls().size();
    promo->ButtonClicked();
    ASSERT_EQ(engine::Browser::openedUrls().size(), before + 1);
    EXPECT_EQ(engine::Browser::openedUrls().back(), promo->link);
    // The link is replaced after activation, so these cases only pass if the scheme is checked at
    // each tap. An empty link must open nothing either.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)"}) {
        promo->link = bad;
        promo->ButtonClicked();
        EXPECT_EQ(engine::Browser::openedUrls().size(), before + 1) << bad;
    }
    settings.Set("promotion.link", shipped);
}

TEST_F(Inn, TheOlderPanelTakesAHundredGemsOnlyWhenHeld) {
    auto* panelGo = engine::GameObject::Create("Shop Confirmation");
    auto* confirmation = panelGo->AddComponent<UIShopConfirmation>();
    auto* older = engine::GameObject::Create("Recovery Panel")->AddComponent<UIRecoveryController>();
    older->confirmation = engine::Ref<UIShopConfirmation>(confirmation);
    slot->gem = 99;
    older->ShowRecoveryPanel();
    EXPECT_EQ(confirmation->requiredGem, 100);
    confirmation->GemButtonClicked();
    // A refused payment keeps the listener attached, so the next tap can pay without showing the
    // panel again.
    EXPECT_EQ(slot->gem, 99) << "short: nothing spent, still listening";
    slot->gem = 150;
    confirmation->GemButtonClicked();
    EXPECT_EQ(slot->gem, 50);
    // This panel's spending is recorded under REGEN, apart from the inn's heal, which uses
    // REGEN_HP.
    EXPECT_EQ(GemUse(SaveSlot::GemUseLocation::REGEN), 100);
    confirmation->GemButtonClicked();
    EXPECT_EQ(slot->gem, 50) << "detached after paying";
}

}  // namespace
