// Singleton bases, component caches, shared waits, routes and listeners, stepped on the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/BaseListener.h"
#include "game/frame/PatternsSingleton.h"
#include "game/frame/Route.h"
#include "game/frame/SelfCreatedSingleton.h"
#include "game/frame/Singleton.h"
#include "game/frame/Yielders.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/InitController.h"
#include "game/frame/MenuController.h"
#include "game/presentation/scene/BackgroundController.h"
#include "support/EngineFixture.h"

using engine::GameObject;

// Adds nothing of its own; the separate type gives the singleton template a static of its own, and
// the inherited component caches are tested through it too.
class Keeper : public Singleton<Keeper> {};
// An empty behaviour of a type unrelated to Keeper, used to bring something else into the scene.
class EnableCounter : public engine::Behaviour {};
class PatternKeeper : public Quillora::Patterns::Singleton<PatternKeeper> {};
namespace Quillora::Tools {
// The namespace matters: the object this singleton creates is named after the full type name, with
// dots between the parts.
class SelfMade : public SelfCreatedSingleton<SelfMade> {};
}  // namespace Quillora::Tools

namespace {

class FrameBases : public testing_support::EngineFixture {};

Keeper* MakeKeeper(const char* name, bool active = true) {
    GameObject* go = GameObject::Create(name);
    // The state is set before the component is added, so an inactive keeper does not get enabled
    // for a moment and fill the static.
    go->SetActive(active);
    return go->AddComponent<Keeper>();
}

TEST_F(FrameBases, SingletonIgnoresInactiveObjectsUntilEnabled) {
    Keeper* k = MakeKeeper("k", false);
    // This miss must not be final: the same call has to find the keeper once its object is active.
    EXPECT_EQ(Keeper::Instance(), nullptr);
    k->gameObject()->SetActive(true);
    EXPECT_EQ(Keeper::Instance(), k);
}

TEST_F(FrameBases, SingletonMissStandsAcrossFramesUntilAKeeperComesIntoTheScene) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    StepFrames(3);
    // A component of another type comes into the scene, which must not turn the remembered miss
    // into a find.
    GameObject::Create("other")->AddComponent<EnableCounter>();
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // A disabled keeper runs no OnEnable to fill the static: only the appearance of its type on an
    // active object tells the search to run again.
    Keeper* k = MakeKeeper("k", false);
    // Disabled while its object is still inactive; after activation it would be too late, as the
    // keeper would already have been enabled.
    k->setEnabled(false);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    k->gameObject()->SetActive(true);
    // A disabled component on an active object is a valid answer; only inactive objects are left
    // out of the search.
    EXPECT_EQ(Keeper::Instance(), k);
}

TEST_F(FrameBases, SingletonKeepsItsFirstAndForgetsOnAnyDestroy) {
    Keeper* a = MakeKeeper("a");
    Keeper* b = MakeKeeper("b");
    // The second keeper does not replace the first, although it was enabled later.
    EXPECT_EQ(Keeper::Instance(), a);
    // The stored instance stays even while inactive: there is no new search.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Keeper::Instance(), a);
    // Destroying another instance empties the static; the next search sees no active one.
    engine::Object::Destroy(b->gameObject());
    // Destroy takes effect as the frame runs, so a frame has to pass before the static is looked
    // at.
    StepFrames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Keeper::Instance(), a);
}

TEST_F(FrameBases, DestroyedStoredInstanceLeadsToANewSearch) {
    Keeper* a = MakeKeeper("a");
    EXPECT_EQ(Keeper::Instance(), a);
    // Added while the first keeper is stored, so this one can only become the instance through a
    // new search after the first is gone.
    Keeper* b = MakeKeeper("b");
    engine::Object::Destroy(a->gameObject());
    StepFrames(1);
    EXPECT_EQ(Keeper::Instance(), b);
    engine::Object::Destroy(b->gameObject());
    StepFrames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // Templates are data, never singletons.
    GameObject::CreateInert("template")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(FrameBases, StaticsDoNotSurviveARestart) {
    EXPECT_NE(MakeKeeper("a"), nullptr);
    // Fills the static before the restart; otherwise there would be no old handle that could
    // survive it.
    EXPECT_NE(Keeper::Instance(), nullptr);
    Restart();
    // A stale handle could name an object of the new runtime in the same slot.
    GameObject::Create("other");
    GameObject::Create("other2");
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(FrameBases, PatternsSingletonHasItsOwnStatic) {
    // Checked at compile time: this base does not bring in the cached component lookups that come
    // with CachedObject.
    static_assert(!std::is_base_of_v<CachedObject, PatternKeeper>);
    GameObject* go = GameObject::Create("p");
    auto* p = go->AddComponent<PatternKeeper>();
    EXPECT_EQ(PatternKeeper::Instance(), p);
    engine::Object::Destroy(go);
    StepFrames(1);
    EXPECT_EQ(PatternKeeper::Instance(), nullptr);
}

TEST_F(FrameBases, SelfCreatedSingletonMakesOneObjectThatSurvivesLoads) {
    // The scene builds nothing, so an object found after loading it was either made by the test or
    // kept across the load.
    rt().scenes().RegisterScene("Empty", [] {});
    rt().scenes().LoadSceneNow("Empty");
    EXPECT_EQ(Singleton<Quillora::Tools::SelfMade>::Instance(), nullptr);  // the base never creates
    auto* made = Quillora::Tools::SelfMade::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Quillora.Tools.SelfMade");
    // The second call returns the first object instead of creating another.
    EXPECT_EQ(Quillora::Tools::SelfMade::Instance(), made);
    // This load is carried out by the following frames, unlike LoadSceneNow above, hence the steps
    // before the check.
    rt().scenes().LoadScene("Empty");
    StepFrames(2);
    EXPECT_EQ(Quillora::Tools::SelfMade::Instance(), made);
    int named = 0;
    // The comparison adds 1 for each match, so a second object made after the reload would give 2
    // even if the pointer check passed.
    for (GameObject* g : rt().AllGameObjects()) named += g->name() == "Quillora.Tools.SelfMade";
    EXPECT_EQ(named, 1);
}

TEST_F(FrameBases, ComponentCachesLookUpOnce) {
    GameObject* go = GameObject::Create("unit");
    auto* c = go->AddComponent<Keeper>();
    EXPECT_EQ(c->cachedTransform(), go->transform());
    EXPECT_EQ(c->cachedSceneObject(), go);
    // A plain object has no RectTransform; the lookup answers null and does not add one.
    EXPECT_EQ(c->cachedRectTransform(), nullptr);
    EXPECT_EQ(c->CustomTransform(), go->transform());
    // No "Sprite" child at the first look: a child added later is not noticed.
    EXPECT_EQ(c->cachedAnimator(), nullptr);
    GameObject* sprite = GameObject::Create("Sprite", go);
    sprite->AddComponent<engine::SpriteAnimator>();
    // The earlier null was stored as the answer, so code that adds the child late must do so
    // before the first lookup.
    EXPECT_EQ(c->cachedAnimator(), nullptr);
    // Without a collider no body is made.
    EXPECT_EQ(c->cachedRigidbody(), nullptr);
    // Asking for the body must leave the object unchanged, so the absence is checked on the object
    // and not only through the cache.
    EXPECT_EQ(go->GetComponent<engine::Rigidbody2D>(), nullptr);

    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("panel");
    auto* u = ui->AddComponent<Keeper>();
    EXPECT_NE(u->cachedRectTransform(), nullptr);
    GameObject* withSprite = GameObject::Create("hero");
    GameObject::Create("Sprite", withSprite)->AddComponent<engine::SpriteAnimator>();
    EXPECT_NE(withSprite->AddComponent<Keeper>()->cachedAnimator(), nullptr);
}

TEST_F(FrameBases, CachedRigidbodyIsAddedOnceForATriggerVolume) {
    GameObject* go = GameObject::Create("trigger");
    // The collider has to be there before the body is asked for: without one, the lookup gives
    // null and makes nothing.
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    auto* c = go->AddComponent<Keeper>();
    engine::Rigidbody2D* body = c->cachedRigidbody();
    ASSERT_NE(body, nullptr);
    // The added body must not move the object by itself, hence kinematic and without gravity.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
    // The second call must return the body made by the first, and the count below shows that no
    // other was added.
    EXPECT_EQ(c->cachedRigidbody(), body);
    EXPECT_EQ(go->GetComponents<engine::Rigidbody2D>().size(), 1u);
    // A cached component that was destroyed reads as absent.
    engine::Object::Destroy(box);
    StepFrames(1);
    EXPECT_EQ(c->cachedBoxCollider(), nullptr);
}

// Marks 1 before the wait and 2 after it. The routine keeps only a pointer, so the vector has to
// outlive it.
engine::Routine WaitHalfSecond(std::vector<int>* marks) {
    marks->push_back(1);
    co_await Yielders::Get(0.5f);
    marks->push_back(2);
}

TEST_F(FrameBases, LocatorReadsThroughTheStartUpController) {
    // Without a start-up controller the lookups give null. These misses are not kept, since the
    // handler is found once the controller exists.
    EXPECT_EQ(CachedObject::DIALOGUE_HANDLER(), nullptr);
    EXPECT_EQ(CachedObject::ITEM_DATA(), nullptr);
    auto* root = engine::GameObject::Create("Root");
    auto* init = root->AddComponent<InitController>();
    auto* inner = engine::GameObject::Create("Inner", root);
    inner->SetActive(false);  // an inactive handler is still found
    auto* handler = engine::GameObject::Create("DialogueHandler", inner)->AddComponent<DialogueHandler>();
    EXPECT_EQ(CachedObject::INIT(), init);
    EXPECT_EQ(CachedObject::DIALOGUE_HANDLER(), handler);
    // Looked up once: a later handler does not replace the first answer.
    engine::Object::Destroy(handler->gameObject());
    StepFrames(1);
    engine::GameObject::Create("Late", root)->AddComponent<DialogueHandler>();
    // The stored answer stays even though its object is gone: it reads as null and the search does
    // not move on to the late handler.
    EXPECT_EQ(CachedObject::DIALOGUE_HANDLER(), nullptr);
}

TEST_F(FrameBases, YieldersShareOneWaitPerDuration) {
    EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.5f));
    // Durations are told apart by their exact value, without rounding to a near one.
    EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.50001f));
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
    // NaN is not equal even to itself, so it cannot work as a lookup key; it has to share the wait
    // of zero length.
    EXPECT_EQ(&Yielders::Get(std::nanf("")), &Yielders::Get(0.0f));

    std::vector<int> marks;
    auto* k = GameObject::Create("waiter")->AddComponent<Keeper>();
    k->StartRoutine(WaitHalfSecond(&marks));
    // Four frames of 0.1 s make 0.4 s, short of the half second, so only the first mark is there.
    StepFrames(4, 0.1);
    EXPECT_EQ(marks, (std::vector<int>{1}));
    // Two more frames reach 0.6 s. Five would land right on the limit, where rounding could decide
    // the result.
    StepFrames(2, 0.1);
    EXPECT_EQ(marks, (std::vector<int>{1, 2}));
}

// Records the argument of each "Enable" message in order, so the test can see what a route tells
// the components beside it.
class EnableProbe : public engine::Behaviour {
  public:
    std::vector<bool> calls;
    bool ReceiveMessage(std::string_view method, const engine::Variant& arg) override {
        // Returns false for other messages, so the sender can see that they were not handled here.
        if (method != "Enable") return false;
        // std::get throws if the message carries something other than a bool, so a wrong argument
        // type cannot pass unnoticed.
        calls.push_back(std::get<bool>(arg));
        return true;
    }
};

TEST_F(FrameBases, RouteParksItselfAndTellsItsControllers) {
    GameObject* plain = GameObject::Create("VILLAGE");
    auto* route = plain->AddComponent<Route>();
    EXPECT_FLOAT_EQ(plain->transform()->localPosition().y, 0.0f);
    route->setEnabled(false);
    // A disabled route is moved far down and not deactivated: its object stays active while out of
    // view.
    EXPECT_FLOAT_EQ(plain->transform()->localPosition().y, -10000.0f);

    GameObject* battle = GameObject::Create("BATTLE");
    // The probe is added before the route, because the route already sends its first message when
    // it is added.
    auto* probe = battle->AddComponent<EnableProbe>();
    auto* r = battle->AddComponent<Route>();
    r->setEnabled(false);
    r->setEnabled(true);
    // The first true comes from adding the route, then false and true from the two switches.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(r->cachedRoute(), r);
}

TEST_F(FrameBases, TheLocatorFindsTheTitleMenuAndARouteFindsItsBackgroundOnce) {
    EXPECT_EQ(CachedObject::MENU(), nullptr);
    auto* menu = GameObject::Create("Menu")->AddComponent<MenuController>();
    EXPECT_EQ(CachedObject::MENU(), menu) << "found although it disables itself";

    GameObject* routeGo = GameObject::Create("BATTLE");
    auto* route = routeGo->AddComponent<Route>();
    // The hidden background is the earlier child, so a lookup that ignored the active state would
    // return it in place of the meadow.
    GameObject* hidden = GameObject::Create("Hidden", routeGo);
    hidden->SetActive(false);
    hidden->AddComponent<BackgroundController>();
    auto* meadow = GameObject::Create("Meadow", routeGo)->AddComponent<BackgroundController>();
    EXPECT_EQ(route->bg(), meadow) << "only active children count";
    GameObject::Create("Later", routeGo)->AddComponent<BackgroundController>();
    engine::Object::Destroy(meadow->gameObject());
    StepFrames(1);
    EXPECT_EQ(route->bg(), nullptr) << "looked up once";
    auto* set = GameObject::Create("Set")->AddComponent<BackgroundController>();
    // An assigned background replaces the stored lookup result, even a stored miss, and does not
    // have to be a child of the route.
    route->setBg(set);
    EXPECT_EQ(route->bg(), set);
}

// Writes each call into a log owned by the test, so the order of registering and removing can be
// compared as a whole.
class Listener : public Quillora::BaseListener {
  public:
    std::vector<std::string>* log = nullptr;
    void Init() override { log->push_back("init"); }
    engine::Routine RegisterListeners() override { return Register(log); }
    void RemoveListeners() override { log->push_back("remove"); }
    // A static routine that receives the pointer by value, so after the wait it does not read the
    // listener, which may be gone by then.
    static engine::Routine Register(std::vector<std::string>* log) {
        co_await engine::NextFrame{};
        log->push_back("registered");
    }
};

TEST_F(FrameBases, ListenerRegistersOverFramesAndRemovesOnTheWayOut) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("listener");
    // The object is inactive while the component is added, so the log can be set first. Enabled at
    // once, the listener would start its routine with a null pointer.
    go->SetActive(false);
    auto* l = go->AddComponent<Listener>();
    l->log = &log;
    go->SetActive(true);
    EXPECT_TRUE(log.empty());  // waits a frame for its sources; Init is the owner's call
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"registered"}));
    l->setEnabled(false);
    engine::Object::Destroy(go);
    StepFrames(1);
    // Disabling removes once and destroying removes again, so RemoveListeners has to cope with a
    // second call when nothing is registered any more.
    EXPECT_EQ(log, (std::vector<std::string>{"registered", "remove", "remove"}));
}

}  // namespace
