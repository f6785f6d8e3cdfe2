// Sprites, frame animators and text meshes: lookups by name, what they draw through a camera,
// clip events and completion on the stepped clock, and visibility notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/WorldRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/sprite/TextMesh.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The tests drive sprites, clips and text through stepped frames and read back the resulting draw
// commands, visibility notices or event log. A base fixture sets up a camera whose view is 1080 by
// 1920 world units, one per pixel, so the world's origin lands at screen point (540, 960). A
// derived fixture adds a coin with a clip player and records its events, each prefixed with the
// frame count. Changes made between steps show in the draw list only after the next step, so a
// test sets its state, steps, then reads.
class SpriteTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One world unit per pixel, the camera at the world's origin.
        camera_ = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera_->gameObject()->setTag("MainCamera");
        camera_->setOrthographicSize(960.0f);
    }
    // The collection key goes in before the sprite name, since the name is looked up in that
    // collection. A failed lookup is reported with EXPECT_TRUE because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    SpriteRenderer* MakeSprite(const char* name, const char* sprite) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->setCollectionKey("Sprites/Sample");
        EXPECT_TRUE(s->SetSprite(sprite));
        return s;
    }
    const std::vector<DrawCommand>& drawn() { return DrawList::Get().commands(); }
    Camera* camera_ = nullptr;
};

TEST_F(SpriteTest, MissingSpriteLogsOncePerTryAndKeepsTheShownOne) {
    SpriteRenderer* s = MakeSprite("Coin", "coin_1");
    // Clearing here leaves just the three failed lookups in the capture. The two for coin_9 are
    // not merged into one line, and the empty name logs a line with different wording, which is
    // why the total is 3 while the matching count is 2.
    Log::ClearCaptured();
    EXPECT_FALSE(s->SetSprite("coin_9"));
    EXPECT_FALSE(s->SetSprite("coin_9"));
    EXPECT_FALSE(s->SetSprite(""));
    EXPECT_EQ(Log::Count("Sprite: coin_9 doesn't exist in Collection: Sample"), 2);
    EXPECT_EQ(Log::Captured().size(), 3u);
    EXPECT_EQ(s->spriteName(), "coin_1");
    EXPECT_EQ(s->spritePixelSize(), Vector2(64.0f, 64.0f));
}

TEST_F(SpriteTest, SpriteDrawsItsPictureWhereTheCameraSeesIt) {
    SpriteRenderer* s = MakeSprite("Chest", "chest");
    s->transform()->setPosition({100.0f, -50.0f, 0.0f});
    s->setColor({1.0f, 0.5f, 0.5f, 0.25f});
    StepFrames(1);
    ASSERT_EQ(drawn().size(), 1u);
    const DrawCommand& c = drawn()[0];
    EXPECT_EQ(c.kind, DrawKind::Image);
    EXPECT_EQ(c.texture, "Sprites/SampleAtlas");
    EXPECT_EQ(c.text, "chest");
    // Rows 64 to 160 from the top of the 256-pixel atlas, as shares from its bottom.
    EXPECT_EQ(c.uv, Rect(0.0f, 0.375f, 0.5f, 0.375f));
    // The pivot sits at the bottom middle of the 128 x 96 picture.
    EXPECT_EQ(c.screenRect, Rect(540.0f + 100.0f - 64.0f, 960.0f - 50.0f, 128.0f, 96.0f));
    EXPECT_EQ(c.color, Color(1.0f, 0.5f, 0.5f, 0.25f));
    EXPECT_LT(c.layer, 1000);

    // Mirroring: a negative scale and the flags fold into one flip and a half turn.
    struct Case {
        float scaleX;
        bool flipX, flipY;
        bool wantFlipX;
        float wantRotation;
    };
    // Two horizontal mirrors cancel, so scale -1 together with flipX gives no flip. A vertical
    // mirror equals a horizontal one plus a half turn, hence flipX true at 180 degrees for flipY
    // alone. Each pass sets all three inputs, so nothing carries over from the case before.
    for (Case k : {Case{-1.0f, false, false, true, 0.0f}, Case{-1.0f, true, false, false, 0.0f},
                   Case{1.0f, false, true, true, 180.0f}}) {
        s->transform()->setLocalScale({k.scaleX, 1.0f, 1.0f});
        s->setFlipX(k.flipX);
        s->setFlipY(k.flipY);
        StepFrames(1);
        ASSERT_EQ(drawn().size(), 1u);
        EXPECT_EQ(drawn()[0].flipX, k.wantFlipX);
        EXPECT_FLOAT_EQ(drawn()[0].rotation, k.wantRotation);
        EXPECT_FLOAT_EQ(drawn()[0].screenRect.width, 128.0f);
    }
}

TEST_F(SpriteTest, RenderersSortByLayerThenOrderThenDepth) {
    WorldRenderer::Get().SetSortingLayers({"BG3", "Default", "UGUI"});
    SpriteRenderer* front = MakeSprite("Front", "coin_0");
    front->setSortingLayerName("UGUI");
    front->setSortingOrder(-5);
    SpriteRenderer* far = MakeSprite("Far", "coin_1");
    far->transform()->setPosition({0.0f, 0.0f, 10.0f});
    MakeSprite("Near", "coin_2");
    SpriteRenderer* back = MakeSprite("Back", "coin_3");
    back->setSortingLayerName("BG3");
    back->setSortingOrder(900);
    SpriteRenderer* unknown = MakeSprite("Unknown", "chest");
    // A layer name outside the list sorts as Default would: order 1 puts the chest after the two
    // coins with no order set, yet before the UGUI coin, whose order of -5 counts only within its
    // own layer.
    unknown->setSortingLayerName("Nowhere");
    unknown->setSortingOrder(1);
    Log::ClearCaptured();
    StepFrames(2);
    EXPECT_EQ(Log::Count("Unknown sorting layer \"Nowhere\""), 1);

    std::vector<std::pair<int, std::string>> keyed;
    for (const DrawCommand& c : drawn()) keyed.push_back({c.order, c.text});
    // The stable sort keeps commands with equal order values in the sequence the draw list gave
    // them.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> order;
    for (auto& k : keyed) order.push_back(k.second);
    EXPECT_EQ(order, (std::vector<std::string>{"coin_3", "coin_1", "coin_2", "chest", "coin_0"}));
}

TEST_F(SpriteTest, VisibilityNoticesFollowTheCameraView) {
    struct Watcher : Behaviour, VisibilityListener {
        std::vector<std::string> seen;
        void OnBecameVisible() override { seen.push_back("visible " + std::to_string(Time::frameCount())); }
        void OnBecameInvisible() override {
            seen.push_back("invisible " + std::to_string(Time::frameCount()));
        }
    };
    SpriteRenderer* s = MakeSprite("Coin", "coin_0");
    auto* w = s->gameObject()->AddComponent<Watcher>();
    StepFrames(1);                                      // 1: in view
    s->transform()->setPosition({600.0f, 0.0f, 0.0f});  // the view is 1080 wide: gone
    StepFrames(1);                                      // 2
    // The view ends 540 units right of its centre, so at 560 the coin's own position is already
    // outside. Visibility therefore has to follow the drawn extent, not the position.
    s->transform()->setPosition({560.0f, 0.0f, 0.0f});  // an edge still shows
    StepFrames(1);                                      // 3
    s->setEnabled(false);
    StepFrames(1);  // 4: a disabled renderer is seen by nobody
    s->setEnabled(true);
    // The mask has every bit set but bit 5. Mask and layer both change before the step, so no
    // frame sees the re-enabled coin unculled, and the expected list ends at frame 4 with no fifth
    // notice.
    camera_->setCullingMask(~(1 << 5));
    s->gameObject()->setLayer(5);
    StepFrames(1);  // 5: the only camera skips its layer
    EXPECT_EQ(w->seen, (std::vector<std::string>{"visible 1", "invisible 2", "visible 3", "invisible 4"}));
    EXPECT_FALSE(s->isVisible());
}

TEST_F(SpriteTest, TextMeshDrawsItsTextScaled) {
    auto* t = GameObject::Create("Damage")->AddComponent<TextMesh>();
    t->setText("1234");
    t->setColor({1.0f, 0.0f, 0.0f, 1.0f});
    t->setColor2({0.5f, 0.0f, 0.0f, 1.0f});
    t->setScale({2.0f, 2.0f, 2.0f});
    t->setSortingOrder(107);
    StepFrames(1);
    ASSERT_EQ(drawn().size(), 1u);
    const DrawCommand& c = drawn()[0];
    EXPECT_EQ(c.kind, DrawKind::Text);
    EXPECT_EQ(c.text, "1234");
    // The mesh's own scale of 2 goes into the font size. The command's colour is the first one
    // alone, although a second is set, and the text is centred on its object, at 540 across the
    // view.
    EXPECT_FLOAT_EQ(c.fontSize, 64.0f);
    EXPECT_EQ(c.color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(c.screenRect.center().x, 540.0f, 1e-3f);
    EXPECT_EQ(c.order, WorldRenderer::Get().DrawOrder(*t));
}

class SpriteAnimatorTest : public SpriteTest {
  protected:
    // The base setup has to run first, as it starts the engine fixture in which the coin is
    // created. Both listeners write to one log, so a test can check the order of events and
    // completions as well as their frames.
    void SetUp() override {
        SpriteTest::SetUp();
        sprite_ = MakeSprite("Coin", "coin_0");
        anim_ = sprite_->gameObject()->AddComponent<SpriteAnimator>();
        anim_->setLibraryKey("Sprites/SampleClips");
        anim_->AnimationEventTriggered.AddListener(
            anim_, [this](SpriteAnimator&, const SpriteAnimationClip& clip, int frame) {
                log_.push_back(std::to_string(Time::frameCount()) + " " + clip.name + " " +
                               clip.frames[static_cast<std::size_t>(frame)].eventName);
            });
        anim_->AnimationCompleted.AddListener(
            anim_, [this](SpriteAnimator&, const SpriteAnimationClip& clip) {
                log_.push_back(std::to_string(Time::frameCount()) + " " + clip.name + " completed");
            });
    }
    SpriteRenderer* sprite_ = nullptr;
    SpriteAnimator* anim_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(SpriteAnimatorTest, LoopingClipRaisesItsFrameEventEachCycle) {
    ASSERT_TRUE(anim_->Play("spin"));  // 4 frames at 10 fps, the event on frame 2
    EXPECT_TRUE(anim_->IsPlaying("spin"));
    EXPECT_FALSE(anim_->IsPlaying("pop"));
    // Each 0.1 s step advances one clip frame, so steps 2 and 6 land on frame 2 (6 mod 4), and
    // step 7 ends on frame 3.
    StepFrames(7, 0.1);
    EXPECT_EQ(log_, (std::vector<std::string>{"2 spin shine", "6 spin shine"}));
    EXPECT_EQ(anim_->CurrentFrame(), 3);
    EXPECT_EQ(sprite_->spriteName(), "coin_3");

    // One long frame passing the event frame twice raises it for one cycle only, then goes on.
    log_.clear();
    // One second is ten clip frames: from position 7 the clip runs to 17, and 17 mod 4 is frame 1.
    // Positions 10 and 14 both pass the event frame, yet one notice is raised.
    Step(1.0);
    EXPECT_EQ(log_, (std::vector<std::string>{"8 spin shine"}));
    EXPECT_EQ(anim_->CurrentFrame(), 1);
}

TEST_F(SpriteAnimatorTest, ClipPlayedOnceStopsOnItsLastFrame) {
    ASSERT_TRUE(anim_->Play("pop"));  // 3 frames at 20 fps: 0.15 s
    // Step 2 reaches the last frame, which carries the event; completion waits until step 3, when
    // that frame has had its full 0.05 s. The fourth step adds no entry.
    StepFrames(4, 0.05);
    EXPECT_EQ(log_, (std::vector<std::string>{"2 pop land", "3 pop completed"}));
    EXPECT_FALSE(anim_->Playing());
    EXPECT_EQ(anim_->CurrentClip()->name, "pop");
    EXPECT_EQ(sprite_->spriteName(), "coin_2");
}

TEST_F(SpriteAnimatorTest, RateOverrideAndStartFrame) {
    ASSERT_TRUE(anim_->Play("spin", 0.0f, 20.0f));
    EXPECT_FLOAT_EQ(anim_->ClipFps(), 20.0f);
    // At the overridden 20 fps, 0.1 s covers two clip frames, so the event on frame 2 comes in the
    // first step.
    StepFrames(1, 0.1);
    EXPECT_EQ(log_, (std::vector<std::string>{"1 spin shine"}));

    log_.clear();
    // The event is raised inside the call, with no step taken, so the frame count is still 1. The
    // earlier rate override does not carry over: the clip is back at its own 10 fps.
    ASSERT_TRUE(anim_->PlayFromFrame("spin", 2));  // starting on the event frame shows it, so it fires
    EXPECT_EQ(log_, (std::vector<std::string>{"1 spin shine"}));
    EXPECT_FLOAT_EQ(anim_->ClipFps(), 10.0f);
    anim_->setClipFps(0.0f);  // a rate of 0 holds the frame
    StepFrames(5, 0.1);
    EXPECT_EQ(anim_->CurrentFrame(), 2);

    Log::ClearCaptured();
    EXPECT_FALSE(anim_->Play("missing"));
    EXPECT_EQ(Log::Count("no clip \"missing\""), 1);
    EXPECT_EQ(anim_->CurrentClip()->name, "spin");
}

TEST_F(SpriteAnimatorTest, CompletionHandlerMayPlayTheNextClip) {
    anim_->AnimationCompleted.AddListener(
        anim_, [this](SpriteAnimator& a, const SpriteAnimationClip&) { a.Play("spin"); });
    ASSERT_TRUE(anim_->Play("pop"));
    // Step 3 completes pop and the handler starts spin from within the notice, so the animator
    // must not mark itself stopped afterwards. Step 4 adds 0.05 s, half a frame at 10 fps, which
    // leaves spin on frame 0.
    StepFrames(4, 0.05);
    EXPECT_TRUE(anim_->IsPlaying("spin"));
    EXPECT_EQ(anim_->CurrentFrame(), 0);
}

}  // namespace
