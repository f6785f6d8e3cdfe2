// The pet: its price and offer text, each way to pay (and not to), the naming, its action bag,
// its taps and its moves along the street.
#include <gtest/gtest.h>

#include <map>

#include "TownFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/Random.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/InventoryController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/town/Pet.h"
#include "support/ScriptedStore.h"

namespace {

using engine::platform::NativeDialogs;

// Runs the shipped pet template through adoption, naming, actions and movement against hand-made
// screens and a store that answers on request. AdoptCheck takes the price from the catalogue
// record and opens the confirmation, whose buttons lead to payment, a native question or the end
// of the visit. Payment changes the slot's balances and the shared save, and an adopted pet
// without a name then leads to the name entry. Tests change that save and record directly to
// return to an earlier stage. Delays need stepped frames, so timing checks sit just before and
// just after the expected moment.
class PetTest : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        LocalizationManager* lm = LocalizationManager::Instance();
        // The language loads as a routine, so a frame is stepped afterwards. The tests compare
        // English text such as "10 Gems" and would fail without it.
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        Step(kFrame);
        engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
        store = engine::GameObject::Create("Store")->AddComponent<ScriptedStore>();
        auto* confirmGo = engine::GameObject::Create("Confirmation");
        confirm = confirmGo->AddComponent<UIConfirmation>();
        // The description is the one part wired up, because the tests read the offer's text from
        // it and call the button handlers directly.
        confirm->desc =
            engine::Ref<engine::Text>(engine::GameObject::CreateWith<engine::RectTransform>("Desc", confirmGo)
                                          ->AddComponent<engine::Text>());
        naming = engine::GameObject::Create("Player Name")->AddComponent<UIPlayerName>();
        engine::Bundle* bundle = engine::Bundle::Current();
        auto figure = bundle->LoadTemplate("Assets/SCResources/Prefabs/NPC/pet_biscuit.template");
        ASSERT_TRUE(figure && figure->root());
        petGo = engine::Instantiate(figure->root(), content->gameObject());
        // The figure gets the same id that is used below to look up its save and its catalogue
        // record.
        petGo->setName("pet_biscuit");
        pet = petGo->GetComponent<Pet>();
        ASSERT_TRUE(pet);
        save = slot->GetNPCSave(init->curCharData().get(), "pet_biscuit");
        ASSERT_TRUE(save);
        record = init->curCharData()->GetNPCDataByPrefabID("pet_biscuit");
        ASSERT_TRUE(record);
    }

    // Changes the catalogue record, so it has to be called before AdoptCheck, which copies the
    // price into the pet's own fields.
    void Price(const char* item, int amount) {
        record->petable.costItemId = item;
        record->petable.costAmount = amount;
    }

    int PetGems() const {
        return slot->gemUseHistory[static_cast<std::size_t>(SaveSlot::GemUseLocation::PET)];
    }
    std::size_t Dialogs() const { return NativeDialogs::Get().pending().size(); }
    // An empty string stands for no dialog, so a missing question fails the title comparison and
    // does not read through a null pointer.
    std::string FrontTitle() const {
        const auto* d = NativeDialogs::Get().front();
        return d ? d->title : std::string();
    }
    void StepFor(double seconds) {
        // The small margin keeps a rounding error in the summed frame times from adding one more
        // frame at the end.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step(kFrame);
    }

    ScriptedStore* store = nullptr;
    UIConfirmation* confirm = nullptr;
    UIPlayerName* naming = nullptr;
    engine::GameObject* petGo = nullptr;
    Pet* pet = nullptr;
    std::shared_ptr<NPC::Save> save;
    CharData::NPCPtr record;
};

// A gem price is taken as it is, while coins convert at 100 to the gem and round up. 100 coins
// give exactly 1, so an even amount gains no extra gem.
TEST_F(PetTest, TheOfferPricesByCostItemAndColoursItsText) {
    struct Case {
        const char* item;
        int amount;
        bool isGem;
        int gems;
        const char* colour;
        const char* price;
    };
    const Case cases[] = {
        {"ITEM-26", 10, true, 10, "A938FF", "10 Gems"},
        {"ITEM-10", 250, false, 3, "EC9C00", "250 Coins"},  // ceil(250 / 100) gems
        {"ITEM-10", 100, false, 1, "EC9C00", "100 Coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Price(c.item, c.amount);
        pet->AdoptCheck();
        EXPECT_EQ(pet->isGem, c.isGem);
        EXPECT_EQ(pet->costAmount, c.amount);
        EXPECT_EQ(pet->totalGemsNeeded, c.gems);
        const std::string text = confirm->desc->text();
        EXPECT_NE(text.find(std::string("<color=#") + c.colour + ">"), std::string::npos) << text;
        EXPECT_NE(text.find(c.price), std::string::npos) << text;
        // Finding the key in the text would mean that the lookup had failed and shown the key
        // itself.
        EXPECT_EQ(text.find("confirmation_adopt_pet"), std::string::npos) << "localized";
    }
}

TEST_F(PetTest, CoinsPayWhenTheyCoverThePriceElseGemsMayStandIn) {
    Price("ITEM-10", 250);
    slot->coin = 300;
    pet->AdoptCheck();
    confirm->Button1Clicked();
    EXPECT_EQ(slot->coin, 50);
    EXPECT_TRUE(save->pet.isAdopted);
    EXPECT_FALSE(save->pet.nameEditted);

    // The save is shared with the pet, so clearing the flag makes the same pet open for adoption
    // again.
    save->pet.isAdopted = false;
    slot->coin = 100;
    // 100 coins do not cover 250, but 5 gems cover the converted price of 3. The gems leave 2
    // behind, and the coins stay at 100 because the two are not mixed in one payment.
    slot->gem = 5;
    pet->AdoptCheck();
    confirm->Button1Clicked();
    EXPECT_FALSE(save->pet.isAdopted);
    ASSERT_EQ(FrontTitle(), "Not Enough Gold");
    EXPECT_EQ(slot->coin, 100) << "nothing paid before the answer";
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    EXPECT_TRUE(save->pet.isAdopted) << "paid with the coins' gem value";
    EXPECT_EQ(slot->coin, 100);
    EXPECT_EQ(slot->gem, 2);
    EXPECT_EQ(PetGems(), 3);
}

TEST_F(PetTest, GemsPayDirectlyOrAfterATopUpAndAFailedTopUpLeavesTheOfferWorking) {
    slot->gem = 12;
    pet->AdoptCheck();
    confirm->Button1Clicked();
    EXPECT_TRUE(save->pet.isAdopted);
    EXPECT_EQ(slot->gem, 2);
    EXPECT_EQ(PetGems(), 10);

    // Short: the top-up question, then a store purchase that fails.
    save->pet.isAdopted = false;
    // 2 gems are left from the first adoption, too few for the price of 10, so this click has to
    // ask for a top-up.
    pet->AdoptCheck();
    confirm->Button1Clicked();
    ASSERT_EQ(FrontTitle(), "Not Enough Gems");
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    ASSERT_EQ(store->bought.size(), 1u);
    // The store only notes a purchase until the test answers it, so the state while waiting and
    // the result can be checked separately.
    store->Answer(store->bought.back(), false);
    EXPECT_FALSE(save->pet.isAdopted);
    EXPECT_EQ(slot->gem, 2) << "nothing spent";

    // The confirmation still reaches the pet: the same question again, and this time a success.
    // The failure's one-button message, then the top-up question's "no".
    while (Dialogs() > 0) NativeDialogs::Get().AnswerFront(NativeDialogs::Get().front()->buttons.size() - 1);
    // AdoptCheck is not called again here, so a new question proves that the offer's handlers
    // survived the failed purchase.
    confirm->Button1Clicked();
    ASSERT_EQ(FrontTitle(), "Not Enough Gems");
    ASSERT_TRUE(NativeDialogs::Get().AnswerFront(0));
    ASSERT_EQ(store->bought.size(), 2u);
    const int before = slot->gem;
    store->Answer(store->bought.back(), true);
    EXPECT_TRUE(save->pet.isAdopted);
    // The balance is now the old one plus the pack less the price of 10. Adding 10 back shows that
    // gems arrived without fixing the size of the pack.
    EXPECT_GT(slot->gem + 10, before) << "the pack's gems arrived";
    EXPECT_GE(slot->gem, 0);
    // The history adds up over both adoptions, 10 and 10; the failed attempt added nothing.
    EXPECT_EQ(PetGems(), 20);
}

TEST_F(PetTest, APaymentTheBalanceNoLongerCoversSpendsNothing) {
    slot->gem = 3;
    pet->AdoptCheck();
    pet->totalGemsNeeded = 10;
    // Calling PurchasePet directly goes past the check made by the button, so the method itself
    // has to refuse. The flag selects gems when true and coins when false.
    pet->PurchasePet(10, true);
    pet->PurchasePet(500, false);
    EXPECT_FALSE(save->pet.isAdopted);
    EXPECT_EQ(slot->gem, 3);
    EXPECT_EQ(PetGems(), 0);
    confirm->Button1Clicked();
    EXPECT_EQ(FrontTitle(), "Not Enough Gems") << "the offer still answers";
}

TEST_F(PetTest, DecliningEndsTheVisitAndLaterChoicesNeverReachThePet) {
    // 50 gems would cover the price, so an unpaid pet at the end can be explained only by the
    // declined offer.
    slot->gem = 50;
    auto* npc = petGo->GetComponent<NPCController>();
    // Set by hand so that the change to IDLE shows that closing the confirmation ended the visit.
    npc->setCurState(NPCController::State::INTERACTED);
    pet->AdoptCheck();
    confirm->CloseButtonClicked();
    EXPECT_EQ(npc->CurState(), NPCController::State::IDLE) << "the visit ended";
    confirm->Button1Clicked();
    EXPECT_FALSE(save->pet.isAdopted);
    EXPECT_EQ(slot->gem, 50);
}

TEST_F(PetTest, TheNameEntryOpensAfterAdoptionAndAgainWhileUnnamed) {
    slot->gem = 10;
    pet->AdoptCheck();
    confirm->Button1Clicked();
    ASSERT_TRUE(save->pet.isAdopted);
    // The two steps stop at about 0.35 and 0.45 seconds, on either side of the 0.4-second delay.
    StepFor(0.35);
    EXPECT_FALSE(naming->npcSave) << "not before 0.4 s";
    StepFor(0.1);
    EXPECT_EQ(naming->npcSave, save);
    EXPECT_EQ(naming->currentType, UIPlayerName::KeyInType::PET);

    // Closed without a name: the next dialogue's close asks again.
    naming->npcSave.reset();
    pet->AdoptCheck();
    StepFor(0.45);
    EXPECT_EQ(naming->npcSave, save);
    EXPECT_EQ(slot->gem, 0) << "no second payment";

    naming->npcSave.reset();
    save->pet.nameEditted = true;
    pet->AdoptCheck();
    StepFor(0.45);
    EXPECT_FALSE(naming->npcSave) << "a named pet is left alone";
}

// A round draws as many times as there are actions and must see each one once. The previous draw
// is carried across rounds, so the last action of one round may not open the next. With two
// actions this forces a strict alternation.
TEST_F(PetTest, TheActionBagPlaysEachOnceAndNeverRepeatsAcrossARefill) {
    const std::vector<std::vector<std::string>> cases = {
        {"tap1"}, {"tap1", "tap2"}, {"tap1", "tap2", "tap3", "happy1", "tap5"}};
    engine::Random::InitState(7);
    for (const auto& actions : cases) {
        SCOPED_TRACE(actions.size());
        std::string previous;
        for (int round = 0; round < 30; ++round) {
            std::map<std::string, int> seen;
            for (std::size_t i = 0; i < actions.size(); ++i) {
                const std::string drawn = pet->ShuffleAction(actions);
                ++seen[drawn];
                // A single action has to repeat, so the rule against repeats applies only to
                // longer lists.
                if (actions.size() > 1) {
                    EXPECT_NE(drawn, previous) << "round " << round;
                }
                previous = drawn;
            }
            for (const auto& a : actions) EXPECT_EQ(seen[a], 1) << a << " in round " << round;
        }
        // The pet keeps its bag and its last draw between calls. Both are cleared so that the next
        // list does not start with leftovers.
        pet->stringList.clear();
        pet->prevString.clear();
    }
}

TEST_F(PetTest, AnAdoptedPetPlaysAnActionThenEndsAndAWalkingOneRefusesTaps) {
    save->pet.isAdopted = true;
    // With one unlocked action the draw is known in advance, and the animation name can be checked
    // exactly.
    save->pet.unlockedActions = {"tap2"};
    auto* npc = petGo->GetComponent<NPCController>();
    npc->setCurState(NPCController::State::INTERACTED);
    ASSERT_TRUE(pet->Interact());
    ASSERT_TRUE(pet->skelAnim);
    EXPECT_EQ(pet->skelAnim->state()->GetCurrent(0)->animation().name, "tap2");
    EXPECT_FLOAT_EQ(petGo->transform()->localScale().x, 1.8f) << "faces left";
    // The action lasts 0.6 seconds: at 0.55 the visit must still be running, and at 0.65 it must
    // be over.
    StepFor(0.55);
    EXPECT_EQ(npc->CurState(), NPCController::State::INTERACTED);
    StepFor(0.1);
    EXPECT_EQ(npc->CurState(), NPCController::State::IDLE) << "ends when the action's 0.6 s are over";

    pet->Walk(0.0f, true, 1.0f);
    EXPECT_FALSE(pet->Interact());
    // Enough gems and a cleared adoption flag remove the other reasons for having no offer, which
    // leaves the walk as the cause.
    slot->gem = 10;
    save->pet.isAdopted = false;
    pet->AdoptCheck();
    EXPECT_EQ(confirm->desc->text(), "") << "no offer while walking";
}

TEST_F(PetTest, TheWalkEndsBesideTheTargetAndTheTeleportPicksTheSide) {
    pet->Walk(0.0f, true, 1.0f);
    EXPECT_EQ(pet->skelAnim->state()->GetCurrent(0)->animation().name, "default");
    StepFor(1.9);
    EXPECT_TRUE(pet->isMoving);
    StepFor(0.15);
    EXPECT_FALSE(pet->isMoving);
    EXPECT_FLOAT_EQ(petGo->transform()->localPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(petGo->transform()->localScale().x, -1.8f) << "walked right";

    // Without the animation the pet is placed at once, and on the exact target of 40 with no
    // distance kept.
    pet->Walk(40.0f, false, 1.0f);
    EXPECT_FLOAT_EQ(petGo->transform()->localPosition().x, 40.0f);
    EXPECT_FALSE(pet->isMoving);

    // The first teleport lands 100 short of its target, at 400. The second ignores the distance to
    // its target and starts 200 beyond the width W().
    pet->Teleport(500.0f);
    EXPECT_FLOAT_EQ(petGo->transform()->localPosition().x, 400.0f) << "coming from the left";
    pet->Teleport(100.0f);
    EXPECT_FLOAT_EQ(petGo->transform()->localPosition().x, W() + 200.0f) << "coming from the right";
}

}  // namespace

namespace {

// With the shipped screens: the adoption's question, once answered, does not come back when the
// name entry closes.
class PetAdoptionScreens : public TownFixture {
  protected:
    // Loads the shipped popups through PopupManager in place of hand-made components, because the
    // order in which popups return is what is tested. The keys have to be set before the loading
    // routine starts, and five frames let it finish before the pet is created.
    void SetUp() override {
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        LocalizationManager* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
        popups = PopupManager::Instance();
        ASSERT_TRUE(popups);
        popups->popupKeys = {"Assets/SCResources/Prefabs/UI/Popups/Confirmation.template",
                             "Assets/SCResources/Prefabs/UI/Popups/Player Name.template"};
        popups->StartRoutine(popups->PopulatePopupArray());
        for (int i = 0; i < 5; ++i) Step(kFrame);
        auto figure =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/NPC/pet_biscuit.template");
        ASSERT_TRUE(figure && figure->root());
        engine::GameObject* petGo = engine::Instantiate(figure->root(), content->gameObject());
        petGo->setName("pet_biscuit");
        pet = petGo->GetComponent<Pet>();
        ASSERT_TRUE(pet);
    }
    bool Showing(const char* name) {
        // No popup may be showing at all, so the pointer is tested before its name is read.
        engine::GameObject* go = popups->GetShowingPopup(true);
        return go && go->name() == name;
    }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step(kFrame);
    }

    PopupManager* popups = nullptr;
    Pet* pet = nullptr;
};

TEST_F(PetAdoptionScreens, TheAnsweredQuestionStaysClosedAfterTheNaming) {
    slot->gem = 10;
    pet->AdoptCheck();
    StepFor(0.6);
    ASSERT_TRUE(Showing("Confirmation"));
    ASSERT_TRUE(UIConfirmation::Instance());
    UIConfirmation::Instance()->Button1Clicked();
    // 0.6 seconds covers the 0.4-second delay before the name entry and leaves time for it to
    // show.
    StepFor(0.6);
    ASSERT_TRUE(Showing("Player Name"));
    // Checked while the name entry is still open: a confirmation left in the queue would appear as
    // soon as that entry closed.
    EXPECT_FALSE(popups->IsPopupInQueue("Confirmation"));

    UIPlayerName* naming = UIPlayerName::Instance();
    ASSERT_TRUE(naming);
    // The text is handed over before the confirm button is pressed, in the order a player would
    // cause.
    naming->OnEndEdit("Mochi");
    naming->OnBtn_Confirm();
    // The wait is long on purpose, so that a popup returning late would still be seen. A balance
    // of 0 from 10 gems shows that the price was paid once.
    StepFor(3.0);
    EXPECT_FALSE(Showing("Player Name"));
    EXPECT_FALSE(Showing("Confirmation")) << "the adoption is not offered again";
    EXPECT_EQ(slot->gem, 0);
}

}  // namespace
