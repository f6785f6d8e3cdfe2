// Tween callbacks belong to the owner they name, and the typed UI tweens need no guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
                t.OnComplete(this, fn);
                break;
            case Kind::Update:
                t.OnUpdate(this, fn);
                break;
            case Kind::Start:
                t.OnStart(this, fn);
                break;
            case Kind::Kill:
                t.OnKill(this, fn);
                break;
            case Kind::SequenceCallback: {
                Sequence s = Tweens::NewSequence(target);
                s.Append(t).AppendCallback(this, fn);
                t = s;
                break;
            }
        }
        made = t;
    }
    void Start() override {
        if (makeOnStart) Make();
    }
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

// No callback can be handed over without naming its owner: a guessed one was the object whose
// code ran at the time, and a callee's `[this]` then outlived the callee.
using Fn = std::function<void()>;
template <class T>
concept OwnerlessStart = requires(T t, Fn fn) {
    t.OnStart(fn);
};
template <class T>
concept OwnerlessUpdate = requires(T t, Fn fn) {
    t.OnUpdate(fn);
};
template <class T>
concept OwnerlessComplete = requires(T t, Fn fn) {
    t.OnComplete(fn);
};
template <class T>
concept OwnerlessKill = requires(T t, Fn fn) {
    t.OnKill(fn);
};
template <class T>
concept OwnerlessAppend = requires(T t, Fn fn) {
    t.AppendCallback(fn);
};
template <class T>
concept OwnerlessInsert = requires(T t, Fn fn) {
    t.InsertCallback(0.0f, fn);
};
// The named forms compile, so the refusals below are not a misspelling's doing.
static_assert(requires(Sequence s, Fn fn) {
    s.OnComplete(nullptr, fn);
    s.InsertCallback(0.0f, nullptr, fn);
});
static_assert(!OwnerlessStart<Sequence> && !OwnerlessUpdate<Sequence> && !OwnerlessComplete<Sequence> &&
              !OwnerlessKill<Sequence> && !OwnerlessAppend<Sequence> && !OwnerlessInsert<Sequence>);

// Calls another object's Make from its own Update, as a controller driving a panel does.
class Caller : public Behaviour {
  public:
    Ref<Maker> callee;
    void Update() override {
        if (Maker* m = callee.get(); m && m->made.empty()) m->Make();
    }
};

TEST_F(TweenOwnerTest, CallbackSetFromAnotherObjectsUpdateIsDroppedOnceItsNamedOwnerIsGone) {
    for (Kind kind : {Kind::Complete, Kind::Update, Kind::Start, Kind::Kill, Kind::SequenceCallback}) {
        SCOPED_TRACE(NameOf(kind));
        heard.clear();
        Maker* callee = NewMaker("Callee", nullptr, kind);
        callee->target = NewTarget();
        auto* caller = GameObject::Create("Caller")->AddComponent<Caller>();
        caller->callee = Ref<Maker>(callee);
        Step(0.02);  // the caller's Update hands the callee's callback over
        ASSERT_FALSE(callee->made.empty());
        Tween made = callee->made;
        Object::Destroy(callee->gameObject());
        Step(0.02);  // the callee is freed at the end of this frame; the caller lives on
        StepFrames(8, 0.02);
        made.Kill();
        EXPECT_TRUE(heard.empty()) << heard.front();
        Object::Destroy(caller->gameObject());
        Step(0.02);
    }
}

TEST_F(TweenOwnerTest, NamedOwnerWinsAndNoOwnerKeepsTheCallback) {
    GameObject* owner = GameObject::Create("Owner");
    Transform* t = NewTarget();
    int named = 0, unowned = 0;
    Tweens::LocalMoveY(t, 1.0f, 0.04f).OnComplete(owner, [&] { ++named; });
    Tweens::LocalMoveX(t, 1.0f, 0.04f).OnComplete(nullptr, [&] { ++unowned; });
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
