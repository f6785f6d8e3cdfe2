// Skeleton data files and the figure built from them: reading the bundle's sample, refusing bad
// files, skins with their fallback to "default", slot colours and attachments, and drawing.
#include <gtest/gtest.h>

#include <set>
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

// A small figure of known shape for the skin, slot and drawing cases.
constexpr const char* kProbeKnight = R"({
  "name": "Knight",
  "size": [120, 180],
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 70 },
    { "name": "head", "parent": "body", "y": 70 },
    { "name": "sword", "parent": "body", "x": 45, "y": 10, "rotation": -30 }
  ],
  "slots": [
    { "name": "shadow", "bone": "root", "color": "00000066", "attachment": "shadow" },
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "head", "bone": "head", "attachment": "head" },
    { "name": "sword", "bone": "sword", "attachment": "sword" }
  ],
  "skins": [
    { "name": "default",
      "attachments": [
        { "slot": "shadow", "name": "shadow", "image": "Skeletons/Knight/shadow", "y": 4, "size": [100, 16] },
        { "slot": "body", "name": "body", "image": "Skeletons/Knight/body", "size": [70, 100], "color": "8899AA" },
        { "slot": "head", "name": "head", "image": "Skeletons/Knight/head", "size": [56, 56], "color": "C0C8D0" },
        { "slot": "sword", "name": "sword", "image": "Skeletons/Knight/sword", "size": [12, 90], "color": "E0E0E8" }
      ] },
    { "name": "gold",
      "attachments": [
        { "slot": "body", "name": "body", "image": "Skeletons/Knight/body_gold", "size": [70, 100], "color": "D4AF37" }
      ] }
  ],
  "animations": [
    { "name": "idle", "duration": 1.2 },
    { "name": "attack", "duration": 0.5,
      "events": [ { "name": "hit", "time": 0.25, "int": 1 }, { "name": "swing_end", "time": 0.5 } ] }
  ]
})";

// Parses the small in-memory figure anew on each call, so the tests that use it depend neither on
// the bundle's files nor on each other. Its bones are root 0, body 1, head 2 and sword 3; its
// "gold" skin replaces the body image alone. The figures expected further down are worked out from
// this data, so a change to the JSON means working them out again.
std::shared_ptr<const SkeletonData> ProbeKnight() {
    return SkeletonData::Parse(kProbeKnight, "probe knight");
}

// Checks the shipped knight against what the game code asks of it by name. Renaming a slot, bone,
// event or animation in the data file breaks this test before it breaks the knight's states.
TEST_F(SkeletonDataTest, SampleKnightReadsFromTheBundleInDataOrder) {
    auto d = SkeletonData::Load("Assets/SCResources/Skeletons/Knight.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d, SkeletonData::Load("Skeletons/Knight"));  // one parse per runtime, whatever the key's form
    EXPECT_EQ(d->name(), "Knight");
    ASSERT_FALSE(d->bones().empty());
    EXPECT_EQ(d->bones()[0].parent, -1);
    // A parent stands before its children, which lets one forward pass place every bone. The index
    // must be strictly smaller, so a bone can't be its own parent either.
    for (std::size_t i = 1; i < d->bones().size(); ++i) EXPECT_LT(d->bones()[i].parent, static_cast<int>(i));
    // The slots the knight's code reaches by name.
    EXPECT_EQ(d->slots()[0].name, "shadow");
    // Hex 66 is 102, and 102 / 255 gives an alpha of 0.4.
    EXPECT_NEAR(d->slots()[0].color.a, 0x66 / 255.0f, 1e-6f);
    EXPECT_GE(d->FindSlotIndex("equipB"), 0);
    // Every animation the knight's states and skills queue, with a length to wait for.
    for (const char* name : {"default",
                             "walkLB",
                             "idle",
                             "idle2",
                             "walk",
                             "run",
                             "knockback",
                             "knockbackShieldup",
                             "charge_A",
                             "charge_B",
                             "charge_shield_up_A",
                             "charge_shield_up_B",
                             "walkShieldupUB_A",
                             "walkShieldupUB_B",
                             "walkShieldupBlockUB",
                             "defeatedDown",
                             "defeatedLoop",
                             "defeatedUp",
                             "victoryDown",
                             "victoryLoop",
                             "sleepLoop",
                             "throwScroll_A",
                             "resetWeapon"}) {
        SCOPED_TRACE(name);
        const AnimationData* a = d->FindAnimation(name);
        ASSERT_TRUE(a);
        EXPECT_GT(a->duration, 0.0f);
    }
    // The weapon reset stops listening at its first event, so that one must be the completion.
    const AnimationData* reset = d->FindAnimation("resetWeapon");
    // Fatal, because the next line reads the first event. The pointer itself needs no check:
    // "resetWeapon" is in the list above, and a missing name there has already ended the test.
    ASSERT_FALSE(reset->events.empty());
    EXPECT_EQ(reset->events[0].name, "reset_completed");
    // The legs' loop moves only the legs, or it would undo the arms' pose above it.
    const std::set<std::string> legBones{"hip", "leg_front", "leg_back"};
    // A timeline names its bone by index into bones(), so the name has to be looked up before it
    // can be compared with the allowed set.
    for (const BoneTimeline& tl : d->FindAnimation("walkLB")->bones)
        EXPECT_TRUE(legBones.count(d->bones()[static_cast<std::size_t>(tl.bone)].name));
}

TEST_F(SkeletonDataTest, ProbeReadsInDataOrder) {
    auto d = ProbeKnight();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->bones().size(), 4u);
    EXPECT_EQ(d->bones()[2].name, "head");
    // Parents are stored as indices: the head's parent is "body", which is at index 1.
    EXPECT_EQ(d->bones()[2].parent, 1);
    ASSERT_EQ(d->slots().size(), 4u);
    std::vector<std::string> anims;
    for (const auto& a : d->animations()) anims.push_back(a.name);
    // Animations keep the order of the file, not an alphabetical one, which would put "attack"
    // first.
    EXPECT_EQ(anims, (std::vector<std::string>{"idle", "attack"}));
    const AnimationData* attack = d->FindAnimation("attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "hit");
    EXPECT_EQ(attack->events[0].intValue, 1);
    // This event lies at 0.5, exactly the duration, and is accepted; the refusal cases below
    // include one at 1.5 in an animation of length 1.
    EXPECT_EQ(attack->events[1].name, "swing_end");
}

TEST_F(SkeletonDataTest, BadFilesAreRefusedWithOneLine) {
    // Each text must be refused as a whole, with no partly built figure. The two large numbers
    // test different limits: 1e300 does not fit in a float at all, while 1e30 does fit, so an
    // angle of that size has to be caught by a range check.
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
        // Bone motion: unknown or repeated bones, keys outside the duration or going back, wild values.
        R"({"name": "X", "animations": [{"name": "a", "duration": 1, "bones": [{"bone": "arm"}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1, "bones": [{"bone": "root"}, {"bone": "root"}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1,
            "bones": [{"bone": "root", "rotate": [{"time": 2, "angle": 5}]}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1,
            "bones": [{"bone": "root", "translate": [{"time": 0.5, "x": 1}, {"time": 0.2, "x": 2}]}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1,
            "bones": [{"bone": "root", "rotate": [{"time": 0, "angle": 1e30}]}]}]})",
        R"({"name": "X", "animations": [{"name": "a", "duration": 1, "bones": [{"bone": "root", "rotate": 5}]}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Cleared for each case, so the count of exactly one belongs to this text and neither a
        // silent refusal nor a doubled message passes.
        Log::ClearCaptured();
        EXPECT_EQ(SkeletonData::Parse(text, "case"), nullptr);
        EXPECT_EQ(Log::Count("Skeleton data refused: case"), 1);
    }
}

// The key is judged by its form before any file is looked for: a step to the parent, an absolute
// path and a backslash are each refused. "Skeletons/../../settings" enters one folder and climbs
// two, so it ends above the bundle even though it starts inside.
TEST_F(SkeletonDataTest, BundleKeysOutsideTheBundleAreRefused) {
    for (const char* key : {"../settings", "Skeletons/../../settings", "/etc/passwd", "Skeletons\\Knight"}) {
        SCOPED_TRACE(key);
        Log::ClearCaptured();
        EXPECT_EQ(SkeletonData::Load(key), nullptr);
        EXPECT_EQ(Log::Count("Bundle key refused"), 1);
    }
    Log::ClearCaptured();
    // A well-formed key with no file behind it gives null as well, but with a different message.
    // The second load must also return null while adding no line to the log.
    EXPECT_EQ(SkeletonData::Load("Skeletons/Nobody"), nullptr);
    EXPECT_EQ(SkeletonData::Load("Skeletons/Nobody"), nullptr);
    EXPECT_EQ(Log::Count("Bundle data not found"), 1);  // a missing file logs once, not per use
}

TEST_F(SkeletonDataTest, SkinsSlotsAndAttachments) {
    Skeleton sk(ProbeKnight());
    ASSERT_TRUE(sk.SetSkin("default"));
    // Looks the slot up afresh on each call, so it shows the effect of the latest skin or
    // attachment change. The slot name must exist, because the result of FindSlot is dereferenced
    // unchecked.
    auto imageOf = [&](const char* slot) {
        const AttachmentData* a = sk.AttachmentOf(*sk.FindSlot(slot));
        return a ? a->image : std::string("(none)");
    };
    ASSERT_TRUE(sk.SetSkin("gold"));
    // "gold" has an entry for the body only, so these two lines cover both ways of resolving an
    // attachment: found in the active skin, or taken from "default".
    EXPECT_EQ(imageOf("body"), "Skeletons/Knight/body_gold");  // the skin's own
    EXPECT_EQ(imageOf("head"), "Skeletons/Knight/head");       // falls back to "default"

    Log::ClearCaptured();
    EXPECT_FALSE(sk.SetSkin("silver"));
    // A refused skin leaves the active one in place. Together with the two refused attachments,
    // one for an unknown slot and one for an unknown name, that makes the three log lines expected
    // below.
    EXPECT_EQ(sk.skin()->name, "gold");
    EXPECT_FALSE(sk.SetAttachment("cape", "cape"));
    EXPECT_FALSE(sk.SetAttachment("head", "helmet"));
    EXPECT_EQ(Log::Captured().size(), 3u);

    // This writes straight into the live slot, not into the shared data, so the setup pose still
    // has the original alpha of 0.4 to return to.
    sk.FindSlot("shadow")->color.a = 0.0f;  // slot alpha by name
    ASSERT_TRUE(sk.SetAttachment("sword", ""));
    EXPECT_EQ(imageOf("sword"), "(none)");
    // Undoes both changes made above: the sword's attachment comes back and the shadow's alpha
    // returns to its value in the data.
    sk.SetToSetupPose();
    EXPECT_EQ(imageOf("sword"), "Skeletons/Knight/sword");
    EXPECT_NEAR(sk.FindSlot("shadow")->color.a, 0x66 / 255.0f, 1e-6f);
}

// Follows a figure from its component to the draw list, first with its attachments and then with
// none. The camera shows 960 units above and below its centre, so the view is 1920 high and the
// figure's origin falls at (540, 960) on the screen.
TEST_F(SkeletonDataTest, FigureDrawsItsAttachmentsInSlotOrderOrAPlaceholder) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->AddComponent<Camera>()->setOrthographicSize(960.0f);  // one world unit per pixel
    GameObject* go = GameObject::Create("Knight");
    // The object stays inactive while data, animation and loop flag are set, so the figure wakes
    // with all of them in place.
    go->SetActive(false);
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->setSkeletonData(ProbeKnight());
    anim->setAnimationName("idle");
    anim->setLoop(true);
    go->SetActive(true);
    ASSERT_TRUE(go->GetComponent<SkeletonRenderer>());  // added by the figure
    // Half alpha on the whole figure makes the product visible: the shadow's own 0.4 becomes 0.2,
    // as checked below.
    anim->skeleton()->setColor({1.0f, 1.0f, 1.0f, 0.5f});
    StepFrames(1);

    std::vector<std::string> images;
    for (const DrawCommand& c : DrawList::Get().commands()) images.push_back(c.texture);
    // Commands follow the slot order, so the shadow is drawn first and lies beneath the rest, and
    // the sword comes last.
    EXPECT_EQ(images, (std::vector<std::string>{"Skeletons/Knight/shadow", "Skeletons/Knight/body",
                                                "Skeletons/Knight/head", "Skeletons/Knight/sword"}));
    // These references point into the list of the current frame; they must not be used after the
    // next step, which draws a new list.
    const DrawCommand& shadow = DrawList::Get().commands()[0];
    EXPECT_NEAR(shadow.color.a, 0.5f * 0x66 / 255.0f, 1e-6f);  // tint x slot colour
    const DrawCommand& head = DrawList::Get().commands()[2];
    EXPECT_NEAR(head.screenRect.center().x, 540.0f, 1e-3f);
    // The body is 70 above the root and the head 70 above the body, so 140 is added to the
    // origin's 960: y grows upwards here and the centre is at 1100.
    EXPECT_NEAR(head.screenRect.center().y, 960.0f + 140.0f, 1e-3f);  // two bones up
    const DrawCommand& sword = DrawList::Get().commands()[3];
    // The bones above the sword have no rotation, so its own -30 degrees reach the screen
    // unchanged.
    EXPECT_NEAR(sword.rotation, -30.0f, 1e-3f);

    // Nothing attached: a box labelled with the figure and what it plays.
    for (auto& slot : anim->skeleton()->slots()) slot.attachmentName.clear();
    StepFrames(1);
    // Exactly one command: the placeholder stands in for the whole figure, not for each empty
    // slot, and nothing remains of the previous frame.
    ASSERT_EQ(DrawList::Get().commands().size(), 1u);
    EXPECT_EQ(DrawList::Get().commands()[0].text, "Knight: idle");
    // The box takes its height from the figure's "size" of 120 by 180, at one pixel per unit.
    EXPECT_NEAR(DrawList::Get().commands()[0].screenRect.height, 180.0f, 1e-3f);
}

}  // namespace
