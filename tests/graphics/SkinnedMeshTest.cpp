/*
 * Checks skinning: a mesh keeps a fixed bind pose, and update() blends it by a table of bone
 * matrices into the mesh's own device vertex buffer. The tests build tiny meshes from hand-made
 * vertices, fill a Boneyard with known matrices, call update() and read the device buffer back to
 * compare it with positions worked out separately. Others clone a mesh, or write it to a text
 * document and read it back, in places editing the text first to see which inputs are refused. A
 * built mesh is restored before use, and update() comes before a skinned vertex is read.
 */
#include "EffectFixture.h"
#include "SkeletonSamples.h"
#include "SkinnedModels.h"
#include "graphics/Boneyard.h"
#include "graphics/SkinnedMesh.h"
#include "graphics/materials/TextureDef.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::HasSubstr;
using skinned::SkinnedVertex;

// A vertex at p with normal n and texture coordinate (u, 0.5), on bones b with weights w.
SkinnedVertex vertex(const Vector3& p, const Vector3& n, std::array<uint8_t, 4> b, std::array<float, 4> w, float u = 0.25f)
{
    // Value-initialised, so a field not set below is zero rather than leftover stack contents.
    SkinnedVertex v{};
    const float position[3] = {p.x, p.y, p.z};
    const float normal[3] = {n.x, n.y, n.z};
    std::memcpy(v.position, position, sizeof position);
    std::memcpy(v.normal, normal, sizeof normal);
    // Four bone indices of one byte each, which limits a vertex to bones 0 to 255.
    std::memcpy(v.bones, b.data(), 4);
    std::memcpy(v.weights, w.data(), sizeof v.weights);
    v.uv[0] = u;
    v.uv[1] = 0.5f;
    return v;
}

// Entries: bone 0 turned a quarter about y and moved, bone 3 moved, bones 1, 2, 4 and 5 all W.
struct Bones {
    // Matrices act on row vectors: a point is x times row 0, plus y times row 1, plus z times row
    // 2, plus the translation. So entry0 carries (1, 2, 3) to (3, 2, -1) + (5, 1, 2) = (8, 3, 1).
    Bones()
    {
        entry0 = test::matrixOf({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {5, 1, 2});
        entry3 = test::translation({0, 10, 0});
        // A quarter turn combined with a scale of 2, so a result that dropped the scale or
        // renormalised a normal would not match.
        w = test::matrixOf({2, 0, 0}, {0, 0, 2}, {0, -2, 0}, {1, 2, 3});
        yard.set(0, entry0);
        yard.set(3, entry3);
        // Four separate indices with one matrix: weights that sum to 1 across them must give the
        // same result as W alone.
        for (int b : {1, 2, 4, 5})
            yard.set(b, w);
    }
    Matrix43 entry0;
    Matrix43 entry3;
    Matrix43 w;
    Boneyard yard;
};

// Adds to the effect fixture a way to build a restored mesh and to read its skinned vertices back
// from the device buffer.
class SkinnedMeshTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the effect is written before a test body builds
        // its first mesh.
        EffectFixture::SetUp();
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
    }

    // A restored mesh of these vertices, one triangle per three.
    std::shared_ptr<SkinnedMesh> mesh(const std::vector<SkinnedVertex>& vertices, std::vector<std::string> names = {"a"})
    {
        // The indices simply count up, 0, 1, 2 and so on, so vertices are not shared and vertex i
        // of the buffer stays the i-th one passed in. The cast to 16 bits holds for up to 65,536
        // vertices.
        std::vector<uint16_t> indices;
        for (size_t i = 0; i < vertices.size(); ++i)
            indices.push_back(static_cast<uint16_t>(i));
        auto made = skinned::makeSkinnedMesh(vertices, indices, {std::make_shared<TextureDef>("a.bmp")}, std::move(names));
        // A fatal ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here. Callers check the result for null themselves before using it.
        EXPECT_TRUE(made && made->onRestored()) << trace();
        return made;
    }

    // Vertex i of the mesh's device buffer.
    static SkinnedVertex skinnedVertex(SkinnedMesh& mesh, int i)
    {
        SkinnedVertex v{};
        // The vertex is copied out by byte offset before the unlock, so the result does not depend
        // on the lock. This takes the buffer's stride to be sizeof(SkinnedVertex), and i is not
        // range checked.
        const auto* data = static_cast<const uint8_t*>(mesh.vertexBuffer()->lock(true));
        std::memcpy(&v, data + static_cast<size_t>(i) * sizeof v, sizeof v);
        mesh.vertexBuffer()->unlock();
        return v;
    }
    static Vector3 position(const SkinnedVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
    static Vector3 normal(const SkinnedVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }
};

// The expected matrix for a bone is its entry followed by the inverse of entry 0. For p = (1, 2,
// 3) on bone 3, the entry gives (1, 12, 3) and the inverse of entry 0 takes that to (-1, 11, -4).
TEST_F(SkinnedMeshTest, EachVertexBlendsItsFourBonesRelativeToBoneZero)
{
    const Bones bones;
    const Matrix43 toRoot = Matrix43::invert(bones.entry0);
    const Vector3 p{1, 2, 3};
    const Vector3 n{0, 1, 0};
    struct Case {
        const char* name;
        SkinnedVertex vertex;
        Vector3 position;
        Vector3 normal;
    };
    // Subtracting the translation leaves just the rotation and scale, which is how a direction
    // such as a normal has to be carried.
    auto rotatedBy = [](const Matrix43& m, const Vector3& v) { return m.transformPoint(v) - m.translation(); };
    const Matrix43 on3 = bones.entry3 * toRoot;
    const Matrix43 onW = bones.w * toRoot;
    // Weights are used as given, not scaled up to sum to 1: with two weights of 0.25 the position
    // is a quarter of (-1, 11, -4) + (1, 2, 3), which is (0, 3.25, -0.25). Normals keep the scale
    // of their matrix too: on W, (0, 1, 0) becomes (-2, 0, 0), of length 2.
    const Case cases[] = {
        {"one bone", vertex(p, n, {3, 0, 0, 0}, {1, 0, 0, 0}), on3.transformPoint(p), rotatedBy(on3, n)},
        {"bone zero itself", vertex(p, n, {0, 0, 0, 0}, {1, 0, 0, 0}), p, n},
        {"four equal bones", vertex(p, n, {1, 2, 4, 5}, {0.1f, 0.2f, 0.3f, 0.4f}), onW.transformPoint(p), rotatedBy(onW, n)},
        {"weights of one half", vertex(p, n, {3, 0, 0, 0}, {0.25f, 0.25f, 0, 0}),
         (on3.transformPoint(p) + p) * 0.5f * 0.5f, (rotatedBy(on3, n) + n) * 0.25f},
        // Stored meshes never name a bone without a matrix; such a bone counts as the identity.
        {"a bone without an entry", vertex(p, n, {7, 0, 0, 0}, {1, 0, 0, 0}), toRoot.transformPoint(p), rotatedBy(toRoot, n)},
    };
    std::vector<SkinnedVertex> vertices;
    for (const Case& c : cases)
        vertices.push_back(c.vertex);
    // One mesh holds the vertices of all the cases, so the index of a case is also the index of
    // its vertex.
    auto skinned = mesh(vertices);
    ASSERT_TRUE(skinned);
    EXPECT_TRUE(skinned->update(0.1f, &bones.yard, 2));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SkinnedVertex v = skinnedVertex(*skinned, static_cast<int>(i));
        EXPECT_TRUE(test::near(position(v), cases[i].position)) << cases[i].name;
        EXPECT_TRUE(test::near(normal(v), cases[i].normal)) << cases[i].name;
        // Texture coordinates pass through skinning unchanged, hence the exact comparison.
        EXPECT_EQ(v.uv[0], 0.25f) << cases[i].name;
        EXPECT_EQ(v.uv[1], 0.5f) << cases[i].name;
    }
    // The mesh hangs on bone 0: drawn with entry(0), a vertex of one bone lands where that bone
    // carries it.
    EXPECT_TRUE(test::near(bones.entry0.transformPoint(position(skinnedVertex(*skinned, 0))), bones.entry3.transformPoint(p)));
    Matrix43 world;
    // Bone 3 has a moved entry in the table, yet the matrix reported for it is exactly the
    // identity.
    skinned->boneMatrix(&bones.yard, 3, world);
    EXPECT_EQ(world, Matrix43::identity());
}

// Bounds are fixed by the bind pose, so they do not follow a bone that carries the vertices away
// from them.
TEST_F(SkinnedMeshTest, BoundsStayThoseOfTheBindPoseAndWithoutBonesTheBindPoseIsDrawn)
{
    auto skinned = mesh({vertex({0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}),
                         vertex({1, 2, 0}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}),
                         vertex({0, 0, -3}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0})});
    ASSERT_TRUE(skinned);
    const BoundingBox bind({0, 0, -3}, {1, 2, 0});
    EXPECT_EQ(skinned->bounds(), bind);
    Boneyard moved;
    // Entry 0 is left unset and counts as the identity, so bone 1 acts as a plain move: (1, 2, 0)
    // lands at (101, 2, 0), far outside the bounds.
    moved.set(1, test::translation({100, 0, 0}));
    skinned->update(0.0f, &moved, 0);
    EXPECT_TRUE(test::near(position(skinnedVertex(*skinned, 1)), {101, 2, 0}));
    EXPECT_EQ(skinned->bounds(), bind);
    // No table at all: every bone is the identity.
    skinned->update(0.0f, nullptr, 0);
    // The vertex returns from (101, 2, 0) to (1, 2, 0), so an update starts from the bind pose and
    // not from the previous result.
    EXPECT_TRUE(test::near(position(skinnedVertex(*skinned, 1)), {1, 2, 0}));
}

// The bind vertices and indices are shared by pointer because skinning does not change them; the
// device vertices must be separate, or two characters using copies would overwrite each other's
// pose.
TEST_F(SkinnedMeshTest, ACopySharesTheBindPoseAndIsSkinnedOnItsOwn)
{
    auto source = mesh({vertex({1, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}),
                        vertex({0, 1, 0}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}),
                        vertex({0, 0, 1}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0})},
                       {"root", "arm"});
    ASSERT_TRUE(source);
    source->setName("arm");
    source->setRenderType(RenderTerrain);
    source->setExcludeFromPicking(true);
    // clone() hands over ownership through a base pointer; release() passes it to the shared
    // pointer after the downcast, which relies on the clone being a SkinnedMesh.
    std::shared_ptr<SkinnedMesh> copy(static_cast<SkinnedMesh*>(source->clone().release()));
    EXPECT_EQ(copy->name(), "arm");
    EXPECT_EQ(copy->renderType(), RenderTerrain);
    EXPECT_TRUE(copy->excludeFromPicking());
    EXPECT_EQ(copy->boneNames(), source->boneNames());
    EXPECT_EQ(copy->bounds(), source->bounds());
    EXPECT_EQ(copy->bindVertices(), source->bindVertices());
    EXPECT_EQ(copy->indexBuffer(), source->indexBuffer());
    ASSERT_TRUE(copy->vertexBuffer());
    EXPECT_NE(copy->vertexBuffer(), source->vertexBuffer());

    Boneyard up;
    up.set(1, test::translation({0, 5, 0}));
    Boneyard down;
    down.set(1, test::translation({0, -5, 0}));
    // Both updates run before either buffer is read. With a shared buffer the second would win,
    // and the source would show y = -5 instead of 5.
    source->update(0.0f, &up, 0);
    copy->update(0.0f, &down, 0);
    EXPECT_TRUE(test::near(position(skinnedVertex(*source, 0)), {1, 5, 0}));
    EXPECT_TRUE(test::near(position(skinnedVertex(*copy, 0)), {1, -5, 0}));
}

// The mesh is posed before it is written, so its device vertices differ from the bind pose. Had
// the posed ones been saved, vertex 0 would be moved twice after reading, to (1, 10, 0) instead of
// (1, 5, 0).
TEST_F(SkinnedMeshTest, TheFileKeepsTheBindPoseAndTheBoneNames)
{
    auto source = mesh({vertex({1, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}),
                        vertex({0, 1, 0}, {1, 0, 0}, {0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}),
                        vertex({0, 0, 1}, {0, 0, 1}, {1, 0, 0, 0}, {1, 0, 0, 0})},
                       {"root", "arm"});
    ASSERT_TRUE(source);
    source->setName("arm");
    Boneyard moved;
    moved.set(1, test::translation({0, 5, 0}));
    source->update(0.0f, &moved, 0);

    const std::string text = test::documentOf(*source);
    EXPECT_THAT(text, HasSubstr("object SkinnedMesh"));
    auto back = test::readFrom<SkinnedMesh>(text);
    ASSERT_TRUE(back) << trace();
    EXPECT_EQ(back->name(), "arm");
    EXPECT_EQ(back->boneNames(), (std::vector<std::string>{"root", "arm"}));
    EXPECT_EQ(back->bounds(), source->bounds());
    ASSERT_TRUE(back->bindVertices());
    // Equal sizes are asserted first, so the byte comparison below stays inside both buffers.
    ASSERT_EQ(back->bindVertices()->sizeInBytes(), source->bindVertices()->sizeInBytes());
    EXPECT_EQ(std::memcmp(back->bindVertices()->lock(true), source->bindVertices()->lock(true),
                          static_cast<size_t>(source->bindVertices()->sizeInBytes())),
              0);
    // The test does not call onRestored() on the mesh it read; reading alone must leave it with a
    // device buffer that update() can fill.
    ASSERT_TRUE(back->vertexBuffer());
    back->update(0.0f, &moved, 0);
    EXPECT_TRUE(test::near(position(skinnedVertex(*back, 0)), {1, 5, 0}));
    // Half on bone 0, which has no entry and stays put, and half on bone 1: 0.5 * 1 + 0.5 * 6 =
    // 3.5.
    EXPECT_TRUE(test::near(position(skinnedVertex(*back, 1)), {0, 3.5f, 0}));
}

// An empty name map is valid and survives a round trip. Its text then serves as the template for
// maps that are full, too long or malformed.
TEST_F(SkinnedMeshTest, BoneNameMaps)
{
    auto noBones = mesh({vertex({1, 0, 0}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}),
                         vertex({0, 1, 0}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}),
                         vertex({0, 0, 1}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0})},
                        {});
    ASSERT_TRUE(noBones);
    EXPECT_EQ(noBones->boneCount(), 0);
    const std::string text = test::documentOf(*noBones);
    // The exact layout matters to the edits below, which look for this key and the brace that
    // closes it.
    EXPECT_THAT(text, HasSubstr("boneIdMap = array\n\t{\n\t}\n"));
    auto back = test::readFrom<SkinnedMesh>(text);
    ASSERT_TRUE(back) << trace();
    EXPECT_EQ(back->boneCount(), 0);

    // The document with its bone map replaced.
    auto withMap = [&](const std::string& map) {
        // Works on a copy, so each variant starts from the same text. The first brace after the
        // key closes the map only because the map in the template is empty.
        std::string document = text;
        const size_t at = document.find("boneIdMap = array");
        const size_t end = document.find('}', at);
        return document.replace(at, end + 1 - at, map);
    };
    // 256 names fit the byte-sized blend indices; one more fails the key.
    auto mapOf = [&](int count) {
        std::string names = "boneIdMap = array {";
        for (int i = 0; i < count; ++i)
            names += " name = \"b" + std::to_string(i) + "\";";
        return withMap(names + " }");
    };
    // The names run from b0 to b255, and 255 is the highest index a byte can hold.
    auto full = test::readFrom<SkinnedMesh>(mapOf(256));
    ASSERT_TRUE(full) << trace();
    EXPECT_EQ(full->boneCount(), 256);
    EXPECT_EQ(full->boneNames().back(), "b255");
    EXPECT_EQ(test::readFrom<SkinnedMesh>(mapOf(257)), nullptr);
    EXPECT_THAT(trace(), HasSubstr("more than 256 bone names"));
    // An entry under a key other than name fails the read, as does a plain number where the array
    // should start.
    EXPECT_EQ(test::readFrom<SkinnedMesh>(withMap("boneIdMap = array { id = \"a\"; }")), nullptr);
    EXPECT_EQ(test::readFrom<SkinnedMesh>(withMap("boneIdMap = 3;")), nullptr);
    EXPECT_THAT(trace(), HasSubstr("error reading array start"));
}

// Edits one usage in the saved vertex declaration and expects the read to fail with a reason,
// before such a mesh can be skinned.
TEST_F(SkinnedMeshTest, ABindPoseWithoutTheSkinningElementsIsRefused)
{
    auto source = mesh({vertex({1, 0, 0}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}),
                        vertex({0, 1, 0}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}),
                        vertex({0, 0, 1}, {0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0})});
    ASSERT_TRUE(source);
    std::string text = test::documentOf(*source);
    // The weights become a second texture coordinate: skinning would read past them.
    const std::string weights = "usage = " + std::to_string(platform::DeclUsage::BlendWeight) + ";";
    // Guards the replace below, since std::string::replace throws when given npos. The semicolon
    // in the pattern keeps a usage number from matching the start of a longer one.
    ASSERT_NE(text.find(weights), std::string::npos) << text;
    text.replace(text.find(weights), weights.size(), "usage = " + std::to_string(platform::DeclUsage::TexCoord) + ";");
    EXPECT_EQ(test::readFrom<SkinnedMesh>(text), nullptr);
    EXPECT_THAT(trace(), HasSubstr("lacks a skinning element"));
}

} // namespace
} // namespace vx
