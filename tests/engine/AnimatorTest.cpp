// Animator state machines: transitions from data, trigger consumption, Play with a layer and a
// normalized time, and parameters that do not exist.
#include <gtest/gtest.h>

#include "engine/fx/Animator.h"
#include "engine/json/Json.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Modes: 0 If, 1 IfNot, 2 Greater. Types: 0 float, 1 int, 2 bool, 3 trigger.
constexpr const char* kController = R"({
  "name": "Fighter",
  "parameters": [
    {"name": "attack", "type": 3}, {"name": "running", "type": 2},
    {"name": "speed", "type": 0, "defaultFloat": 1.5}, {"name": "hits", "type": 1, "defaultInt": 2}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle"}, {"name": "Attack", "length": 0.5, "loop": false}, {"name": "Run", "length": 2}, {"name": "Dash"}],
     "transitions": [
       {"from": "Idle", "to": "Attack", "conditions": [{"mode": 0, "parameter": "attack"}]},
       {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
       {"from": "Idle", "to": "Run", "conditions": [{"mode": 0, "parameter": "running"}]},
       {"from": "Run", "to": "Idle", "conditions": [{"mode": 1, "parameter": "running"}]},
       {"to": "Dash", "conditions": [{"mode": 2, "parameter": "speed", "threshold": 5}], "canTransitionToSelf": false}
     ]},
    {"name": "Face", "states": [{"name": "Blink"}, {"name": "Smile"}]}
  ]
})";

class AnimatorTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto c = std::make_shared<AnimatorController>();
        ASSERT_TRUE(FromJson(kController, *c));
        anim = GameObject::Create("Fighter")->AddComponent<Animator>();
        anim->setController(c);
    }
    std::string State(int layer = 0) { return anim->GetCurrentAnimatorStateInfo(layer).name; }
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionThatFires) {
    EXPECT_EQ(State(), "Idle");
    anim->SetTrigger("attack");
    Step(0.1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("attack"));

    anim->SetTrigger("attack");  // nothing leaves Attack on it: it waits
    StepFrames(4, 0.1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_TRUE(anim->IsTriggerSet("attack"));
    Step(0.1);  // 0.5 s: exit time reached
    EXPECT_EQ(State(), "Idle");
    Step(0.1);  // the remembered trigger fires now
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("attack"));

    StepFrames(5, 0.1);
    anim->SetTrigger("attack");
    anim->ResetTrigger("attack");
    StepFrames(3, 0.1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndAnyStateMoveTheMachine) {
    anim->SetBool("running", true);
    Step(0.1);
    EXPECT_EQ(State(), "Run");
    anim->SetBool("running", false);
    Step(0.1);
    EXPECT_EQ(State(), "Idle");

    anim->SetFloat("speed", 6.0f);
    Step(0.1);
    EXPECT_EQ(State(), "Dash");
    Step(0.1);
    Step(0.1);  // no re-entry of Dash from any state: its time goes on
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);

    anim->setEnabled(false);  // a disabled animator is frozen
    anim->SetFloat("speed", 0.0f);
    StepFrames(5, 0.1);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, PlayPicksTheLayerAndTheNormalizedTime) {
    anim->SetBool("running", true);  // keeps Run from going back to Idle
    anim->Play("Run");
    EXPECT_EQ(State(), "Run");
    Step(0.2);  // entered between frames: advances in this frame by 0.2 / 2
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    anim->Play("Run");  // already playing: carries on
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    anim->Play("Run", 0, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    anim->Play("Smile");  // only the face layer has it
    EXPECT_EQ(State(1), "Smile");
    EXPECT_EQ(State(0), "Run");
    anim->Play("Smile", 0);  // not on the base layer: logged, nothing changes
    anim->Play("Smile", 0);
    EXPECT_EQ(State(0), "Run");
    EXPECT_EQ(Log::Count("no state 'Smile'"), 1);
}

TEST_F(AnimatorTest, ParametersKeepTheirDefaultsAndTypesAndMissingOnesLogOnce) {
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 1.5f);
    EXPECT_EQ(anim->GetInteger("hits"), 2);
    anim->SetInteger("hits", 9);
    EXPECT_EQ(anim->GetInteger("hits"), 9);
    anim->SetBool("hits", true);  // wrong type: refused
    EXPECT_EQ(anim->GetInteger("hits"), 9);
    EXPECT_TRUE(Log::Contains("'hits' is a int, not a bool"));

    anim->SetTrigger("jump");
    anim->SetTrigger("jump");
    EXPECT_FALSE(anim->GetBool("jump"));
    EXPECT_EQ(Log::Count("'jump' does not exist"), 1);

    anim->Rebind();
    EXPECT_EQ(anim->GetInteger("hits"), 2);
}

TEST_F(AnimatorTest, ControllerReferencesToMissingStatesAreReported) {
    auto bad = std::make_shared<AnimatorController>();
    ASSERT_TRUE(FromJson(R"({"name": "Bad", "layers": [{"states": [{"name": "A", "length": 0}],
        "transitions": [{"from": "A", "to": "Nowhere", "conditions": [{"parameter": "ghost"}]}]}]})",
                         *bad));
    EXPECT_FALSE(bad->Validate());
    EXPECT_TRUE(Log::Contains("missing state 'Nowhere'"));
    EXPECT_TRUE(Log::Contains("missing parameter 'ghost'"));
    anim->setController(bad);
    StepFrames(2, 0.1);  // the broken transition is skipped, the zero length taken as 1
    EXPECT_EQ(State(), "A");
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, AControllerWrittenInATemplateRunsInEachCopy) {
    std::string text =
        std::string(R"({"name": "Fireball", "components": [{"type": "Animator", "fields": {"controller": )") +
        kController + "}}]}";
    std::string error;
    GameObject* tmpl = BuildTemplateFromText(text, "Prefabs/Fireball", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    auto* a = Instantiate(tmpl)->GetComponent<Animator>();
    auto* b = Instantiate(tmpl)->GetComponent<Animator>();
    ASSERT_NE(a->controller(), nullptr);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    a->SetTrigger("attack");
    Step(0.1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Attack");
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

// A state's scale keys drive the object's x and y scale while it plays; a state without keys, here
// the one the machine rests in afterwards, leaves the scale where the last key put it.
TEST_F(AnimatorTest, ScaleKeysScaleTheObjectWhileTheirStatePlays) {
    auto c = std::make_shared<AnimatorController>();
    ASSERT_TRUE(FromJson(R"({"name": "Flag", "layers": [{"name": "Base", "defaultState": "idle",
      "states": [{"name": "idle"},
                 {"name": "grow", "length": 1, "loop": false,
                  "scaleKeys": [{"time": 0, "x": 0, "y": 1}, {"time": 0.5, "x": 2, "y": 1}, {"time": 1, "x": 1, "y": 1}]}],
      "transitions": [{"from": "grow", "to": "idle", "hasExitTime": true, "exitTime": 1}]}]})",
                         *c));
    auto* flag = GameObject::Create("Flag")->AddComponent<Animator>();
    flag->setController(c);
    flag->transform()->setLocalScale({3.0f, 3.0f, 7.0f});
    Step(0.25);
    EXPECT_FLOAT_EQ(flag->transform()->localScale().x, 3.0f) << "the resting state moved the scale";

    flag->Play("grow", 0, 0.0f);
    // Between the keys the scale moves linearly; z is never touched.
    struct Expected {
        float x;
        const char* state;
    } steps[] = {{1.0f, "grow"}, {2.0f, "grow"}, {1.5f, "grow"}, {1.0f, "idle"}, {1.0f, "idle"}};
    for (const Expected& s : steps) {
        Step(0.25);
        EXPECT_FLOAT_EQ(flag->transform()->localScale().x, s.x);
        EXPECT_FLOAT_EQ(flag->transform()->localScale().y, 1.0f);
        EXPECT_FLOAT_EQ(flag->transform()->localScale().z, 7.0f);
        EXPECT_EQ(flag->GetCurrentAnimatorStateInfo(0).name, s.state);
    }
}

}  // namespace
