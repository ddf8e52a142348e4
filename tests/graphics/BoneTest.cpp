/*
 * Tests the skeleton's building blocks: how a bone turns rotation, translation and scale into a
 * local matrix, how bone trees are written, read and searched, how keyframe bones blend, and how a
 * Boneyard hands out matrix slots by id. The three-bone chain serves as the common sample for
 * matrices and round trips. Bones and the Boneyard share one id range, 0 to 1023, and both ends
 * are tested on each side. Texts are compared in full where the exact format matters, since stored
 * files depend on it.
 */
#include "SkeletonSamples.h"

#include "graphics/Bone.h"
#include "graphics/Boneyard.h"
#include "graphics/KeyframeBone.h"
#include "support/Documents.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using test::ThreeBoneChain;

TEST(BoneTest, LocalMatrixScalesThenTurnsThroughEulerAnglesThenMoves)
{
    const ThreeBoneChain chain;
    EXPECT_TRUE(test::nearMatrix(chain.root->localMatrix(), ThreeBoneChain::rootLocal()));
    EXPECT_TRUE(test::nearMatrix(chain.spine->localMatrix(), ThreeBoneChain::spineLocal()));
    EXPECT_TRUE(test::nearMatrix(chain.head->localMatrix(), ThreeBoneChain::headLocal()));
    // A general turn: a point goes through scale, rotation and translation in that order.
    const Quaternion q = test::axisAngle(Vector3(1, 2, 3).normalized(), 0.7f);
    // Unequal scale factors make the order visible, since turning before scaling would give
    // another point. By hand, p = (0.3, -1, 2) scaled by (2, 3, 0.5) is (0.6, -3, 1), which is
    // then turned and moved by (4, 5, 6).
    const Matrix43 m = Bone::localMatrix(q, {4, 5, 6}, {2, 3, 0.5f});
    const Matrix43 rotation = Bone::localMatrix(q, {}, {1, 1, 1});
    const Vector3 p(0.3f, -1.0f, 2.0f);
    EXPECT_TRUE(test::near(m.transformPoint(p), rotation.transformPoint({0.6f, -3.0f, 1.0f}) + Vector3(4, 5, 6)));
    // A determinant of 1 means that the turn alone neither stretches nor mirrors, so the
    // comparison above rests on a pure rotation.
    EXPECT_NEAR(rotation.determinant(), 1.0f, 1e-5f);
}

TEST(BoneTest, RotationReadsAsUnitAxisAndAngleAndWritesBack)
{
    // The axis (0, 0, 2) has length 2 on purpose. Reading normalises it to (0, 0, 1) and leaves
    // the angle at 1.5, and the text written below shows the unit axis.
    auto bone = test::readFrom<Bone>("A0 object Bone { id = 7; name = \"arm\"; rotation = vec4(0, 0, 2, 1.5); "
                         "translation = vec3(1, 2, 3); scale = vec3(1, 1, 4); }");
    ASSERT_TRUE(bone);
    EXPECT_EQ(bone->id, 7);
    EXPECT_EQ(bone->name, "arm");
    EXPECT_TRUE(test::near(bone->rotation, test::axisAngle({0, 0, 1}, 1.5f)));
    EXPECT_TRUE(test::near(bone->translation, {1, 2, 3}));
    EXPECT_TRUE(test::near(bone->scale, {1, 1, 4}));
    const std::string written = test::documentOf(*bone);
    // The whole text is compared, so key order, six decimals and the empty children array are all
    // part of the format. A new or moved key has to be changed here too.
    EXPECT_EQ(written,
        "A0\nobject Bone\n{\n\tid = 7;\n\tname = \"arm\";\n\trotation = vec4(0.000000, 0.000000, 1.000000, 1.500000);"
        "\n\ttranslation = vec3(1.000000, 2.000000, 3.000000);\n\tscale = vec3(1.000000, 1.000000, 4.000000);"
        "\n\tchildren = array\n\t{\n\t}\n}");
    // No turn writes the axis (1, 0, 0) and the angle 0; a zero axis reads as no turn.
    Bone still;
    EXPECT_NE(test::documentOf(still).find("rotation = vec4(1.000000, 0.000000, 0.000000, 0.000000);"), std::string::npos);
    auto zero = test::readFrom<Bone>("A0 object Bone { rotation = vec4(0, 0, 0, 2); }");
    ASSERT_TRUE(zero);
    // A zero axis has no direction to normalise, so the angle 2 is dropped with it. The comparison
    // is exact: the result is the default quaternion and holds no NaN.
    EXPECT_EQ(zero->rotation, Quaternion());
}

TEST(BoneTest, TreeRoundTripsAndRestoreResetsThePoseOnly)
{
    ThreeBoneChain chain;
    // A second child next to the spine makes the order of siblings matter, in addition to the
    // depth of the chain.
    chain.root->children.push_back(test::makeBone(5, "tail", {}, {0, -1, 0}));
    auto back = test::readFrom<Bone>(test::documentOf(*chain.root));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->children.size(), 2u);
    EXPECT_EQ(back->children[0]->name, "spine");
    EXPECT_EQ(back->children[1]->id, 5);
    ASSERT_EQ(back->children[0]->children.size(), 1u);
    const Bone& head = *back->children[0]->children[0];
    EXPECT_EQ(head.id, 2);
    EXPECT_TRUE(test::nearMatrix(head.localMatrix(), ThreeBoneChain::headLocal()));
    // Comparing the two texts covers each written field of the whole tree, including those not
    // checked one by one above.
    EXPECT_EQ(test::documentOf(*back), test::documentOf(*chain.root));

    // Restoring in place starts from the rest defaults; name, id and children stay until read.
    Bone& spine = *chain.spine;
    // Both values are moved away from their defaults, and the text below names neither, so only
    // the reset inside restore can bring them back.
    spine.scale = {3, 3, 3};
    spine.inverseBind.setTranslation({9, 9, 9});
    auto reader = test::readerOver("object Bone { translation = vec3(0, 1, 0); }");
    ASSERT_TRUE(spine.restore(*reader));
    EXPECT_EQ(spine.scale, Vector3(1, 1, 1));
    EXPECT_EQ(spine.inverseBind, Matrix43::identity());
    EXPECT_EQ(spine.translation, Vector3(0, 1, 0));
    EXPECT_EQ(spine.name, "spine");
    // The one child is the head, which the text does not mention. An in-place restore must not cut
    // off the rest of the tree.
    EXPECT_EQ(spine.children.size(), 1u);
}

TEST(BoneTest, SearchesDescendantsDepthFirstWithoutTheBoneItself)
{
    auto a = test::makeBone(0, "a");
    auto b = test::makeBone(1, "b");
    // Two bones share the id 3 and the name "twin": deep sits below b, while c is a direct child
    // of a that comes after b. A depth-first search meets deep first; a breadth-first one would
    // return c.
    auto deep = test::makeBone(3, "twin");
    auto c = test::makeBone(3, "twin");
    b->children.push_back(deep);
    a->children = {b, c};
    std::shared_ptr<Bone> found;
    // The bone the search starts from does not count as a match, so callers must test it
    // themselves. A failed search leaves the output pointer as it was, null here and still deep
    // after the "Twin" search, which also shows that names are case-sensitive.
    EXPECT_FALSE(a->findById(0, found));
    EXPECT_FALSE(a->findByName("a", found));
    EXPECT_EQ(found, nullptr);
    ASSERT_TRUE(a->findById(3, found));
    EXPECT_EQ(found, deep);
    // Without this reset the check after the name search could pass on the pointer left by the id
    // search.
    found.reset();
    ASSERT_TRUE(a->findByName("twin", found));
    EXPECT_EQ(found, deep);
    EXPECT_FALSE(a->findByName("Twin", found));
    EXPECT_EQ(found, deep);
}

TEST(BoneTest, RefusesIdsWithoutASlotAndBrokenChildren)
{
    // Ids index a table of 1024 slots, so -1 and 1024 are the nearest ones outside. A bad child
    // makes the whole tree fail, and an id error in it keeps its own message.
    test::expectRefused<Bone>({
        {"negative id", "A0 object Bone { id = -1; }", "bone id -1 out of range"},
        {"id past the table", "A0 object Bone { id = 1024; }", "bone id 1024 out of range"},
        {"child id past the table", "A0 object Bone { children = array { bone = object Bone { id = 5000; } } }",
         "bone id 5000 out of range"},
        {"children not an array", "A0 object Bone { children = vec3(1, 2, 3); }", "error reading array start"},
        {"other key among children", "A0 object Bone { children = array { child = object Bone { } } }",
         "error reading data on key children"},
        {"child of another class", "A0 object Bone { children = array { bone = object KeyframeBone { } } }",
         "error reading data on key children"},
    });
    auto last = test::readFrom<Bone>("A0 object Bone { id = 1023; }");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->id, 1023);
}

TEST(KeyframeBoneTest, StartsFromTheIdentityPoseAndBlends)
{
    // Only the rotation is in the text, so translation and scale must come from the defaults. The
    // scale has to start at 1, since 0 would collapse the bone to a point.
    auto bone = test::readFrom<KeyframeBone>("A0 object KeyframeBone { rotation = vec4(0, 1, 0, 0.5); }");
    ASSERT_TRUE(bone);
    EXPECT_TRUE(test::near(bone->rotation, test::axisAngle({0, 1, 0}, 0.5f)));
    EXPECT_EQ(bone->translation, Vector3(0, 0, 0));
    EXPECT_EQ(bone->scale, Vector3(1, 1, 1));
    EXPECT_EQ(test::documentOf(*bone),
        "A0\nobject KeyframeBone\n{\n\trotation = vec4(0.000000, 1.000000, 0.000000, 0.500000);"
        "\n\ttranslation = vec3(0.000000, 0.000000, 0.000000);\n\tscale = vec3(1.000000, 1.000000, 1.000000);\n}");

    const KeyframeBone a = test::poseOf({0, 0, 0}, {}, {1, 1, 1});
    const KeyframeBone b = test::poseOf({4, -2, 8}, test::axisAngle({0, 0, 1}, 1.0f), {3, 1, 1});
    // A quarter of the way: translation (4, -2, 8) * 0.25 = (1, -0.5, 2), scale x 1 + 0.25 * (3 -
    // 1) = 1.5, and 0.25 of the turn of 1 radian.
    const KeyframeBone mid = KeyframeBone::blend(a, b, 0.25f);
    EXPECT_TRUE(test::near(mid.translation, {1, -0.5f, 2}));
    EXPECT_TRUE(test::near(mid.scale, {1.5f, 1, 1}));
    EXPECT_TRUE(test::near(mid.rotation, test::axisAngle({0, 0, 1}, 0.25f)));
    // At the two ends the rotation must equal the input exactly, with no tolerance, so a pose on a
    // keyframe does not pick up rounding errors.
    EXPECT_EQ(KeyframeBone::blend(a, b, 0.0f).rotation, a.rotation);
    EXPECT_EQ(KeyframeBone::blend(a, b, 1.0f).rotation, b.rotation);
}

TEST(BoneyardTest, SlotsAreAllocatedOnFirstUseAndIdsOutsideHaveNone)
{
    Boneyard yard;
    EXPECT_EQ(yard.get(0), nullptr);
    ASSERT_TRUE(yard.set(3, test::translation({7, 8, 9})));
    // The pointer is kept across the next set because holders of a slot rely on its address.
    // Storage that moved its matrices while growing would break this.
    const Matrix43* low = yard.get(3);
    ASSERT_NE(low, nullptr);
    ASSERT_TRUE(yard.set(1023, test::translation({1, 2, 3})));
    // A higher slot leaves the matrices of lower ones where they were, and the slots between empty.
    EXPECT_EQ(yard.get(3), low);
    EXPECT_EQ(low->translation(), Vector3(7, 8, 9));
    EXPECT_EQ(yard.get(500), nullptr);
    const Matrix43* slot = yard.get(1023);
    ASSERT_NE(slot, nullptr);
    // Setting an occupied slot overwrites the matrix in place, so the pointer taken before sees
    // the new value.
    ASSERT_TRUE(yard.set(1023, test::translation({4, 5, 6})));
    EXPECT_EQ(yard.get(1023), slot);
    EXPECT_EQ(slot->translation(), Vector3(4, 5, 6));
    EXPECT_FALSE(yard.set(1024, Matrix43()));
    EXPECT_FALSE(yard.set(-1, Matrix43()));
    EXPECT_EQ(yard.get(1024), nullptr);
    EXPECT_EQ(yard.get(-1), nullptr);
    // Clearing empties low and high slots alike, and the yard can be filled again afterwards.
    yard.clear();
    EXPECT_FALSE(yard.has(1023));
    EXPECT_FALSE(yard.has(3));
    ASSERT_TRUE(yard.set(3, Matrix43()));
    EXPECT_TRUE(yard.has(3));
}

} // namespace
} // namespace vx
