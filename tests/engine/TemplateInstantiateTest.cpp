// Templates load as inert trees; Instantiate makes independent live copies with remapped
// references, fields in place before Awake, and bound handlers that call into the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/BoundCall.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// JSON text is built into an inert object tree, copied into live objects, and checked for field
// values, references and method calls. The fixture registers two component types by name before a
// test loads anything, because both the JSON and the bound calls refer to types and methods by
// those names. The components record what happens to them, and this file-wide tally of Awake calls
// is set back to zero in each SetUp, so that one test's copies do not count in the next.
int g_awakes = 0;

class Counter : public Behaviour {
  public:
    int step = 1;
    std::string label;
    Ref<GameObject> target;
    Ref<Counter> peer;
    std::vector<BoundCall> onFire;

    int hits = 0;
    // Stays at -1 until Awake runs, so a copy whose fields arrived too late would show the default
    // step of 1 here and not the template's 2.
    int stepSeenInAwake = -1;
    void Awake() override {
        ++g_awakes;
        stepSeenInAwake = step;
    }
    void Hit(int n) { hits += n; }
    void Reset() { hits = 0; }

    // The names listed here are the keys used under "fields" in the JSON. The two recording
    // members, hits and stepSeenInAwake, are left out, so they are not template data.
    ENGINE_FIELDS(Counter, ENGINE_FIELD(step) ENGINE_FIELD(label) ENGINE_FIELD(target) ENGINE_FIELD(peer)
                               ENGINE_FIELD(onFire))
};

// Registered without methods of its own, so Hit and Reset can be reached on it only through its
// registered base.
class SpecialCounter : public Counter {};

// References are written as paths below the root: "Body/Label" names an object, while "Body" in
// peer stands for the Counter on that object. The tree holds two Counters, one on the root and one
// on Body, which the Awake and object counts in the tests rely on.
constexpr const char* kPanel = R"({
  "name": "Panel", "layer": 5,
  "transform": {"localPosition": {"x": 1, "y": 2, "z": 0}, "localScale": {"x": 2, "y": 2, "z": 1}},
  "components": [{"type": "Counter", "fields": {
      "step": 2, "label": "Sword", "target": "Body/Label", "peer": "Body",
      "onFire": [{"target": "Body", "component": "Counter", "method": "Hit", "argument": 3}]}}],
  "children": [
    {"name": "Body", "tag": "Player",
     "components": [{"type": "Counter", "fields": {"step": 7}}],
     "children": [{"name": "Label", "active": false}]}
  ]
})";

class TemplateTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_awakes = 0;
        ComponentRegistry* reg = ComponentRegistry::Current();
        ASSERT_NE(reg, nullptr);
        reg->Register<Counter>("Counter").Method("Hit", &Counter::Hit).Method("Reset", &Counter::Reset);
        reg->Register<SpecialCounter>("SpecialCounter").Base("Counter");
    }
    // A failed build is reported with its error text but null is still returned, so callers check
    // the result before using it.
    GameObject* Load(const char* json) {
        std::string error;
        GameObject* g = BuildTemplateFromText(json, "test", &error);
        EXPECT_NE(g, nullptr) << error;
        return g;
    }
};

TEST_F(TemplateTest, LoadedTemplateIsInertUnfindableAndReadable) {
    GameObject* t = Load(kPanel);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isInert());
    EXPECT_EQ(g_awakes, 0);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    // Name, tag and type searches all miss the template, while GetComponent and path lookups that
    // start from its own root still work, as the checks below show.
    EXPECT_EQ(FindObjectOfType<Counter>(true), nullptr);
    StepFrames(2);  // a frame gives it no Start or Update either
    auto* c = t->GetComponent<Counter>();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->started());
    EXPECT_EQ(c->step, 2);
    EXPECT_EQ(c->label, "Sword");
    EXPECT_EQ(t->layer(), 5);
    EXPECT_EQ(t->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(c->target.get(), t->transform()->Find("Body/Label")->gameObject());
    EXPECT_EQ(c->peer.get(), t->transform()->Find("Body")->gameObject()->GetComponent<Counter>());
    EXPECT_FALSE(c->target->activeSelf());
}

TEST_F(TemplateTest, TwoInstancesAreIndependentLiveCopies) {
    GameObject* t = Load(kPanel);
    ASSERT_TRUE(t);
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t, Vector3(10, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Panel(Clone)");
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->name(), "Body");
    EXPECT_FALSE(a->isInert());
    // Two components in each of two copies make four; the template's own two must add nothing.
    EXPECT_EQ(g_awakes, 4) << "Awake of both components of both copies, before Instantiate returned";

    auto* ca = a->GetComponent<Counter>();
    auto* cb = b->GetComponent<Counter>();
    EXPECT_EQ(ca->stepSeenInAwake, 2) << "fields must be copied before Awake";
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 0));

    // References point into each copy, never into the template or the other copy.
    GameObject* aBody = a->transform()->Find("Body")->gameObject();
    EXPECT_EQ(ca->target.get(), a->transform()->Find("Body/Label")->gameObject());
    EXPECT_EQ(ca->peer.get(), aBody->GetComponent<Counter>());
    EXPECT_NE(cb->peer.get(), ca->peer.get());
    EXPECT_FALSE(ca->target->activeSelf());
    // Both copies have a Body tagged Player, and the search returns the one in the copy made
    // first.
    EXPECT_EQ(GameObject::FindWithTag("Player"), aBody);

    ca->step = 99;
    EXPECT_EQ(cb->step, 2);
    EXPECT_EQ(t->GetComponent<Counter>()->step, 2);

    // The bound handler calls the copy's own Body.
    ASSERT_EQ(ca->onFire.size(), 1u);
    EXPECT_TRUE(ca->onFire[0].Invoke());
    EXPECT_EQ(aBody->GetComponent<Counter>()->hits, 3);
    EXPECT_EQ(cb->peer->hits, 0);
    EXPECT_EQ(t->transform()->Find("Body")->gameObject()->GetComponent<Counter>()->hits, 0);

    // The template itself is still inert and unseen.
    EXPECT_EQ(FindObjectsOfType<Counter>().size(), 4u);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
}

TEST_F(TemplateTest, CopyOfLiveObjectKeepsOutsideReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* c = root->AddComponent<Counter>();
    c->target = Ref<GameObject>(outside);
    c->peer = Ref<Counter>(child->AddComponent<Counter>());
    GameObject* parent = GameObject::Create("Parent");
    // Given a component, Instantiate copies its whole object, children included, and returns the
    // matching component on the copy. A reference to something inside the copied tree is
    // redirected to the copy's counterpart, while one to an object outside it is kept as it is.
    auto* copy = Instantiate(c, parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->gameObject()->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->target.get(), outside);
    EXPECT_EQ(copy->peer.get(), copy->transform()->GetChild(0)->gameObject()->GetComponent<Counter>());
    EXPECT_NE(copy->peer.get(), c->peer.get());
}

TEST_F(TemplateTest, MessagesReachRegisteredMethodsThroughBases) {
    GameObject* g = GameObject::Create("G");
    auto* s = g->AddComponent<SpecialCounter>();
    g->SendMessage("Hit", Variant(4));
    EXPECT_EQ(s->hits, 4);
    // A text cannot be turned into the int that Hit takes, so the method is not run and hits stays
    // at 4. The log line names Counter, where the method is registered, although the object holds
    // a SpecialCounter.
    g->SendMessage("Hit", Variant(std::string("four")));
    EXPECT_EQ(s->hits, 4);
    EXPECT_TRUE(Log::Contains("Counter.Hit cannot take a text"));
    g->SendMessage("Reset", Variant(1));  // a method without a parameter ignores the argument
    EXPECT_EQ(s->hits, 0);

    // The call asks for "Counter" and finds the SpecialCounter through its registered base. Reset
    // has just put hits at 0, so an argument of 2 gives exactly 2.
    BoundCall call{Ref<GameObject>(g), "Counter", "Hit", Variant(2)};
    EXPECT_TRUE(call.Invoke());
    EXPECT_EQ(s->hits, 2);
    BoundCall missing{Ref<GameObject>(g), "Counter", "Fly", {}};
    EXPECT_FALSE(missing.Invoke());
    Object::Destroy(g);
    StepFrames(1);
    EXPECT_FALSE(call.Invoke()) << "a handler whose target is gone is dropped quietly";
}

TEST_F(TemplateTest, RefusedTemplateNamesTheProblemAndLeavesNothing) {
    struct Case {
        const char* json;
        const char* says;
    };
    for (
        const Case& c : {
            Case{R"({"name":"A","components":[{"type":"Nope"}]})", "unknown component type 'Nope'"},
            Case{
                R"({"name":"A","children":[{"name":"B","components":[{"type":"Counter","fields":{"step":"x"}}]}]})",
                "A/B (Counter): field 'step'"},
            Case{R"({"name":"A","components":[{"type":"Counter","fields":{"onFire":[{"argument":[1]}]}}]})",
                 "field 'onFire[0].argument'"},
            Case{R"({"name":"A","transform":{"type":"Counter"}})", "unknown transform type"},
            Case{R"({"name":"A","active":1})", "'active'"},
            Case{"[1]", "must be a JSON object"},
            Case{"{", "parse"},
        }) {
        // The count is taken before the build and again after a stepped frame, so a tree that was
        // partly built when the error came up must be gone by then. The second case, for example,
        // has already reached child B when its field is refused.
        std::size_t before = rt().liveObjectCount();
        std::string error;
        EXPECT_EQ(BuildTemplateFromText(c.json, "Prefabs/Bad", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
        EXPECT_NE(error.find("Prefabs/Bad"), std::string::npos) << error;
        StepFrames(1);
        EXPECT_EQ(rt().liveObjectCount(), before) << "a refused template left objects: " << c.json;
    }
}

TEST_F(TemplateTest, UnresolvedReferenceIsLoggedAndLeftEmpty) {
    // A path that leads nowhere does not refuse the template, unlike a field of the wrong type:
    // the tree is still built, the reference stays empty and the log names the path.
    GameObject* t = Load(R"({"name":"A","components":[{"type":"Counter","fields":{"target":"Ghost"}}]})");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->GetComponent<Counter>()->target);
    EXPECT_TRUE(Log::Contains("'Ghost'"));
}

}  // namespace
