// The object model's lifecycle, destruction and finding rules, stepped on the engine's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Probes append "label.Hook" to the vector this points at, and the tests compare that record with
// the order of hooks they expect. The fixture points it at its own vector for the length of a
// test; while it is null, probes record nothing. Objects are changed directly or by stepping
// frames, and tests often clear or skip the early entries to look at one phase alone.
std::vector<std::string>* g_trace = nullptr;

// The label is read when a hook runs. A label set after AddComponent comes too late for Awake and
// OnEnable, which are recorded under "p" if the object was active.
class Probe : public Behaviour {
  public:
    std::string label = "p";
    // Has to be set before Awake runs, so the component must be added to an inactive object first.
    bool disableInAwake = false;
    void Awake() override {
        Rec("Awake");
        if (disableInAwake) setEnabled(false);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void Rec(const char* what) {
        if (g_trace) g_trace->push_back(label + "." + what);
    }
};

// Adds nothing; it exists so that a search for the base type has a derived one to find.
class DerivedProbe : public Probe {};

class Thrower : public Behaviour {
  public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the count shows how often Update was entered.
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

class LifecycleTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // The engine is set up before recording starts, so the trace holds only what comes after.
        EngineFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // The base goes first, so a hook that runs during its teardown still has a live vector to
        // write to. The pointer is cleared afterwards because the vector dies with the fixture.
        EngineFixture::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, AwakeAndEnableRunBeforeAddComponentReturns) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    EXPECT_TRUE(p->awakeCalled());
    EXPECT_FALSE(p->started());
    StepFrames(1);
    // Start once, before the first Update; LateUpdate after it.
    std::vector<std::string> afterFrame(trace.begin() + 2, trace.end());
    // Fixed steps are left out: how many fall in one frame is not what this test is about.
    std::vector<std::string> expected;
    for (auto& s : afterFrame)
        if (s != "p.FixedUpdate") expected.push_back(s);
    EXPECT_EQ(expected, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourDisablingItselfInAwakeGetsNoEnableAndOneDisable) {
    auto* go = GameObject::Create("A");
    // On an inactive object Awake waits for activation, which leaves time to set the flag.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->disableInAwake = true;
    go->SetActive(true);
    // OnDisable comes although OnEnable never did, so cleanup code in OnDisable cannot assume that
    // OnEnable ran.
    EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnDisable"}));
    StepFrames(2);
    EXPECT_EQ(trace.size(), 2u) << "a disabled behaviour gets no Start or Update";
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesWithoutSecondAwake) {
    auto* go = GameObject::Create("A");
    auto* child = GameObject::Create("B", go);
    go->AddComponent<Probe>()->label = "a";
    child->AddComponent<Probe>()->label = "b";
    // Drops the Awake and OnEnable entries from adding the components.
    trace.clear();
    go->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent, and so it comes
    // back with it.
    EXPECT_TRUE(child->activeSelf());
    go->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsSeenOnlyAfterTheFlushAndTwiceIsHarmless) {
    auto* go = GameObject::Create("Victim");
    go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    // An object waiting to be destroyed can still be found by name until the flush.
    EXPECT_EQ(GameObject::Find("Victim"), go);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.OnDestroy"), 1);
    // Using an empty handle throws instead of reading freed memory.
    EXPECT_THROW(ref->name(), NullReferenceError);
}

TEST_F(LifecycleTest, StaleHandleNeverReachesAReusedSlot) {
    auto* a = GameObject::Create("A");
    Ref<GameObject> old(a);
    Object::DestroyImmediate(a);
    // Made right after A is freed, so it may take over A's slot; the old handle must stay empty
    // even then.
    auto* b = GameObject::Create("B");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(LifecycleTest, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
    struct Chain : Behaviour {
        Ref<GameObject> next;
        // Runs during the flush and queues another object. One frame is enough for both, so the
        // flush also takes what is added while it runs.
        void OnDestroy() override { Object::Destroy(next.get()); }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> rb(b);
    Object::Destroy(a);
    StepFrames(1);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, FindByTypeIgnoresComponentFlagButNotInactiveObjects) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<DerivedProbe>();
    p->setEnabled(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), p) << "derived types count; the enabled flag does not";
    go->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_EQ(FindObjectOfType<Probe>(true), p);
}

TEST_F(LifecycleTest, ComponentsInChildrenAreDepthFirstSelfFirst) {
    auto* root = GameObject::Create("R");
    auto* c1 = GameObject::Create("C1", root);
    auto* c11 = GameObject::Create("C11", c1);
    auto* c2 = GameObject::Create("C2", root);
    // Components are added in a jumbled order, so the results below can only get their order from
    // the tree. C11 comes before C2 because a child's whole subtree is visited before its next
    // sibling.
    for (auto* g : {c2, c11, root, c1}) g->AddComponent<Probe>()->label = g->name();
    c2->SetActive(false);
    std::vector<std::string> names;
    for (auto* p : root->GetComponentsInChildren<Probe>()) names.push_back(p->label);
    EXPECT_EQ(names, (std::vector<std::string>{"R", "C1", "C11"}));
    names.clear();
    for (auto* p : root->GetComponentsInChildren<Probe>(true)) names.push_back(p->label);
    EXPECT_EQ(names, (std::vector<std::string>{"R", "C1", "C11", "C2"}));
    // A path given to GameObject::Find starts with the root's name; one given to a transform
    // starts below it.
    EXPECT_EQ(GameObject::Find("R/C1/C11"), c11);
    EXPECT_EQ(root->transform()->Find("C1/C11"), c11->transform());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    auto* go = GameObject::Create("Bad");
    auto* t = go->AddComponent<Thrower>();
    auto* p = GameObject::Create("Good")->AddComponent<Probe>();
    (void)p;
    StepFrames(2);
    // Throwing does not switch the behaviour off: it is updated again in the second frame.
    EXPECT_EQ(t->updates, 2);
    // The other object still gets its LateUpdate in both frames, so the exception did not cut
    // either one short.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "p.LateUpdate"), 2);
    EXPECT_TRUE(Log::Contains("boom in update"));
}

TEST_F(LifecycleTest, ReparentKeepsWorldPositionAndMirroring) {
    auto* a = GameObject::Create("A");
    a->transform()->setLocalPosition({100, 50, 0});
    a->transform()->setLocalScale({-1, 1, 1});
    auto* b = GameObject::Create("B");
    b->transform()->setPosition({130, 60, 0});
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), (Vector3{130, 60, 0}));
    // The parent is at (100, 50) and mirrored in x: (130 - 100) / -1 = -30, and 60 - 50 = 10.
    EXPECT_EQ(b->transform()->localPosition(), (Vector3{-30, 10, 0}));
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

TEST_F(LifecycleTest, SendMessageReachesHandlersOnly) {
    struct Listener : Behaviour {
        bool got = false;
        bool ReceiveMessage(std::string_view m, const Variant& arg) override {
            // Returning false marks the message as not handled here. The name is checked before
            // the argument is read, because std::get throws if the variant holds another type.
            if (m != "Enable") return false;
            got = std::get<bool>(arg);
            return true;
        }
    };
    auto* go = GameObject::Create("A");
    auto* l = go->AddComponent<Listener>();
    // Has no handler of its own, so the message has to pass it by without failing.
    go->AddComponent<Probe>();
    go->SendMessage("Enable", true);
    EXPECT_TRUE(l->got);
}

}  // namespace
