/*
 * Checks how keyframes store, blend and persist bone poses, and how an animation turns a time in
 * seconds into a pose. The keyframe tests come first because sampling builds on them: a sample
 * picks or blends keyframes and leaves the resulting local matrices in a Boneyard. Timing runs at
 * 30 frames per second and wraps after framecount + 1 frames, so the stretch from the last
 * keyframe back to the first is blended as well. Persistence is tested by writing, reading and
 * writing again, and by texts that must be refused with a given message.
 */
#include "SkeletonSamples.h"

#include "graphics/Animation.h"
#include "graphics/Bone.h"
#include "graphics/Boneyard.h"
#include "graphics/Keyframe.h"
#include "support/Documents.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vx {
namespace {

// Expected matrices go through Bone::localMatrix itself, so a failure here points at sampling or
// blending and not at the matrix formula, which the bone tests check.
Matrix43 localOf(const KeyframeBone& b) { return Bone::localMatrix(b.rotation, b.translation, b.scale); }

TEST(KeyframeTest, WritesPresentBonesInIncreasingIdAndReadsBackTheSameFlags)
{
    // The ids are set as 200, 7, 2, so the increasing order in the text has to come from the
    // writer and not from the order of insertion. Bone 9 is set and removed again to show that a
    // removed bone leaves nothing in the text.
    Keyframe keyframe;
    keyframe.setBone(200, test::poseOf({0, 0, 2}));
    keyframe.setBone(7, test::poseOf({0, 7, 0}));
    keyframe.setBone(2, test::poseOf({2, 0, 0}));
    keyframe.setBone(9, test::poseOf({9, 0, 0}));
    keyframe.removeBone(9);
    const std::string written = test::documentOf(keyframe);
    const size_t two = written.find("id = 2;");
    const size_t seven = written.find("id = 7;");
    const size_t last = written.find("id = 200;");
    ASSERT_NE(two, std::string::npos) << written;
    // find gives npos, the largest size_t, for a missing id. The next comparison therefore also
    // fails when id 7 was not written at all.
    EXPECT_LT(two, seven);
    EXPECT_LT(seven, last);
    EXPECT_EQ(written.find("id = 9;"), std::string::npos);

    auto back = test::readFrom<Keyframe>(written);
    ASSERT_TRUE(back);
    // Walking through all slots, and not just the three that were set, also catches flags that
    // reading turned on by mistake.
    for (int id = 0; id < Keyframe::boneSlots; ++id)
        EXPECT_EQ(back->isPresent(id), id == 2 || id == 7 || id == 200) << id;
    EXPECT_EQ(back->bone(7).translation, Vector3(0, 7, 0));
    EXPECT_EQ(test::documentOf(*back), written);

    // Reading in place forgets the bones the text does not name.
    auto reader = test::readerOver("object Keyframe { bones = array { id = 255; bone = object KeyframeBone { } } }");
    ASSERT_TRUE(back->restore(*reader));
    EXPECT_FALSE(back->isPresent(2));
    EXPECT_TRUE(back->isPresent(255));
}

TEST(KeyframeTest, RefusesIdsWithoutASlotAndBrokenArrays)
{
    // Id 255 was accepted by the test above, so 256 is the first one past the end. The last text
    // breaks the pairing inside the array: each id must be followed by its bone before the next id
    // comes.
    test::expectRefused<Keyframe>({
        {"id past the keyframe", "A0 object Keyframe { bones = array { id = 256; bone = object KeyframeBone { } } }",
         "keyframe bone id 256 out of range"},
        {"negative id", "A0 object Keyframe { bones = array { id = -3; bone = object KeyframeBone { } } }",
         "keyframe bone id -3 out of range"},
        {"not an array", "A0 object Keyframe { bones = 3; }", "error reading array start"},
        {"id without a bone", "A0 object Keyframe { bones = array { id = 1; id = 2; } }",
         "error reading data on key bones"},
    });
}

TEST(KeyframeTest, BlendKeepsBonesOfBothAndPoseHoldsTheirLocalMatrices)
{
    Keyframe a;
    Keyframe b;
    // Bone 1 is in both inputs, bone 2 only in a, bone 3 only in b, and bone 4 is left over in the
    // output. Only bone 1 may survive, because there is nothing to blend the others with and the
    // output is replaced, not added to.
    a.setBone(1, test::poseOf({0, 0, 0}));
    b.setBone(1, test::poseOf({4, 0, 0}));
    a.setBone(2, test::poseOf({1, 1, 1}));
    b.setBone(3, test::poseOf({1, 1, 1}));
    Keyframe out;
    out.setBone(4, test::poseOf({}));
    Keyframe::blend(a, b, 0.5f, out);
    EXPECT_TRUE(out.isPresent(1));
    EXPECT_FALSE(out.isPresent(2));
    EXPECT_FALSE(out.isPresent(3));
    EXPECT_FALSE(out.isPresent(4));

    Boneyard pose;
    // A matrix from earlier use of the pose, under an id beyond the keyframe's own slots, must be
    // gone after toPose: the pose is rebuilt and not merged.
    pose.set(900, Matrix43());
    out.toPose(pose);
    EXPECT_FALSE(pose.has(900));
    ASSERT_TRUE(pose.has(1));
    // Halfway between x = 0 and x = 4 is 0 + 0.5 * 4 = 2.
    EXPECT_TRUE(test::nearMatrix(*pose.get(1), test::translation({2, 0, 0})));
}

// Bone 0 moves from the origin to (10, 0, 0) and a quarter turn about +Z between frames 0 and
// 10; bone 1 is only in the first keyframe.
Animation twoKeyframes(int framecount)
{
    Animation animation;
    // The length is independent of the last keyframe at frame 10. With 10 the animation ends close
    // to that keyframe; with 20 there is a long stretch after it in which the pose eases back.
    animation.framecount = framecount;
    KeyframeEntry first;
    first.frame = 0;
    first.keyframe.setBone(0, test::poseOf({0, 0, 0}));
    first.keyframe.setBone(1, test::poseOf({0, 5, 0}));
    KeyframeEntry second;
    second.frame = 10;
    second.keyframe.setBone(0, test::poseOf({10, 0, 0}, test::axisAngle({0, 0, 1}, test::halfPi)));
    animation.keyframes = {first, second};
    return animation;
}

TEST(AnimationTest, SamplesBetweenKeyframesAndEasesBackAfterTheLast)
{
    struct Case {
        const char* name;
        int framecount;
        float seconds;
        Vector3 translation;
        float turn;
        bool secondBonePresent;
    };
    // Seconds times 30 give the frame: 1/6 s is frame 5, half of the way to frame 10. With
    // framecount 20 a cycle lasts 21 frames, so the way back from frame 10 takes 11; frame 15 is
    // 5/11 along it, and x is 10 - 50/11, about 5.45. Frame 26 wraps to 26 - 21 = 5. Bone 1 shows
    // up only at time 0, where the first keyframe is taken unblended; a blend with the second
    // keyframe, which lacks it, drops it.
    const Case cases[] = {
        {"time 0 takes the first keyframe as it is", 10, 0.0f, {0, 0, 0}, 0.0f, true},
        {"frame 5 blends halfway", 10, 1.0f / 6.0f, {5, 0, 0}, test::halfPi / 2.0f, false},
        {"on the second keyframe", 20, 10.0f / 30.0f, {10, 0, 0}, test::halfPi, false},
        {"frame 15 of 20 eases back with 5/11", 20, 0.5f, {10.0f - 50.0f / 11.0f, 0, 0},
         test::halfPi * (1.0f - 5.0f / 11.0f), false},
        {"one frame after framecount is the first pose again", 20, 21.0f / 30.0f, {0, 0, 0}, 0.0f, false},
        {"past framecount + 1 frames the time wraps", 20, 26.0f / 30.0f, {5, 0, 0}, test::halfPi / 2.0f, false},
    };
    for (const Case& c : cases) {
        const Animation animation = twoKeyframes(c.framecount);
        Boneyard pose;
        ASSERT_TRUE(animation.sample(c.seconds, pose)) << c.name;
        ASSERT_TRUE(pose.has(0)) << c.name;
        const Matrix43 expected = localOf(test::poseOf(c.translation, test::axisAngle({0, 0, 1}, c.turn)));
        // Times such as 21/30 have no exact float value, so the frame can land slightly beside the
        // intended one; the tolerance leaves room for that.
        EXPECT_TRUE(test::nearMatrix(*pose.get(0), expected, 1e-3f)) << c.name;
        EXPECT_EQ(pose.has(1), c.secondBonePresent) << c.name;
    }
}

TEST(AnimationTest, WithoutKeyframesThePoseStays)
{
    Animation empty;
    empty.framecount = 10;
    Boneyard pose;
    pose.set(3, test::translation({1, 2, 3}));
    // A false result means that the pose was not touched, so a caller keeps what it had. This
    // differs from a successful sample, which replaces the pose.
    EXPECT_FALSE(empty.sample(0.2f, pose));
    ASSERT_TRUE(pose.has(3));
    EXPECT_EQ(pose.get(3)->translation(), Vector3(1, 2, 3));
}

TEST(AnimationTest, BeforeALateFirstKeyframeItsPoseHolds)
{
    Animation animation = twoKeyframes(20);
    // With the first keyframe at 4, frames 0 and 2 lie before it and have no earlier keyframe to
    // blend from. Bone 1 must be present at each of these times, which shows that the first
    // keyframe is used whole and not mixed with the second.
    animation.keyframes[0].frame = 4;
    for (float seconds : {0.0f, 2.0f / 30.0f, -1.0f}) {
        Boneyard pose;
        ASSERT_TRUE(animation.sample(seconds, pose));
        ASSERT_TRUE(pose.has(0)) << seconds;
        // nearMatrix lets NaN through: a division by zero would leave one here.
        EXPECT_TRUE(std::isfinite(pose.get(0)->translation().x)) << seconds;
        EXPECT_TRUE(test::nearMatrix(*pose.get(0), Matrix43::identity())) << seconds;
        EXPECT_TRUE(pose.has(1)) << seconds;
    }
    // A length set to less than nothing in code samples as length 0 rather than dividing by 0.
    animation.framecount = -1;
    // The cycle is framecount + 1 frames long, so -1 would make it 0, while a length of 0 still
    // leaves a cycle of one frame.
    Boneyard pose;
    ASSERT_TRUE(animation.sample(5.0f, pose));
    ASSERT_TRUE(pose.has(0));
    EXPECT_TRUE(std::isfinite(pose.get(0)->translation().x));
}

TEST(AnimationTest, KeysRoundTripAndBadValuesAreRefused)
{
    Animation animation = twoKeyframes(20);
    animation.looping = true;
    const std::string written = test::documentOf(animation);
    // rfind with start position 0 can match only at the very beginning, so this tests a prefix. It
    // fixes the key order and the layout up to the first keyframe without repeating the long bone
    // data after it.
    EXPECT_EQ(written.rfind("A0\nobject Animation\n{\n\tframecount = 20;\n\tlooping = true;\n\tkeyframes = array\n\t{"
                            "\n\t\tframe = 0;\n\t\tkeyframe = object Keyframe",
                  0),
        0u)
        << written;
    auto back = test::readFrom<Animation>(written);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->looping);
    EXPECT_EQ(back->framecount, 20);
    ASSERT_EQ(back->keyframes.size(), 2u);
    EXPECT_EQ(back->keyframes[1].frame, 10);
    EXPECT_EQ(test::documentOf(*back), written);

    // A negative length is refused only when read; code can still set one, as the test above does.
    // The last case shows that an error deep inside a nested keyframe makes the whole animation
    // fail and keeps its own message.
    test::expectRefused<Animation>({
        {"negative framecount", "A0 object Animation { framecount = -5; }", "negative framecount -5"},
        {"keyframes not an array", "A0 object Animation { keyframes = \"walk\"; }", "error reading array length"},
        {"frame without a keyframe", "A0 object Animation { keyframes = array { frame = 1; frame = 2; } }",
         "error reading data on key keyframes"},
        {"keyframe with a bone past the table",
         "A0 object Animation { keyframes = array { frame = 0; keyframe = object Keyframe { bones = array { id = 300; "
         "bone = object KeyframeBone { } } } } }",
         "keyframe bone id 300 out of range"},
    });
}

} // namespace
} // namespace vx
