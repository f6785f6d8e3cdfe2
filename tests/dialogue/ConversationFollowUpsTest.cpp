// What a line hands over and what follows its close, driven through the box as the player does:
// items given and taken with their toasts, the popups that open afterwards (recorded in the order
// the close sequence meets them), presents and the treasure screen, the notification question,
// naming a pet, the buttons' countdowns, the town's NPC taps and the battle's requests.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleController.h"
#include "game/battle/TreasureController.h"
#include "game/dialogue/UIMemoriesUnlockedController.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemAcquired.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/BaseTweenAction.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/BaseNotificationsController.h"
#include "game/town/Dateable.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using engine::GameObject;

// Plays lines through the dialogue box and checks what their closes set off. On top of the base
// fixture, SetUp adds the item table, inventory, treasure screen, toast and popup manager in which
// the follow-ups land. A test then typically stores or builds a line, shows it with SetDialogue,
// taps it away and reads the popup queue, the save slot or the line that came next. A listener on
// the box's close event writes the queue's content to a log at that very moment, so a test can
// check the order of the steps as well as their outcome.
class FollowUps : public ConversationFixture {
  protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        init->_curItemData = ItemData::Load();
        inventory = GameObject::Create("Player")->AddComponent<InventoryController>();
        treasure = GameObject::Create("Treasure")->AddComponent<UITreasureController>();
        toast = GameObject::Create("Toast")->AddComponent<UIItemAcquired>();
        toast->title = engine::Ref<engine::Text>(
            GameObject::Create("Title", toast->gameObject())->AddComponent<engine::Text>());
        // Has to come before a line is closed: the listener added next walks pm->popupQueue
        // without a null check, and pm is null until this call.
        MakePopups();
        // The probe: what the close sequence has left when it announces its end.
        box->OnDialogueClose.AddListener(nullptr, [this](bool running) {
            // The entry keeps both the running flag and the queue as they were at the
            // announcement. A close with the quest popup already up reads "close +Quest
            // Selection"; one with an empty queue and the flag still set reads "close running".
            std::string entry = running ? "close running" : "close";
            for (const auto& p : pm->popupQueue)
                if (p) entry += " +" + p->name();
            log.push_back(entry);
        });
        // Drops what the set-up itself logged, so that a test's exact warning counts start from
        // zero.
        engine::Log::ClearCaptured();
    }

    // Builds a manager with a dim layer, a blocker and one template per popup the tests expect.
    // The template names matter: Queued and the close log identify popups by them, so a renamed
    // template makes those checks miss.
    void MakePopups() {
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("PopupManager");
        pm = root->AddComponent<PopupManager>();
        GameObject* dim = GameObject::CreateWith<engine::RectTransform>("Dim", root);
        dim->AddComponent<engine::Image>();
        dim->AddComponent<TweenAlpha>();
        pm->dimAnimator = engine::Ref<BasePopupAnimator>(dim->AddComponent<PopupAnimation>());
        dim->SetActive(false);
        GameObject* blocker = GameObject::CreateWith<engine::RectTransform>("TopBlocker", root);
        blocker->SetActive(false);
        pm->topBlocker = engine::Ref<engine::RectTransform>(blocker->GetComponent<engine::RectTransform>());
        const char* names[] = {"Inventory", "Confirmation", "Player Name", "Memories Unlocked",
                               "Quest Selection"};
        for (const char* name : names) {
            GameObject* t = GameObject::CreateInert(name);
            t->AddComponent<engine::CanvasGroup>();
            t->AddComponent<TweenAlpha>();
            t->AddComponent<TweenPosition>();
            t->AddComponent<PopupAnimation>();
            // Three templates need their own controller, because the tests reach it through
            // Instance() once the popup is queued. The confirmation also needs a text object,
            // since the notification test reads the question from desc.
            if (std::string(name) == "Confirmation") {
                GameObject* desc = GameObject::CreateWith<engine::RectTransform>("Desc", t);
                auto* confirm = t->AddComponent<UIConfirmation>();
                confirm->desc = engine::Ref<engine::Text>(desc->AddComponent<engine::Text>());
            }
            if (std::string(name) == "Player Name") t->AddComponent<UIPlayerName>();
            if (std::string(name) == "Memories Unlocked") t->AddComponent<UIMemoriesUnlockedController>();
            pm->popups.emplace_back(t->GetComponent<BasePopupAnimator>());
        }
        // The routine starts after the loop has filled pm->popups, and the eight frames give it
        // time to work before a test asks for a popup.
        pm->StartRoutine(pm->PopulatePopupArray());
        StepFrames(8);
    }

    // Adds the NPC to the slot and returns the save the slot then finds for it. The id must be one
    // the character table knows, because the row is dereferenced to make the save. Both love
    // fields get the same value, so the save starts without a difference between the present and
    // the previous level.
    std::shared_ptr<NPC::Save> Save(const char* id, float love) {
        const CharData::NPCPtr npc = init->curCharData()->GetNPCDataByPrefabID(id);
        EXPECT_NE(npc, nullptr);
        slot->AddNPCSave(*npc);
        auto save = slot->GetNPCSave(init->curCharData().get(), id);
        save->setLove(love);
        save->prevLoveLevel = love;
        return save;
    }
    // An absent stack counts as 0, so a test can compare amounts without caring whether the item
    // was never held or has been taken away.
    int Count(const char* id) {
        auto stack = inventory->GetItem(id, false);
        return stack ? stack->quantity : 0;
    }
    // Gives the expected caption through the lookup by text id, so tests don't hard-code wording.
    // Without a manager the id itself is returned.
    static std::string Local(const char* id) {
        LocalizationManager* lm = LocalizationManager::Instance();
        return lm ? lm->GetLocalText(id) : std::string(id);
    }
    bool Queued(const char* name) { return pm->IsPopupInQueue(name); }
    /// A reaction row for the dateable sample NPC.
    void MiraRow(const std::string& id, const std::string& type) {
        // One row of eight cells, filled from the id. For MIRA_HI the sixth cell is "text of
        // MIRA_HI" and the seventh "MIRA_HI_body", which is the body id the tap test looks for.
        nlohmann::json table = {{"rowNames", {id}},
                                {"rows",
                                 {{"", type, "mira", "", "", "text of " + id, id + "_body",
                                   "[cond]none[body]Ok[type]none[varchange]none"}}}};
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // row.
        ASSERT_TRUE(customTable->LoadFromText(table.dump(), "test"));
    }

    InventoryController* inventory = nullptr;
    UITreasureController* treasure = nullptr;
    UIItemAcquired* toast = nullptr;
    PopupManager* pm = nullptr;
    // One entry per announced close, oldest first.
    std::vector<std::string> log;
};

TEST_F(FollowUps, ALinesItemsAreGivenTakenAndWornWithTheirToasts) {
    DialoguePtr give = Line("give");
    // The second entry matches no item. It must not keep the line from handing over the real one
    // or from equipping the armour.
    give->inventory_add = {"ITEM-7", "no such thing"};
    give->inventory_equip = {"ARMOUR-3"};
    box->SetDialogue(give, false);
    EXPECT_EQ(Count("ITEM-7"), 1);
    EXPECT_TRUE(inventory->IsEquippedID("ARMOUR-3"));
    Tap();

    // Put into the inventory by hand so that the losing line further down has a stack to take.
    inventory->Add(init->curItemData()->GetItem("ITEM-5"), false);
    // Removing and losing both empty the stack; the toast's title tells them apart, GAVE here and
    // LOST below.
    DialoguePtr take = Line("take");
    take->inventory_remove = {"ITEM-7"};
    box->SetDialogue(take, false);
    EXPECT_EQ(Count("ITEM-7"), 0);
    EXPECT_EQ(toast->title->text(), "GAVE");
    EXPECT_EQ(toast->shownItemId, "ITEM-7");
    Tap();

    DialoguePtr lose = Line("lose");
    lose->inventory_lose = {"Iron Ore"};  // by its catalogue name
    box->SetDialogue(lose, false);
    EXPECT_EQ(Count("ITEM-5"), 0);
    EXPECT_EQ(toast->title->text(), "LOST");
    // The line named the item "Iron Ore", yet the toast carries its ID, so the name was resolved
    // to the catalogue row first.
    EXPECT_EQ(toast->shownItemId, "ITEM-5");
}

TEST_F(FollowUps, ALinesPopupOpensAfterTheCloseAndItsCloseStartsAPendingTownLine) {
    DialoguePtr d = Line("to_board");
    d->uiToOpenAfter = "Quest Selection";
    box->SetDialogue(d, false);
    Tap();
    EXPECT_EQ(log, std::vector<std::string>{"close +Quest Selection"})
        << "the popup is up and the conversation flag cleared before the close is announced";
    EXPECT_TRUE(box->ExtraAction());

    // Stored after the box has closed, so that the popup's own close is what brings it up. Stored
    // earlier, it could have been picked up by the conversation's close instead.
    Line("after_board", "none", "LOCATION");
    pm->HidePopup(nullptr, false, "");
    Wait(0.5);
    EXPECT_EQ(Shown(), "after_board");
    EXPECT_TRUE(DialogueList::DialogueRunning());
    EXPECT_FALSE(box->ExtraAction());
}

TEST_F(FollowUps, AGiftPressOpensTheInventoryAsGiftPicker) {
    Figure("mira", 0);
    Save("mira", 2.0f);
    slot->setCurrentWorldIndex(3);
    box->SetDialogue(Line("hello", "none", "", "pompon", "[mira]"), true);
    box->GiftButtonClicked();
    EXPECT_TRUE(box->IsGift()) << "the inventory reads the press while it picks";
    // The press sets the gift mark at once, but the popup is looked for after kMoveSeconds have
    // passed, with a tenth of a second to spare.
    Wait(kMoveSeconds + 0.1);
    EXPECT_TRUE(Queued("Inventory"));
    EXPECT_EQ(Global::npcInteracted, "mira");
    box->ResetGiftStatus();
    EXPECT_FALSE(box->IsGift());
}

TEST_F(FollowUps, AReceivedTreasureBoxOpensTheTreasureScreenAndItsCloseTheTownLine) {
    NPCController* mira = Figure("mira", 0);
    // Set by hand because this test opens the line directly instead of tapping the figure.
    NPCController::setTalkingNPC(mira);
    auto save = Save("mira", 3.0f);  // her gift at affection 3 is a treasure box
    slot->setCurrentWorldIndex(3);
    slot->setMaxItemTier(5);
    box->SetDialogue(Line("hello", "none", "", "pompon", "[mira]"), true);
    // One press does four things that are checked before the next tap: it stamps the save, fills
    // the treasure list, puts the items into the inventory and replaces the line on show. The
    // screen itself is checked after that line has been tapped away.
    box->ReceiveButtonClicked();
    EXPECT_FALSE(save->lastReceivedUnix.empty());
    ASSERT_FALSE(treasure->itemList.empty()) << "the box's stacks wait on the screen";
    const std::string first = treasure->itemList[0].id;
    EXPECT_GT(Count(first.c_str()), 0) << "and are the player's already";
    EXPECT_EQ(Shown(), "MIRA_REC_T1_A_1") << "her words for the present replace the line";
    Tap();
    EXPECT_TRUE(treasure->enabled());
    EXPECT_FALSE(DialogueList::DialogueRunning()) << "the box's arrival ends the running mark";
    // The listener still saw the running flag set and no popup queued, although DialogueRunning is
    // false by the time Tap returns.
    EXPECT_EQ(log, std::vector<std::string>{"close running"});

    Line("after_present", "none", "LOCATION", main->CurrentWorld()->worldID, "[mira]");
    // Tapped through to its close, which hands back to the town.
    for (std::size_t i = 0; i <= treasure->itemList.size(); ++i) treasure->NextButtonClicked();
    // The loop above presses once per stack and once more, so three stacks take four presses.
    // Ninety frames of 1/60 s then leave a second and a half for the screen to close and the town
    // line to appear.
    StepFrames(90, 1.0 / 60.0);
    EXPECT_FALSE(treasure->enabled());
    EXPECT_EQ(Shown(), "after_present");
    EXPECT_FALSE(box->continousAction);
}

/// The Android notifications, counting how often they are readied.
class CountingNotifications : public AndroidNotificationsController {
  public:
    int inits = 0;
    // Counts instead of running the platform's set-up, so the test can see the call without a real
    // notification service.
    void Init() override { ++inits; }
};

TEST_F(FollowUps, TheNotificationQuestionIsAskedOnceAndAYesTurnsNotificationsOn) {
    // The state in which the question is due here: both dating tutorial flags set and the variable
    // at 2.
    slot->tut_dating_receive = slot->tut_dating_gift = true;
    Var("notification_permission", "2");
    auto* notifications = engine::GameObject::Create("Notifications")->AddComponent<CountingNotifications>();
    box->SetDialogue(Line("a"), false);
    Tap();
    ASSERT_TRUE(Queued("Confirmation"));
    UIConfirmation* question = UIConfirmation::Instance();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->desc->text(), Local("receive_notification_msg"));
    // The flag is already set while the question is still open, so it records the asking and not
    // the answer.
    EXPECT_TRUE(slot->tut_notification_permission);
    // Choice 1 is the yes.
    question->choiceSelected.Invoke(1);
    EXPECT_TRUE(slot->notificationAll);
    EXPECT_EQ(notifications->inits, 1);

    // Empties the queue first; a confirmation left over from the first close would otherwise be
    // found by the last check.
    pm->ClearQueue();
    box->SetDialogue(Line("b"), false);
    Tap();
    EXPECT_FALSE(Queued("Confirmation")) << "asked once";
}

TEST_F(FollowUps, AnAdoptedPetWithoutANameIsNamedAndUnlockedMemoriesAreShown) {
    Figure("pet_biscuit", 0);
    auto pet = Save("pet_biscuit", 1.0f);
    pet->pet.isAdopted = true;
    auto* memories = GameObject::Create("Memories")->AddComponent<MemoryController>();
    MemoryList definition;
    definition.memoryID = "mem_1";
    definition.targetID = "mira";
    // The card's name is reached in steps: the status names mem_1, the definition of mem_1 names
    // mira as its target, and her display name is what the popup shows.
    memories->defaultSettings->memoryLists.push_back(definition);
    MemoryStatus status;
    status.memoryID = "mem_1";
    memories->AddMemoryStatus(status);
    // The close uses up both this flag and dateableTalked; the last two checks want them cleared,
    // so the next close doesn't start from the same unlock.
    box->memoriesUnlocked = true;
    Global::dateableTalked = "mira";

    box->SetDialogue(Line("woof", "none", "", "pompon", "[pet_biscuit]"), false);
    Tap();
    ASSERT_TRUE(Queued("Player Name"));
    ASSERT_NE(UIPlayerName::Instance(), nullptr);
    // Compares the object, not its content: the naming popup must work on the save this test
    // holds, not on a copy.
    EXPECT_EQ(UIPlayerName::Instance()->npcSave, pet);
    ASSERT_TRUE(Queued("Memories Unlocked"));
    UIMemoriesUnlockedController* shown = UIMemoriesUnlockedController::Instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->displayName, "Mira Dawnpetal") << "the card of her latest memory";
    EXPECT_TRUE(Global::dateableTalked.empty());
    EXPECT_FALSE(box->memoriesUnlocked);
}

TEST_F(FollowUps, AButtonWaitingForItsTimeCountsDownThenShowsItsCaption) {
    auto* receiveGo = GameObject::CreateWith<engine::RectTransform>("Receive", box->container.get());
    auto* labelGo = GameObject::CreateWith<engine::RectTransform>("Label", receiveGo);
    box->receiveButton = engine::Ref<engine::Button>(receiveGo->AddComponent<engine::Button>());
    box->receiveCountDownLabel = engine::Ref<engine::Text>(labelGo->AddComponent<engine::Text>());
    box->giftButton = engine::Ref<engine::Button>(
        GameObject::CreateWith<engine::RectTransform>("Gift", box->container.get())
            ->AddComponent<engine::Button>());
    NPCController::setTalkingNPC(Figure("mira", 0));
    auto save = Save("mira", 2.0f);
    slot->unlockedDateables.push_back("mira");  // only an unlocked dateable hands a present over
    slot->setCurrentWorldIndex(3);
    // Her receive wait is 720 minutes; 90 s of it are left.
    const std::int64_t now = engine::Clock::UtcNowMs();
    // The stamp is text in UTC milliseconds. The wait is 720 * 60000 = 43200000 ms, so a present
    // given at now - 43200000 + 90000 is due at now + 90000, the value checked in
    // canReceiveDateTime.
    save->lastReceivedUnix = std::to_string(now - 720LL * 60000 + 90000);

    box->SetDialogue(Line("hello", "none", "", "pompon", "[mira]"), true);
    Wait(0.2);
    ASSERT_TRUE(receiveGo->activeSelf());
    EXPECT_FALSE(box->receiveButton->interactable());
    const std::string counting = box->receiveCountDownLabel->text();
    EXPECT_NE(counting.find('1'), std::string::npos) << counting << ": about a minute and a half";
    EXPECT_EQ(box->canReceiveDateTime, now + 90000);

    // Moves the due time to one second ago. The open line has to notice the changed save by
    // itself, since SetDialogue isn't called again.
    save->lastReceivedUnix = std::to_string(now - 720LL * 60000 - 1000);
    Wait(0.2);
    EXPECT_TRUE(box->receiveButton->interactable()) << "the town allows it again";
    Wait(0.2);
    EXPECT_EQ(box->receiveCountDownLabel->text(), Local("dialog_button_receive_text"));

    // A stamp from a damaged save at the ends of the range: the wait stops at the limits.
    save->lastReceivedUnix = std::to_string(std::numeric_limits<std::int64_t>::max());
    Wait(0.4);
    EXPECT_FALSE(box->receiveButton->interactable()) << "given at the end of time: never again";
    // Adding 43200000 ms to the largest 64-bit value would overflow; the due time must stay at the
    // limit instead of wrapping round to a distant past that would enable the button.
    EXPECT_EQ(box->canReceiveDateTime, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(box->receiveCountDownLabel->text().empty());
    EXPECT_NE(box->receiveCountDownLabel->text(), Local("dialog_button_receive_text"));
    // At this end the sum fits, but subtracting a present-day time from it would pass the lower
    // limit, and a wrapped result would look like a very long wait.
    save->lastReceivedUnix = std::to_string(std::numeric_limits<std::int64_t>::min());
    Wait(0.4);
    EXPECT_TRUE(box->receiveButton->interactable()) << "given at the start of time: long due";
}

TEST_F(FollowUps, ATapOnAnNpcRunsItsTownLineElseItsReactionAndIsRefusedWhileItTalks) {
    NPCController* mira = Figure("mira", 0);
    // The town marks a dateable's figure; only a dateable answers a tap with her own reaction.
    mira->gameObject()->AddComponent<Dateable>();
    mira->isDateable = true;
    Save("mira", 1.0f);
    MiraRow("MIRA_HI", "normal");

    mira->NPCClicked();
    // The conditional covers the case that no line opened: the check then fails on an empty string
    // instead of dereferencing null.
    EXPECT_EQ(box->CurDialogue() ? box->CurDialogue()->_bodyId : "", "MIRA_HI_body");
    EXPECT_TRUE(DialogueList::DialogueRunning());
    EXPECT_EQ(NPCController::talkingNPC(), mira);
    // Keeping the object rather than its text also catches the same reaction being shown afresh as
    // a new line.
    DialoguePtr shown = box->CurDialogue();
    mira->NPCClicked();
    EXPECT_EQ(box->CurDialogue(), shown) << "a second tap while she talks does nothing";
    // The close releases the figure: no NPC is marked as talking and her state is back to IDLE,
    // which lets the next tap through.
    Tap();
    EXPECT_EQ(NPCController::talkingNPC(), nullptr);
    EXPECT_EQ(mira->CurState(), NPCController::State::IDLE);

    // Line returns the stored line, so setting charID here changes what the tap will find. Her
    // MIRA_HI reaction is still in the table, which makes this a real choice between the two.
    Line("mira_news", "none", "LOCATION", "pompon", "[mira]")->charID = "mira";
    mira->NPCClicked();
    EXPECT_EQ(Shown(), "mira_news") << "a town line for her comes before her reaction";
}

TEST_F(FollowUps, ASpawnStepOfAFigureWithoutATemplateLogsTheMissAndMakesNothing) {
    // A catalogue row whose figure is not in the bundle.
    CharData::NPCPtr row = InitController::Instance()->curCharData()->GetNPCData("travelling_merchant_1");
    ASSERT_TRUE(row);
    // Changes the loaded row itself, so the spawn step finds the character but no figure at its
    // path.
    row->prefabPath = "no_such_figure";
    DialoguePtr d = Line("spawn");
    d->flows.push_back(Dialogue::Flow{"spawn", "npc", std::string("travelling_merchant_1")});
    box->SetDialogue(d, false);
    EXPECT_EQ(Warnings("Asset not found : Assets/SCResources/Prefabs/NPC/no_such_figure"), 1);
    EXPECT_EQ(NPCController::GetNPC("travelling_merchant_1", false), nullptr);
}

TEST_F(FollowUps, ThePortraitIsTheSpeakersCatalogueSpriteFromTheBundle) {
    auto* iconGo = GameObject::CreateWith<engine::RectTransform>("Icon", box->container.get());
    box->icon = engine::Ref<engine::Image>(iconGo->AddComponent<engine::Image>());
    // Icon and parent are one object here, so the activeSelf check below shows that the parent was
    // switched on.
    box->iconParent = engine::Ref<GameObject>(iconGo);
    Figure("mira", 0);
    box->SetDialogue(Line("hello", "none", "", "pompon", "[mira]"), false);
    ASSERT_NE(box->icon->sprite(), nullptr);
    EXPECT_EQ(box->icon->sprite()->texture, "Assets/SCResources/Sprites/NPC/icon_mira");
    EXPECT_TRUE(iconGo->activeSelf());
    Tap();
    // Follows a line that did have a portrait, so this also shows that the earlier speaker's
    // picture doesn't stay on.
    box->SetDialogue(Line("nobody", "none", "", "pompon", "[stranger]"), false);
    EXPECT_EQ(box->icon->sprite(), nullptr) << "no catalogue entry, no portrait";
}

TEST_F(FollowUps, TheBattlesLinesRunThroughTheBoxAndItsCloseMovesTheBattleOn) {
    const std::string kOnward = "[cond]none[body]Onward[type]none[varchange]none";
    // A fixture battle on the first stage of the first route.
    main->setCurSelectedLevel(SelectedLevel(0, 0, false, false));
    main->setCurState(MainController::State::BATTLE);
    auto* battle = GameObject::Create("BATTLE")->AddComponent<BattleController>();
    const GameData& data = *init->CurGameData();
    GameData::StagePtr stage = data.GetStage(*main->CurSelectedLevel(), *main->CurrentWorld());
    ASSERT_NE(stage, nullptr);
    // The battle gets a plain pointer; the local handle stays in scope for the rest of the test.
    battle->setCurStage(stage.get());
    // Must be stored before the state is set, because entering IDLE is what brings up a PRE-BATTLE
    // line.
    Line("before_the_lane", kOnward, "PRE-BATTLE", DialogueList::PlaceKey(), "[guard_pell]");

    battle->setCurState(BattleController::State::IDLE);
    EXPECT_EQ(Shown(), "before_the_lane");
    EXPECT_EQ(battle->CurState(), BattleController::State::IDLE) << "the battle waits for the line";
    Tap();
    EXPECT_EQ(battle->CurState(), BattleController::State::BATTLE);

    // A line still up when the battle ends moves it to its treasure result as it closes.
    battle->gameIsEnd = true;
    battle->setEnabled(false);  // its own frame would walk the knight out meanwhile
    // A chest with a drop holds the battle at its treasure while it opens.
    auto* chest = GameObject::Create("Chest")->AddComponent<TreasureController>();
    chest->items.emplace_back();
    chest->items.back().itemId = "ITEM-1";
    chest->items.back().quantity = 1;
    box->SetDialogue(Line("after_the_lane", kOnward, "", DialogueList::PlaceKey(), "[guard_pell]"), false);
    // The same kind of close moved the battle on to BATTLE earlier; with gameIsEnd set it leads to
    // the treasure result.
    Tap();
    EXPECT_EQ(battle->CurState(), BattleController::State::RESULT_TREASURE);
}

}  // namespace
