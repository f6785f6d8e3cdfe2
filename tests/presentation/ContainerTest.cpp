// Screen parts that slide in when enabled and out when disabled, on scaled time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/UIContainer.h"
#include "game/presentation/UIObjectController.h"
#include "tests/presentation/PopupFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace popup_test {
namespace {

// Checks two kinds of sliding screen part, both driven by switching the component on and off and
// not the object. Each part is built inactive, given its positions and then activated, since
// activation already starts the first move. Ticks of 0.1 s then carry the tweens to their end, and
// Pos reads where the part stands.
class Containers : public PopupFixture {
  protected:
    static Vector3 Pos(const GameObject* g) { return g->transform()->localPosition(); }
};

TEST_F(Containers, ContainerMovesOnlyItsUsedAxesAndStopsWithGameTime) {
    GameObject* g = GameObject::Create("Part");
    g->SetActive(false);
    g->transform()->setLocalPosition({5.0f, 6.0f, 7.0f});
    auto* c = g->AddComponent<UIContainer>();
    // After the target come the switches for x, y and z, the ease and the duration. Showing uses x
    // alone and hiding y and z alone; the unused numbers differ from the start position, so a
    // wrongly moved axis would show.
    c->showDisplay = {{100.0f, 200.0f, 300.0f}, true, false, false, engine::Ease::Linear, 1.0f};
    c->hideDisplay = {{-50.0f, -60.0f, -70.0f}, false, true, true, engine::Ease::Linear, 0.5f};
    g->SetActive(true);  // enabling moves in

    engine::Time::setTimeScale(0.0f);
    Tick(5);
    EXPECT_EQ(Pos(g).x, 5.0f) << "the move runs on game time";
    engine::Time::setTimeScale(1.0f);
    // Ten ticks make up the full second of the move. The frames at time scale zero added nothing
    // to it.
    Tick(10);
    EXPECT_EQ(Pos(g).x, 100.0f);
    EXPECT_EQ(Pos(g).y, 6.0f);
    EXPECT_EQ(Pos(g).z, 7.0f);

    c->setEnabled(false);
    Tick(5);
    // Hiding does not use x, so the part keeps the x that showing gave it and does not return to
    // 5.
    EXPECT_EQ(Pos(g).x, 100.0f);
    EXPECT_EQ(Pos(g).y, -60.0f);
    EXPECT_EQ(Pos(g).z, -70.0f);
}

class Controllers : public Containers {
  protected:
    // The 900s are to be replaced by the part's own x and z. Its y of 22 is neither the shown 0
    // nor the hidden -400, so the first snap can be seen.
    UIObjectController* Make(bool allowTweenHide) {
        GameObject* g = GameObject::Create("Slider");
        g->SetActive(false);
        g->transform()->setLocalPosition({11.0f, 22.0f, 33.0f});
        auto* c = g->AddComponent<UIObjectController>();
        c->init.moveX = false;  // x and z stay where the part stands
        c->init.showAxis = {900.0f, 0.0f, 900.0f};
        c->init.hideAxis = {900.0f, -400.0f, 900.0f};
        c->allowTweenHide = allowTweenHide;
        g->SetActive(true);
        return c;
    }
    GameObject* g(UIObjectController* c) { return c->gameObject(); }
};

TEST_F(Controllers, CreationLearnsFixedAxesSnapsHiddenAndDisablesItself) {
    UIObjectController* c = Make(true);  // even a tweened hide snaps the first time
    // It switches itself off after the first hide, so a later setEnabled(true) is a real change
    // and starts the show.
    EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(c->initiated);
    EXPECT_EQ(c->init.showAxis, (Vector3{11.0f, 0.0f, 33.0f}));
    EXPECT_EQ(c->init.hideAxis, (Vector3{11.0f, -400.0f, 33.0f}));
    // Reached without a single tick, which proves a snap and not a quick tween.
    EXPECT_EQ(Pos(g(c)), (Vector3{11.0f, -400.0f, 33.0f}));
    EXPECT_FALSE(engine::Tweens::IsTweeningTarget(c->transform()));
}

TEST_F(Controllers, ShowSlidesWithOutBackAndHideTweensOnlyWhenAllowed) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "tweened hide" : "snapped hide");
        UIObjectController* c = Make(allow);
        c->setEnabled(true);
        ASSERT_TRUE(engine::Tweens::IsTweeningTarget(c->transform()));
        // The slide takes 0.5 s. After 0.4 s it is above its goal of 0, and the fifth tick lands
        // exactly on it.
        Tick(4);
        EXPECT_GT(Pos(g(c)).y, 0.0f) << "OutBack overshoots the shown position on the way in";
        Tick(1);
        EXPECT_EQ(Pos(g(c)).y, 0.0f);

        c->setEnabled(false);
        if (allow) {
            Tick(1);
            EXPECT_GT(Pos(g(c)).y, 0.0f) << "InBack first backs up past the shown position";
            Tick(4);
        } else {
            EXPECT_FALSE(engine::Tweens::IsTweeningTarget(c->transform()));
        }
        EXPECT_EQ(Pos(g(c)).y, -400.0f);
        engine::Object::Destroy(g(c));
        // Destroy takes effect with the frame, so the first slider is gone before the next round
        // builds its own.
        StepFrames(1);
    }
}

TEST_F(Controllers, SnappedHideKillsAShowStillRunning) {
    UIObjectController* c = Make(false);
    c->setEnabled(true);
    Tick(2);
    c->setEnabled(false);
    // These ticks would be enough to finish the show at y 0 if its tween were still alive.
    Tick(5);
    EXPECT_EQ(Pos(g(c)).y, -400.0f);
}

}  // namespace
}  // namespace popup_test
