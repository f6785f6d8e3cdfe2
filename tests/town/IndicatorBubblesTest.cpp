// Indicator bubbles: the queue (requests, priority order and limit, removal), where a bubble sits
// as the street scrolls, its layout at each place, showing and hiding on the stepped clock, and
// its taps.
#include <gtest/gtest.h>

#include <cmath>

#include "TownFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "game/town/GameIdle.h"
#include "game/town/UIIndicator.h"

namespace {

using Pos = UIIndicator::ScreenPosition;
using Type = UIIndicatorController::IndicatorType;

// Drives the bubble controller and single bubbles by hand on the fixture's town and stepped clock,
// then checks the state they leave behind. SetUp supplies the three holders that bubbles move
// between, and Make parks a finished bubble under the disabled one. From there a test either
// passes bubbles through the controller's queue or calls InitPanel first, so that target and
// thresholds are known, and then places, shows or taps the bubble itself. Animations advance only
// through Step, so a check made straight after a call sees their starting state.
class Bubbles : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        auto* group = engine::GameObject::CreateWith<engine::RectTransform>("Group");
        // The cast is valid because CreateWith<RectTransform> gives the new object a RectTransform
        // as its transform.
        auto holder = [&](const char* name) {
            return engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(
                engine::GameObject::CreateWith<engine::RectTransform>(name, group)->transform()));
        };
        bubbles->leftHolder = holder("Left");
        bubbles->rightHolder = holder("Right");
        bubbles->disableHolder = holder("Disabled");
        // Placement depends on this flag: the same scroll can give another place while a
        // transition runs, so it starts from a known value.
        town->transitionInProcess = false;
    }

    /// A bubble with the parts the scene's bubbles have, parked and at LEFT (as if removed).
    UIIndicator* Make(const std::string& name, int priority, const std::string& target = "", int room = -1) {
        // The parent is the disabled holder, so SetUp must have created it before a bubble is
        // made.
        auto* go =
            engine::GameObject::CreateWith<engine::RectTransform>(name, bubbles->disableHolder->gameObject());
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", go);
        auto* back = engine::GameObject::CreateWith<engine::RectTransform>("Bubble", content);
        auto* icons = engine::GameObject::CreateWith<engine::RectTransform>("Icons", content);
        auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", icons);
        auto* b = go->AddComponent<UIIndicator>();
        b->content = engine::Ref<engine::GameObject>(content);
        b->bubble = engine::Ref<engine::Image>(back->AddComponent<engine::Image>());
        b->icons = engine::Ref<engine::GameObject>(icons);
        b->icon = engine::Ref<engine::Image>(icon->AddComponent<engine::Image>());
        b->priority = priority;
        b->target = target;
        b->roomIndex = room;
        // ShowIndicator takes a bubble at NONE as already requested. Starting at LEFT lets the
        // first request through.
        b->screenPosition = Pos::LEFT;
        return b;
    }

    static IndicatorInfo Info(bool show, bool queue, Pos pos = Pos::NONE) {
        IndicatorInfo info;
        info.show = show;
        info.addToQueue = queue;
        info.screenPosition = pos;
        return info;
    }

    /// Scrolls so that the view's centre is at x along the strip.
    void CentreAt(float x) {
        // The strip moves against the view, so its x is the negative of the view's left edge. For
        // x = 4W the left edge is at 3.5W and the strip goes to -3.5W.
        content->setAnchoredPosition({-(x - W() / 2.0f), content->anchoredPosition().y});
    }

    // Keeps the list's order, so comparing with an expected vector checks the order as well as the
    // members.
    std::vector<UIIndicator*> Queue() {
        std::vector<UIIndicator*> out;
        for (const auto& r : bubbles->indicators) out.push_back(r.get());
        return out;
    }

    // Advances in whole frames and rounds up, so at least the asked time passes.
    void Steps(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Step(kFrame);
    }
};

TEST_F(Bubbles, RequestsQueueOnceAndLeilaOrAHiddenRequestDoNothing) {
    UIIndicator* smith = Make("Armour Indicator", 1);
    bubbles->armourIndicator = engine::Ref<UIIndicator>(smith);
    bubbles->ShowIndicator(Type::BLACKSMITH, Info(false, true));
    EXPECT_TRUE(Queue().empty()) << "a request that does not show";
    bubbles->ShowIndicator(Type::LEILA, Info(true, true));
    EXPECT_TRUE(Queue().empty());

    // Showing without queueing still moves the bubble from LEFT to NONE. That alone makes the
    // following request, which does ask for the queue, get turned away.
    bubbles->ShowIndicator(Type::BLACKSMITH, Info(true, false));
    EXPECT_EQ(smith->screenPosition, Pos::NONE);
    bubbles->ShowIndicator(Type::BLACKSMITH, Info(true, true));
    EXPECT_TRUE(Queue().empty()) << "a bubble already at NONE is not requested twice";

    // The bubble is not in the queue at this point, yet the removal resets its place, which opens
    // the way for a new request.
    bubbles->RemoveIndicator(smith);  // leaves it at LEFT
    bubbles->ShowIndicator(Type::BLACKSMITH, Info(true, true));
    // The request above has already queued this bubble, so this direct add is the duplicate that
    // must not make a second entry.
    bubbles->AddIndicator(smith);
    EXPECT_EQ(Queue(), std::vector<UIIndicator*>{smith}) << "requested again after a removal, listed once";
}

// The queue keeps two bubbles. Priorities {5, 9, 7} lose the 5, and in the tie {4, 4, 4} the two
// requested first stay.
TEST_F(Bubbles, ReOrderKeepsTheHighestPrioritiesInRequestOrderAndRemovesTheRest) {
    struct Case {
        std::vector<int> priorities;
        std::vector<int> kept;  // indexes into the requested bubbles
    };
    for (const Case& c :
         {Case{{5, 9, 7}, {1, 2}}, Case{{4, 4, 4}, {0, 1}}, Case{{1, 6, 6}, {1, 2}}, Case{{3}, {0}}}) {
        // Clears the survivors of the previous case, which would otherwise compete for the two
        // places.
        bubbles->RemoveAllIndicators();
        std::vector<UIIndicator*> made;
        for (std::size_t i = 0; i < c.priorities.size(); ++i) {
            made.push_back(Make("B" + std::to_string(i), c.priorities[i]));
            bubbles->AddIndicator(made.back());
        }
        bubbles->ReOrder();
        std::vector<UIIndicator*> expected;
        for (int k : c.kept) expected.push_back(made[static_cast<std::size_t>(k)]);
        EXPECT_EQ(Queue(), expected) << c.priorities.size() << " first " << c.priorities[0];
        for (UIIndicator* b : made)
            if (!bubbles->IsQueued(b)) {
                // A dropped bubble ends at LEFT rather than NONE, so a later request can queue it
                // again.
                EXPECT_EQ(b->screenPosition, Pos::LEFT);
                EXPECT_FALSE(b->Showed());
                EXPECT_EQ(b->transform()->parent(), bubbles->disableHolder.get());
            }
    }
}

TEST_F(Bubbles, RemovalByNameAndAllPutsABubbleOverItsTargetBackUnderTheRightEdge) {
    UIIndicator* a = Make("Armour Indicator", 1, "", 1);
    UIIndicator* b = Make("Alchemy Indicator", 1, "", 1);
    bubbles->AddIndicator(a);
    bubbles->AddIndicator(b);
    // Puts the bubble in the layout used over a target, which the removal then has to undo.
    a->Reposition(Info(true, true, Pos::MIDDLE));
    bubbles->RemoveIndicator("Nobody Indicator");
    EXPECT_EQ(Queue().size(), 2u);
    bubbles->RemoveIndicator("Armour Indicator");
    EXPECT_EQ(Queue(), std::vector<UIIndicator*>{b});
    // Scale and recorded place differ on purpose here: x = 1 is the right edge's unmirrored
    // layout, while screenPosition reads LEFT. The left edge's own layout would give -1.
    EXPECT_EQ(a->transform()->localScale().x, 1.0f);
    EXPECT_EQ(a->screenPosition, Pos::LEFT);

    // The list is now b at index 0 and the empty entry at index 1. Clearing must get past the
    // empty one, and the logged index 1 is its place before anything was removed.
    bubbles->indicators.emplace_back();  // an entry whose bubble is gone
    bubbles->RemoveAllIndicators();
    EXPECT_TRUE(Queue().empty());
    bool logged = false;
    for (const auto& line : engine::Log::Captured())
        logged = logged || line.text == "RemoveIndicator():: 1 index not found";
    EXPECT_TRUE(logged);
}

TEST_F(Bubbles, PositionFollowsTheScrollWithBothThresholdsInView) {
    town->totalHouse = 4;
    UIIndicator* room = Make("Room", 1, "", 2);
    room->InitPanel();
    EXPECT_EQ(room->targetRoomIndex, 4) << "up to the house count: one section past the last house";
    const float w = W();
    // The thresholds are the two ends of the target section: index 4 spans 4w to 5w.
    EXPECT_FLOAT_EQ(room->leftThreshold, 4 * w);
    EXPECT_FLOAT_EQ(room->rightThreshold, 5 * w);
    struct Case {
        float x;
        bool transition;
        Pos expected;
    };
    // Both ends count as in view, and one unit outside flips to an edge: the bubble goes RIGHT
    // while its target is still ahead and LEFT once it has been passed. During a transition 3w is
    // MIDDLE and 4w + 1 is LEFT, which fits a window lying one section earlier.
    for (const Case c : {Case{4 * w - 1, false, Pos::RIGHT}, Case{4 * w, false, Pos::MIDDLE},
                         Case{5 * w, false, Pos::MIDDLE}, Case{5 * w + 1, false, Pos::LEFT},
                         Case{3 * w, true, Pos::MIDDLE}, Case{4 * w + 1, true, Pos::LEFT}}) {
        CentreAt(c.x);
        town->transitionInProcess = c.transition;
        room->UpdatePosition();
        EXPECT_EQ(room->screenPosition, c.expected) << c.x / w << " transition " << c.transition;
    }

    // With four houses, room 9 lies beyond the count and gets index 3, while room 2 above got 4.
    UIIndicator* far = Make("Far", 1, "", 9);
    far->InitPanel();
    EXPECT_EQ(far->targetRoomIndex, 3) << "past the house count: the section before";
}

TEST_F(Bubbles, EachPlaceHasItsLayout) {
    Build();
    NPCController* mira = town->GetNPC("mira");
    ASSERT_NE(mira, nullptr);
    UIIndicator* b = Make("Mira Indicator", 1, "mira");
    b->InitPanel();
    ASSERT_EQ(b->targetNpc.get(), mira);
    // The NPC's x is relative to its parent, so the parent's own x is added to place it along the
    // strip.
    EXPECT_FLOAT_EQ(b->npcPos,
                    mira->transform()->localPosition().x + mira->transform()->parent()->localPosition().x);

    b->Reposition(Info(true, true, Pos::MIDDLE));
    EXPECT_EQ(b->transform()->parent(), mira->transform());
    EXPECT_EQ(b->transform()->localPosition().y, 130.0f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.6f);
    // Over the target the bubble sits inside the NPC's hierarchy, so it carries a canvas of its
    // own whose layer and order decide what it is drawn above.
    engine::Canvas* canvas = b->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "UGUI");
    EXPECT_EQ(canvas->sortingOrder(), 300);

    struct Case {
        Pos pos;
        engine::RectTransform* holder;
        float scaleX, iconsX;
    };
    // LEFT mirrors the whole bubble with x = -1 and mirrors the icons again. The two factors
    // multiply to 1, so the icon still reads the right way round.
    for (const Case c : {Case{Pos::RIGHT, bubbles->rightHolder.get(), 1.0f, 1.0f},
                         Case{Pos::LEFT, bubbles->leftHolder.get(), -1.0f, -1.0f}}) {
        b->Reposition(Info(true, true, c.pos));
        EXPECT_EQ(b->transform()->parent(), c.holder);
        EXPECT_FLOAT_EQ(b->transform()->localScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(b->transform()->localScale().y, 1.0f);
        EXPECT_FLOAT_EQ(b->icons->transform()->localScale().x, c.iconsX);
    }
    // Destruction is deferred, so the pointer can still be read here and the pending flag is what
    // shows the removal.
    EXPECT_TRUE(canvas->destroyPending()) << "the edge drops the canvas the target gave it";

    // A tall phone grows the edge bubbles by the screen's margins.
    engine::ScreenService::Get().SetSize({1080, 2400});
    Global::isTallPhone = true;
    b->Reposition(Info(true, true, Pos::RIGHT));
    // Taken after the new size and the flag are set, so the ratio belongs to the same screen as
    // the Reposition call above.
    const float r = Global::withinMarginsRescaleRatio() / Global::rescaleRatio();
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, 1.1f * r);
    // The flag is global and would change the scale in later calls and tests. The checks above are
    // EXPECTs, so this reset runs even when one of them fails.
    Global::isTallPhone = false;

    // noMiddle shrinks the bubble to nothing over its target, and independent keeps it from being
    // moved to an edge holder.
    b->noMiddle = true;
    b->independent = true;
    b->Reposition(Info(true, true, Pos::MIDDLE));
    EXPECT_EQ(b->transform()->localScale().x, 0.0f);
    // Lets the deferred destruction finish, since GetComponent could still find the old canvas
    // before it.
    Step(kFrame);
    EXPECT_EQ(b->GetComponent<engine::Canvas>(), nullptr) << "no canvas for a bubble that vanishes";
    b->Reposition(Info(true, true, Pos::LEFT));
    EXPECT_EQ(b->transform()->parent(), mira->transform()) << "an independent bubble keeps its parent";
}

TEST_F(Bubbles, ShowGrowsBothBubblesOfOnePassAndHideParksAllButTheIdleBubble) {
    UIIndicator* a = Make("A", 2, "", 1);
    UIIndicator* b = Make("B", 1, "", 1);
    bubbles->AddIndicator(a);
    bubbles->AddIndicator(b);
    bubbles->InitIndicator();
    bubbles->ShowIndicators(true);
    for (UIIndicator* x : {a, b}) {
        EXPECT_TRUE(x->Showed());
        EXPECT_TRUE(x->gameObject()->activeSelf());
        // The bubble is active at once but starts from zero size, and the growth comes with the
        // steps below.
        EXPECT_EQ(x->bubble->transform()->localScale().x, 0.0f);
    }
    Steps(0.4);
    bool punched[2] = {false, false};
    // Short frames: the punch swings ten times in half a second.
    for (int f = 0; f < 100; ++f) {
        // Ten swings in 0.5 s make 0.05 s a swing, so 0.013 s samples each one almost four times.
        // A hundred steps cover 1.3 s.
        Step(0.013);
        for (int i = 0; i < 2; ++i)
            punched[i] = punched[i] || std::fabs((i ? b : a)->icons->transform()->localRotation()) > 0.1f;
    }
    for (UIIndicator* x : {a, b}) {
        EXPECT_FLOAT_EQ(x->bubble->transform()->localScale().x, 1.0f) << x->gameObject()->name();
        // The absolute value allows for a bubble at the left edge, whose icons are mirrored to -1.
        EXPECT_FLOAT_EQ(std::fabs(x->icons->transform()->localScale().x), 1.0f) << x->gameObject()->name();
    }
    EXPECT_TRUE(punched[0]) << "the first icon punches";
    EXPECT_TRUE(punched[1]) << "the second icon punches";

    UIIndicator* idle = Make(UIIndicator::OFFLINE_BONUS_NAME, 0);
    engine::Transform* own = engine::GameObject::Create("Own")->transform();
    // A parent other than the holders shows later whether hiding moved the bubble.
    idle->transform()->SetParent(own, false);
    idle->independent = true;
    idle->screenPosition = Pos::RIGHT;
    bubbles->feedbackIndicator = engine::Ref<UIIndicator>(idle);
    bubbles->ShowFeedbackIndicator(true, Pos::RIGHT);
    EXPECT_TRUE(idle->Showed());

    bubbles->ShowIndicators(false);
    // The idle bubble is not in the queue, so it is hidden by its own call.
    bubbles->ShowFeedbackIndicator(false, Pos::RIGHT);
    Steps(0.3);
    for (UIIndicator* x : {a, b}) {
        EXPECT_EQ(x->content->transform()->localScale().x, 0.0f);
        EXPECT_EQ(x->transform()->parent(), bubbles->disableHolder.get());
    }
    EXPECT_FALSE(idle->Showed());
    EXPECT_EQ(idle->transform()->parent(), own) << "the idle bubble stays under its parent";
}

TEST_F(Bubbles, ABubbleShownStopsThePendingPunchOfTheOneBefore) {
    UIIndicator* a = Make("A", 1, "", 1);
    UIIndicator* b = Make("B", 1, "", 1);
    a->InitPanel();
    b->InitPanel();
    a->ShowIndicator(true, true);
    Steps(0.3);  // a's icon has grown; its punch waits
    // The punch id is one constant shared by the bubbles, so stopping tweens by that id for b also
    // ends the punch waiting for a.
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(std::string(UIIndicator::PUNCH_ROTATION_ID))));
    b->ShowIndicator(true, true);
    bool aPunched = false;
    for (int f = 0; f < 100; ++f) {
        Step(0.013);
        aPunched = aPunched || std::fabs(a->icons->transform()->localRotation()) > 0.1f;
    }
    EXPECT_FALSE(aPunched);
    EXPECT_FLOAT_EQ(a->bubble->transform()->localScale().x, 1.0f) << "the grow itself is a's own";
}

TEST_F(Bubbles, TapsScrollToTheTargetOrTalkWhenItIsInView) {
    Build();
    NPCController* mira = town->GetNPC("mira");
    ASSERT_NE(mira, nullptr);
    UIIndicator* b = Make("Mira Indicator", 1, "mira");
    b->InitPanel();
    // Starts away from mira with no scroll time, so the first tap finds her out of view.
    town->FocusOnNPC(0, 0.0f, false);
    b->IndicatorButtonClicked();
    EXPECT_EQ(town->FocusIndex(), mira->roomIndex);
    EXPECT_FALSE(mira->clickedOn) << "out of view: scroll first";
    // No Step runs between the taps: the first one has already moved the focus index, and this one
    // takes the other branch.
    b->IndicatorButtonClicked();
    EXPECT_TRUE(mira->clickedOn) << "in view: talk";
    EXPECT_EQ(town->FocusIndex(), mira->roomIndex);

    UIIndicator* room = Make("Room", 1, "", 9);
    room->InitPanel();
    // Moves the focus back to 0 so that the final index can only come from this tap.
    town->FocusOnNPC(0, 0.0f, false);
    room->IndicatorButtonClicked();
    EXPECT_EQ(town->FocusIndex(), town->TotalHouse() - 1) << "the focus clamps a section past the last";
}

TEST_F(Bubbles, TheIdleBubbleOpensIdleOnlyWithAReward) {
    UIIndicator* idle = Make(UIIndicator::OFFLINE_BONUS_NAME, 0);
    bubbles->feedbackIndicator = engine::Ref<UIIndicator>(idle);
    idle->ShowIndicator(true, false);
    // Searches the whole captured log, so the false result before the reward also shows that no
    // earlier line mentioned the popup.
    auto opened = [] {
        for (const auto& line : engine::Log::Captured())
            if (line.text.find("Idle") != std::string::npos) return true;
        return false;
    };
    GameIdle::hasReward() = false;
    // The slot's bonus is set for both taps, so only hasReward makes the difference between them.
    slot->offlineBonus = true;
    bubbles->FeedbackBubbleClicked();
    EXPECT_FALSE(opened());
    EXPECT_TRUE(idle->Showed());
    GameIdle::hasReward() = true;
    bubbles->FeedbackBubbleClicked();
    EXPECT_TRUE(opened()) << "the popup is asked for (not registered here: its not-found line)";
    EXPECT_FALSE(idle->Showed());
    // hasReward returns a reference to shared state, which would carry over into later tests.
    GameIdle::hasReward() = false;
}

}  // namespace
