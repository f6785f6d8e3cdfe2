// Destroying a tree while its own hooks change the structure: moving children out, making objects
// under it, destroying parts of it again at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs a chosen action from a chosen exit hook.
class Hook : public Behaviour {
  public:
    std::function<void(Hook&)> onDisable, onDestroy;
    std::vector<std::string>* trace = nullptr;
    void OnEnable() override { Rec("OnEnable"); }
    void OnDisable() override {
        Rec("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Rec("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Rec(const char* what) {
        if (trace) trace->push_back(gameObject()->name() + "." + what);
    }
};

enum class Exit { Disable, Destroy };

void SetHook(Hook& h, Exit when, std::function<void(Hook&)> fn) {
    (when == Exit::Disable ? h.onDisable : h.onDestroy) = std::move(fn);
}

class DestructionTest : public testing_support::EngineFixture, public testing::WithParamInterface<Exit> {};

// A pooled effect under a fighter goes back to its pool from its own exit hook while the fighter
// is destroyed: it leaves the tree and lives on, and the pool's child list stays sound.
TEST_P(DestructionTest, ChildMovedOutByAnExitHookLeavesTheTreeAndLivesOn) {
    GameObject* pool = GameObject::Create("Pool");
    GameObject* fighter = GameObject::Create("Fighter");
    GameObject* effect = GameObject::Create("Effect", fighter);
    GameObject* spark = GameObject::Create("Spark", effect);  // the effect's own part goes with it
    GameObject* body = GameObject::Create("Body", fighter);
    Ref<GameObject> poolRef(pool), effectRef(effect), sparkRef(spark), bodyRef(body);
    SetHook(*effect->AddComponent<Hook>(), GetParam(),
            [poolRef](Hook& h) { h.transform()->SetParent(poolRef->transform()); });
    std::vector<std::string> trace;
    effect->GetComponent<Hook>()->trace = &trace;

    Object::Destroy(fighter);
    StepFrames(1);

    ASSERT_TRUE(effectRef);
    ASSERT_TRUE(sparkRef);
    EXPECT_FALSE(bodyRef);
    EXPECT_EQ(effectRef->transform()->parent(), poolRef->transform());
    EXPECT_EQ(sparkRef->transform()->parent(), effectRef->transform());
    EXPECT_FALSE(effectRef->destroyPending());
    EXPECT_FALSE(effectRef->beingDestroyed());
    EXPECT_TRUE(effectRef->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Pool/Effect/Spark"), spark);
    // Enabled again under its pool; moved out before its OnDestroy, it never heard it.
    if (GetParam() == Exit::Disable)
        EXPECT_EQ(trace, (std::vector<std::string>{"Effect.OnDisable", "Effect.OnEnable"}));
    else
        EXPECT_EQ(trace,
                  (std::vector<std::string>{"Effect.OnDisable", "Effect.OnDestroy", "Effect.OnEnable"}));

    // Destroying the pool later frees it cleanly (the sanitizer build catches a stale child).
    Object::Destroy(pool);
    StepFrames(1);
    EXPECT_FALSE(effectRef);
    EXPECT_FALSE(sparkRef);
}

// A death effect made in a hook under the object being destroyed is refused with one log line;
// made at the root it lives on.
TEST_P(DestructionTest, NothingIsMadeCopiedOrMovedUnderATreeBeingDestroyed) {
    GameObject* tmpl = GameObject::CreateInert("SmokeTemplate");
    GameObject* stranger = GameObject::Create("Stranger");
    GameObject* dying = GameObject::Create("Dying");
    GameObject* child = GameObject::Create("Child", dying);
    struct Made {
        GameObject* created = reinterpret_cast<GameObject*>(1);
        GameObject* copied = reinterpret_cast<GameObject*>(1);
        GameObject* atRoot = nullptr;
    } made;
    Ref<GameObject> strangerRef(stranger);
    SetHook(*child->AddComponent<Hook>(), GetParam(), [&, tmpl](Hook& h) {
        GameObject* parent = h.transform()->parent()->gameObject();
        made.created = GameObject::Create("Smoke", parent);
        made.copied = Instantiate(tmpl, parent);
        strangerRef->transform()->SetParent(h.transform());
        made.atRoot = GameObject::Create("Ash");
    });
    Log::ClearCaptured();

    Object::Destroy(dying);
    StepFrames(1);

    EXPECT_EQ(made.created, nullptr);
    EXPECT_EQ(made.copied, nullptr);
    ASSERT_TRUE(strangerRef) << "refused a move into the tree, so it is not freed with it";
    EXPECT_EQ(strangerRef->transform()->parent(), nullptr);
    EXPECT_EQ(GameObject::Find("Smoke"), nullptr);
    EXPECT_EQ(GameObject::Find("SmokeTemplate(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("Ash"), nullptr);
    EXPECT_EQ(Log::Count("which is being destroyed"), 3);
    EXPECT_TRUE(Log::Contains("GameObject creation: 'Smoke' not put under 'Dying'"));
    EXPECT_TRUE(Log::Contains("Instantiate: 'SmokeTemplate' not put under 'Dying'"));
    EXPECT_TRUE(Log::Contains("SetParent: 'Stranger' not put under 'Child'"));
}

// A hook that destroys its own object, its own component or its tree's root at once, during the
// flush or inside a DestroyImmediate: the nested call does nothing and the tree goes as one.
TEST_P(DestructionTest, NestedDestroyImmediateOfATreeBeingDestroyedIsANoOp) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* root = GameObject::Create("Root");
        GameObject* mid = GameObject::Create("Mid", root);
        GameObject* leaf = GameObject::Create("Leaf", mid);
        std::vector<std::string> trace;
        Ref<GameObject> rootRef(root);
        for (GameObject* g : {root, mid, leaf}) {
            Hook* h = g->AddComponent<Hook>();
            h->trace = &trace;
            SetHook(*h, GetParam(), [rootRef](Hook& self) {
                Object::DestroyImmediate(self.gameObject());
                Object::DestroyImmediate(&self);
                Object::DestroyImmediate(rootRef.get());
            });
        }
        Ref<GameObject> leafRef(leaf);
        if (immediate) {
            Object::DestroyImmediate(root);
        } else {
            Object::Destroy(root);
            StepFrames(1);
        }
        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(leafRef);
        EXPECT_EQ(trace, (std::vector<std::string>{"Root.OnDisable", "Mid.OnDisable", "Leaf.OnDisable",
                                                   "Root.OnDestroy", "Mid.OnDestroy", "Leaf.OnDestroy"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, DestructionTest, testing::Values(Exit::Disable, Exit::Destroy),
                         [](const testing::TestParamInfo<Exit>& i) {
                             return i.param == Exit::Disable ? "OnDisable" : "OnDestroy";
                         });

using DestructionOnlyTest = testing_support::EngineFixture;

// The root of a destruction cannot save itself by moving: it was asked for.
TEST_F(DestructionOnlyTest, RootMovedByItsOwnHookIsStillDestroyed) {
    GameObject* pool = GameObject::Create("Pool");
    GameObject* effect = GameObject::Create("Effect");
    Ref<GameObject> poolRef(pool), effectRef(effect);
    effect->AddComponent<Hook>()->onDisable = [poolRef](Hook& h) {
        h.transform()->SetParent(poolRef->transform());
    };
    Object::Destroy(effect);
    StepFrames(1);
    EXPECT_FALSE(effectRef);
    ASSERT_TRUE(poolRef);
    EXPECT_EQ(poolRef->transform()->childCount(), 0);
}

// A hook that destroys its object at once while it is being deactivated or activated, or in its
// Awake, ends the walk there.
TEST_F(DestructionOnlyTest, ObjectDestroyedAtOnceByAnActivationHookEndsTheWalk) {
    GameObject* a = GameObject::Create("A");
    GameObject::Create("Kid", a)->AddComponent<Hook>();
    a->AddComponent<Hook>()->onDisable = [](Hook& h) { Object::DestroyImmediate(h.gameObject()); };
    Ref<GameObject> ref(a);
    a->SetActive(false);
    EXPECT_FALSE(ref);

    struct KillInAwake : Behaviour {
        void Awake() override { Object::DestroyImmediate(gameObject()); }
    };
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> bRef(b);
    b->AddComponent<KillInAwake>();
    EXPECT_FALSE(bRef);
}

}  // namespace

namespace {
// Destroys its own object, or itself, at once from Awake (a guard that finds its object unusable).
class SelfDestroyingOnAwake : public Behaviour {
  public:
    bool wholeObject = true;
    explicit SelfDestroyingOnAwake(bool whole) : wholeObject(whole) {}
    void Awake() override {
        if (wholeObject)
            Object::DestroyImmediate(gameObject());
        else
            Object::DestroyImmediate(this);
    }
};
}  // namespace

// The caller of AddComponent must not be handed a pointer to what its Awake already freed.
class AddComponentTest : public testing_support::EngineFixture {};

TEST_F(AddComponentTest, NullWhenAwakeDestroysAtOnce) {
    for (bool whole : {true, false}) {
        GameObject* go = GameObject::Create("Guarded");
        Ref<GameObject> ref(go);
        EXPECT_EQ(go->AddComponent<SelfDestroyingOnAwake>(whole), nullptr) << "whole object: " << whole;
        EXPECT_EQ(ref.get() != nullptr, !whole);
        if (!whole) {
            EXPECT_EQ(go->GetComponent<SelfDestroyingOnAwake>(), nullptr);
            Object::DestroyImmediate(go);
        }
    }
}
