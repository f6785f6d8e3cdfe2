// Multicast events and one-shot callback lists: keys, snapshots and owners that go away.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Fires an Event<int> at member functions, a free function and a lambda, and checks who ran and in
// what order. Handlers append to this one global log because the free function has no object to
// write to, so the fixture clears it before each test. Handlers also add, remove or throw during a
// call, to show what a running invocation tolerates. The last test does the same for CallbackList
// with a log of its own.
std::vector<std::string> g_calls;

// Offers several handlers on one owner, so the tests can tell a match on the owner from a match on
// owner and member together.
class Listener : public Behaviour {
  public:
    std::string label = "l";
    Event<int>* source = nullptr;
    void OnValue(int v) { g_calls.push_back(label + ":" + std::to_string(v)); }
    // Unsubscribes while its own call is still running, which must not upset the handlers after
    // it.
    void OnceThenLeave(int v) {
        source->RemoveListener(this, &Listener::OnceThenLeave);
        g_calls.push_back(label + ".once:" + std::to_string(v));
    }
    // Adds one more OnValue at each call, so the list grows with every Invoke.
    void AddsAnother(int v) {
        source->AddListener(this, &Listener::OnValue);
        g_calls.push_back(label + ".adds:" + std::to_string(v));
    }
    void Throws(int) { throw std::runtime_error("handler broke"); }
};

void FreeHandler(int v) {
    g_calls.push_back("free:" + std::to_string(v));
}

class EventTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    // The source is set here because the handlers that add or remove themselves dereference it.
    Listener* Make(const char* label) {
        auto* l = GameObject::Create(label)->AddComponent<Listener>();
        l->label = label;
        l->source = &ev;
        return l;
    }
    Event<int> ev;
};

TEST_F(EventTest, HandlersAreKeyedByOwnerAndMember) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    ev.RemoveListener(a, &Listener::OnValue);  // absent: nothing happens
    for (int i = 0; i < 3; ++i) {              // the usual remove-then-add never doubles
        ev.RemoveListener(a, &Listener::OnValue);
        ev.AddListener(a, &Listener::OnValue);
    }
    ev.AddListener(b, &Listener::OnValue);
    ev.AddListener(b, &Listener::OnValue);  // adding twice is allowed
    ev.AddListener(&FreeHandler);
    ev.RemoveListener(a, &Listener::Throws);  // same owner, other member: not a match
    ev.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1", "b:1", "free:1"}));
    // Takes away one of the two equal entries, which is why b is still called once below.
    ev.RemoveListener(b, &Listener::OnValue);
    ev.RemoveListener(&FreeHandler);
    g_calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:2", "b:2"}));
}

// In the first call a's removal skips nobody and b's new handler is not run yet. In the second
// call that handler runs last, while the one added during this call waits in turn.
TEST_F(EventTest, InvocationRunsOverASnapshot) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    ev.AddListener(a, &Listener::OnceThenLeave);
    ev.AddListener(b, &Listener::AddsAnother);
    ev.AddListener(a, &Listener::OnValue);
    ev.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.once:1", "b.adds:1", "a:1"}));
    g_calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.adds:2", "a:2", "b:2"}));
}

TEST_F(EventTest, HandlersOfDestroyedOwnersAreDroppedAndFailuresStayLocal) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    ev.AddListener(a, &Listener::Throws);
    ev.AddListener(a, &Listener::OnValue);
    ev.AddListener(b, &Listener::OnValue);
    int lambdaCalls = 0;
    ListenerId id = ev.AddListener(b, [&](int) { ++lambdaCalls; });
    // The throwing handler comes first; its exception is logged and the remaining handlers still
    // run.
    ev.Invoke(1);
    EXPECT_TRUE(Log::Contains("handler broke"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1"}));
    Object::Destroy(b->gameObject());
    // Destroy takes effect with the frame, so the step is needed before b counts as gone.
    StepFrames(1);
    g_calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:2"}));
    EXPECT_EQ(lambdaCalls, 1);
    // Left are a's Throws and OnValue; b's member handler and its lambda went with b.
    EXPECT_EQ(ev.listenerCount(), 2u);
    ev.RemoveListener(id);  // its owner is gone already: harmless
    ev.RemoveListeners(a);
    EXPECT_TRUE(ev.empty());
}

TEST_F(EventTest, CallbackListRunsEachCallbackOnce) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* gone = GameObject::Create("Gone");
    CallbackList<> list;
    std::vector<std::string> ran;
    list.Add(owner, [&] {
        ran.push_back("first");
        // A null owner ties the callback to no object, so it stays valid. Being added during a
        // run, it waits for the next Invoke.
        list.Add(nullptr, [&] { ran.push_back("added-while-running"); });
    });
    list.Add(gone, [&] { ran.push_back("gone"); });
    Object::Destroy(gone);
    StepFrames(1);
    list.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    list.Invoke();
    // The list is already used up, so this third call runs nothing.
    list.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added-while-running"}));
    EXPECT_TRUE(list.empty());
}

}  // namespace
