// What the frame walks: templates stay out of the running game's lists, each hook is called only
// on the behaviours whose type overrides it and that are live, in creation order, and UI layout
// follows what changed without a full pass every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class Recorder : public Behaviour {
  public:
    int value = 0;
    void Update() override {
        if (g_log) g_log->push_back(gameObject()->name());
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

class NoHooks : public Behaviour {};

class PrivateLate : public Behaviour {
  private:
    void LateUpdate() override {}
};

class Derived : public Recorder {};

TEST(FrameHooks, ATypeIsListedOnlyForTheHooksItOverrides) {
    EXPECT_EQ(detail::FrameHooksOf<NoHooks>(), 0);
    EXPECT_EQ(detail::FrameHooksOf<Recorder>(), kHookUpdate);
    EXPECT_EQ(detail::FrameHooksOf<Derived>(), kHookUpdate);
    // A hook overridden in a private section is still an override.
    EXPECT_EQ(detail::FrameHooksOf<PrivateLate>(), kHookLateUpdate);
}

class FrameListsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        EngineFixture::TearDown();
    }
    Recorder* Make(const char* name) { return GameObject::Create(name)->AddComponent<Recorder>(); }
    std::vector<std::string> log;
};

TEST_F(FrameListsTest, TemplatesAreDataUntilInstantiated) {
    GameObject* tmpl = GameObject::CreateInert("Tmpl");
    Recorder* field = tmpl->AddComponent<Recorder>();
    field->value = 7;
    GameObject* child = GameObject::Create("Child", tmpl);
    child->AddComponent<NoHooks>();
    for (GameObject* g : rt().AllGameObjects()) EXPECT_FALSE(g->isInert()) << g->name();
    EXPECT_TRUE(rt().AllBehaviours().empty());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(log.empty());

    ComponentRegistry::Current()->Register<Recorder>("Recorder");
    ComponentRegistry::Current()->Register<NoHooks>("NoHooks");
    GameObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(tmpl->GetComponent<Recorder>()->value, 7);  // still readable
    EXPECT_EQ(FindObjectOfType<Recorder>(), copy->GetComponent<Recorder>());
    StepFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"Tmpl(Clone)"});
}

TEST_F(FrameListsTest, UpdatesRunInCreationOrderAndFollowChangesMadeDuringThePass) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Recorder* c = Make("C");
    Recorder* d = Make("D");
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "D"}));

    // Off and on again keeps its place; a behaviour made through the registry is listed too.
    b->setEnabled(false);
    b->setEnabled(true);
    auto* registry = ComponentRegistry::Current();
    registry->Register<Recorder>("Recorder");
    GameObject* e = GameObject::Create("E");
    e->AddComponentInstance(registry->Find("Recorder")->create());
    // During the pass: A turns C off, destroys D at once and makes F, which starts next frame.
    a->onUpdate = [&] {
        c->setEnabled(false);
        Object::DestroyImmediate(d->gameObject());
        Make("F");
    };
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "E"}));
    a->onUpdate = nullptr;
    c->setEnabled(true);
    b->gameObject()->SetActive(false);
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "E", "F"}));
}

class Counter : public Behaviour {
  public:
    int starts = 0, fixedSteps = 0, updates = 0;
    bool toggleInStart = false;
    void Start() override {
        ++starts;
        if (toggleInStart) {
            setEnabled(false);
            setEnabled(true);
        }
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
};

// The hook lists take a behaviour when it starts: none of its frame hooks run before its Start (a
// fixed step comes first in the frame), and one that turns itself off and on inside Start is
// listed once, not once per time it was turned on.
TEST_F(FrameListsTest, HooksBeginAtStartAndATurnOffAndOnInsideStartListsOnce) {
    auto* plain = GameObject::Create("P")->AddComponent<Counter>();
    auto* toggled = GameObject::Create("T")->AddComponent<Counter>();
    toggled->toggleInStart = true;
    Step(0.02);
    for (Counter* c : {plain, toggled}) {
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->fixedSteps, 0) << "no FixedUpdate before Start";
        EXPECT_EQ(c->updates, 1);
    }
    StepFrames(2, 0.02);
    for (Counter* c : {plain, toggled}) {
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->fixedSteps, 2);
        EXPECT_EQ(c->updates, 3);
    }
}

class LayoutFollows : public ui_test::UiFixture {};

TEST_F(LayoutFollows, ChangesThatLayoutReadsLayOutAgain) {
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {1000, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->setChildControlWidth(false);
    group->setChildForceExpandWidth(false);
    RectTransform* first = MakeRect("First", row->gameObject(), {0, 0}, {100, 100});
    RectTransform* second = MakeRect("Second", row->gameObject(), {0, 0}, {100, 100});
    StepFrames(1);
    float x0 = second->anchoredPosition().x;

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a size",
         [&] {
             first->setSizeDelta({300, 100});
         }},
        {"a plain object hidden", [&] { first->gameObject()->SetActive(false); }},
        {"shown again", [&] { first->gameObject()->SetActive(true); }},
        {"a group setting", [&] { group->setSpacing(50); }},
        {"a sibling order", [&] { second->SetAsFirstSibling(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float before = second->anchoredPosition().x;
        c.change();
        StepFrames(1);
        EXPECT_NE(second->anchoredPosition().x, before);
    }
    EXPECT_NE(second->anchoredPosition().x, x0);
}

TEST_F(LayoutFollows, AnotherTextIsShapedAndLaidOutAnew) {
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {1000, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->setChildForceExpandWidth(false);
    auto* label = MakeRect("Label", row->gameObject(), {0, 0}, {10, 100})->gameObject()->AddComponent<Text>();
    label->setText("ab");
    RectTransform* after = MakeRect("After", row->gameObject(), {0, 0}, {100, 100});
    StepFrames(1);
    float narrow = after->anchoredPosition().x;
    float width = label->preferredWidth();
    label->setText("abcdefgh");
    EXPECT_GT(label->preferredWidth(), width);
    StepFrames(1);
    EXPECT_GT(after->anchoredPosition().x, narrow);
    // The colour is part of the shaped pieces: a new one reaches the drawn text.
    label->setColor({1, 0, 0, 1});
    StepFrames(1);
    bool red = false;
    for (const DrawCommand& cmd : DrawList::Get().commands())
        if (cmd.kind == DrawKind::Text && cmd.text == "abcdefgh") red = cmd.color == Color{1, 0, 0, 1};
    EXPECT_TRUE(red);
}

}  // namespace
