// Trigger contacts on the fixed step: enter, stay and exit between moving boxes, delivered after
// the step in creation order; bodies under gravity, drag and impulses; presses on world colliders.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/registry/Instantiate.h"
#include "engine/registry/Template.h"
#include "engine/routine/Routine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct ContactProbe : Behaviour, ITriggerHandler2D {
    std::vector<std::string>* log = nullptr;
    void Record(const char* what, Collider2D* other) {
        log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
    void OnTriggerEnter2D(Collider2D* o) override { Record("enter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Record("stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Record("exit", o); }
};

class PhysicsTest : public testing_support::EngineFixture {
  protected:
    std::vector<std::string> log;

    GameObject* Box(const std::string& name, Vector3 pos, Vector2 velocity, bool body = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        go->AddComponent<BoxCollider2D>()->setSize({1.0f, 1.0f});
        if (body) {
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->setIsKinematic(true);
            rb->setVelocity(velocity);
        }
        go->AddComponent<ContactProbe>()->log = &log;
        return go;
    }
    void FixedSteps(int n) { StepFrames(n, 0.02); }
};

TEST_F(PhysicsTest, TwoMovingBoxesEnterStayAndExitInCreationOrder) {
    // A moves right, B left at 10 units/s: the gap between centres (3.2) closes by 0.4 a step and
    // the unit boxes overlap while it is below 1 on either side.
    Box("A", {-1.6f, 0.0f, 0.0f}, {10.0f, 0.0f});
    Box("B", {1.6f, 0.0f, 0.0f}, {-10.0f, 0.0f});
    FixedSteps(5);  // 1.2 apart
    EXPECT_TRUE(log.empty());
    FixedSteps(1);  // 0.8
    EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));
    log.clear();
    FixedSteps(4);  // 0.4, 0, -0.4, -0.8
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log[6], "A stay B");
    EXPECT_EQ(log[7], "B stay A");
    log.clear();
    FixedSteps(1);  // -1.2: apart on the other side
    EXPECT_EQ(log, (std::vector<std::string>{"A exit B", "B exit A"}));
    log.clear();
    FixedSteps(5);
    EXPECT_TRUE(log.empty());
}

// Inside a fixed step: FixedUpdate, then the physics step and its trigger callbacks, then the
// routines waiting on the fixed step, which see what the callbacks did.
TEST_F(PhysicsTest, FixedStepWaitsResumeAfterThatStepsTriggerCallbacks) {
    struct FixedWaiter : Behaviour {
        std::vector<std::string>* log = nullptr;
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        Routine Run() {
            while (true) {
                co_await WaitForFixedUpdate();
                log->push_back("fixed wait");
            }
        }
    };
    Box("A", {0, 0, 0}, {});
    Box("B", {0.5f, 0, 0}, {}, false);
    auto* w = GameObject::Create("W")->AddComponent<FixedWaiter>();
    w->log = &log;
    w->StartRoutine(w->Run());
    StepFrames(1, 0.0);  // Start, no fixed step
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "A enter B", "B enter A", "fixed wait"}));
}

TEST_F(PhysicsTest, ContactsOfOneStepArriveInColliderCreationOrder) {
    // Created in the order C1, C2, C3, all overlapping a moving trigger T made last.
    Box("C1", {0, 0, 0}, {}, false);
    Box("C2", {0, 0, 0}, {}, false);
    Box("C3", {0, 0, 0}, {}, false);
    Box("T", {0, 0, 0}, {});
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C1 enter T", "T enter C1", "C2 enter T", "T enter C2",
                                             "C3 enter T", "T enter C3"}));
}

TEST_F(PhysicsTest, PairsNeedATriggerAndAMovingBody) {
    GameObject* a = Box("A", {0, 0, 0}, {}, false);
    Box("B", {0, 0, 0}, {}, false);  // two colliders without bodies never meet
    FixedSteps(2);
    EXPECT_TRUE(log.empty());
    auto* rb = a->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Static);
    FixedSteps(2);
    EXPECT_TRUE(log.empty());
    rb->setIsKinematic(true);
    for (auto* c : FindObjectsOfType<BoxCollider2D>())
        c->setIsTrigger(false);  // solid pairs are not reported
    FixedSteps(2);
    EXPECT_TRUE(log.empty());
    a->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    FixedSteps(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsTest, DisablingOrDestroyingASideEndsTheContact) {
    GameObject* a = Box("A", {0, 0, 0}, {});
    GameObject* b = Box("B", {0, 0, 0}, {});
    FixedSteps(1);
    log.clear();
    b->GetComponent<BoxCollider2D>()->setEnabled(false);
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A exit B", "B exit A"}));
    b->GetComponent<BoxCollider2D>()->setEnabled(true);
    FixedSteps(1);
    log.clear();
    b->SetActive(false);  // an inactive object hears nothing, the other side still does
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A exit B"}));
    b->SetActive(true);
    FixedSteps(1);
    log.clear();
    Object::Destroy(b);
    FixedSteps(1);  // still there until the end of the frame
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    FixedSteps(1);  // gone: a destroyed side is never handed to a callback
    EXPECT_TRUE(log.empty());
    EXPECT_NE(a->GetComponent<ContactProbe>(), nullptr);
}

TEST_F(PhysicsTest, CallbacksThatDestroyAreDeferredAndOthersStillHear) {
    struct Killer : Behaviour, ITriggerHandler2D {
        void OnTriggerEnter2D(Collider2D* other) override { Object::Destroy(other->gameObject()); }
    };
    GameObject* a = Box("A", {0, 0, 0}, {});
    a->AddComponent<Killer>();
    GameObject* b = Box("B", {0, 0, 0}, {});
    Ref<GameObject> rb(b);
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter B", "B enter A"}));  // B still hears it this step
    EXPECT_FALSE(rb);
}

// Each collider keeps its handlers between steps: one added mid-contact, on the collider's
// object or on its body's parent object, must hear the contact's next calls in order; a body
// put on later counts as well, and leaving it ends the contact.
TEST_F(PhysicsTest, HandlersAddedMidContactOnTheObjectOrTheBodysParentHearItsNextCalls) {
    struct EnterOnly : Behaviour, ITriggerHandler2D {
        std::vector<std::string>* log = nullptr;
        void OnTriggerEnter2D(Collider2D*) override { log->push_back("enter-only enter"); }
        void OnTriggerExit2D(Collider2D*) override { log->push_back("enter-only exit"); }
    };
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<BoxCollider2D>()->setSize({1.0f, 1.0f});
    Box("T", {0, 0, 0}, {}, false);  // a still trigger with a probe
    FixedSteps(1);
    EXPECT_TRUE(log.empty());  // neither side moves
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->setIsKinematic(true);
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"T enter C"}));  // nobody on C's side listens yet
    log.clear();
    parent->AddComponent<ContactProbe>()->log = &log;  // on the body's object
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"P stay T", "T stay C"}));  // C was made first
    log.clear();
    child->AddComponent<EnterOnly>()->log = &log;  // on the collider's own object, before the body's
    child->AddComponent<ContactProbe>()->log = &log;
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C stay T", "P stay T", "T stay C"}));
    log.clear();
    child->transform()->SetParent(nullptr);  // leaves the body: no moving side any more
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter-only exit", "C exit T", "P exit T", "T exit C"}));
}

TEST_F(PhysicsTest, DynamicBodiesFallWithGravityScaleAndDragAndTakeImpulses) {
    GameObject* go = GameObject::Create("Body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->setGravityScale(2.0f);
    Physics2D::Get().setGravity({0.0f, -10.0f});
    FixedSteps(50);  // 1 s
    EXPECT_NEAR(rb->velocity().y, -20.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, -10.2f, 1e-2f);  // semi-implicit Euler

    rb->setGravityScale(0.0f);
    rb->setVelocity({});
    rb->AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().x, 3.0f);  // at once
    rb->setDrag(5.0f);
    FixedSteps(1);
    EXPECT_NEAR(rb->velocity().x, 3.0f / 1.1f, 1e-5f);

    rb->setIsKinematic(true);
    rb->setVelocity({});
    rb->AddForce({100.0f, 0.0f}, ForceMode2D::Impulse);  // kinematic bodies are not pushed
    EXPECT_EQ(rb->velocity(), Vector2::zero());
    rb->MovePosition({4.0f, 5.0f});
    FixedSteps(1);
    EXPECT_EQ(go->transform()->position().xy(), (Vector2{4.0f, 5.0f}));
}

TEST_F(PhysicsTest, PointerDownReachesTheNearestColliderThroughTheMainCamera) {
    struct Pressed : Behaviour, IMouseDownHandler {
        int* n;
        void OnMouseDown() override { ++*n; }
    };
    GameObject* cam = GameObject::Create("Cam");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->setPosition({10.0f, 0.0f, -10.0f});
    int far = 0, near = 0;
    GameObject* f = GameObject::Create("Far");
    f->transform()->setPosition({10.0f, 0.0f, 5.0f});
    f->AddComponent<BoxCollider2D>()->setSize({2.0f, 2.0f});
    f->AddComponent<Pressed>()->n = &far;
    GameObject* n = GameObject::Create("Near");
    n->transform()->setPosition({10.0f, 0.0f, 1.0f});
    n->AddComponent<BoxCollider2D>()->setSize({2.0f, 2.0f});
    n->AddComponent<Pressed>()->n = &near;

    Vector2 centre = DrawList::Get().screenSize() * 0.5f;  // the camera looks at x = 10
    Input::state().InjectPointer(PointerAction::Down, centre);
    Step(0.02);
    EXPECT_EQ(near, 1);
    EXPECT_EQ(far, 0);
    n->GetComponent<BoxCollider2D>()->setEnabled(false);
    Input::state().InjectPointer(PointerAction::Up, centre);
    Input::state().InjectPointer(PointerAction::Down, centre);
    Input::state().InjectPointer(PointerAction::Down, {0.0f, 0.0f});  // off every collider
    Step(0.02);
    EXPECT_EQ(far, 1);
    EXPECT_EQ(near, 1);
}

TEST_F(PhysicsTest, ATemplateMadeProjectileKeepsItsFieldsAndMeetsItsTarget) {
    std::string error;
    GameObject* tmpl = BuildTemplateFromText(R"({"name": "Bolt", "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": true, "offset": {"x": 0.5, "y": 0}, "size": {"x": 2, "y": 1}}},
        {"type": "Rigidbody2D", "fields": {"bodyType": 1, "velocity": {"x": 10, "y": 0}, "gravityScale": 0}}]})",
                                             "Prefabs/Bolt", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    GameObject* bolt = Instantiate(tmpl);
    bolt->AddComponent<ContactProbe>()->log = &log;
    auto* box = bolt->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size(), (Vector2{2.0f, 1.0f}));
    EXPECT_TRUE(bolt->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_EQ(box->bounds(), (Rect{-0.5f, -0.5f, 2.0f, 1.0f}));
    Box("Target", {3.1f, 0.0f, 0.0f}, {}, false);
    FixedSteps(5);  // the front edge at 2.5, short of the target's 2.6
    EXPECT_TRUE(log.empty());
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Bolt(Clone) enter Target", "Target enter Bolt(Clone)"}));
}

}  // namespace
