// Timed release of objects, the town set-up that sweeps them, and the locator's town accessor.
#include <gtest/gtest.h>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/ComponentRegistry.h"
#include "game/frame/CachedObject.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/Route.h"
#include "game/frame/TimedObject.h"
#include "game/town/TownComponents.h"
#include "game/town/VillageController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

class TimedObjects : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFrameComponents(*engine::ComponentRegistry::Current());
        RegisterTownComponents(*engine::ComponentRegistry::Current());
    }
    // The object is switched off while its fields are set, because enabling it is what schedules
    // the release. If it were active from the start, the timer would be set before duration had
    // its value.
    static TimedObject* MakeTimed(const char* name, float duration, bool withVillage) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* t = go->AddComponent<TimedObject>();
        t->duration = duration;
        t->destroyWhenGoBackToVillage = withVillage;
        go->SetActive(true);
        return t;
    }
    VillageController* MakeVillage() {
        return GameObject::Create("VILLAGE")->AddComponent<VillageController>();
    }
};

TEST_F(TimedObjects, ReleasedOnRealTimeEvenWithTheGamePaused) {
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    Ref<GameObject> go(MakeTimed("spark", 1.0f, false)->gameObject());
    engine::Time::setTimeScale(0.0f);
    // 0.9 s of the 1 s duration: still there. The two frames after the check bring it to 1.1 s.
    StepFrames(9, 0.1);
    EXPECT_TRUE(go);
    StepFrames(2, 0.1);
    EXPECT_FALSE(go) << "an object the pool did not make is destroyed";
}

TEST_F(TimedObjects, PooledCopyGoesBackToItsPool) {
    GameObject* original = GameObject::Create("Spark");
    original->SetActive(false);  // never enabled itself, so it schedules nothing
    original->AddComponent<TimedObject>()->duration = 0.5f;
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    // Spawning activates the copy, and that starts its 0.5 s timer.
    Ref<GameObject> copy(pool->Spawn(original));
    ASSERT_TRUE(copy);
    StepFrames(6, 0.1);
    // After 0.6 s the copy still exists but is inactive and counted as free: it was returned and
    // not destroyed.
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->FreeCountOf(original), 1);
}

TEST_F(TimedObjects, TownSetUpSweepsOnlyObjectsThatAskForIt) {
    // The town controller is made before the timed objects start, so there is an event for them to
    // subscribe to.
    VillageController* village = MakeVillage();
    EXPECT_EQ(CachedObject::VILLAGE(), village);
    Ref<GameObject> swept(MakeTimed("swept", 2.0f, true)->gameObject());
    Ref<GameObject> kept(MakeTimed("kept", 2.0f, false)->gameObject());
    StepFrames(1);  // Start subscribes
    village->OnPreSetupVillage.Invoke(*village);
    village->OnPreSetupVillage.Invoke(*village);  // subscribed once, gone after the first
    EXPECT_EQ(engine::Log::Count("Delete pooled stuff"), 1);
    // The sweep takes effect by the end of a frame, so the objects are looked at only after this
    // step.
    StepFrames(1);
    EXPECT_FALSE(swept);
    EXPECT_TRUE(kept);
    // The swept object's pending release finds nothing to act on; the kept one's timer still runs.
    StepFrames(30, 0.1);
    // The 3 s just stepped are more than the 2 s duration, so the kept object has been released by
    // its own timer.
    EXPECT_FALSE(kept);
}

// Route and town controller sit on the same object. Disabling the route disables the controller
// and moves the object to y = -10000; enabling it undoes both.
TEST_F(TimedObjects, RouteTellsTheTownControllerToEnable) {
    GameObject* go = GameObject::Create("VILLAGE");
    auto* village = go->AddComponent<VillageController>();
    auto* route = go->AddComponent<Route>();
    route->setEnabled(false);
    EXPECT_FALSE(village->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -10000.0f);
    route->setEnabled(true);
    EXPECT_TRUE(village->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
}

}  // namespace
