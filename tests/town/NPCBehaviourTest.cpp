// NPC figures: the registry lookups, the interaction states, taps, the close hand-over, the
// checkpoint heal, emotion bubbles and the affection hand-overs.
#include <gtest/gtest.h>

#include <cmath>

#include "TownFixture.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/registry/Instantiate.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueTables.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/town/Dateable.h"
#include "game/town/NPCAddOn.h"
#include "game/town/Pet.h"

namespace {

// Each test starts in the village with an empty-handed set-up: no figures stand ready, so a test
// makes its own with Figure, fixes love and charge with SaveOf, and reads the outcome back through
// CurrentAnim and Bubble. Time moves only when a test calls Step, which is why the waits between
// checks matter.
class NPCBehaviour : public TownFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since main is used straight after it and is not made
        // here.
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        inventory = engine::GameObject::Create("Inventory")->AddComponent<InventoryController>();
    }

    /// A figure made from its shipped template, switched on as the town does.
    NPCController* Figure(const std::string& name, const std::string& objectName = "") {
        NPCController* tmpl =
            Quillora::Resources::Load<NPCController>("Prefabs/NPC/" + name, CachedObjectTag::NONE);
        // An ASSERT cannot be used in a function that returns a value, so the check is non-fatal
        // and the null goes back to the caller, whose own ASSERT_TRUE ends the test.
        EXPECT_NE(tmpl, nullptr) << name;
        if (!tmpl) return nullptr;
        NPCController* npc = engine::Instantiate(tmpl);
        // The name goes on before the figure is switched on, because the figure's name is what its
        // record is looked up by; the stranger test expects the new name in the warning.
        npc->gameObject()->setName(objectName.empty() ? name : objectName);
        npc->setEnabled(true);
        return npc;
    }

    // Reuses the save if there is one and otherwise makes it from the catalogue record, so id must
    // be known to the catalogue. On a reused save only love, charge and prevLoveLevel are reset;
    // lists such as giftGivenList keep their entries and have to be cleared by the test.
    std::shared_ptr<NPC::Save> SaveOf(const char* id, float love, float charge = 0.0f) {
        if (!slot->GetNPCSave(nullptr, id)) slot->AddNPCSave(*init->curCharData()->GetNPCDataByPrefabID(id));
        auto save = slot->GetNPCSave(nullptr, id);
        save->setLove(love);
        save->hateCharge = charge;
        // Read back after love and charge are written, so the save starts with no drop since the
        // last talk. The angry-line test raises this value by hand to make one.
        save->prevLoveLevel = save->Love();
        return save;
    }

    // Reads track 0 and gives an empty text when nothing plays there, so a missing animation shows
    // up as a failed comparison and not as a null access.
    std::string CurrentAnim(NPCController* npc) {
        auto entry = npc->SkelAnim()->state()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }

    // Looks at direct children only and returns the first that carries an emoticon controller.
    // Null means no bubble is showing, which the tests also use to see that one has gone.
    engine::GameObject* Bubble(NPCController* npc) {
        for (int i = 0; i < npc->transform()->childCount(); ++i)
            if (engine::Transform* c = npc->transform()->GetChild(i);
                c && c->gameObject()->GetComponent<UIEmoticonController>())
                return c->gameObject();
        return nullptr;
    }

    // Made anew for each test in SetUp; the hand-over tests read item counts from it.
    InventoryController* inventory = nullptr;
};

// The id form is lower case with an underscore for the space, so "Mira Dawn" is also found as
// "mira_dawn". Only the figure's name is converted: the query "MIRA_DAWN" is compared as it stands
// and finds nothing.
TEST_F(NPCBehaviour, LookupsMatchTheFiguresNameOrItsIdFormButNeverPutTheQueryInIdForm) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    mira->gameObject()->setName("Mira Dawn");
    EXPECT_EQ(NPCController::GetNPC("Mira Dawn", false), mira);
    EXPECT_EQ(NPCController::GetNPC("mira_dawn", false), mira);
    EXPECT_EQ(NPCController::GetNPC("MIRA_DAWN", false), nullptr);
    mira->gameObject()->setName("mira");
    EXPECT_EQ(NPCController::GetNPC("Mira", false), nullptr) << "a display-form query does not match an id";
    // The query equals the object's name exactly, so only the second argument can be the reason
    // for the null: Figure has switched her on, and true leaves enabled figures out.
    EXPECT_EQ(NPCController::GetNPC("mira", true), nullptr) << "enabled figures are skipped on request";
    EXPECT_EQ(NPCController::GetNPCType("general", false), mira);
}

TEST_F(NPCBehaviour, AFigureWithoutASaveIsNamedInAWarningAndKeepsItsDefaults) {
    // A figure the catalogue does not know has no record to make a save from.
    NPCController* keeper = Figure("innkeeper", "stranger");
    ASSERT_TRUE(keeper);
    EXPECT_TRUE(
        engine::Log::Contains("Unable to find save slot for this NPC. Please make sure a data for this NPC ( "
                              "stranger ) is created in "
                              "CharEditor."));
    EXPECT_EQ(keeper->idleAnim.anim, "idle");
    EXPECT_EQ(keeper->walkAnim.anim, "walk");
}

TEST_F(NPCBehaviour, WritingTheSameStateDoesNothingAndEndReturnsToIdleAfterItsAnimation) {
    SaveOf("mira", 1.0f);
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // Kept to compare the track entry itself and not just the clip's name: a restart of the same
    // clip would put a new entry on the track.
    auto idle = mira->SkelAnim()->state()->GetCurrent(0);
    mira->setCurState(NPCController::State::IDLE);
    EXPECT_EQ(mira->SkelAnim()->state()->GetCurrent(0), idle) << "no restart";

    mira->endAnim = {"walk", 0, false};
    mira->setCurState(NPCController::State::END);
    EXPECT_EQ(CurrentAnim(mira), "walk");
    Step(0.3);
    // Written 0.3 s into the end animation. The figure must still be back in IDLE 0.7 s after the
    // first write, so the repeat may neither cancel the pending return nor start a new one from
    // here.
    mira->setCurState(NPCController::State::END);
    EXPECT_EQ(mira->CurState(), NPCController::State::END);
    Step(0.2);
    Step(0.2);
    EXPECT_EQ(mira->CurState(), NPCController::State::IDLE) << "the pending end survived the repeated write";
}

// Each row sets the place, the passer-by flag and the state, taps once and reads clickedOn. The
// two route rows differ only in the flag: a passer-by ignores the tap, a checkpoint figure takes
// it.
TEST_F(NPCBehaviour, TapsAreTakenOnlyInRestingStatesAndOnARouteOnlyForACheckpointNpc) {
    SaveOf("mira", 1.0f);
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // INTERACTED lasts only while a message is open; the walking states stand for the busy ones.
    struct Case {
        NPCController::State state;
        MainController::State place;
        bool passerby;
        bool taken;
    };
    const Case cases[] = {
        {NPCController::State::IDLE, MainController::State::VILLAGE, false, true},
        {NPCController::State::END, MainController::State::VILLAGE, false, true},
        {NPCController::State::NONE, MainController::State::VILLAGE, false, true},
        {NPCController::State::WALK_AWAY, MainController::State::VILLAGE, false, false},
        {NPCController::State::WALK_TO_VILLAGE, MainController::State::VILLAGE, false, false},
        {NPCController::State::IDLE, MainController::State::BATTLE, true, false},
        {NPCController::State::IDLE, MainController::State::BATTLE, false, true},
    };
    for (const Case& c : cases) {
        main->setCurState(c.place);
        mira->isPasserby = c.passerby;
        // Has to be set before the state, since entering END plays this animation.
        mira->endAnim = {"walk", 0, false};
        mira->setCurState(c.state);
        // Cleared after the state is written and before the tap, so that a tap taken in an earlier
        // row cannot count for this one.
        mira->clickedOn = false;
        engine::Log::ClearCaptured();
        mira->NPCClicked();
        EXPECT_EQ(mira->clickedOn, c.taken) << static_cast<int>(c.state) << " " << static_cast<int>(c.place);
        // Leaves the row's state behind, so a walk or an end is not carried into the next row.
        mira->setCurState(NPCController::State::IDLE);
    }
    main->setCurState(MainController::State::BATTLE);
    mira->isPasserby = false;
    // State, place and passer-by flag are those of the last row, whose tap was taken. Only the
    // selected level differs, so it alone refuses this tap.
    main->setCurSelectedLevel(SelectedLevel(0, 0, false, true));
    mira->clickedOn = false;
    mira->NPCClicked();
    EXPECT_FALSE(mira->clickedOn) << "a quest route's checkpoint NPC is not tapped";
}

TEST_F(NPCBehaviour, ATapWithNothingToSayEndsAtOnceAndAServiceNpcHandsOverToItsService) {
    NPCController* elder = Figure("old_tamsin");
    ASSERT_TRUE(elder && elder->NpcAddOn());
    elder->NPCClicked();
    EXPECT_EQ(elder->CurState(), NPCController::State::IDLE)
        << "no line: the elder's service refuses before the first route and the figure idles";
    EXPECT_EQ(NPCController::talkingNPC(), nullptr);

    NPCController* smith = Figure("blacksmith");
    ASSERT_TRUE(smith);
    // Cleared after the smith is made, so a message logged while loading the figure cannot satisfy
    // the check for its name.
    engine::Log::ClearCaptured();
    smith->NPCClicked();
    EXPECT_TRUE(engine::Log::Contains("Blacksmith")) << "its screen was asked for";
}

TEST_F(NPCBehaviour, TheAngryLineIsSaidOncePerVisit) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // The town makes her dateable as it places her.
    mira->gameObject()->AddComponent<Dateable>();
    // Dateable was added after Figure had already switched her on, so she is switched off and on
    // again to pick it up; isDateable is checked right after.
    mira->setEnabled(false);
    mira->setEnabled(true);
    ASSERT_TRUE(mira->isDateable);
    auto save = SaveOf("mira", 2.0f);
    auto& device = dynamic_cast<engine::HeadlessAudioBackend&>(engine::AudioManager::Get().backend());
    // The angry line is the one that makes her sulk.
    auto tapAfterADrop = [&] {
        save->prevLoveLevel = 3.0f;  // her love fell since the last talk
        // A tap is only taken in a resting state, and the previous talk may have left her in
        // another one.
        mira->setCurState(NPCController::State::IDLE);
        mira->NPCClicked();
        EXPECT_FLOAT_EQ(save->prevLoveLevel, 2.0f) << "the tap notes the love it was given at";
        int sulks = 0;
        for (const auto& c : device.calls())
            if (c.op == engine::AudioOp::PlaySound && c.id == "SFX_dateable_dislike") ++sulks;
        return sulks;
    };
    EXPECT_EQ(tapAfterADrop(), 1) << "the first tap after a drop is angry";
    EXPECT_TRUE(mira->angrySpeech);
    EXPECT_EQ(tapAfterADrop(), 1) << "another drop in the same visit gets the normal line";
    mira->setEnabled(false);
    mira->setEnabled(true);  // a new visit
    EXPECT_FALSE(mira->angrySpeech);
    EXPECT_EQ(tapAfterADrop(), 2) << "a new visit may be angry again";
}

// The share goes by whole levels of love: 2.9 still earns the 0.5 of level 2, while 3.0 moves up
// to 0.6. Below level 1 there is still a share of 0.2, and level 5 restores the full amount.
TEST_F(NPCBehaviour, TheCheckpointHealComesOncePerVisitByLove) {
    struct Case {
        float love;
        float share;
    };
    const Case cases[] = {{0.5f, 0.2f}, {1.0f, 0.4f}, {2.9f, 0.5f}, {3.0f, 0.6f}, {4.5f, 0.8f}, {5.0f, 1.0f}};
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira && mira->SkillStaff());
    for (const Case& c : cases) {
        SaveOf("mira", c.love);
        EXPECT_FLOAT_EQ(mira->GetLoveMultiplier(), c.share) << c.love;
    }
    SaveOf("mira", 3.0f);
    main->setCurState(MainController::State::BATTLE);
    // Switching her off and on starts a fresh visit, this time on a route, so the heal is
    // available whatever happened before.
    mira->setEnabled(false);
    mira->setEnabled(true);  // a new visit
    auto stats = knight->charStats();
    ASSERT_TRUE(stats);
    const float max = stats->MAXHP();
    stats->setHP(1.0f);
    // Called directly instead of playing a conversation through to its close.
    mira->Ended();
    // The heal is rounded down to whole points, added to what is left and capped at the maximum.
    // With a maximum of 101, 60.6 becomes 60 and the knight ends at 61.
    EXPECT_FLOAT_EQ(stats->HP(), std::min(max, 1.0f + std::floor(max * 0.6f)));
    // Put back to 1 so that a second heal would be visible.
    stats->setHP(1.0f);
    mira->Ended();
    EXPECT_FLOAT_EQ(stats->HP(), 1.0f) << "one heal per visit";
}

TEST_F(NPCBehaviour, EmotionBubblesSitAboveTheFigurePickTheirVariantAndGoAfterThreeSeconds) {
    SaveOf("mira", 1.0f);
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // The last argument is the strength of the feeling: 0.6 here shows the burst, while the -0.3
    // further down leaves it hidden.
    mira->ShowEmotion("happy", 1, 0.6f);
    engine::GameObject* bubble = Bubble(mira);
    ASSERT_TRUE(bubble);
    EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 50.0f);
    EXPECT_FLOAT_EQ(bubble->transform()->localPosition().y, 60.0f);
    // The true includes inactive children, without which a hidden burst would be missing from the
    // list and index 1 would not reach it.
    const auto systems = bubble->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_TRUE(systems[1]->gameObject()->activeSelf()) << "a strong feeling shows the burst";
    for (auto* r : bubble->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_EQ(r->sortingOrder(), 910) << "the figure's order (900) + 10";
    // The bubble is looked for on both sides of its three seconds: still there at 2.9 s, gone
    // after 3.1 s and one more short step.
    Step(2.9);
    EXPECT_TRUE(Bubble(mira));
    Step(0.2);
    Step(0.05);
    EXPECT_FALSE(Bubble(mira));

    mira->ShowEmotion("sweatdrop", 2, -0.3f);
    ASSERT_TRUE(Bubble(mira));
    EXPECT_FALSE(
        Bubble(mira)->GetComponentsInChildren<engine::ParticleSystem>(true)[1]->gameObject()->activeSelf());

    engine::Log::ClearCaptured();
    // The name goes into the asset path as given. No asset has that path, so the request ends in a
    // log message.
    mira->ShowEmotion("../happy", 1, 1.0f);
    EXPECT_TRUE(engine::Log::Contains("Asset not found : Prefabs/Emotion/emoticon_../happy"));
}

TEST_F(NPCBehaviour, AGiftMovesLoveByThePreferenceAndAnswersWithTheRightBubbleAndAnimation) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    struct Case {
        const char* item;
        float love, charge;
        float expectedLove;
        int likeliness;
        const char* emotion;
        const char* anim;
    };
    const Case cases[] = {
        {"ITEM-3", 1.0f, 0.0f, 1.2f, 1, "happy", "like"},         // liked
        {"ITEM-5", 1.0f, 0.0f, 0.7f, 2, "sweatdrop", "dislike"},  // disliked
        {"ITEM-2", 1.0f, 0.0f, 1.0f, 2, "sweatdrop", "dislike"},  // a zero value is a dislike
        {"ITEM-1", 1.0f, 0.0f, 1.1f, 3, "happy", "like"},         // unlisted: a polite 0.1
        {"ITEM-211", 1.0f, 0.0f, 1.1f, 3, "happy", "like"},       // an unlisted event item
        {"ITEM-146", 2.6f, 0.0f, 3.1f, 1, "happy", "like_heart_3"},
        {"ITEM-3", 4.9f, 0.0f, 5.0f, 1, "happy", "like_heart_5"},
    };
    for (const Case& c : cases) {
        auto save = SaveOf("mira", c.love, c.charge);
        // SaveOf hands back the same save for every row, so without this the list would grow and
        // the size check below would fail from the second row on.
        save->giftGivenList.clear();
        mira->ReceivedGift(c.item);
        EXPECT_NEAR(save->Love(), c.expectedLove, 1e-5) << c.item;
        ASSERT_EQ(save->giftGivenList.size(), 1u);
        EXPECT_EQ(save->GetGiftGiven(c.item), c.likeliness) << c.item;
        // The answer comes in stages: the "default" pose at once, the bubble within 0.55 s and the
        // reaction's animation within 1.05 s.
        EXPECT_EQ(CurrentAnim(mira), "default") << c.item;
        Step(0.55);
        ASSERT_TRUE(Bubble(mira)) << c.item;
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and leaves the variant at the end of the name open.
        EXPECT_EQ(Bubble(mira)->name().rfind(std::string("emoticon_") + c.emotion, 0), 0u) << c.item;
        Step(0.5);
        EXPECT_EQ(CurrentAnim(mira), c.anim) << c.item;
        // Longer than a bubble's three seconds, so the next row cannot find this row's bubble.
        Step(3.1);
    }
}

TEST_F(NPCBehaviour, AGiftOverAHateChargeFoldsTheChargeAfterTheLoveIsWritten) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // Lists the otherwise unlisted ITEM-1 as a liked gift worth a full 1.0, which keeps the sums
    // below simple.
    init->_curCharData->GetNPCDataByPrefabID("mira")->dateable.preferenceList.push_back({1.0f, "ITEM-1", 1});
    auto save = SaveOf("mira", 3.0f, 0.5f);
    // Set away from the expected 3.0, so the check shows that the gift itself writes this field.
    save->prevLoveLevel = 0.0f;
    mira->ReceivedGift("ITEM-1");
    EXPECT_FLOAT_EQ(save->prevLoveLevel, 3.0f);
    // Love was 3.0 and the gift is worth 1.0, yet the result is 3.0 with the charge at 0: the
    // charge of 0.5 lowers the total by 1.0, once in the love the gift is added to and once when
    // it is folded in.
    EXPECT_FLOAT_EQ(save->love(), 3.0f);
    EXPECT_FLOAT_EQ(save->hateCharge, 0.0f);
    EXPECT_FALSE(save->lastGiftReceivedUnix.empty());
    EXPECT_EQ(save->lastGiftReceivedUnix, save->lastInteractedUnix);
    EXPECT_GE(slot->highestRelationship, 3);
    // The charge is now 0, so the same gift counts in full and takes love from 3.0 to 4.0.
    mira->ReceivedGift("ITEM-1");
    EXPECT_EQ(save->giftGivenList.size(), 1u) << "a repeated item keeps its first record";
    EXPECT_FLOAT_EQ(save->love(), 4.0f) << "and still moves love";
}

TEST_F(NPCBehaviour, ALikedGiftUnlocksTheFirstMemoryItsLoveReachesOnce) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // None of these three is handed to the figure; she finds the controllers in the scene, so they
    // must exist before the first gift.
    auto* memories = engine::GameObject::Create("Memories")->AddComponent<MemoryController>();
    auto* box = engine::GameObject::Create("Box")->AddComponent<UIDialogueController>();
    auto* custom = engine::GameObject::Create("Custom")->AddComponent<CustomDialogue>();
    auto memory = [](const char* id, const char* condition, const char* dialogueSwitch = "") {
        MemoryList m;
        m.memoryName = std::string(id) + " name";
        m.memoryID = id;
        m.targetID = "mira";
        m.condition = condition;
        m.dialogueSwitch = dialogueSwitch;
        return m;
    };
    // The third memory has the easiest love condition but names another target, so it must never
    // unlock here. For the first two the target fits and love decides.
    memories->defaultSettings->memoryLists = {
        memory("mira_walk", "target_id = mira, love >= 2"),
        memory("mira_five_star", "target_id = mira,love = 4.5", "mira_star_reply"),
        memory("other", "target_id = fleur, love >= 0")};
    // Conditions are tested against the love before the gift. At 2.0 the text is "2" and the first
    // memory opens; at 3.0 its condition holds again, but it is already unlocked and the next one
    // needs exactly 4.5. The row with ITEM-5 meets the first condition as well and unlocks
    // nothing, because the gift is disliked.
    struct Case {
        const char* item;
        float love;           // before the gift
        const char* unlocks;  // "" for none
    };
    // ITEM-3 is liked, ITEM-5 disliked; love 2.5 reads "2.5", which no whole-number test passes.
    for (const Case c : {Case{"ITEM-3", 1.5f, ""}, Case{"ITEM-5", 3.0f, ""}, Case{"ITEM-3", 2.5f, ""},
                         Case{"ITEM-3", 2.0f, "mira_walk"}, Case{"ITEM-3", 3.0f, ""},
                         Case{"ITEM-3", 4.5f, "mira_five_star"}}) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.love));
        SaveOf("mira", c.love);
        // Unlocked memories stay for the rest of the loop, so each row compares with the count it
        // started from.
        const std::size_t before = memories->statusWrapper.memoryStatus.size();
        // An unlock sets this flag and the name below it; both are reset so that they speak for
        // this gift alone.
        box->memoriesUnlocked = false;
        Global::dateableTalked.clear();
        mira->ReceivedGift(c.item);
        // The target is written for each gift, whether or not a memory follows.
        EXPECT_EQ(memories->customSwitch["target_id"], "mira");
        if (!*c.unlocks) {
            EXPECT_EQ(memories->statusWrapper.memoryStatus.size(), before);
            EXPECT_FALSE(box->memoriesUnlocked);
        } else {
            ASSERT_EQ(memories->statusWrapper.memoryStatus.size(), before + 1);
            const MemoryStatus& got = memories->statusWrapper.memoryStatus.back();
            EXPECT_EQ(got.memoryID, c.unlocks);
            EXPECT_EQ(got.itemID, c.item);
            EXPECT_EQ(got.likeliness, 1);
            EXPECT_FALSE(got.activatedTimeUnix.empty());
            EXPECT_TRUE(box->memoriesUnlocked);
            EXPECT_EQ(Global::dateableTalked, "Mira Dawnpetal");
        }
        Step(4.0);
    }
    // The last gift was given at 4.5 and raised love afterwards, so this text shows that the value
    // was noted before the change.
    EXPECT_EQ(memories->customSwitch["love"], "4.5");
    EXPECT_EQ(custom->customSwitch["mira_star_reply"], 1) << "the five-star memory picks its own reply";
}

TEST_F(NPCBehaviour, ASeasonalGiftThatUnlocksAMemoryOpensItsReactionWithUnlocked) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    // The shipped definitions: the Hollow's Eve tart unlocks her lantern memory.
    auto* memories = engine::GameObject::Create("Memories")->AddComponent<MemoryController>();
    auto* box = engine::GameObject::Create("Box")->AddComponent<UIDialogueController>();
    auto* reactions = engine::GameObject::Create("Custom");
    reactions->AddComponent<HollowsEveDialogueDB>();
    reactions->AddComponent<CustomDialogue>();
    // The same item is given twice at the same love. The first gift unlocks the memory and opens
    // the dated reaction; for the second the memory is already there, so the ordinary reaction
    // opens.
    struct Case {
        bool unlocks;
        const char* bodyId;
    };
    for (const Case c : {Case{true, "dlg_hollowseve_hollows_eve_2017_mira_neutral_1"},
                         Case{false, "dlg_hollowseve_hollows_eve_mira_normal_1"}}) {
        SCOPED_TRACE(c.bodyId);
        SaveOf("mira", 2.0f);
        box->memoriesUnlocked = false;
        mira->ReceivedGift("ITEM-211");
        // Holds for both rows, since the status stays once it is unlocked. What tells the rows
        // apart is memoriesUnlocked on the box.
        EXPECT_EQ(memories->HasStatusWithID("hollows_eve_mira"), true);
        EXPECT_EQ(box->memoriesUnlocked, c.unlocks);
        ASSERT_TRUE(box->CurDialogue());
        EXPECT_EQ(box->CurDialogue()->_bodyId, c.bodyId);
        // Closes the conversation so that the second gift has to open its own.
        box->setEnabled(false);
        Step(4.0);
    }
}

// Needs no scene: the controller stands on the stack and its switches are filled in by hand.
TEST(MemoryConditions, StatementsCompareWholeNumbersElseOnlyEqualTexts) {
    MemoryController memories;
    memories.customSwitch = {{"love", "5"}, {"half", "4.5"}, {"none", "-1"}, {"target_id", "magnolia"}};
    struct Case {
        const char* condition;
        bool holds;
    };
    // All statements between commas must hold, and an empty condition does. A statement is a name,
    // an operator and a value parted by single spaces, so a doubled space or a lone name fails.
    // Ordering works on plain digits only: "4.5" and "-1" pass an "=" with the same text but no
    // ">" or ">=". A missing name fails, and so does "!=", even though 5 is not 4.
    for (const Case c :
         {Case{"", true}, Case{"love >= 5", true}, Case{"love > 5", false},
          Case{"love >= 5,target_id = magnolia", true}, Case{"love >= 5, target_id = fleur", false},
          Case{"love  >= 5", false}, Case{"half >= 4", false}, Case{"half = 4.5", true},
          Case{"none > -2", false}, Case{"none = -1", true}, Case{"missing = 1", false}, Case{"love", false},
          Case{"love <= 7", true}, Case{"love != 4", false}})
        EXPECT_EQ(memories.CheckVars(c.condition), c.holds) << c.condition;
    // The condition added here, love >= 1, holds with love at 5, so the switch alone keeps the
    // first search from finding it.
    memories.defaultSettings->toCheck = false;
    memories.defaultSettings->memoryLists.push_back({});
    memories.defaultSettings->memoryLists.back().memoryID = "m";
    memories.defaultSettings->memoryLists.back().condition = "love >= 1";
    EXPECT_FALSE(memories.CheckMemory().found) << "switched off in the settings";
    memories.defaultSettings->toCheck = true;
    EXPECT_TRUE(memories.CheckMemory().found);
}

TEST_F(NPCBehaviour, HerGiftIsTheHighestLevelAtOrBelowHerLoveInWholeTenths) {
    NPCController* mira = Figure("mira");
    ASSERT_TRUE(mira);
    auto record = init->_curCharData->GetNPCDataByPrefabID("mira");
    // Replaces the shipped list, so the rows depend only on these levels. 0.4 lies below the
    // lowest level and gives nothing, 2.7 falls back to level 1, and 3.0 just reaches level 3.
    record->dateable.giftList = {{1.0f, "ITEM-1", 3}, {1.0f, "TB-1", 1}, {3.0f, "ITEM-2", 5}};
    struct Case {
        float love;
        bool collected;
        const char* item;
        int count;
    };
    const Case cases[] = {{0.4f, false, "ITEM-2", 0}, {2.7f, true, "ITEM-1", 3}, {3.0f, true, "ITEM-2", 5}};
    for (const Case& c : cases) {
        SaveOf("mira", c.love);
        // GetItem may return null for an item not held, which counts as 0. Items stay in the
        // inventory between rows, so the difference is compared and not the total.
        const int before =
            inventory->GetItem(c.item, false) ? inventory->GetItem(c.item, false)->quantity : 0;
        const NPCFeedback got = mira->GiveGift();
        EXPECT_EQ(got.isCollected, c.collected) << c.love;
        const int after = inventory->GetItem(c.item, false) ? inventory->GetItem(c.item, false)->quantity : 0;
        EXPECT_EQ(after - before, c.count) << c.love;
        if (c.collected) {
            EXPECT_EQ(CurrentAnim(mira), "default");
        }
    }
    // With an empty list even full love gives nothing, and neither flag is set.
    record->dateable.giftList.clear();
    SaveOf("mira", 5.0f);
    const NPCFeedback none = mira->GiveGift();
    EXPECT_FALSE(none.isCollected || none.isTreasure);
}

// ITEM-2 is worth 0.5 to the pet. 0.6 becomes 1.1 and unlocks "happy1", 2.7 becomes 3.2 and
// unlocks "tap3", and 4.6 stops at 5.0 and unlocks "tap5". The happy animation follows the love
// after the meal. ITEM-5 is refused: love and actions stay as they were.
TEST_F(NPCBehaviour, FoodRaisesThePetsLoveUnlocksActionsAndPicksItsHappyTier) {
    NPCController* pet = Figure("pet_biscuit");
    ASSERT_TRUE(pet);
    struct Case {
        const char* food;
        float love;
        float expectedLove;
        const char* anim;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"ITEM-2", 0.6f, 1.1f, "happy1", {"tap1", "happy1"}},
        {"ITEM-2", 2.7f, 3.2f, "happy2", {"tap1", "tap3"}},
        {"ITEM-2", 4.6f, 5.0f, "happy3", {"tap1", "tap5"}},
        {"ITEM-5", 2.0f, 2.0f, "dislike", {"tap1"}},
    };
    for (const Case& c : cases) {
        auto save = SaveOf("pet_biscuit", c.love);
        // Each row starts from one known action, so anything beyond "tap1" was unlocked by this
        // meal.
        save->pet.unlockedActions = {"tap1"};
        save->lastFoodReceivedUnix.clear();
        save->giftGivenList.clear();
        pet->ReceiveFood(c.food);
        EXPECT_NEAR(save->Love(), c.expectedLove, 1e-5) << c.food << " " << c.love;
        EXPECT_EQ(save->pet.unlockedActions, c.actions) << c.love;
        // A disliked meal leaves the feeding time empty, although it is still entered in the list
        // checked next.
        EXPECT_EQ(save->lastFoodReceivedUnix.empty(), std::string(c.food) == "ITEM-5");
        EXPECT_EQ(save->giftGivenList.size(), 1u) << "every meal is recorded";
        Step(0.45);
        Step(0.6);
        EXPECT_EQ(CurrentAnim(pet), c.anim) << c.love;
        Step(3.1);
    }
}

TEST_F(NPCBehaviour, ThePetBringsEveryPresentItsLoveAllows) {
    NPCController* pet = Figure("pet_biscuit");
    ASSERT_TRUE(pet);
    auto record = init->_curCharData->GetNPCDataByPrefabID("pet_biscuit");
    // At love 3.5 the presents of levels 0 and 2 both arrive. This differs from GiveGift, which
    // settles on one level.
    record->petable.giftList = {{0.0f, "ITEM-1", 1}, {2.0f, "ITEM-3", 2}, {4.0f, "ITEM-5", 4}};
    SaveOf("pet_biscuit", 3.5f);
    pet->PetGiveFood();
    auto count = [&](const char* id) {
        auto s = inventory->GetItem(id, false);
        return s ? s->quantity : 0;
    };
    EXPECT_EQ(count("ITEM-1"), 1);
    EXPECT_EQ(count("ITEM-3"), 2);
    EXPECT_EQ(count("ITEM-5"), 0) << "the level-4 present waits";
}

TEST_F(NPCBehaviour, UnlockingNamesAnOccupantWithoutAFigure) {
    // The new occupant is blank except for its name, and no figure of that name exists, so the
    // unlock can only report it.
    world->townLayout.houses[1].occupants.push_back({});
    world->townLayout.houses[1].occupants.back().name = "ghost_npc";
    NPCController::UnlockNPC();
    EXPECT_TRUE(engine::Log::Contains("ghost_npc cannot be found. Check Character Editor."));
}

}  // namespace
