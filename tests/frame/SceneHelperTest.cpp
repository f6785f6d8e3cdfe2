// The scene half of the helper library and Misc's sprite chores, stepped on the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sprite/SpriteAnimator.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/battle/EnemyController.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/HelperScene.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Runs the Helper functions and Misc's sorting order setter on real engine objects and reads the
// outcome back from the components. Direction and colour helpers are plain calculations, while
// tweens, clips and destroyed objects need stepped frames before their effect can be seen. Step
// lengths are chosen to land clearly inside or beyond a delay or a clip, not on its edge. A second
// fixture further down adds an animated sprite for the clip tests.
class SceneHelper : public testing_support::EngineFixture {};

// Normalised vectors and angles rarely land on the exact float, so the axes are compared with a
// small tolerance. Tests whose results are exact use plain equality instead.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneHelper, SettersChangeOneComponentOnly) {
    // The object is created with a RectTransform as its transform, which makes the static cast
    // below valid.
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("ui");
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->setLocalScale({2.0f, 3.0f, 4.0f});
    // A scale that is not a number is stored as 0, so it cannot spread into later calculations,
    // and the other two axes keep their values.
    Helper::rescaleX(rt, std::nanf(""));
    EXPECT_EQ(rt->localScale(), Vector3(0.0f, 3.0f, 4.0f));

    Helper::reposAnchored(rt, {5.0f, 6.0f, 7.0f});
    Helper::reposAnchoredX(rt, 9.0f);
    Helper::reposAnchoredZ(rt, 100.0f);
    // X comes from the second call and y from the first. The depth of 100 does not show here,
    // because the anchored position has two axes.
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(9.0f, 6.0f));

    rt->setPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(Helper::addPosZ(rt, 10.0f), Vector3(1.0f, 2.0f, 13.0f));
    EXPECT_EQ(rt->position(), Vector3(1.0f, 2.0f, 3.0f));  // addPosZ moves nothing
}

TEST_F(SceneHelper, GroundDirections) {
    const Vector3 o{0.0f, 0.0f, 0.0f};
    // A target straight above has no ground direction: it counts as right, and as level with an offset.
    EXPECT_EQ(Helper::ViewDirectionXZ(o, {0.0f, 5.0f, 0.0f}), 1);
    EXPECT_EQ(Helper::ViewDirectionXZ(o, {0.0f, 5.0f, 0.0f}, 0.1f), 0);
    EXPECT_EQ(Helper::ViewDirectionXZ(o, {-3.0f, 0.0f, 1.0f}), -1);
    // The offset is a dead zone: 0.05 to the side is less than 0.1 and counts as level. Without an
    // offset the side would decide.
    EXPECT_EQ(Helper::ViewDirectionXZ(o, {0.05f, 0.0f, 1.0f}, 0.1f), 0);
    // This variant and the next judge by z, so a target straight to the side is level and one at z
    // -2 is behind.
    EXPECT_EQ(Helper::ViewDirectionXZ_Forward(o, {1.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(Helper::ViewDirectionXZUp(o, {1.0f, 0.0f, -2.0f}), -1);
    // Height is ignored, which leaves a length of zero here; the result is the zero vector and not
    // a division by zero.
    EXPECT_EQ(Helper::DirectionXZ(o, {0.0f, 9.0f, 0.0f}), Vector3{});
    // On the ground the offset is 3 and 4 with a length of 5, hence 0.6 and 0.8.
    ExpectNear(Helper::DirectionXZ(o, {3.0f, 7.0f, 4.0f}), {0.6f, 0.0f, 0.8f});

    // The target comes first and the viewpoint second: looking along positive x is a yaw of 90
    // degrees.
    ExpectNear(Helper::LookEulerAngle(Vector3{1.0f, 0.0f, 0.0f}, o), {0.0f, 90.0f, 0.0f});
    ExpectNear(Helper::LookEulerAngle(Vector3{0.0f, 0.0f, -1.0f}, o), {0.0f, 180.0f, 0.0f});
    // Looking up by 45 degrees is a pitch of -45, reported in the range from 0 to 360 as 315.
    ExpectNear(Helper::LookEulerAngle(Vector3{0.0f, 1.0f, 1.0f}, o), {315.0f, 0.0f, 0.0f});
}

TEST_F(SceneHelper, CirclePositionsCloseTheRing) {
    auto pts = Helper::CirclePositions({10.0f, 1.0f, 0.0f}, 4, 2.0f);
    // Four points and the first once more, so that a line drawn through the list closes.
    ASSERT_EQ(pts.size(), 5u);
    // The radius is applied to x and z separately: 10 - 2 and 0 + 2. The points therefore lie
    // about 2.83 from the centre, not 2, and keep its height.
    ExpectNear(pts[0], {8.0f, 1.0f, 2.0f});   // left of and ahead of the centre
    ExpectNear(pts[1], {12.0f, 1.0f, 2.0f});  // a quarter turn clockwise seen from above
    ExpectNear(pts[2], {12.0f, 1.0f, -2.0f});
    EXPECT_EQ(pts[4], pts[0]);
    EXPECT_TRUE(Helper::CirclePositions({}, 0, 1.0f).empty());
}

TEST_F(SceneHelper, EnemiesGiveTheirTransformsAndStopTogether) {
    auto* a = engine::GameObject::Create("Wolf")->AddComponent<EnemyController>();
    auto* b = engine::GameObject::Create("Boar")->AddComponent<EnemyController>();
    // A null enemy gives a null transform at the same place, so positions in the two lists still
    // match.
    EXPECT_EQ(Helper::ToTransforms({a, nullptr, b}),
              (std::vector<engine::Transform*>{a->transform(), nullptr, b->transform()}));
    engine::Object::Destroy(a->gameObject());
    // The destroy takes effect with this step; until then the enemy could still be in the list.
    StepFrames(1);
    EnemyController::DisableAll();  // a destroyed enemy has left the list
    EXPECT_FALSE(b->enabled());
    ASSERT_NE(EnemyController::enemies(), nullptr);
    // Disabling does not take an enemy out of the list: the remaining one is off but still
    // counted.
    EXPECT_EQ(EnemyController::enemies()->size(), 1u);
}

TEST_F(SceneHelper, Colours) {
    // The channels are averaged one by one, so red and blue give 0.5 each and alpha stays 1. An
    // empty list has nothing to average and gives white.
    Color mix = Helper::MixColours({Color(1, 0, 0, 1), Color(0, 0, 1, 1)});
    EXPECT_EQ(mix, Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(Helper::MixColours({}), Color::white());
    EXPECT_EQ(Helper::ColorToHex(Color32(255, 195, 0, 255)), "FFC300");
    // Misc::HexToColor reads the last two digits as alpha, so the two functions are not
    // interchangeable for eight-digit codes.
    Color c = Helper::HexToColor("FFC30080");  // alpha digits are ignored: always opaque
    EXPECT_EQ(c, Color(1.0f, 195.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(Helper::HexToColor("FFC"), Color::white());
    EXPECT_EQ(Helper::ToUGUIStyle(Color(1, 0, 0, 1)), "<color=#FF0000FF>");
    // With a value the tag is closed around it. An alpha of 0.5 is 127.5 of 255 and rounds up to
    // 128, which is 80 in hex.
    EXPECT_EQ(Helper::ToUGUIStyle(Color(0, 1, 0, 0.5f), 12), "<color=#00FF0080>12</color>");
}

TEST_F(SceneHelper, AlphaSettersShowExactlyAboveZero) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("img");
    auto* img = go->AddComponent<engine::Image>();
    Helper::SetAlpha(img, 0.0f);
    EXPECT_FALSE(go->activeSelf());
    Helper::SetAlpha(img, 0.01f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(img->alpha(), 0.01f);
    // The last argument turns the switching off: the alpha drops to zero and the object stays
    // active.
    Helper::SetAlpha(img, 0.0f, false);
    EXPECT_TRUE(go->activeSelf());
    // The cast picks the image version of the function, since a bare null pointer would fit
    // several of them.
    Helper::SetAlpha(static_cast<engine::Image*>(nullptr), 0.5f);  // a missing image is skipped

    auto* group = GameObject::Create("group")->AddComponent<engine::CanvasGroup>();
    Helper::SetAlpha(group, 0.0f);
    EXPECT_FALSE(group->gameObject()->activeSelf());
    auto* sprite = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    Helper::SetAlpha(sprite, 0.0f);
    EXPECT_FALSE(sprite->gameObject()->activeSelf());
    // Showing a sprite switches its renderer back on as well.
    sprite->setEnabled(false);
    Helper::SetActive(sprite, true);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(Helper::IsActive(sprite));
}

TEST_F(SceneHelper, ImageAlphaTweenWaitsItsDelayAndEndsHidden) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("img");
    auto* img = go->AddComponent<engine::Image>();
    // Target 0, lasting 0.5 s after a delay of 0.25 s, so it ends at 0.75 s. The steps below look
    // at 0.2 s, 0.6 s and 1.0 s: waiting, fading and finished.
    Helper::TweenAlpha(img, 0.0f, 0.5f, 0.25f);
    StepFrames(2, 0.1);  // still in its delay
    EXPECT_FLOAT_EQ(img->alpha(), 1.0f);
    StepFrames(4, 0.1);
    EXPECT_GT(img->alpha(), 0.0f);
    EXPECT_TRUE(go->activeSelf());
    StepFrames(4, 0.1);
    EXPECT_FLOAT_EQ(img->alpha(), 0.0f);
    EXPECT_FALSE(go->activeSelf());

    auto* sprite = GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    Helper::TweenAlpha(sprite, 0.25f, 0.2f);
    StepFrames(3, 0.1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
}

// Adds a sprite whose renderer gets its sprite collection and whose animator gets its clip
// library, so that the tests can play the clips spin and pop by name.
class SceneHelperAnim : public SceneHelper {
  protected:
    void SetUp() override {
        SceneHelper::SetUp();
        auto* s = GameObject::Create("Coin")->AddComponent<engine::SpriteRenderer>();
        s->setCollectionKey("Sprites/Sample");
        anim_ = s->gameObject()->AddComponent<engine::SpriteAnimator>();
        anim_->setLibraryKey("Sprites/SampleClips");
    }
    engine::SpriteAnimator* anim_ = nullptr;
};

TEST_F(SceneHelperAnim, ClipLengthsAndNames) {
    EXPECT_FLOAT_EQ(Helper::ClipLength(anim_, "spin"), 0.4f);  // 4 frames at 10 fps
    // An unknown clip gives -1, while an animator that has not played anything yet gives 0 as its
    // current length.
    EXPECT_FLOAT_EQ(Helper::ClipLength(anim_, "missing"), -1.0f);
    EXPECT_FALSE(Helper::ContainsAnim(anim_, ""));
    EXPECT_TRUE(Helper::ContainsAnim(anim_, "pop"));
    EXPECT_FLOAT_EQ(Helper::CurrentClipLength(anim_), 0.0f);
    anim_->Play("pop");
    EXPECT_FLOAT_EQ(Helper::CurrentClipLength(anim_), 0.15f);
}

TEST_F(SceneHelperAnim, PlayOnceNeverRestartsARunningClip) {
    Helper::PlayOnce(anim_, "spin");
    StepFrames(2, 0.1);
    int frame = anim_->CurrentFrame();
    // The clip must have left its first frame, or a restart would look the same as no restart.
    ASSERT_GT(frame, 0);
    Helper::PlayOnce(anim_, "spin");
    EXPECT_EQ(anim_->CurrentFrame(), frame);

    // A clip played once that has stopped is played again from its start.
    Helper::PlayOnce(anim_, "pop");
    // The five steps last 0.25 s, longer than the 0.15 s of the clip, so it has ended by itself.
    StepFrames(5, 0.05);
    ASSERT_FALSE(anim_->Playing());
    Helper::PlayOnce(anim_, "pop");
    EXPECT_TRUE(anim_->IsPlaying("pop"));
    EXPECT_EQ(anim_->CurrentFrame(), 0);

    // Unknown names are refused unless the check is bypassed.
    Helper::PlayOnce(anim_, "missing");
    EXPECT_TRUE(anim_->IsPlaying("pop"));
}

TEST_F(SceneHelperAnim, SpeedMultiplierDividesTheClipRate) {
    // A larger multiplier makes the clip slower: 10 fps divided by 2 is 5.
    Helper::PlayOnce(anim_, "spin", 2.0f);
    EXPECT_FLOAT_EQ(anim_->ClipFps(), 5.0f);
    // A multiplier of zero cannot divide. The rate becomes 1000 fps, the same as dividing by 0.01.
    Helper::PlayOnce(anim_, "spin", 0.0f);
    EXPECT_FLOAT_EQ(anim_->ClipFps(), 1000.0f);
    // Play puts the animator back on the ground line first.
    anim_->transform()->setPosition({1.0f, 4.0f, 0.0f});
    Helper::Play(anim_, "pop");
    EXPECT_EQ(anim_->transform()->position(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(SceneHelper, AspectChecksRoundHalvesToEven) {
    struct Case {
        int w, h;
        bool is16x10, rev16x9, rev16x10;
    };
    // 1080 / 1920 is 0.5625 and 1200 / 1920 is 0.625. Both end in a 5, so rounding away the last
    // digit is a tie, and the direction of the rounding can decide whether a ratio matches.
    for (const Case& c : {Case{1920, 1080, false, true, false}, Case{1920, 1200, true, false, true}}) {
        // The checks take no arguments and read the current screen, so the size has to be set
        // before them on each pass.
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Helper::curAspectIs16x10(), c.is16x10) << c.w << "x" << c.h;
        EXPECT_EQ(Helper::curAspectRevIs16x9(), c.rev16x9) << c.w << "x" << c.h;
        EXPECT_EQ(Helper::curAspectRevIs16x10(), c.rev16x10) << c.w << "x" << c.h;
    }
}

TEST_F(SceneHelper, SortingOrderReachesInactiveDescendants) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    // An inactive child is what a plain walk over active objects would miss; it must get the layer
    // and the order like the root.
    child->SetActive(false);
    auto* a = root->AddComponent<engine::SpriteRenderer>();
    auto* b = child->AddComponent<engine::SpriteRenderer>();
    Misc::SetSortingOrderRecursively(root, "UI", 7);
    for (auto* r : {a, b}) {
        EXPECT_EQ(r->sortingLayerName(), "UI");
        EXPECT_EQ(r->sortingOrder(), 7);
    }
}

}  // namespace
