// Tween callbacks belong to the object that made them, and the typed UI tweens need no guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

enum class Kind { Complete, Update, Start, Kill, SequenceCallback };
const char* NameOf(Kind k) {
    switch (k) {
        case Kind::Complete:
            return "OnComplete";
        case Kind::Update:
            return "OnUpdate";
        case Kind::Start:
            return "OnStart";
        case Kind::Kill:
            return "OnKill";
        case Kind::SequenceCallback:
            return "AppendCallback";
    }
    return "?";
}

// Hands a `[this]` callback to a tween of another object, as a popup manager fading a popup does.
class Maker : public Behaviour {
  public:
    Transform* target = nullptr;
    Kind kind = Kind::Complete;
    bool makeOnStart = true;
    std::vector<std::string>* heard = nullptr;
    Tween made;

    void Make() {
        auto fn = [this] { heard->push_back(gameObject()->name()); };
        Tween t = Tweens::LocalMoveX(target, 1.0f, 0.1f).SetDelay(0.05f);
        switch (kind) {
            case Kind::Complete:
                t.OnComplete(fn);
                break;
            case Kind::Update:
                t.OnUpdate(fn);
                break;
            case Kind::Start:
                t.OnStart(fn);
                break;
            case Kind::Kill:
                t.OnKill(fn);
                break;
            case Kind::SequenceCallback: {
                Sequence s = Tweens::NewSequence(target);
                s.Append(t).AppendCallback(fn);
                t = s;
                break;
            }
        }
        made = t;
    }
    void Start() override {
        if (makeOnStart) Make();
    }
    Routine MakeAfterAWait() {
        co_await WaitForSeconds(0.01f);
        Make();
    }
    void OnSignal() { Make(); }
};

class TweenOwnerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StepFrames(1, 0.02);
    }
    Maker* NewMaker(const std::string& name, Transform* target, Kind kind = Kind::Complete) {
        auto* m = GameObject::Create(name)->AddComponent<Maker>();
        m->target = target;
        m->kind = kind;
        m->makeOnStart = target != nullptr;
        m->heard = &heard;
        return m;
    }
    Transform* NewTarget() { return GameObject::Create("Target")->transform(); }
    std::vector<std::string> heard;
};

TEST_F(TweenOwnerTest, CallbackMadeByAnotherObjectDoesNotRunAfterThatObjectIsDestroyed) {
    for (Kind kind : {Kind::Complete, Kind::Update, Kind::Start, Kind::Kill, Kind::SequenceCallback}) {
        SCOPED_TRACE(NameOf(kind));
        heard.clear();
        Transform* keptTarget = NewTarget();
        Transform* goneTarget = NewTarget();
        Maker* kept = NewMaker("Kept", keptTarget, kind);
        Maker* gone = NewMaker("Gone", goneTarget, kind);
        Step(0.02);  // Start runs: both hand over their callbacks
        Tween goneTween = gone->made, keptTween = kept->made;
        Object::Destroy(gone->gameObject());
        Step(0.02);  // the maker is freed at the end of this frame; its tween has not begun yet
        StepFrames(8, 0.02);
        goneTween.Kill();
        keptTween.Kill();
        EXPECT_EQ(goneTarget->localPosition().x, 1.0f) << "the tween plays on without the callback";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Gone"), 0);
        EXPECT_GE(std::count(heard.begin(), heard.end(), "Kept"), 1);
    }
}

TEST_F(TweenOwnerTest, MakerIsTheBehaviourWhoseRoutineOrHandlerRuns) {
    // From a routine step.
    Maker* viaRoutine = NewMaker("Routine", nullptr);
    viaRoutine->target = NewTarget();
    viaRoutine->StartRoutine(viaRoutine->MakeAfterAWait());
    // From an event handler.
    Event<> signal;
    Maker* viaEvent = NewMaker("Event", nullptr);
    viaEvent->target = NewTarget();
    signal.AddListener(viaEvent, &Maker::OnSignal);
    // From another tween's callback, which runs as its own owner's code.
    Maker* outer = NewMaker("Outer", nullptr);
    outer->target = outer->transform();
    Tweens::DelayedCall(outer->gameObject(), 0.0f, [] {}).OnComplete(outer, [outer] { outer->Make(); });
    Step(0.02);
    signal.Invoke();
    ASSERT_FALSE(viaRoutine->made.empty());
    ASSERT_FALSE(viaEvent->made.empty());
    ASSERT_FALSE(outer->made.empty());
    Object::Destroy(viaRoutine->gameObject());
    Object::Destroy(viaEvent->gameObject());
    Object::Destroy(outer);  // only the behaviour: its transform, the target, lives on
    StepFrames(10, 0.02);
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(TweenOwnerTest, NamedOwnerWinsAndNoOwnerOutsideBehavioursKeepsTheCallback) {
    GameObject* owner = GameObject::Create("Owner");
    Transform* t = NewTarget();
    int named = 0, unowned = 0;
    Tweens::LocalMoveY(t, 1.0f, 0.04f).OnComplete(owner, [&] { ++named; });
    Tweens::LocalMoveX(t, 1.0f, 0.04f).OnComplete([&] { ++unowned; });  // test code: nobody runs
    Object::Destroy(owner);
    StepFrames(4, 0.02);
    EXPECT_EQ(named, 0);
    EXPECT_EQ(unowned, 1);
    EXPECT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(TweenOwnerTest, TypedUiTweensReachTheirEndsAndDieWithTheirComponent) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Panel")->transform());
    GameObject* go = rt->gameObject();
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    image->setFillAmount(0.0f);
    Tweens::Fade(image, 0.25f, 0.1f);
    Tweens::Fade(group, 0.5f, 0.1f);
    Tweens::Fade(sprite, 0.75f, 0.1f);
    Tweens::FillAmount(image, 0.6f, 0.1f).SetEase(Ease::Linear);
    Tweens::AnchorPos(rt, {30.0f, -40.0f}, 0.1f);
    Tweens::SizeDelta(rt, {200.0f, 50.0f}, 0.1f);
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    Tweens::ColorTo(sprite, red, 0.2f).SetDelay(0.1f);
    StepFrames(2, 0.02);
    EXPECT_NEAR(image->fillAmount(), 0.24f, 1e-5f);
    StepFrames(3, 0.02);
    EXPECT_EQ(image->alpha(), 0.25f);
    EXPECT_EQ(image->fillAmount(), 0.6f);
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(sprite->alpha(), 0.75f);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30.0f, -40.0f}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{200.0f, 50.0f}));
    StepFrames(10, 0.02);
    EXPECT_TRUE(sprite->color() == red);

    // A tween on a component that goes away ends without touching it; none asked on nothing.
    Tween fade = Tweens::Fade(group, 0.0f, 0.1f);
    Object::Destroy(group);
    StepFrames(3, 0.02);
    EXPECT_FALSE(fade.IsPlaying());
    Log::StartCapture();
    EXPECT_TRUE(Tweens::Fade(static_cast<Image*>(nullptr), 1.0f, 0.1f).empty());
    EXPECT_EQ(Log::Count("on no component"), 1);
}

}  // namespace
