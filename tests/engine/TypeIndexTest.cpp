// Component lookups by type go through the learnt type table: each answer must be the one a
// dynamic_cast gives, for classes, bases, interfaces on the side, and components added or removed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class IHealth {
  public:
    virtual ~IHealth() = default;
    virtual int hp() const = 0;
};
class ITagged {
  public:
    virtual ~ITagged() = default;
    int mark = 7;
};

class Body : public Behaviour {};
// The interfaces sit after the Component base, so the T pointer is not the component's address.
class Unit : public Body, public ITagged, public IHealth {
  public:
    int hp() const override { return 42; }
};
class Boss final : public Unit {};
class Plain : public Component {};

class TypeIndexTest : public testing_support::EngineFixture {};

TEST_F(TypeIndexTest, LookupsAnswerAsACastWouldForClassesBasesAndInterfaces) {
    GameObject* g = GameObject::Create("g");
    Boss* boss = g->AddComponent<Boss>();
    Plain* plain = g->AddComponent<Plain>();
    // Asked twice: the second answer comes from the table.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(g->GetComponent<Boss>(), boss);
        EXPECT_EQ(g->GetComponent<Unit>(), static_cast<Unit*>(boss));
        EXPECT_EQ(g->GetComponent<Body>(), static_cast<Body*>(boss));
        ASSERT_NE(g->GetComponent<IHealth>(), nullptr);
        EXPECT_EQ(g->GetComponent<IHealth>(), static_cast<IHealth*>(boss));
        EXPECT_EQ(g->GetComponent<IHealth>()->hp(), 42);
        EXPECT_EQ(g->GetComponent<ITagged>()->mark, 7);
        EXPECT_EQ(g->GetComponent<Plain>(), plain);
        EXPECT_EQ(g->GetComponents<Behaviour>().size(), 1u);
        // The transform, the boss and the plain component.
        EXPECT_EQ(g->GetComponents<Component>().size(), 3u);
    }
    // A plain Unit is a Unit and an IHealth, not a Boss.
    GameObject* h = GameObject::Create("h");
    Unit* unit = h->AddComponent<Unit>();
    EXPECT_EQ(h->GetComponent<Boss>(), nullptr);
    EXPECT_EQ(h->GetComponent<IHealth>(), static_cast<IHealth*>(unit));
    EXPECT_EQ(h->GetComponent<Plain>(), nullptr);
}

TEST_F(TypeIndexTest, AddedAndRemovedComponentsAreFoundAndForgotten) {
    GameObject* g = GameObject::Create("g");
    EXPECT_EQ(g->GetComponent<IHealth>(), nullptr);
    Unit* unit = g->AddComponent<Unit>();
    EXPECT_EQ(g->GetComponent<IHealth>(), static_cast<IHealth*>(unit));
    Object::Destroy(unit);
    StepFrames(1);
    EXPECT_EQ(g->GetComponent<IHealth>(), nullptr);
    EXPECT_EQ(g->GetComponent<Unit>(), nullptr);
    GameObject* child = GameObject::Create("child", g);
    Boss* boss = child->AddComponent<Boss>();
    EXPECT_EQ(g->GetComponentInChildren<IHealth>(), static_cast<IHealth*>(boss));
    EXPECT_EQ(child->GetComponentInParent<Boss>(), boss);
    EXPECT_EQ(g->GetComponentsInChildren<Body>().size(), 1u);
}

}  // namespace
