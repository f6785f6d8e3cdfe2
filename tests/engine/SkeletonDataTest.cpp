// Skeleton data files and the figure built from them: reading the bundle's sample, refusing bad
// files, skins with their fallback to "default", slot colours and attachments, and drawing.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using SkeletonDataTest = testing_support::EngineFixture;

TEST_F(SkeletonDataTest, SampleKnightReadsFromTheBundleInDataOrder) {
    auto d = SkeletonData::Load("Assets/SCResources/Skeletons/Knight.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d, SkeletonData::Load("Skeletons/Knight"));  // one parse per runtime, whatever the key's form
    EXPECT_EQ(d->name(), "Knight");
    ASSERT_EQ(d->bones().size(), 4u);
    EXPECT_EQ(d->bones()[2].name, "head");
    EXPECT_EQ(d->bones()[2].parent, 1);
    ASSERT_EQ(d->slots().size(), 4u);
    EXPECT_EQ(d->slots()[0].name, "shadow");
    EXPECT_NEAR(d->slots()[0].color.a, 0x66 / 255.0f, 1e-6f);
    std::vector<std::string> anims;
    for (const auto& a : d->animations()) anims.push_back(a.name);
    EXPECT_EQ(anims, (std::vector<std::string>{"idle", "run", "attack", "sleep", "resetWeapon"}));
    const AnimationData* attack = d->FindAnimation("attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "hit");
    EXPECT_EQ(attack->events[0].intValue, 1);
    EXPECT_EQ(attack->events[1].name, "swing_end");
}

TEST_F(SkeletonDataTest, BadFilesAreRefusedWithOneLine) {
    const char* cases[] = {
        "not json",
        R"([1, 2])",
        R"({"bones": []})",  // no name
        R"({"name": "X", "bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})",
        R"({"name": "X", "bones": [{"name": "a"}, {"name": "b"}]})",  // two roots
        R"({"name": "X", "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"name": "X", "slots": [{"name": "s", "color": "red"}]})",
        R"({"name": "X", "slots": [{"name": "s", "attachment": "ghost"}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "time": 1.5}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": -1}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": "long"}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1e300}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Log::ClearCaptured();
        EXPECT_EQ(SkeletonData::Parse(text, "case"), nullptr);
        EXPECT_EQ(Log::Count("Skeleton data refused: case"), 1);
    }
}

TEST_F(SkeletonDataTest, BundleKeysOutsideTheBundleAreRefused) {
    for (const char* key : {"../settings", "Skeletons/../../settings", "/etc/passwd", "Skeletons\\Knight"}) {
        SCOPED_TRACE(key);
        Log::ClearCaptured();
        EXPECT_EQ(SkeletonData::Load(key), nullptr);
        EXPECT_EQ(Log::Count("Bundle key refused"), 1);
    }
    Log::ClearCaptured();
    EXPECT_EQ(SkeletonData::Load("Skeletons/Nobody"), nullptr);
    EXPECT_EQ(SkeletonData::Load("Skeletons/Nobody"), nullptr);
    EXPECT_EQ(Log::Count("Bundle data not found"), 1);  // a missing file logs once, not per use
}

TEST_F(SkeletonDataTest, SkinsSlotsAndAttachments) {
    Skeleton sk(SkeletonData::Load("Skeletons/Knight"));
    ASSERT_TRUE(sk.SetSkin("default"));
    auto imageOf = [&](const char* slot) {
        const AttachmentData* a = sk.AttachmentOf(*sk.FindSlot(slot));
        return a ? a->image : std::string("(none)");
    };
    ASSERT_TRUE(sk.SetSkin("gold"));
    EXPECT_EQ(imageOf("body"), "Skeletons/Knight/body_gold");  // the skin's own
    EXPECT_EQ(imageOf("head"), "Skeletons/Knight/head");       // falls back to "default"

    Log::ClearCaptured();
    EXPECT_FALSE(sk.SetSkin("silver"));
    EXPECT_EQ(sk.skin()->name, "gold");
    EXPECT_FALSE(sk.SetAttachment("cape", "cape"));
    EXPECT_FALSE(sk.SetAttachment("head", "helmet"));
    EXPECT_EQ(Log::Captured().size(), 3u);

    sk.FindSlot("shadow")->color.a = 0.0f;  // slot alpha by name
    ASSERT_TRUE(sk.SetAttachment("sword", ""));
    EXPECT_EQ(imageOf("sword"), "(none)");
    sk.SetToSetupPose();
    EXPECT_EQ(imageOf("sword"), "Skeletons/Knight/sword");
    EXPECT_NEAR(sk.FindSlot("shadow")->color.a, 0x66 / 255.0f, 1e-6f);
}

TEST_F(SkeletonDataTest, FigureDrawsItsAttachmentsInSlotOrderOrAPlaceholder) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>()->setOrthographicSize(960.0f);  // one world unit per pixel
    GameObject* go = GameObject::Create("Knight");
    go->SetActive(false);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->setSkeletonDataKey("Skeletons/Knight");
    anim->setAnimationName("idle");
    anim->setLoop(true);
    go->SetActive(true);
    ASSERT_TRUE(go->GetComponent<SkeletonRenderer>());  // added by the figure
    anim->skeleton()->setColor({1.0f, 1.0f, 1.0f, 0.5f});
    StepFrames(1);

    std::vector<std::string> images;
    for (const DrawCommand& c : DrawList::Get().commands()) images.push_back(c.texture);
    EXPECT_EQ(images, (std::vector<std::string>{"Skeletons/Knight/shadow", "Skeletons/Knight/body",
                                                "Skeletons/Knight/head", "Skeletons/Knight/sword"}));
    const DrawCommand& shadow = DrawList::Get().commands()[0];
    EXPECT_NEAR(shadow.color.a, 0.5f * 0x66 / 255.0f, 1e-6f);  // tint x slot colour
    const DrawCommand& head = DrawList::Get().commands()[2];
    EXPECT_NEAR(head.screenRect.center().x, 540.0f, 1e-3f);
    EXPECT_NEAR(head.screenRect.center().y, 960.0f + 140.0f, 1e-3f);  // two bones up
    const DrawCommand& sword = DrawList::Get().commands()[3];
    EXPECT_NEAR(sword.rotation, -30.0f, 1e-3f);

    // Nothing attached: a box labelled with the figure and what it plays.
    for (auto& slot : anim->skeleton()->slots()) slot.attachmentName.clear();
    StepFrames(1);
    ASSERT_EQ(DrawList::Get().commands().size(), 1u);
    EXPECT_EQ(DrawList::Get().commands()[0].text, "Knight: idle");
    EXPECT_NEAR(DrawList::Get().commands()[0].screenRect.height, 180.0f, 1e-3f);
}

}  // namespace
