// The steps dialogue lines give NPC figures (walk on, walk off, turn, emote, animate) and the
// ordinary villagers: strolling between the movement points and dressing in a random look.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Resources.h"
#include "game/town/NPCActor.h"
#include "game/town/RandomMovement.h"
#include "game/town/RandomNPCController.h"

namespace {

// Puts one figure, "walker", in a house one screen width along the street and gives it flow steps
// directly. Positions are checked relative to Spawn, the left edge of the view in focus.
class NPCFlow : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        main->setCurState(MainController::State::VILLAGE);
        // Spawn multiplies by the same index, and the house stands at the same offset, so the
        // three have to change together.
        town->currentFocusIndex = 1;
        house = engine::GameObject::Create("House", content->gameObject());
        house->transform()->setLocalPosition({W(), 0.0f, 0.0f});
        npc = Npc("walker", house);
        // Parent and position together are the figure's home. A walk off in the village ends
        // there, at x 690 in the house.
        npc->villageParent = engine::Ref<engine::Transform>(house->transform());
        npc->villagePosInit = {690.0f, -10.0f, 0.0f};
    }

    // Builds a bare figure by hand, with the skeleton on a child object. The data key must be set
    // before Initialize, which builds the skeleton from it.
    NPCController* Npc(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* controller = go->AddComponent<NPCController>();
        auto* skel = engine::GameObject::Create("Figure", go)->AddComponent<engine::SkeletonAnimation>();
        skel->setSkeletonDataKey("Skeletons/NPC/old_tamsin");
        skel->Initialize(true);
        return controller;
    }

    // Calls the figure's own Flow, so the lookup by name is bypassed; the conversation box test
    // covers that path.
    void Run(const char* value, const char* action) { npc->Flow({"walker", value, std::string(action)}); }
    // In the village this is measured from the parent, so it matches Spawn only while the figure
    // stands in the street. On a route it is the world position.
    float X() {
        return main->CurState() == MainController::State::BATTLE ? npc->transform()->position().x
                                                                 : npc->transform()->localPosition().x;
    }
    std::string Playing(NPCController* n) {
        auto entry = n->SkelAnim()->state()->GetCurrent(0);
        return entry ? entry->animation().name : std::string("(none)");
    }
    // The factor 1.0 is the focus index given in SetUp.
    float Spawn() { return W() * 1.0f; }

    engine::GameObject* house = nullptr;
    NPCController* npc = nullptr;
};

// "=" gives the time in seconds and "x" divides the usual three by a speed factor: x2 gives 1.5 s
// and x0.5 gives 6 s. Zero falls back to three seconds silently, a text that is no number does so
// with a log entry.
TEST_F(NPCFlow, TheWalkTimeIsGivenMultipliedOrThreeSeconds) {
    struct Case {
        const char* value;
        float seconds;
        bool logged;
    };
    const Case cases[] = {{"show=2", 2.0f, false},  {"showx2", 1.5f, false},   {"show", 3.0f, false},
                          {"show=0", 3.0f, false},  {"show=fast", 3.0f, true}, {"hide=4", 4.0f, false},
                          {"hidex0.5", 6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared per row, or the entry from "show=fast" would still be found in the rows after
        // it.
        engine::Log::ClearCaptured();
        Run(c.value, "");
        EXPECT_FLOAT_EQ(npc->FlowWalkTime(), c.seconds);
        EXPECT_EQ(engine::Log::Contains("fast"), c.logged);
    }
    // "=2" crosses the whole flow distance in 2 s: half of it, from the spawn point, in 1 s.
    Run("show=2", "");
    EXPECT_FLOAT_EQ(X(), Spawn());
    Step(0.5);
    EXPECT_NEAR(X(), Spawn() + W() / 4.0f, W() * 0.03f);
    Step(0.55);
    EXPECT_FLOAT_EQ(X(), Spawn() + W() / 2.0f);
}

TEST_F(NPCFlow, ShowWalksOnFromTheNamedSideToItsIndexAndHideWalksOffByItsOffset) {
    struct Case {
        const char* value;
        const char* direction;
        float start, end;  // relative to the spawn point; NaN start: where it stood
        bool facingLeft;
    };
    const float w = W();
    // A show starts 100 outside the named side and ends at the middle plus 150 per index:
    // "right=1" gives w / 2 + 150 and "left=2" gives w / 2 + 300. A hide ends 100 outside its
    // side, or, with a number, that far inside it: "right=50" gives w - 50.
    const Case cases[] = {
        {"show", "right=1", w + 100.0f, w / 2.0f + 150.0f, true},
        {"show", "left", -100.0f, w / 2.0f, false},
        {"show", "left=2", -100.0f, w / 2.0f + 300.0f, false},
        {"hide", "left=30", NAN, 30.0f, true},
        {"hide", "left", NAN, -100.0f, true},
        {"hide", "right", NAN, w + 100.0f, false},
        {"hide", "right=50", NAN, w - 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.direction);
        // Every row starts from the street, since a hide row ends with the figure back in its
        // house.
        npc->transform()->SetParent(content, false);
        npc->transform()->setLocalPosition({Spawn() + 200.0f, -10.0f, 0.0f});
        Run(c.value, c.direction);
        // NaN marks the hide rows, which start where the figure stands. It never equals itself, so
        // it has to be tested with isnan.
        if (!std::isnan(c.start)) {
            EXPECT_FLOAT_EQ(X(), Spawn() + c.start);
        }
        EXPECT_EQ(npc->IsFacingLeft(), c.facingLeft);
        EXPECT_EQ(npc->CurState(), NPCController::State::NONE);
        const float x0 = X();
        Step(0.2);
        EXPECT_NE(X(), x0) << "walking";
        // Well beyond the three seconds a walk takes when no time is given.
        Step(5.0);
        StepFrames(40);  // the idle follows the "default" pose
        if (std::string(c.value) == "show") {
            EXPECT_FLOAT_EQ(X(), Spawn() + c.end);
            EXPECT_TRUE(npc->enabled());
            // Someone who has walked on counts as a passer-by from then on.
            EXPECT_TRUE(npc->isPasserby);
            EXPECT_EQ(Playing(npc), "idle");
        } else {
            // The walk off ends at its place in its house.
            EXPECT_EQ(npc->transform()->parent(), house->transform());
            EXPECT_FLOAT_EQ(npc->transform()->localPosition().x, 690.0f);
            // Holds for the walks to the right too, so the figure is turned again when it is put
            // back home.
            EXPECT_TRUE(npc->IsFacingLeft());
        }
    }
}

TEST_F(NPCFlow, HideWalksTheTargetOffItsEndPointBeforeItGoesHome) {
    npc->transform()->SetParent(content, false);
    npc->transform()->setLocalPosition({Spawn() + 200.0f, -10.0f, 0.0f});
    Run("hide", "left=30");
    Step(0.2);
    float last = X();
    // Once home, the figure's x is counted from the house, so the end of the walk has to be caught
    // just before the parent changes. Small steps keep the last sample close to it, and 200 of
    // them, 4 s, bound the loop if the figure never leaves the street.
    for (int i = 0; i < 200 && npc->transform()->parent() == content; ++i) {
        last = X();
        Step(0.02);
    }
    EXPECT_NEAR(last, Spawn() + 30.0f, 10.0f);
}

// On a route the flow distance is 580 and the index step 80 instead of 150. "right=1" starts at
// -290 + 580 + 100 = 390 and stops at -290 + 290 + 80 = 80.
TEST_F(NPCFlow, OnARouteTheFlowUsesWorldSpaceAndEndsWithTheComponentOff) {
    main->setCurState(MainController::State::BATTLE);
    npc->transform()->SetParent(nullptr, false);  // on a route figures stand in the world
    Run("show", "right=1");
    const float spawn = -290.0f;  // no camera: the camera x is 0
    EXPECT_FLOAT_EQ(X(), spawn + 580.0f + 100.0f);
    Step(3.0);
    EXPECT_FLOAT_EQ(X(), spawn + 290.0f + 80.0f);
    Run("hide", "right");
    Step(3.0);
    EXPECT_FALSE(npc->enabled()) << "away from the town the figure is switched off";
}

TEST_F(NPCFlow, FlipEmotionAndAnimationSteps) {
    npc->setIsFacingLeft(true);
    Run("flip", "right");
    EXPECT_FALSE(npc->IsFacingLeft());
    Run("flip", "left");
    EXPECT_TRUE(npc->IsFacingLeft());
    Run("flip", "around");
    EXPECT_FALSE(npc->IsFacingLeft()) << "anything else turns the figure around";
    Run("flip", "");
    EXPECT_TRUE(npc->IsFacingLeft());

    const int before = npc->transform()->childCount();
    Run("emotion", "happy");
    EXPECT_EQ(npc->transform()->childCount(), before + 1) << "the bubble shows";

    // The clip is reached by way of the "default" pose, so it is checked only after 0.6 s, and
    // then it loops.
    Run("animation", "walk");
    EXPECT_EQ(Playing(npc), NPCController::DEFAULT_ANIM) << "'default' first";
    Step(0.6);
    EXPECT_EQ(Playing(npc), "walk");
    EXPECT_TRUE(npc->SkelAnim()->state()->GetCurrent(0)->loop());
    // An unknown clip leaves the current one playing.
    Run("animation", "no_such_clip");
    EXPECT_EQ(Playing(npc), "walk");
}

TEST_F(NPCFlow, ABoxOnAHiddenLineWaitsForTheWalkAndCountsItDone) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<UIDialogueController>();
    auto line = std::make_shared<Dialogue>();
    // The hidden line is what lets the box accept a listener, as the assertion below confirms.
    line->isHidden = true;
    box->setCurDialogue(line);
    ASSERT_TRUE(box->CanAddShowHideListener());
    // Starting the walk registers it with the box, which raises the count to 1. The walk's end
    // lowers it again and clears the figure's callback, so it cannot be counted twice.
    Run("show", "left");
    EXPECT_EQ(box->NpcShowHideListener(), 1);
    Step(3.0);
    EXPECT_EQ(box->NpcShowHideListener(), 0) << "the walk's end was counted";
    EXPECT_FALSE(npc->onShowHide) << "told once";
}

TEST_F(NPCFlow, TheConversationBoxSendsEachStepToTheFigureItNames) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<UIDialogueController>();
    // Starts facing left, so the step to the right makes a visible change.
    npc->setIsFacingLeft(true);
    box->CheckDialogueFlows({{"walker", "flip", std::string("right")}});
    EXPECT_FALSE(npc->IsFacingLeft());
    EXPECT_EQ(npc->transform()->parent(), content) << "moved into the street for its steps";
    EXPECT_EQ(box->flowChangedParent.get(), house->transform()) << "and remembered for the close";
    box->CheckDialogueFlows({{"satchelier", "animation", std::string("idle2")}});
    engine::AnimationState* state = hud->LocationSatchelier()->state();
    // The clip is looked for on the highest track, since the knight's figure may be playing others
    // beneath it.
    auto top = state->GetCurrent(state->trackCount() - 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->animation().name, "idle2") << "the knight's steps go to the town figure";
}

// Through the actor the clip plays at once, without the "default" pose that the figure's own flow
// starts with. A hide becomes the WALK_AWAY state, where the figure's own flow walks in state
// NONE.
TEST_F(NPCFlow, TheDialogueActorSendsItsFigureAwayOrAnimatesIt) {
    auto* actor = npc->gameObject()->AddComponent<NPCActor>();
    actor->Flow({"walker", "animation", std::string("walk")});
    EXPECT_EQ(Playing(npc), "walk");
    actor->Flow({"walker", "hide", std::nullopt});
    EXPECT_EQ(npc->CurState(), NPCController::State::WALK_AWAY);
}

// ---------------------------------------------------------------- villagers

class Villagers : public NPCFlow {
  protected:
    // The base set-up makes the street content this hangs from. There is only one movement point,
    // so the random choice has a single outcome and the target can be worked out.
    void SetUp() override {
        NPCFlow::SetUp();
        points = engine::GameObject::Create("movement points", content->gameObject());
        engine::GameObject::Create("Point", points)->transform()->setLocalPosition({900.0f, 0.0f, 0.0f});
        hud->movementPointHolder = engine::Ref<engine::Transform>(points->transform());
    }

    // Stands in the house, so x is counted from the house and not from the street.
    RandomMovement* Stroller(const char* name, float x) {
        NPCController* n = Npc(name, house);
        n->transform()->setLocalPosition({x, -10.0f, 0.0f});
        return n->gameObject()->AddComponent<RandomMovement>();
    }

    engine::GameObject* points = nullptr;
};

TEST_F(Villagers, AStrollHeadsForAMovementPointAndASecondMoveIsIgnored) {
    RandomMovement* walker = Stroller("stroller", 100.0f);
    walker->MoveRandomly(1.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(walker->transform()->localPosition().x, 100.0f) << "waiting out the delay";
    // Now 1.1 s in: the delay of 1 s is over and the walk has begun.
    Step(0.6);
    // The point's x less the house's: 900 - W, walked at a screen width per 5 s.
    const float target = 900.0f - W();
    EXPECT_TRUE(engine::Tweens::IsTweeningTarget(walker->transform()));
    // An empty result means the move was refused, so the running walk keeps its target.
    EXPECT_TRUE(walker->Move(5000.0f, false).empty()) << "already on its way";
    // The time follows from the distance at W() per five seconds. If W() were 600, the target
    // would be 300 and the 200 to go would take 1.67 s; the extra 0.1 s makes sure it is over.
    Step(std::fabs(100.0f - target) / W() * 5.0f + 0.1);
    EXPECT_FLOAT_EQ(walker->transform()->localPosition().x, target);
    EXPECT_TRUE(engine::Tweens::IsTweening(walker->DelayId())) << "the next stroll is planned";
    EXPECT_GT(walker->transform()->localScale().x, 0.0f) << "facing left at rest";
}

TEST_F(Villagers, StoppingOneVillagersWaitLeavesTheOthersStrolling) {
    RandomMovement* a = Stroller("a", 100.0f);
    RandomMovement* b = Stroller("b", 200.0f);
    a->MoveRandomly(20.0f);
    b->MoveRandomly(20.0f);
    // The wait is cancelled by the villager's own id, so the other one's must go on and lead to a
    // walk after 20 s.
    a->StopDelay();
    EXPECT_FALSE(engine::Tweens::IsTweening(a->DelayId()));
    EXPECT_TRUE(engine::Tweens::IsTweening(b->DelayId()));
    Step(20.5);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 100.0f);
    EXPECT_TRUE(engine::Tweens::IsTweeningTarget(b->transform()));
}

TEST_F(Villagers, ARandomVillagerTakesItsLookFromTheCategoryOrTheSeededDraw) {
    auto* tmpl =
        Quillora::Resources::Load<engine::GameObject>("Prefabs/NPC/villager_random", CachedObjectTag::NONE);
    ASSERT_TRUE(tmpl);
    struct Case {
        const char* what;
        NPC::Randomize look;
        const char* skinPrefix;  // "" for the draw
        const char* age;         // "" for the draw
    };
    // The first row leaves only the number to the draw, the second names the whole skin and draws
    // nothing, and the third leaves everything open, so only the common prefix can be checked.
    const Case cases[] = {
        {"age and gender named", {true, "old > female", ""}, "random_old_female_", "old"},
        {"a fixed look names its age",
         {false, "young > male", "random_young_male_2"},
         "random_young_male_2",
         "young"},
        {"drawn", {true, "", ""}, "random_", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = engine::Instantiate(tmpl, house);
        auto* look = go->GetComponent<RandomNPCController>();
        auto* n = go->GetComponent<NPCController>();
        ASSERT_TRUE(look && n);
        look->SetSkin(c.look);
        engine::SkeletonAnimation* skel = look->CurrentSkel();
        ASSERT_TRUE(skel);
        // The villager has an old and a young skeleton. The controller must follow the chosen one,
        // or its animations would play on the hidden figure.
        EXPECT_EQ(n->SkelAnim(), skel);
        const std::string& skin = skel->initialSkinName();
        EXPECT_EQ(skin.rfind(c.skinPrefix, 0), 0u) << skin;
        EXPECT_TRUE(skel->skeleton()->skin() && skel->skeleton()->skin()->name == skin) << "the skin exists";
        if (*c.age) {
            EXPECT_STREQ(RandomNPCController::AgeName(look->GetAge()), c.age);
        }
        const bool old = look->GetAge() == RandomNPCController::Age::old;
        EXPECT_EQ(n->idleAnim.anim, old ? "idleCane" : "idle");
        EXPECT_EQ(n->walkAnim.anim, old ? "walkCane" : "walk");
        EXPECT_EQ(look->oldSkel->gameObject()->activeSelf(), old);
        EXPECT_EQ(look->youngSkel->gameObject()->activeSelf(), !old);
        // The number follows the last underscore, 2 in "random_young_male_2". Numbers start at 1
        // and maxIndex is included.
        const int number = std::stoi(skin.substr(skin.rfind('_') + 1));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, look->maxIndex);
    }
    // The same seed draws the same look.
    auto draw = [&] {
        auto* look = engine::Instantiate(tmpl, house)->GetComponent<RandomNPCController>();
        look->Randomize("");
        return look->CurrentSkel()->initialSkinName();
    };
    engine::Random::InitState(7);
    const std::string first = draw();
    // Back to the same seed. Each draw makes a new villager, so the equal looks come from the seed
    // and not from a look kept by the first.
    engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
}

}  // namespace
