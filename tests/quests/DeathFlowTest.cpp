// Who speaks after a lost route: the rules in their order, the previous speaker skipped, the
// cooldowns counted in defeats, the postbox when nobody else may, and the saved status text.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/frame/Global.h"
#include "game/items/BundleController.h"
#include "game/playerdata/CharData.h"
#include "game/quests/DeathFlowComponent.h"
#include "game/quests/DeathFlowController.h"
#include "game/town/NPCController.h"
#include "quests/QuestFixture.h"

namespace {

class DeathFlow : public QuestFixture {
  protected:
    // Builds a town of four houses, numbered from 0: Signboard Start, Inn, Forge, Post Office. The
    // startingPos values expected by the tests are indices into this list.
    void SetUp() override {
        QuestFixture::SetUp();
        init->_curCharData = CharData::Load();
        auto& world = *init->_curGameData->worlds[0];
        world.worldID = "pompon";
        for (const char* name : {"Signboard Start", "Inn", "Forge", "Post Office"}) {
            TownLayout::House h;
            h.name = name;
            world.townLayout.houses.push_back(h);
        }
        // The tests expect this index as startingPos when the postbox speaks, not 3, where Post
        // Office stands.
        town->firstActiveHouse = 1;
        go = engine::GameObject::Create("DeathFlowController");
        // The third argument is the cooldown in defeats. The defeat that picks a speaker already
        // counts towards it: the innkeeper's 3 reads 2 straight after he was chosen, and the
        // blacksmith's 1 reads 0.
        Rule<DeadFlowInnkeeper>("innkeeper", "inn", 3);
        Rule<DeadFlowBlacksmith>("blacksmith", "", 1);
        Rule<DeadFlowBundle>("travelling_bundle", "", 2);
        Rule<DeadFlowMagnolia>("magnolia", "", 2);
        Rule<DeadFlowPostbox>("postbox", "post", 0);
        flow = go->AddComponent<DeathFlowController>();
        // The rules are on the object before this call, which leaves one status per rule, in the
        // order they were added and with cooldown 0. The status text test relies on that order.
        flow->Load();
        // The blacksmith's rule names no building, so his defeats start at the room of this NPC,
        // house 2.
        smith = Npc("blacksmith", 2);
    }

  public:
    // This helper and the next three are public because the step table's lambdas call them through
    // a DeathFlow reference. A test body is a member of a class derived from DeathFlow, and C++
    // does not let it reach protected members through a reference to the base.
    void SetWorldId(const char* id) { init->_curGameData->worlds[0]->worldID = id; }
    template <class R>
    R* Rule(const char* target, const char* building, int cooldown) {
        auto* r = go->AddComponent<R>();
        r->target = target;
        r->targetBuilding = building;
        r->cooldown = cooldown;
        return r;
    }
    NPCController* Npc(const char* name, int room) {
        auto* npc = engine::GameObject::Create(name)->AddComponent<NPCController>();
        npc->roomIndex = room;
        return npc;
    }
    // The town gets its smith in both cases, so passing false tests the missing upgrade alone and
    // not a missing smith.
    void SmithCanUpgrade(bool can) {
        town->blacksmithNpc = engine::Ref<NPCController>(smith);
        town->hasItemToUpgrade = can;
    }

  protected:
    engine::GameObject* go = nullptr;
    DeathFlowController* flow = nullptr;
    NPCController* smith = nullptr;
};

TEST_F(DeathFlow, DefeatsWalkThePriorityOrderWithPreviousSpeakerAndCooldowns) {
    SmithCanUpgrade(true);
    struct Defeat {
        const char* chosen;
        int house, innkeeperAfter, smithAfter;
        const char* previous;
    };
    // Traced for the innkeeper (3) and the smith (1). Defeat 1 picks the innkeeper, leaving 2. In
    // defeat 2 he is both previous and cooling, so the smith speaks and the innkeeper drops to 1.
    // In defeat 3 the smith is at 0 but was the previous speaker, and the innkeeper is still at 1,
    // so the postbox steps in and he reaches 0. Defeat 4 can pick him again. The rows build on
    // each other, so their order matters.
    const Defeat defeats[] = {
        {"innkeeper", 1, 2, 0, "innkeeper"},    // the inn by its house name
        {"blacksmith", 2, 1, 0, "blacksmith"},  // the inn's keeper spoke last; the smith's room
        {"postbox", 1, 0, 0, "blacksmith"},     // nobody may: the postbox, previous kept
        {"innkeeper", 1, 2, 0, "innkeeper"},    // off cooldown again, and no longer the previous
    };
    for (const Defeat& d : defeats) {
        flow->CheckDeadFlow();
        EXPECT_EQ(flow->chosenTarget, d.chosen);
        EXPECT_EQ(flow->startingPos, d.house) << d.chosen;
        EXPECT_EQ(flow->GetCooldownValue("innkeeper"), d.innkeeperAfter) << d.chosen;
        EXPECT_EQ(flow->GetCooldownValue("blacksmith"), d.smithAfter) << d.chosen;
        EXPECT_EQ(slot->prevDeathFlowTarget, d.previous);
    }
}

TEST_F(DeathFlow, EachRuleAsksItsOwnCondition) {
    // Each step makes one more rule available, from the lowest priority up.
    struct Step {
        const char* why;
        // A plain function pointer, which takes only lambdas without captures, so the fixture is
        // handed in as an argument.
        void (*arrange)(DeathFlow&);
        const char* chosen;
    };
    // What a step arranges stays in place for the following ones: Magnolia is still available when
    // the bundle wins, and the bundle is still active when the smith wins. Each expected name
    // therefore also shows that the newer rule goes before the older ones.
    const Step steps[] = {
        {"nobody may", [](DeathFlow&) {}, "postbox"},
        {"magnolia outside her world",
         [](DeathFlow& f) {
             f.Npc("magnolia", 3);
             // SetUp already places the town in pompon, so the world has to change here to show
             // that Magnolia's presence is not enough. The next step changes it back.
             f.SetWorldId("caldemount");
         },
         "postbox"},
        {"magnolia in pompon", [](DeathFlow& f) { f.SetWorldId("pompon"); }, "magnolia"},
        {"an offer is active",
         [](DeathFlow&) {
             auto* b = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
             b->statusWrapper.activatedBundleID = "spring";
         },
         "travelling_bundle"},
        {"a smith with nothing to upgrade", [](DeathFlow& f) { f.SmithCanUpgrade(false); },
         "travelling_bundle"},
        {"a smith with an upgrade", [](DeathFlow& f) { f.SmithCanUpgrade(true); }, "blacksmith"},
    };
    for (const Step& s : steps) {
        slot->prevDeathFlowTarget = "innkeeper";  // keeps the first rule out
        // Clears the cooldowns left by the step before. Without it the bundle, whose cooldown is
        // 2, could not be chosen in two steps running.
        flow->InitStatus(true);
        s.arrange(*this);
        flow->CheckDeadFlow();
        EXPECT_EQ(flow->chosenTarget, s.chosen) << s.why;
    }
    EXPECT_EQ(flow->startingPos, 2) << "the smith's room";

    // Once the skill tutorial is through, the inn speaks only for unspent stat points.
    slot->skillChargeIndex = slot->skillBlockIndex = 0;
    // The smith still has his upgrade from the last step and is the fallback. At level 1 there is
    // no stat point to spend, so he speaks; at level 2 there is one, and the innkeeper goes first.
    // The previous speaker is blanked so that neither of them is skipped.
    for (const auto& [level, chosen] : {std::pair{1, "blacksmith"}, std::pair{2, "innkeeper"}}) {
        slot->prevDeathFlowTarget = "";
        flow->InitStatus(true);
        slot->level = level;
        flow->CheckDeadFlow();
        EXPECT_EQ(flow->chosenTarget, chosen) << "level " << level;
    }
}

TEST_F(DeathFlow, TheEventRuleSpeaksThroughTheEventMerchantOnlyWhileAnEventRuns) {
    // The other rules are out (previous speaker, nothing to upgrade, no offer, nobody in pompon).
    Rule<DeadFlowEvent>("event", "", 3);
    Npc("valentine_merchant", 3);  // the town puts it at the end sign while the event runs
    // Both an empty name and "none" stand for no event, and the postbox answers for them.
    // "valentine" makes the event rule speak from room 3, where its merchant was placed.
    for (const char* running : {"", "none", "valentine"}) {
        slot->prevDeathFlowTarget = "innkeeper";
        flow->InitStatus(true);
        Global::specialEvent = running;
        flow->CheckDeadFlow();
        const bool on = std::string(running) == "valentine";
        EXPECT_EQ(flow->chosenTarget, on ? "event" : "postbox") << '"' << running << '"';
        EXPECT_EQ(flow->startingPos, on ? 3 : 1) << "the merchant's house, else the first one";
    }
    // The loop ended with "valentine" running, and the lookup of "event" depends on that to arrive
    // at the valentine merchant. The event name may therefore be cleared only after these checks.
    NPCController* speaker = NPCController::GetNPCType("event", false);
    ASSERT_NE(speaker, nullptr) << "the town finds the one who speaks the defeat line";
    EXPECT_EQ(speaker->gameObject()->name(), "valentine_merchant");
    EXPECT_EQ(flow->GetCooldownValue("event"), 2);
    // specialEvent is static and outlives the fixture, so a value left here would carry over into
    // later tests.
    Global::specialEvent.clear();
}

TEST_F(DeathFlow, TheStatusTextRoundTripsAndIsCompletedOrStartedAfresh) {
    flow->SetCooldownValue("blacksmith", 2);
    flow->Save();
    // The text is compared character by character, so key order, spacing and the order of the
    // rules are all part of the saved format.
    EXPECT_EQ(
        slot->deadFlowSettings,
        R"({"deadFlowStatus":[{"target":"innkeeper","cooldown":0},{"target":"blacksmith","cooldown":2},)"
        R"({"target":"travelling_bundle","cooldown":0},{"target":"magnolia","cooldown":0},)"
        R"({"target":"postbox","cooldown":0}]})");
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> statuses;
    };
    // Saved entries come first, in their saved order, and keep their cooldowns, even for a target
    // such as "gone" that has no rule. Unknown keys are ignored. Rules without an entry are then
    // appended at 0 in rule order: with the blacksmith saved at 4, the other four follow "gone".
    // Text that has no status list, or is no JSON, gives the same result as an empty list.
    const Case cases[] = {
        {R"({"deadFlowStatus":[]})",
         {{"innkeeper", 0}, {"blacksmith", 0}, {"travelling_bundle", 0}, {"magnolia", 0}, {"postbox", 0}}},
        {R"({"deadFlowStatus":[{"cooldown":4,"target":"blacksmith","extra":1},{"target":"gone","cooldown":1}]})",
         {{"blacksmith", 4},
          {"gone", 1},
          {"innkeeper", 0},
          {"travelling_bundle", 0},
          {"magnolia", 0},
          {"postbox", 0}}},
        {R"({"other":1})",
         {{"innkeeper", 0}, {"blacksmith", 0}, {"travelling_bundle", 0}, {"magnolia", 0}, {"postbox", 0}}},
        {"not json at all",
         {{"innkeeper", 0}, {"blacksmith", 0}, {"travelling_bundle", 0}, {"magnolia", 0}, {"postbox", 0}}},
    };
    for (const Case& c : cases) {
        // Starts from an empty wrapper, so the statuses compared come from this text and not from
        // the case before.
        flow->deadFlowWrapper = StatusWrapper{};
        slot->deadFlowSettings = c.text;
        flow->Load();
        std::vector<std::pair<std::string, int>> got;
        for (const auto& s : flow->deadFlowWrapper.deadFlowStatus) got.emplace_back(s.target, s.cooldown);
        EXPECT_EQ(got, c.statuses) << c.text;
    }
    // -1 means that no status has this target, as distinct from 0, which means ready. Setting a
    // cooldown for such a target adds no entry, so the second read gives -1 again.
    EXPECT_EQ(flow->GetCooldownValue("nobody"), -1);
    flow->SetCooldownValue("nobody", 5);
    EXPECT_EQ(flow->GetCooldownValue("nobody"), -1);
}

}  // namespace
