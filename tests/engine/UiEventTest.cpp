// Pointer dispatch: which object a press reaches, what a blocker swallows, what interactable
// gates, and how a drag of an enclosing scroll view cancels a click.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::PointerProbe;

namespace {

class UiEventTest : public ui_test::UiFixture {
  protected:
    PointerProbe* Probe(Graphic* g) {
        auto* p = g->gameObject()->AddComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& s : log)
            if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(s);
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(UiEventTest, PressReachesTopmostTargetByCanvasOrderThenHierarchy) {
    // Same canvas: a later sibling covers an earlier one, a child covers its parent.
    Probe(MakeImage("Early", nullptr, {0, 0}, {400, 400}));
    Image* late = MakeImage("Late", nullptr, {0, 0}, {300, 300});
    Probe(late);
    Probe(MakeImage("Child", late->gameObject(), {100, 100}, {50, 50}));
    Tap({540, 960});
    Tap({640, 1060});
    Tap({540 + 170, 960});  // only the large early one is there
    EXPECT_EQ(Only(".Click"), (std::vector<std::string>{"Late.Click", "Child.Click", "Early.Click"}));

    // A second canvas with a higher order draws, and so is hit, above the first whatever the hierarchy.
    log.clear();
    auto* over = GameObject::CreateWith<RectTransform>("Over");
    over->AddComponent<Canvas>()->setSortingOrder(5);
    Probe(MakeImage("OnTop", over, {0, 0}, {100, 100}));
    canvas->setSortingOrder(10);
    Tap({540, 960});
    canvas->setSortingOrder(0);
    Tap({540, 960});
    EXPECT_EQ(Only(".Click"), (std::vector<std::string>{"Late.Click", "OnTop.Click"}));
}

TEST_F(UiEventTest, FullScreenBlockerSwallowsInputUntilItGoes) {
    Image* target = MakeImage("Button", nullptr, {0, 0}, {200, 100});
    auto* button = target->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener(nullptr, [&] { ++clicks; });
    Probe(target);
    RectTransform* blockerRt = MakeRect("Blocker", nullptr, {0, 0}, {0, 0});
    blockerRt->setAnchorMin({0, 0});
    blockerRt->setAnchorMax({1, 1});
    auto* blocker = blockerRt->gameObject()->AddComponent<Image>();
    blocker->setColor(Color::clear());  // invisible, still a raycast target

    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventSystem::Get().RaycastTop({540, 960}), blocker->gameObject());

    blocker->setRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    blocker->setRaycastTarget(true);
    blocker->gameObject()->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventTest, NonInteractableButtonHearsDownAndUpButNeverClicks) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, true},
        {"button off", false, true, false},
        {"enclosing group off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {600, 600});
        auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
        group->setInteractable(c.groupInteractable);
        Image* img = MakeImage("Btn", panel->gameObject(), {0, 0}, {200, 100});
        auto* button = img->gameObject()->AddComponent<Button>();
        button->setInteractable(c.buttonInteractable);
        int clicks = 0;
        button->onClick().AddListener(nullptr, [&] { ++clicks; });
        Probe(img);
        // The label is hit first; the press bubbles up to the button's object.
        auto* label =
            MakeRect("Label", img->gameObject(), {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
        label->setText("Go");

        Tap({540, 960});
        EXPECT_EQ(button->IsInteractable(), c.clicks);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // The probe sits beside the button: it hears down, up and the (ungated) click event.
        EXPECT_EQ(Only("Btn.Down").size(), 1u);
        EXPECT_EQ(Only("Btn.Up").size(), 1u);
        EXPECT_EQ(Only("Btn.Click").size(), 1u);
        Object::Destroy(panel->gameObject());
        StepFrames(1);
    }
}

TEST_F(UiEventTest, DragOfEnclosingScrollViewEndsThePressWithoutClick) {
    RectTransform* view = MakeRect("View", nullptr, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {400, 1200});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
    int begins = 0, ends = 0;
    scroll->onBeginDrag().AddListener(nullptr, [&] { ++begins; });
    scroll->onEndDrag().AddListener(nullptr, [&] { ++ends; });
    Image* img = MakeImage("Item", content->gameObject(), {0, 0}, {300, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener(nullptr, [&] { ++clicks; });
    PointerProbe* probe = Probe(img);

    // A small wobble below the drag threshold is still a tap.
    Pointer(PointerAction::Down, {540, 960});
    Pointer(PointerAction::Move, {544, 963});
    Pointer(PointerAction::Up, {544, 963});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(probe->lastUpWasDrag);
    EXPECT_TRUE(probe->lastUpInside);

    log.clear();
    Pointer(PointerAction::Down, {540, 960});
    StepFrames(1);
    Pointer(PointerAction::Move, {540, 1010});
    StepFrames(1);
    // The drag began: the pressed item got its up at once, marked as a drag.
    EXPECT_EQ(Only(".Up"), (std::vector<std::string>{"Item.Up"}));
    EXPECT_TRUE(probe->lastUpWasDrag);
    EXPECT_EQ(begins, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50.0f);
    Pointer(PointerAction::Up, {540, 1010});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Only(".Up").size(), 1u);
    EXPECT_TRUE(Only(".Click").empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(UiEventTest, EnterAndExitFollowTheHoveredChain) {
    Image* outer = MakeImage("Outer", nullptr, {0, 0}, {400, 400});
    Probe(outer);
    Probe(MakeImage("Inner", outer->gameObject(), {0, 0}, {100, 100}));
    Pointer(PointerAction::Move, {540 + 150, 960});
    StepFrames(1);
    Pointer(PointerAction::Move, {540, 960});
    StepFrames(1);
    Pointer(PointerAction::Move, {0, 0});
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Outer.Enter", "Inner.Enter", "Inner.Exit", "Outer.Exit"}));
}

}  // namespace
