/*
 * Checks how the mesh library answers a request by name: with a built-in shape, with a .msh file
 * from the fixture's data, or with a failure that leaves nothing cached. The library is one shared
 * instance, so the fixture empties it before and after each test. The arrow tests call
 * createArrowMesh() directly, read the vertex buffer back, and reduce each pair of vertices to one
 * point of the centre line, which can then be measured and compared with the curve. The closing
 * test sends bundled mesh files through the same getMesh() path and picks each with a downward
 * ray.
 */
#include "EffectFixture.h"
#include "MeshSamples.h"
#include "brask/math/Geometry.h"
#include "graphics/MeshLibrary.h"
#include "graphics/materials/TextureAlphaSiDef.h"
#include "graphics/materials/TextureDef.h"
#include "support/Documents.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::HasSubstr;

class MeshLibraryTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        // The instance outlives a single test, so a mesh kept by an earlier one could answer a
        // request that is expected to fail or to read a file.
        MeshLibrary::instance()->clear();
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
        writeEffect("selected", test::effectText("texture tex0 point clamp;"));
    }
    void TearDown() override
    {
        // Cleared before the base fixture goes down, so that the library does not hold this test's
        // meshes and their buffers beyond it.
        MeshLibrary::instance()->clear();
        EffectFixture::TearDown();
    }

    // meshes/<name>.msh holding a triangle, named after the file.
    void writeMeshFile(const std::string& name)
    {
        // A Submesh literal lists minVert, vertRange, start, faceCount and materialId, so {0, 3,
        // 0, 1, 0} is one face over three vertices, from index 0, with the first material.
        auto mesh = test::makeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2}, {{0, 3, 0, 1, 0}},
                                   {std::make_shared<TextureDef>("a.bmp")});
        mesh->setName(name);
        data.write("meshes/" + name + ".msh", test::documentOf(*mesh));
    }

    MeshLibrary& library() { return *MeshLibrary::instance(); }

    // Centre line of an arrow submesh. Its vertices come in pairs, one on each side of the line,
    // and take five floats each (position, then u and v), so vertex i starts at v[5 * i] and the
    // mean of i and i + 1 is a centre point. Works only for that layout, not for the eight-float
    // vertices of makeMesh(), and expects an even vertRange.
    static std::vector<Vector3> positions(Mesh& mesh, const Submesh& s)
    {
        std::vector<Vector3> out;
        const auto* v = static_cast<const float*>(mesh.vertexBuffer()->lock(true));
        for (int i = s.minVert; i < s.minVert + s.vertRange; i += 2)
            out.push_back((Vector3(v[5 * i], v[5 * i + 1], v[5 * i + 2]) + Vector3(v[5 * i + 5], v[5 * i + 6], v[5 * i + 7])) * 0.5f);
        mesh.vertexBuffer()->unlock();
        return out;
    }
    // Sums the straight distances between neighbours; starting at 1 makes an empty list or a
    // single point give 0.
    static float length(const std::vector<Vector3>& points)
    {
        float sum = 0.0f;
        for (size_t i = 1; i < points.size(); ++i)
            sum += (points[i] - points[i - 1]).length();
        return sum;
    }
    // Gives an empty string for a definition of another type, so comparing with a file name checks
    // the material type too. An index past the definitions throws from at().
    static std::string textureOf(Mesh& mesh, size_t i)
    {
        auto* definition = dynamic_cast<TextureAlphaSiDef*>(mesh.materialDefinitions().at(i).get());
        return definition ? definition->texture : "";
    }
};

TEST_F(MeshLibraryTest, TheFirstRequestGetsTheKeptQuadAndLaterOnesCopiesSharingItsBuffers)
{
    std::shared_ptr<Mesh> first;
    ASSERT_TRUE(library().getMesh("selected", first)) << trace();
    EXPECT_THAT(trace(), HasSubstr("adding mesh to cache"));
    std::shared_ptr<Mesh> second;
    ASSERT_TRUE(library().getMesh("selected", second));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "quad");
    EXPECT_EQ(second->name(), "quad");
    // Two mesh objects over the same buffers: the copy costs no new vertex data, but a write to
    // the buffer through either mesh would show in both.
    EXPECT_EQ(second->vertexBuffer(), first->vertexBuffer());
    EXPECT_EQ(second->indexBuffer(), first->indexBuffer());
    EXPECT_EQ(first->renderType(), RenderNormal);
    ASSERT_EQ(first->materialDefinitions().size(), 1u);
    auto* definition = dynamic_cast<TextureDef*>(first->materialDefinitions()[0].get());
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->texture, "fury.jpg");
    // Equal definitions lead to the same effect pointer, so comparing pointers is enough to tell
    // whether a mesh still has its plain material.
    EXPECT_EQ(first->materials()[0], TextureDef("fury.jpg").getMaterial());
    EXPECT_EQ(first->dictionary().submeshes, std::vector<Submesh>({{0, 4, 0, 2, 0}}));
    EXPECT_EQ(first->bounds(), BoundingBox({-10, 0, 0}, {10, 10, 0}));
    // A copy changes its own materials only.
    second->setDimmed(true);
    EXPECT_EQ(first->materials()[0], TextureDef("fury.jpg").getMaterial());
}

TEST_F(MeshLibraryTest, OtherNamesAreMeshFilesAndAMissingOneIsTriedAgain)
{
    std::shared_ptr<Mesh> mesh;
    // The failed request must leave no trace in the cache; otherwise the file written below would
    // not be found by the second request for the same name.
    EXPECT_FALSE(library().getMesh("Quad", mesh)) << "not built in";
    EXPECT_FALSE(library().isCached("Quad"));
    writeMeshFile("Quad");
    ASSERT_TRUE(library().getMesh("Quad", mesh)) << trace();
    EXPECT_EQ(mesh->name(), "Quad");
    EXPECT_TRUE(library().isCached("Quad"));
    EXPECT_TRUE(dynamic_cast<StaticMesh*>(mesh.get()));
}

TEST_F(MeshLibraryTest, TheUnbuiltShapesAreNotBuiltInAndAreLookedUpAsFiles)
{
    for (const char* name : {"water", "ground", "blackplane"}) {
        std::shared_ptr<Mesh> mesh;
        // Asked directly first, to show that the failure of getMesh() comes after the built-in
        // shapes have been ruled out.
        EXPECT_FALSE(library().createBuiltinMesh(name, mesh)) << name;
        EXPECT_FALSE(library().getMesh(name, mesh)) << name;
        EXPECT_FALSE(mesh);
        EXPECT_FALSE(library().isCached(name));
    }
    // With a file in place the same name loads, so these names are not reserved.
    writeMeshFile("water");
    std::shared_ptr<Mesh> mesh;
    ASSERT_TRUE(library().getMesh("water", mesh));
    EXPECT_EQ(mesh->name(), "water");
}

TEST_F(MeshLibraryTest, AMeshThatFailsToRestoreIsRefusedAndNotKept)
{
    // The group stops after minVert, so the dictionary cannot be read to its end.
    data.write("meshes/broken.msh", "A0\nobject StaticMesh { dictionary = object MeshDictionary { submeshArray = array { minVert = 0; } } }\n");
    // A readable document whose object is not a mesh.
    data.write("meshes/label.msh", "A0\nobject Lines { }\n");
    // The third name would lead back to the existing broken.msh, yet it is turned down for its
    // form, as the trace below shows; the fourth has a space in it.
    for (const char* name : {"broken", "label", "../meshes/broken", "a b"}) {
        std::shared_ptr<Mesh> mesh;
        EXPECT_FALSE(library().getMesh(name, mesh)) << name;
        EXPECT_FALSE(mesh) << name;
        EXPECT_FALSE(library().isCached(name)) << name;
    }
    EXPECT_THAT(trace(), HasSubstr("mesh broken.msh failed to restore"));
    EXPECT_THAT(trace(), HasSubstr("invalid mesh name ../meshes/broken"));
}

TEST_F(MeshLibraryTest, AShortArrowIsAllHead)
{
    std::shared_ptr<Mesh> arrow;
    // The control polygon is about 2.24 units long (twice the root of 1.25) and the curve is no
    // longer than that, so it stays under the 3 units a head takes.
    ASSERT_TRUE(library().createArrowMesh({1, 0, 0.5f}, {2, 0, 0}, {0, 0, 0}, 10, true, arrow)) << trace();
    ASSERT_EQ(arrow->dictionary().submeshes.size(), 1u);
    const Submesh head = arrow->dictionary().submeshes[0];
    // Each pair of vertices after the first adds two triangles: n pairs have 2n vertices and 2n -
    // 2 faces.
    EXPECT_EQ(head.faceCount, head.vertRange - 2);
    EXPECT_EQ(textureOf(*arrow, 0), "pursuithead.tga");
    // The tail's material is present although no submesh uses it.
    EXPECT_EQ(textureOf(*arrow, 1), "pursuittail.tga");
    const auto points = positions(*arrow, head);
    EXPECT_TRUE(test::near(points.front(), {2, 0, 0}));
    EXPECT_LT(length(points), 3.0f);
    EXPECT_EQ(arrow->name(), "quad");
    EXPECT_EQ(arrow->materials().size(), 2u);
    // The name is that of the built-in quad, but an arrow is made per call and does not enter the
    // cache.
    EXPECT_FALSE(library().isCached("quad"));
}

TEST_F(MeshLibraryTest, ALongArrowHasThreeUnitsOfHeadAndATailToTheTailEnd)
{
    const Vector3 control(10, 0, 20);
    const Vector3 headEnd(20, 0, 0);
    const Vector3 tailEnd(0, 0, 0);
    std::shared_ptr<Mesh> arrow;
    // With these points the curve is (20t, 0, 40t(1 - t)), from the tail end at t = 0 to the head
    // end at t = 1. Ten steps put the first point after the head end at t = 0.9, which is (18, 0,
    // 3.6) and about 4.1 units away, so the head is cut off inside the first step.
    ASSERT_TRUE(library().createArrowMesh(control, headEnd, tailEnd, 10, false, arrow)) << trace();
    ASSERT_EQ(arrow->dictionary().submeshes.size(), 2u);
    const Submesh head = arrow->dictionary().submeshes[0];
    const Submesh tail = arrow->dictionary().submeshes[1];
    EXPECT_EQ(tail.minVert, head.vertRange);
    // start counts indices, three for each face of the head that comes before.
    EXPECT_EQ(tail.start, 3 * head.faceCount);
    EXPECT_EQ(tail.materialId, 1);
    EXPECT_EQ(textureOf(*arrow, 0), "targethead.tga");
    EXPECT_EQ(textureOf(*arrow, 1), "targettail.tga");
    const auto headPoints = positions(*arrow, head);
    const auto tailPoints = positions(*arrow, tail);
    EXPECT_TRUE(test::near(headPoints.front(), headEnd));
    EXPECT_NEAR(length(headPoints), 3.0f, 1e-4f);
    EXPECT_EQ(headPoints.size(), 2u) << "one curve step is longer than the head";
    EXPECT_TRUE(test::near(tailPoints.front(), headPoints.back()));
    EXPECT_TRUE(test::near(tailPoints.back(), tailEnd));
    // The tail points lie on the curve, one step apart in t, from the head towards the tail end.
    float previous = 1.0f;
    for (size_t i = 1; i < tailPoints.size(); ++i) {
        float best = 2.0f;
        float at = 0.0f;
        // Finds the nearest of 10001 samples. Neighbouring samples are at most about 0.0045 units
        // apart here, so a point on the curve passes the 0.01 limit with room to spare.
        for (int k = 0; k <= 10000; ++k) {
            const float t = static_cast<float>(k) / 10000.0f;
            const float d = (quadraticBezier(tailEnd, control, headEnd, t) - tailPoints[i]).length();
            if (d < best) {
                best = d;
                at = t;
            }
        }
        EXPECT_LT(best, 0.01f) << i;
        EXPECT_LT(at, previous) << i;
        // The first and last gaps are left out: at i = 1, previous is still the head end's t
        // rather than that of a tail point, and the last point is pinned to the tail end.
        if (i >= 2 && i + 1 < tailPoints.size()) {
            EXPECT_NEAR(previous - at, 0.1f, 0.002f) << i;
        }
        previous = at;
    }
    // Three units wide, across the chord.
    const auto* v = static_cast<const float*>(arrow->vertexBuffer()->lock(true));
    // The chord runs along x, so the width lies purely along z. Taken across the curve's own
    // direction at the head end, the offset would have an x part as well.
    EXPECT_TRUE(test::near({v[0], v[1], v[2]}, headEnd + Vector3(0, 0, 1.5f)));
    EXPECT_TRUE(test::near({v[5], v[6], v[7]}, headEnd - Vector3(0, 0, 1.5f)));
    EXPECT_EQ(v[8], 0.0f) << "u of the head end";
    EXPECT_NEAR(v[5 * 2 + 3], -1.0f, 1e-4f) << "u at the end of the head";
    arrow->vertexBuffer()->unlock();
}

TEST_F(MeshLibraryTest, AnArrowLongerThanAHundredThousandIsRefused)
{
    std::shared_ptr<Mesh> arrow = std::make_shared<StaticMesh>();
    const auto before = arrow;
    // One unit past the limit; the caller's pointer must survive the refusal. The last call below
    // has exactly 100000 and is accepted.
    EXPECT_FALSE(library().createArrowMesh({0, 0, 0}, {100001, 0, 0}, {0, 0, 0}, 10, true, arrow));
    EXPECT_THAT(trace(), HasSubstr("bad point for createArrow"));
    EXPECT_EQ(arrow, before);
    // Zero steps are refused as well.
    EXPECT_FALSE(library().createArrowMesh({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 0, true, arrow));
    EXPECT_TRUE(library().createArrowMesh({0, 0, 0}, {100000, 0, 0}, {0, 0, 0}, 10, true, arrow));
}

} // namespace
} // namespace vx

namespace vx {
namespace {

TEST_F(MeshLibraryTest, TheShippedMeshFilesLoad)
{
    data.copyBundled("meshes");
    struct Case {
        const char* name;
        int faces;
        bool tree;
        BoundingBox bounds;
    };
    // Only the plane is expected to carry pick data, so the ray below tests the tree on it and the
    // plain triangle search on the other two.
    for (const Case& c : {Case{"box", 12, false, {{-1, -1, -1}, {1, 1, 1}}}, Case{"plane", 32, true, {{-10, 0, -10}, {10, 0, 10}}},
                          Case{"hexprism", 24, false, {{-1, 0, -0.866026f}, {1, 1, 0.866026f}}}}) {
        std::shared_ptr<Mesh> mesh;
        ASSERT_TRUE(library().getMesh(c.name, mesh)) << c.name << trace();
        EXPECT_EQ(mesh->name(), c.name);
        ASSERT_EQ(mesh->dictionary().submeshes.size(), 1u);
        EXPECT_EQ(mesh->dictionary().submeshes[0].faceCount, c.faces) << c.name;
        EXPECT_EQ(mesh->pickData() != nullptr, c.tree) << c.name;
        EXPECT_TRUE(test::near(mesh->bounds().min, c.bounds.min) && test::near(mesh->bounds().max, c.bounds.max)) << c.name;
        Vector3 point;
        Vector3 normal;
        // Starts above all three meshes and points down, so the first surface met is a top face
        // with an upward normal.
        ASSERT_TRUE(mesh->intersectRay({0.25f, 5.0f, 0.25f}, {0, -1, 0}, point, normal)) << c.name;
        EXPECT_TRUE(test::near(normal, {0, 1, 0})) << c.name << " " << normal;
    }
}

} // namespace
} // namespace vx
