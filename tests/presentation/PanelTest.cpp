// Panels that open and close by enabling their component, the screen fade and blocker, the choice
// dialogs and the rectangle resizer.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/frame/MainController.h"
#include "game/presentation/RectResizer.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/presentation/UICentralize.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIScreenFade.h"
#include "game/presentation/UISingleton.h"
#include "tests/presentation/PopupFixture.h"

using engine::GameObject;

// Drives UI components directly, without shipped prefabs, and reads the results from active flags,
// event counters and canvas values. TestPanel is the smallest concrete panel: passing itself as
// the template argument gives it an Instance() of its own type. Panels and Fade build their object
// inactive, wire it up and only then activate it, while the blocker and dialog tests add
// components to plain objects. Time moves only when a test calls Tick or StepFrames, so each
// expectation belongs to a known moment of a move.
class TestPanel : public UISingleton<TestPanel> {};

namespace popup_test {
namespace {

// The counters tell when a move has ended, not when it was asked for. Activating a panel in Make
// already raises onClose once, so closes stands at 1 before a test does anything and reads one
// more than the closings the test itself caused.
class Panels : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SoundTable table;
        for (const char* id : {"SFX_ui_slide_in", "SFX_ui_slide_out"}) table.Add({id, "", 0.2f, "SFX"});
        engine::AudioManager::Get().SetSoundTable(table);
        GameObject::Create("Main")->AddComponent<MainController>();
    }
    /// A panel whose container is a separate child, or its own object.
    TestPanel* Make(bool ownContainer, float speed) {
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("Panel");
        // Inactive while it is being wired, so that the close step run at creation finds the
        // container, the moves and the listeners in place. Listeners added after activation would
        // miss that first onClose, and closes would start at 0.
        g->SetActive(false);
        auto* p = g->AddComponent<TestPanel>();
        // Without a separate child, container is left unset and the panel moves its own object,
        // which a finished close leaves active.
        if (!ownContainer) {
            GameObject* c = GameObject::CreateWith<engine::RectTransform>("Container", g);
            p->container = engine::Ref<GameObject>(c);
        }
        p->showUI.pos = {0.0f, 0.0f, 0.0f};
        p->hideUI.pos = {0.0f, -800.0f, 0.0f};
        // speed acts as a duration: 0.5 finishes on the fifth tick, and 0 finishes inside
        // setEnabled itself.
        p->showUI.speed = p->hideUI.speed = speed;
        // Both listeners capture the fixture by pointer, so the panel may raise these events only
        // while the fixture is alive.
        p->onOpen.AddListener(nullptr, [this] { ++opens; });
        p->onClose.AddListener(nullptr, [this] { ++closes; });
        g->SetActive(true);
        return p;
    }
    bool Playing(const char* id) { return engine::AudioManager::Get().IsPlaying(id); }
    int opens = 0, closes = 0;
};

TEST_F(Panels, OpenAndCloseSlideWithSoundsAndRaiseEventsAtTheEnd) {
    // A remembered null would make the same call fail once the panel exists.
    EXPECT_EQ(TestPanel::Instance(), nullptr);  // nothing to find yet, nothing cached
    TestPanel* p = Make(false, 0.5f);
    EXPECT_EQ(TestPanel::Instance(), p);
    GameObject* c = p->container.get();
    EXPECT_FALSE(p->enabled());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(closes, 1);  // creation runs the close step once
    // Make never adds this component, so the panel must have brought it along itself.
    EXPECT_NE(p->GetComponent<UICentralize>(), nullptr);

    p->setEnabled(true);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(Playing("SFX_ui_slide_in"));
    EXPECT_EQ(UIObjectBase::activeUI(), p);
    // With the scale at 0, a move on scaled time would stand still and opens would stay 0 after
    // the five ticks.
    engine::Time::setTimeScale(0.0f);  // panels move on unscaled time
    Tick(5);
    EXPECT_EQ(opens, 1);

    p->setEnabled(false);
    EXPECT_TRUE(Playing("SFX_ui_slide_out"));
    // Four of the five ticks of the hide move: the panel still counts as the active one and closes
    // keeps the 1 from creation. The next tick ends the move, raises closes to 2, switches the
    // container off and clears activeUI.
    Tick(4);
    EXPECT_EQ(UIObjectBase::activeUI(), p);  // until the hide move has ended
    EXPECT_EQ(closes, 1);
    Tick(1);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(UIObjectBase::activeUI(), nullptr);
}

// No Tick is called anywhere here, so whatever the expectations see happened inside setEnabled.
// closes reaches 2 from the one at creation plus this one.
TEST_F(Panels, SpeedZeroSnapsCompletesAtOnceWithoutSoundAndOwnContainerStays) {
    TestPanel* p = Make(true, 0.0f);
    p->setEnabled(true);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(Playing("SFX_ui_slide_in"));
    p->setEnabled(false);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // Shows that a snap still writes the hide position rather than skipping the move.
    EXPECT_EQ(p->GetComponent<engine::RectTransform>()->anchoredPosition().y, -800.0f);
}

TEST_F(Panels, DestroyingTheSingletonPanelEmptiesItsCache) {
    TestPanel* p = Make(true, 0.0f);
    // This call fills the cache first; without it, the null at the end would not show that a
    // filled cache was emptied.
    EXPECT_EQ(TestPanel::Instance(), p);
    engine::Object::Destroy(p->gameObject());
    // The destruction is given one frame to take effect before the cache is asked again.
    StepFrames(1);
    EXPECT_EQ(TestPanel::Instance(), nullptr);
}

class Fade : public PopupFixture {
  protected:
    // Make assigns only content. The tests later read canvas and canvasGroup, which the component
    // finds for itself, so the Canvas and the CanvasGroup are both in place before activation.
    UIScreenFade* Make() {
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("ScreenFade");
        g->SetActive(false);
        g->AddComponent<engine::Canvas>();
        GameObject* c = GameObject::CreateWith<engine::RectTransform>("Content", g);
        c->AddComponent<engine::CanvasGroup>();
        auto* f = g->AddComponent<UIScreenFade>();
        f->content = engine::Ref<GameObject>(c);
        g->SetActive(true);
        return f;
    }
};

TEST_F(Fade, FadeOutHidesAfterItsTimeAndANewFadeCancelsThatHide) {
    UIScreenFade* f = Make();
    // The arguments act as target alpha, duration and whether to tween. A duration of 1.0 takes
    // ten ticks, so the screen is still active after nine and hidden after the tenth, while showed
    // drops at once.
    f->Fade(0.0f, 1.0f, true);
    EXPECT_FALSE(f->showed);
    Tick(9);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    Tick(1);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_FALSE(f->content->activeSelf());

    f->Fade(1.0f, 0.0f, false);  // without tween nothing is activated
    EXPECT_FLOAT_EQ(f->canvasGroup->alpha(), 1.0f);
    EXPECT_FALSE(f->gameObject()->activeSelf());

    f->Fade(0.0f, 1.0f, true);
    Tick(5);
    engine::Tween in = f->Fade(1.0f, 1.0f, true);  // starts before the pending hide is due
    EXPECT_FALSE(in.empty());
    // The earlier fade-out had five ticks left when the new fade began. Ten ticks pass both the
    // moment its hide was due and the end of the new fade, so a hide that survived would show
    // here.
    Tick(10);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_TRUE(f->content->activeSelf());
    EXPECT_FLOAT_EQ(f->canvasGroup->alpha(), 1.0f);
}

TEST_F(Fade, SafeAreaLiftsTheContentAndSortingLayersSwitch) {
    // Set before the screen is built and faded. The area begins at y 60 and the content is
    // expected at 30, half of that.
    engine::Screen::SetSafeArea({0.0f, 60.0f, 1080.0f, 1800.0f});
    UIScreenFade* f = Make();
    f->Fade(1.0f, 0.5f, true);
    EXPECT_EQ(f->content->transform()->localPosition().y, 30.0f);
    f->SendToBack();
    EXPECT_EQ(f->canvas->sortingLayerName(), "UGUI");
    f->SendToFront();
    EXPECT_EQ(f->canvas->sortingLayerName(), "ScreenFade");
}

TEST_F(Fade, BlockerStartsOffAndFollowsBlockScreen) {
    GameObject* g = GameObject::Create("Block");
    GameObject* b = GameObject::Create("Blocker", g);
    auto* s = g->AddComponent<UIBlockScreen>();
    // Assigned before the first frame, in which the component switches this object off. The
    // blocker is a child, so turning it off leaves the component's own object active.
    s->blockScreenGO = engine::Ref<GameObject>(b);
    StepFrames(1);
    EXPECT_FALSE(b->activeSelf());
    s->BlockScreen(true);
    EXPECT_TRUE(b->activeSelf());
}

class Dialogs : public PopupFixture {};

TEST_F(Dialogs, AnswersReachCurrentSubscribersOnlyUntilTheDialogCloses) {
    GameObject* g = GameObject::Create("Confirmation");
    auto* d = g->AddComponent<UIConfirmation>();
    d->Button1Clicked();  // nobody listens: nothing happens
    std::vector<int> got;
    auto h = [&](int c) { got.push_back(c); };
    d->choiceSelected.AddListener(nullptr, std::function<void(int)>(h));
    // The same handler is added twice on purpose: subscriptions are not merged, so one click on
    // button 2 delivers 2 twice.
    d->choiceSelected.AddListener(nullptr, std::function<void(int)>(h));
    d->Button2Clicked();
    EXPECT_EQ(got, (std::vector<int>{2, 2}));
    // Deactivating the dialog drops its subscribers, so the close click after reopening adds
    // nothing to got. Whoever wants an answer has to subscribe again for each opening.
    g->SetActive(false);
    g->SetActive(true);
    d->CloseButtonClicked();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(Dialogs, RecoveryDialogRefitsThreeFrameEndsAfterOpening) {
    GameObject* g = GameObject::CreateWith<engine::RectTransform>("Recovery");
    g->SetActive(false);
    GameObject* text = GameObject::CreateWith<engine::RectTransform>("Text", g);
    GameObject* bg = GameObject::CreateWith<engine::RectTransform>("Background", g);
    auto* r = bg->AddComponent<RectResizer>();
    r->rectToFollow = engine::Ref<engine::RectTransform>(text->GetComponent<engine::RectTransform>());
    // Only the width follows the text, so the background keeps its height of 100 although the text
    // is 50 high.
    r->modifyHeight = false;
    g->AddComponent<UIConfirmationController>();
    g->SetActive(true);
    text->GetComponent<engine::RectTransform>()->setSizeDelta({400.0f, 50.0f});  // written after opening
    StepFrames(2);
    // Two frames after opening the width is still its initial 100. The third frame refits it to
    // 500, which is the text's 400 plus 100, and so picks up a size written after activation.
    EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->sizeDelta().x, 100.0f);
    StepFrames(1);
    EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{500.0f, 100.0f}));
    // Without a rect to follow the size is left alone.
    r->rectToFollow.reset();
    // Init runs the refit directly, without waiting for frames.
    r->Init();
    EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{500.0f, 100.0f}));
}

}  // namespace
}  // namespace popup_test
