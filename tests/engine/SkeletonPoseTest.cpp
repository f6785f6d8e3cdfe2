// Bone motion and atlas regions on a skeleton figure: keyed poses per track with the higher track
// winning for the bones it moves, and the region attacher dressing slots, undressing them when
// switched off and dressing a rebuilt figure again.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/RegionAttacher.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An arm on a body, a leg below; "swing" moves the arm, "walk" the leg and the body, "lean" the
// arm as well. Durations and key times land on 0.05 s frames.
constexpr const char* kFigure = R"({
  "name": "Poser",
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 50 },
    { "name": "arm", "parent": "body", "x": 10, "y": 20 },
    { "name": "leg", "parent": "root", "x": 5 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm", "bone": "arm", "attachment": "arm" },
    { "name": "leg", "bone": "leg" }
  ],
  "skins": [ { "name": "default", "attachments": [
    { "slot": "body", "name": "body", "image": "Pics/body", "y": 10, "size": [40, 60] },
    { "slot": "arm", "name": "arm", "image": "Pics/arm", "y": -15, "rotation": 10, "size": [10, 30] },
    { "slot": "leg", "name": "leg", "image": "Pics/leg", "y": -20, "size": [12, 40] }
  ] } ],
  "animations": [
    { "name": "swing", "duration": 0.5,
      "bones": [ { "bone": "arm", "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.2, "angle": 90 }, { "time": 0.4, "angle": 0 } ] } ] },
    { "name": "walk", "duration": 0.4,
      "bones": [ { "bone": "leg", "rotate": [ { "time": 0, "angle": 20 }, { "time": 0.2, "angle": -20 }, { "time": 0.4, "angle": 20 } ] },
                 { "bone": "body", "translate": [ { "time": 0.2, "x": 0, "y": -4 } ] } ] },
    { "name": "lean", "duration": 0.4,
      "bones": [ { "bone": "arm", "rotate": [ { "time": 0, "angle": -30 } ] },
                 { "bone": "body", "rotate": [ { "time": 0, "angle": 10 } ] } ] }
  ]
})";

// Regions cut from one picture, at two pixels per world unit.
constexpr const char* kAtlas = R"({
  "name": "Plates", "texture": "Pics/plates", "textureSize": [64, 64], "pixelsPerUnit": 2,
  "sprites": [ { "name": "plate_arm", "rect": [0, 0, 16, 48] }, { "name": "plate_body", "rect": [16, 0, 48, 64] } ]
})";

class SkeletonPoseTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data_ = SkeletonData::Parse(kFigure, "poser");
        ASSERT_TRUE(data_);
        figureGo_ = GameObject::Create("Figure");
        figureGo_->SetActive(false);
        anim_ = figureGo_->AddComponent<SkeletonAnimation>();
        anim_->setSkeletonData(data_);
        figureGo_->SetActive(true);
        ASSERT_TRUE(anim_->skeleton());
    }
    // The bone's world angle in degrees and its origin.
    float Angle(const char* bone) {
        const BoneWorld& w = anim_->skeleton()->boneWorld(data_->FindBone(bone) - data_->bones().data());
        return std::atan2(w.c, w.a) / math::Deg2Rad;
    }
    Vector2 Origin(const char* bone) {
        const BoneWorld& w = anim_->skeleton()->boneWorld(data_->FindBone(bone) - data_->bones().data());
        return {w.x, w.y};
    }

    std::shared_ptr<const SkeletonData> data_;
    GameObject* figureGo_ = nullptr;
    SkeletonAnimation* anim_ = nullptr;
};

TEST_F(SkeletonPoseTest, KeysInterpolateLoopAndHoldTheEndOfAOneShot) {
    anim_->state()->SetAnimation(0, "swing", false);
    anim_->state()->SetAnimation(1, "walk", true);
    StepFrames(2, 0.05);  // 0.1 s: halfway up the swing and the walk
    EXPECT_NEAR(Angle("arm"), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle("leg"), 0.0f, 1e-3f);
    EXPECT_NEAR(Origin("body").y, 50.0f - 4.0f, 1e-3f);  // a single key holds its offset throughout
    EXPECT_NEAR(Origin("arm").x, 10.0f, 1e-3f);          // children follow their parent's pose
    StepFrames(4, 0.05);                                 // 0.3 s
    EXPECT_NEAR(Angle("arm"), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle("leg"), 0.0f, 1e-3f);  // on the way back up
    StepFrames(6, 0.05);  // 0.6 s: the swing held at its end, the walk 0.2 s into its second cycle
    EXPECT_NEAR(Angle("arm"), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle("leg"), -20.0f, 1e-3f);
    anim_->state()->ClearTracks();
    StepFrames(1, 0.05);
    EXPECT_NEAR(Origin("body").y, 50.0f, 1e-3f);  // nothing playing: the setup pose
}

TEST_F(SkeletonPoseTest, AHigherTrackWinsOnlyForTheBonesItMoves) {
    anim_->state()->SetAnimation(0, "swing", false);
    anim_->state()->SetAnimation(1, "lean", true);
    StepFrames(2, 0.05);
    EXPECT_NEAR(Angle("body"), 10.0f, 1e-3f);
    EXPECT_NEAR(Angle("arm"), 10.0f - 30.0f, 1e-3f);  // lean's arm over swing's, on the leaned body
    anim_->state()->SetAnimation(1, "walk", true);
    StepFrames(1, 0.05);
    EXPECT_NEAR(Angle("arm"), 90.0f * 0.15f / 0.2f, 1e-3f);  // walk leaves the arm to the swing
    EXPECT_NEAR(Angle("body"), 0.0f, 1e-3f);
}

TEST_F(SkeletonPoseTest, AttacherDressesItsSlotsAndUndressesThemWhenSwitchedOff) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>()->setOrthographicSize(960.0f);  // one world unit per pixel
    auto atlas = SpriteCollection::Parse(kAtlas, "plates");
    ASSERT_TRUE(atlas);
    GameObject* section = GameObject::Create("Body", figureGo_);
    section->SetActive(false);
    auto* attacher = section->AddComponent<RegionAttacher>();
    attacher->setSectionName("Body");
    attacher->attachments() = {{"arm", "plate_arm"}, {"body", "plate_body"}};
    attacher->setAtlasAsset("Sprites/KnightArmour/Default");
    Log::ClearCaptured();
    section->SetActive(true);

    auto draws = [&] {
        StepFrames(1);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : DrawList::Get().commands())
            if (c.texture.rfind("Pics/", 0) == 0 || c.texture.rfind("Sprites/", 0) == 0) out.push_back(c);
        return out;
    };
    // The shipped bare-look atlas lacks these regions: one line each, and the slots keep their look.
    std::vector<DrawCommand> d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].texture, "Pics/body");
    EXPECT_EQ(Log::Count("has no region \"plate_arm\""), 1);

    // Regions of an atlas that has them, as the attacher shows them.
    Skeleton* sk = anim_->skeleton();
    ASSERT_TRUE(sk->SetRegion("arm", atlas, "plate_arm"));
    ASSERT_TRUE(sk->SetRegion("body", atlas, "plate_body"));
    d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].texture, "Pics/plates");
    EXPECT_EQ(d[1].text, "plate_arm");
    // The region sits where the arm's attachment sat, turned as it was, at the region's size.
    EXPECT_NEAR(std::fabs(d[1].screenRect.width), 8.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(d[1].screenRect.height), 24.0f, 1e-3f);
    EXPECT_NEAR(d[1].rotation, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(d[1].uv.width, 16.0f / 64.0f);

    attacher->setEnabled(false);  // a section switched off shows the slots' own attachments
    d = draws();
    EXPECT_EQ(d[0].texture, "Pics/body");
    EXPECT_EQ(d[1].texture, "Pics/arm");
}

TEST_F(SkeletonPoseTest, AttacherAppliesWhenEnabledAndAgainAfterARebuild) {
    GameObject* section = GameObject::Create("Head", figureGo_);
    section->SetActive(false);
    auto* attacher = section->AddComponent<RegionAttacher>();
    attacher->setAtlasAsset("Sprites/KnightArmour/Default");
    attacher->attachments() = {{"arm", "HM000_T1_helm_1"}};
    section->SetActive(true);
    auto regionOf = [&] {
        const auto& r = anim_->skeleton()->FindSlot("arm")->region;
        return r ? r->name() : std::string("(none)");
    };
    EXPECT_EQ(regionOf(), "HM000_T1_helm_1");

    // Renamed while off: remembered, shown once switched on.
    attacher->setEnabled(false);
    attacher->attachments()[0].region = "BD000_T1_chest_1";
    attacher->Apply();
    EXPECT_EQ(regionOf(), "(none)");
    attacher->setEnabled(true);
    EXPECT_EQ(regionOf(), "BD000_T1_chest_1");

    anim_->Initialize(true);  // a rebuilt figure starts bare; the attacher dresses it again
    EXPECT_EQ(regionOf(), "BD000_T1_chest_1");

    Log::ClearCaptured();
    attacher->setAtlasAsset("Sprites/Nowhere");
    attacher->Apply();
    EXPECT_EQ(Log::Count("cannot be read"), 1);
    EXPECT_EQ(regionOf(), "BD000_T1_chest_1");
}

}  // namespace
