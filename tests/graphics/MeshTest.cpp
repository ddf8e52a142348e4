/*
 * Exercises StaticMesh over its whole life: reading and writing it as a document, checking its
 * submeshes, queueing and drawing them, swapping material variants, and picking with rays. Meshes
 * come either from makeMesh() followed by onRestored(), or from document text that meshText()
 * patches to hold a chosen dictionary. onRestored() is the step that validates the submeshes and
 * prepares materials, bounds and, if createQuadtree is set, the pick tree. The picking tests set
 * intersectRay(), which goes through the tree once there is one, against intersectTriangles(),
 * which tries the triangles directly, and pin down where the two differ.
 */
#include "EffectFixture.h"
#include "MeshSamples.h"
#include "graphics/Lines.h"
#include "graphics/Renderer.h"
#include "graphics/materials/PlayerDef.h"
#include "graphics/materials/TextureAlphaSiDef.h"
#include "graphics/materials/TextureDef.h"
#include "support/Documents.h"
#include "support/MathNear.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::HasSubstr;

// The square from (-1, 0, -1) to (1, 0, 1) at y = 0 as two triangles facing up.
const std::vector<Vector3> square = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
// Both triangles share the diagonal x = z from corner 0 to corner 2: the first covers the side
// where x < z, the second the side where x > z.
const std::vector<uint16_t> squareIndices = {0, 1, 2, 0, 2, 3};

class MeshTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        writeEffect("diffuse", test::effectText("texture tex0 point clamp;\nfloat4 dye;"));
        writeEffect("selected", test::effectText("texture tex0 point clamp;"));
        writeEffect("player", test::effectText("texture tex0 point clamp;\nfloat4 PlayerColor0;"));
    }

    static std::shared_ptr<MaterialDefinition> texture(const char* name) { return std::make_shared<TextureDef>(name); }

    // A flat square mesh, restored as a file would be.
    std::shared_ptr<StaticMesh> squareMesh(bool tree)
    {
        auto mesh = test::makeMesh(square, squareIndices, {{0, 4, 0, 2, 0}}, {texture("a.bmp")});
        // Has to be set before onRestored(), which is where the tree is built.
        mesh->createQuadtree = tree;
        EXPECT_TRUE(mesh->onRestored()) << trace();
        return mesh;
    }

    // The mesh written as a document and read back.
    std::shared_ptr<StaticMesh> reread(StaticMesh& mesh)
    {
        // Null if the text has no readable start or the restore fails; the tests check for that
        // before using the result.
        auto reader = test::readerOf(test::documentOf(mesh));
        auto back = std::make_shared<StaticMesh>();
        return reader && back->restore(*reader) ? back : nullptr;
    }

    // A mesh text with the given dictionary body and materials, over a square.
    std::string meshText(const std::string& submeshes, const std::string& materials = "material = object TextureDef { texture = \"a.bmp\"; }")
    {
        // Starts from a mesh written with empty arrays and splices the wanted text in, so that
        // groups with missing, misnamed or reordered keys can be produced.
        auto mesh = test::makeMesh(square, squareIndices, {}, {});
        std::string text = test::documentOf(*mesh);
        // The empty array of a key, wherever its tabs put it.
        auto replace = [&](const std::string& key, const std::string& to) {
            const size_t at = text.find(key + " = array");
            // Finds the right brace only because the array is still empty; with entries in it, the
            // first brace could close an entry instead.
            const size_t close = text.find('}', at);
            EXPECT_NE(at, std::string::npos) << key << " in " << text;
            // EXPECT_NE records the failure but does not stop, so this guard keeps replace() from
            // throwing on a position that was not found.
            if (at != std::string::npos)
                text.replace(at, close + 1 - at, key + " = array { " + to + " }");
        };
        replace("submeshArray", submeshes);
        replace("materials", materials);
        return text;
    }
    bool restores(const std::string& document)
    {
        auto reader = test::readerOf(document);
        StaticMesh mesh;
        return reader && mesh.restore(*reader);
    }
};

TEST_F(MeshTest, AMeshFileRestoresAndWritesBackEqual)
{
    // A definition restored from its own file is written as a reference to it, while one made in
    // code is written out in full. The mesh below holds one of each.
    data.write("definitions/mats/stone.bpf", "A0\nobject TextureDef { texture = \"stone.bmp\"; }\n");
    std::shared_ptr<MaterialDefinition> stone;
    ASSERT_TRUE(PersistableFactory::instance()->restore("mats/stone", stone)) << trace();
    auto mesh = test::makeMesh(square, {0, 1, 2, 0, 2, 3}, {{0, 3, 0, 1, 0}, {0, 4, 3, 1, 1}},
                               {texture("a.bmp"), stone});
    mesh->createQuadtree = true;
    mesh->setName("rock");
    mesh->setRenderType(RenderWater);
    mesh->setExcludeFromPicking(true);
    const std::string written = test::documentOf(*mesh);
    EXPECT_THAT(written, HasSubstr("material = defined mats/stone;"));
    EXPECT_THAT(written, HasSubstr("object TextureDef"));

    auto back = reread(*mesh);
    ASSERT_TRUE(back) << trace() << written;
    // Comparing whole texts covers every key that is written; the checks after it cover what the
    // restore derives.
    EXPECT_EQ(test::documentOf(*back), written);
    EXPECT_TRUE(back->createQuadtree);
    // The source mesh was never passed to onRestored(), so this tree was built by the restore
    // itself.
    EXPECT_TRUE(back->pickData());
    EXPECT_EQ(back->name(), "rock");
    EXPECT_EQ(back->renderType(), RenderWater);
    EXPECT_TRUE(back->excludeFromPicking());
    EXPECT_EQ(back->dictionary().submeshes, mesh->dictionary().submeshes);
    ASSERT_EQ(back->materials().size(), 2u);
    EXPECT_EQ(back->materials()[0], TextureDef("a.bmp").getMaterial());
    EXPECT_EQ(back->materials()[1], TextureDef("stone.bmp").getMaterial());
    EXPECT_TRUE(back->materialDefinitions()[1]->isDefined());
}

TEST_F(MeshTest, ABrokenDictionaryGroupFailsTheRestore)
{
    const std::string whole = "minVert = 0; vertRange = 4; start = 0; faceCount = 2; materialId = 0;";
    // The intact group has to pass first, so that the failures below can only come from the
    // changes to it.
    ASSERT_TRUE(restores(meshText(whole))) << trace();
    // In turn: faceCount missing, faceCount misnamed, the first two keys swapped, and the group
    // cut short. The swapped case shows that keys are read in a fixed order, not looked up by
    // name.
    for (const char* bad : {"minVert = 0; vertRange = 4; start = 0; materialId = 0;",
                            "minVert = 0; vertRange = 4; start = 0; faces = 2; materialId = 0;",
                            "vertRange = 4; minVert = 0; start = 0; faceCount = 2; materialId = 0;",
                            "minVert = 0; vertRange = 4; start = 0;"}) {
        EXPECT_FALSE(restores(meshText(bad))) << bad;
    }
}

TEST_F(MeshTest, AfterAMaterialThatCannotBeMadeTheRestOfTheArrayIsSkipped)
{
    const std::string materials = "material = object TextureDef { texture = \"a.bmp\"; }"
                                  "material = object NoSuchDef { texture = \"b.bmp\"; }"
                                  "material = object TextureDef { texture = \"c.bmp\"; }";
    // The submesh uses material 0, the only one that survives; a higher materialId would be out of
    // range and the restore refused.
    std::string text = meshText("minVert = 0; vertRange = 4; start = 0; faceCount = 2; materialId = 0;", materials);
    auto reader = test::readerOf(text);
    StaticMesh mesh;
    ASSERT_TRUE(mesh.restore(*reader)) << trace();
    EXPECT_THAT(trace(), HasSubstr("unable to create object for restore"));
    // The third definition is sound but is dropped with the second, as reading stops at the first
    // one that fails.
    ASSERT_EQ(mesh.materialDefinitions().size(), 1u);
    // The keys after the array are still read.
    EXPECT_EQ(mesh.renderType(), RenderNormal);
    EXPECT_EQ(mesh.materials().size(), 1u);
}

TEST_F(MeshTest, SubmeshesOutsideTheBuffersOrMaterialsAreRefused)
{
    struct Case {
        const char* group;
        const char* fault;
    };
    // The square has four vertices, six indices and one material. Start 3 with two faces would
    // need indices up to 8. Start -3 with one face ends at 0 and minVert -1 with range 4 ends at
    // 3, so both would pass a check of the end alone. The last case has valid ranges, but index 3
    // lies outside vertices 0 to 2.
    for (const Case& c : {
             Case{"minVert = 0; vertRange = 4; start = 0; faceCount = 2; materialId = 1;", "materialId"},
             Case{"minVert = 0; vertRange = 4; start = 0; faceCount = 2; materialId = -1;", "materialId"},
             Case{"minVert = 0; vertRange = 4; start = 3; faceCount = 2; materialId = 0;", "faceCount"},
             Case{"minVert = 0; vertRange = 4; start = -3; faceCount = 1; materialId = 0;", "faceCount"},
             Case{"minVert = 0; vertRange = 4; start = 0; faceCount = -1; materialId = 0;", "faceCount"},
             Case{"minVert = -1; vertRange = 4; start = 0; faceCount = 2; materialId = 0;", "vertRange"},
             Case{"minVert = 1; vertRange = 4; start = 0; faceCount = 2; materialId = 0;", "vertRange"},
             Case{"minVert = 0; vertRange = 3; start = 0; faceCount = 2; materialId = 0;", "an index outside"},
         }) {
        // Emptied for each case, or an earlier case's message could satisfy the checks below.
        gfx.guard.debugOutput().clear();
        EXPECT_FALSE(restores(meshText(c.group))) << c.group;
        EXPECT_THAT(trace(), HasSubstr("refused")) << c.group;
        EXPECT_THAT(trace(), HasSubstr(c.fault)) << c.group;
    }
    // Indices past the vertices (the square has four).
    gfx.guard.debugOutput().clear();
    auto mesh = test::makeMesh(square, {0, 1, 2, 0, 2, 9}, {{0, 4, 0, 2, 0}}, {texture("a.bmp")});
    EXPECT_FALSE(mesh->onRestored());
    EXPECT_THAT(trace(), HasSubstr("an index outside"));
}

TEST_F(MeshTest, SubmitEnqueuesOneItemPerSubmeshWithItsMaterialUnlessHidden)
{
    // The submeshes name materials 1, 0 and 2, so a mix-up of submesh number and material number
    // would show.
    auto mesh = test::makeMesh(square, {0, 1, 2, 0, 2, 3, 1, 2, 3}, {{0, 3, 0, 1, 1}, {0, 4, 3, 1, 0}, {1, 3, 6, 1, 2}},
                               {texture("a.bmp"), texture("b.bmp"), std::make_shared<TextureAlphaSiDef>("c.bmp")});
    ASSERT_TRUE(mesh->onRestored());
    Renderer renderer;
    mesh->setVisible(false);
    mesh->submit(renderer, 1.0f);
    EXPECT_TRUE(renderer.frameItems().empty());
    EXPECT_EQ(renderer.currentDrawable, nullptr);

    mesh->setVisible(true);
    mesh->setRenderType(RenderMarker);
    mesh->submit(renderer, 2.0f);
    const auto& items = renderer.frameItems();
    ASSERT_EQ(items.size(), 3u);
    // In submesh order, each found through its materialId.
    const Effect* expected[] = {mesh->materials()[1], mesh->materials()[0], mesh->materials()[2]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[static_cast<size_t>(i)]->part, i);
        EXPECT_EQ(items[static_cast<size_t>(i)]->effect, expected[i]);
        EXPECT_EQ(items[static_cast<size_t>(i)]->layer, RenderMarker);
        EXPECT_EQ(items[static_cast<size_t>(i)]->drawable, mesh.get());
    }

    state().draws.clear();
    // The part number stored in a queued item is the submesh index that render() takes.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mesh->render(i));
    ASSERT_EQ(state().draws.size(), 3u);
    // The third submesh, {1, 3, 6, 1, 2}, reaches the device field by field: lowest vertex 1,
    // three vertices, first index 6, one triangle.
    const auto& last = state().draws[2];
    EXPECT_TRUE(last.indexed);
    EXPECT_EQ(last.minIndex, 1u);
    EXPECT_EQ(last.vertexCount, 3u);
    EXPECT_EQ(last.start, 6u);
    EXPECT_EQ(last.primitiveCount, 1u);
    EXPECT_EQ(state().draws[1].start, 3u);
    EXPECT_TRUE(mesh->render(3)) << "no such submesh: nothing drawn";
    EXPECT_EQ(state().draws.size(), 3u);
}

TEST_F(MeshTest, VariantsReplaceTheMaterialsThatHaveOneAndLeaveTheOthers)
{
    // One definition with dimmed and tinted variants, one with neither, and one that varies by
    // player colour. No submesh uses the third, but its material is kept up to date all the same.
    auto mesh = test::makeMesh(square, squareIndices, {{0, 4, 0, 1, 0}, {0, 4, 3, 1, 1}},
                               {texture("a.bmp"), std::make_shared<TextureAlphaSiDef>("b.bmp"),
                                std::make_shared<PlayerDef>("p.bmp", 2)});
    ASSERT_TRUE(mesh->onRestored());
    Effect* plain = mesh->materials()[0];
    Effect* alpha = mesh->materials()[1];
    mesh->setDimmed(true);
    EXPECT_EQ(mesh->materials()[0], TextureDef("a.bmp", true, false).getMaterial());
    EXPECT_EQ(mesh->materials()[1], alpha);
    mesh->setTinted(true);
    // The two flags add up: tinting keeps the dimming that was set before.
    EXPECT_EQ(mesh->materials()[0], TextureDef("a.bmp", true, true).getMaterial());
    mesh->setDimmed(false);
    mesh->setTinted(false);
    // Clearing both flags leads back to the very same effect, not merely to an equal one.
    EXPECT_EQ(mesh->materials()[0], plain);
    mesh->setPlayerColor(8);
    EXPECT_EQ(mesh->materials()[2], PlayerDef("p.bmp", 8).getMaterial());
    EXPECT_EQ(mesh->materials()[0], plain);
    EXPECT_EQ(mesh->materials()[1], alpha);
}

TEST_F(MeshTest, BoundsComeFromTheDictionarysTrianglesOnly)
{
    std::vector<Vector3> positions = square;
    positions.push_back({50, 50, 50}); // used by no triangle
    positions.push_back({0, 3, 0});    // used by a triangle outside every submesh
    // The submesh covers the first six of nine indices. If the last triangle counted, vertex 5
    // would raise the top of the box to y = 3.
    auto mesh = test::makeMesh(positions, {0, 1, 2, 0, 2, 3, 0, 1, 5}, {{0, 4, 0, 2, 0}}, {texture("a.bmp")});
    ASSERT_TRUE(mesh->onRestored());
    EXPECT_EQ(mesh->bounds(), BoundingBox({-1, 0, -1}, {1, 0, 1}));
}

TEST_F(MeshTest, TheBruteForcePickReturnsTheNearestHitAndTheEarlierTriangleOnATie)
{
    // Three squares stacked at y = 0, 2 and 2 again (the last wound the other way round).
    std::vector<Vector3> positions;
    std::vector<uint16_t> indices;
    for (float y : {0.0f, 2.0f, 2.0f}) {
        const auto base = static_cast<uint16_t>(positions.size());
        for (const Vector3& p : square)
            positions.push_back({p.x, y, p.z});
        indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
    }
    // Index positions 12 to 14 and 15 to 17 are the third square's triangles; swapping the last
    // two corners of each reverses its winding.
    std::swap(indices[13], indices[14]);
    std::swap(indices[16], indices[17]);
    // The second submesh spans vertices 4 to 11 and four faces from index 6, which takes in both
    // squares at y = 2.
    auto mesh = test::makeMesh(positions, indices, {{0, 4, 0, 2, 0}, {4, 8, 6, 4, 0}}, {texture("a.bmp")});
    ASSERT_TRUE(mesh->onRestored());
    Vector3 point;
    Vector3 normal;
    ASSERT_TRUE(mesh->intersectRay({0.5f, 5.0f, 0.25f}, {0, -1, 0}, point, normal));
    EXPECT_TRUE(test::near(point, {0.5f, 2.0f, 0.25f}));
    // The two squares at y = 2 are wound the other way round: their normals tell them apart.
    EXPECT_TRUE(test::near(normal, {0.0f, 1.0f, 0.0f})) << "the earlier of the two squares at y = 2";
    // Starting at y = 1 leaves both upper squares behind the origin, so the lowest one is the
    // nearest hit.
    ASSERT_TRUE(mesh->intersectRay({0.5f, 1.0f, 0.25f}, {0, -1, 0}, point, normal));
    EXPECT_TRUE(test::near(point, {0.5f, 0.0f, 0.25f}));
    EXPECT_FALSE(mesh->intersectRay({0.5f, -1.0f, 0.25f}, {0, -1, 0}, point, normal)) << "behind the origin";
    EXPECT_FALSE(mesh->intersectRay({3.0f, 5.0f, 0.0f}, {0, -1, 0}, point, normal));
}

TEST_F(MeshTest, TheTreeOverTwoTrianglesSplitsOnceAndIsHitDownItsCentre)
{
    auto mesh = squareMesh(true);
    ASSERT_TRUE(mesh->pickData());
    const PickNode& root = *mesh->pickData()->root;
    EXPECT_FALSE(root.isLeaf);
    EXPECT_EQ(root.box, BoundingBox({-1, 0, -1}, {1, 0, 1}));
    for (const auto& child : root.children) {
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->isLeaf);
        EXPECT_FALSE(child->triangles.empty()) << "every quarter touches a triangle";
    }
    // Child 0 is the quarter with low x and high z, child 3 the one with high x and low z. The
    // order matters because picking takes the first child that gives a hit.
    EXPECT_EQ(root.children[0]->box, BoundingBox({-1, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(root.children[3]->box, BoundingBox({0, 0, -1}, {1, 0, 0}));
    // Building the tree also fires a test ray at it and traces the outcome, here a hit at the
    // origin.
    EXPECT_THAT(trace(), HasSubstr("hit (0.000, 0.000, 0.000) (0.000, 1.000, 0.000)"));
    Vector3 point;
    Vector3 normal;
    // The hardest spot for the tree: the point lies on the edge both triangles share and at the
    // corner where all four quarters meet.
    ASSERT_TRUE(mesh->intersectRay({0, 1, 0}, {0, -1, 0}, point, normal));
    EXPECT_TRUE(test::near(point, {0, 0, 0}));

    // A mesh away from the test ray traces its miss.
    auto away = test::makeMesh({{5, 0, 5}, {5, 0, 6}, {6, 0, 6}}, {0, 1, 2}, {{0, 3, 0, 1, 0}}, {texture("a.bmp")});
    away->createQuadtree = true;
    gfx.guard.debugOutput().clear();
    // The missed test ray is only reported; the restore still succeeds.
    ASSERT_TRUE(away->onRestored());
    EXPECT_THAT(trace(), HasSubstr("optimized failed to hit"));
    EXPECT_THAT(trace(), HasSubstr("intersect false"));
}

TEST_F(MeshTest, ADeepTreeKeepsEveryTriangleInTheLeavesItOverlaps)
{
    // A 16 x 16 grid of squares: 512 triangles, three levels below the root.
    std::vector<Vector3> positions;
    std::vector<uint16_t> indices;
    for (int z = 0; z <= 16; ++z)
        for (int x = 0; x <= 16; ++x)
            positions.push_back({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x) {
            // Rows are 17 vertices long, so a + 17 is the next vertex along z, a + 1 the next
            // along x, and a + 18 the opposite corner.
            const auto a = static_cast<uint16_t>(z * 17 + x);
            indices.insert(indices.end(), {a, uint16_t(a + 17), uint16_t(a + 18), a, uint16_t(a + 18), uint16_t(a + 1)});
        }
    auto mesh = test::makeMesh(positions, indices, {{0, 289, 0, 512, 0}}, {texture("a.bmp")});
    mesh->createQuadtree = true;
    ASSERT_TRUE(mesh->onRestored());
    int depth = 0;
    size_t leaves = 0;
    // Follows each child without a null check, so it relies on every inner node having all four.
    std::function<void(const PickNode&, int)> walk = [&](const PickNode& node, int level) {
        depth = std::max(depth, level);
        if (node.isLeaf) {
            ++leaves;
            return;
        }
        EXPECT_TRUE(node.triangles.empty());
        for (const auto& child : node.children)
            walk(*child, level + 1);
    };
    walk(*mesh->pickData()->root, 0);
    EXPECT_EQ(depth, 3);
    // Three full splits into four: 4 * 4 * 4 = 64.
    EXPECT_EQ(leaves, 64u);
    // Every pick the tree answers agrees with the brute force.
    for (float x = 0.3f; x < 16.0f; x += 1.7f) {
        for (float z = 0.2f; z < 16.0f; z += 1.3f) {
            Vector3 a, b, n;
            ASSERT_TRUE(mesh->intersectRay({x, 1, z}, {0, -1, 0}, a, n)) << x << ", " << z;
            ASSERT_TRUE(mesh->intersectTriangles({x, 1, z}, {0, -1, 0}, b, n));
            // The shifted rays may find a neighbour first.
            EXPECT_TRUE(test::near(a, b, 0.015f));
        }
    }
}

TEST_F(MeshTest, TheTreesShiftedRaysCloseACrackThatTheBruteForceFallsThrough)
{
    // Two triangles with a crack of 0.005 along x = 0; the ray goes straight down it.
    auto mesh = test::makeMesh({{-1, 0, -1}, {-1, 0, 1}, {-0.0025f, 0, 0}, {0.0025f, 0, 1}, {1, 0, 0}, {0.0025f, 0, -1}},
                               {0, 1, 2, 3, 4, 5}, {{0, 6, 0, 2, 0}}, {texture("a.bmp")});
    ASSERT_TRUE(mesh->onRestored());
    Vector3 point;
    Vector3 normal;
    EXPECT_FALSE(mesh->intersectRay({0, 1, 0.5f}, {0, -1, 0}, point, normal));
    // Setting the flag changes nothing until onRestored() runs again and builds the tree.
    mesh->createQuadtree = true;
    ASSERT_TRUE(mesh->onRestored());
    ASSERT_TRUE(mesh->intersectRay({0, 1, 0.5f}, {0, -1, 0}, point, normal));
    EXPECT_NEAR(point.y, 0.0f, 1e-6f);
}

TEST_F(MeshTest, OfTwoTrianglesOnOneRayTheEarlierLeafWinsAndFarRaysMiss)
{
    // Two upright triangles across the ray y = 0, z = 5 along -x: one at x = 5 (x high, z low
    // quarter), one at x = -5 (x low, z low quarter, earlier in the child order).
    auto mesh = test::makeMesh({{5, -1, 3}, {5, -1, 9}, {5, 2, 6}, {-5, -1, 3}, {-5, -1, 9}, {-5, 2, 6}},
                               {0, 1, 2, 3, 4, 5}, {{0, 6, 0, 2, 0}}, {texture("a.bmp")});
    mesh->createQuadtree = true;
    ASSERT_TRUE(mesh->onRestored());
    Vector3 point;
    Vector3 normal;
    // The direction is 0.2 long, so 100 lengths reach 20 units, from x = 8 to x = -12. Both
    // triangles are within the tree's reach, and only the order of its leaves decides which is
    // returned.
    ASSERT_TRUE(mesh->intersectTriangles({8, 0, 5}, {-0.2f, 0, 0}, point, normal));
    EXPECT_NEAR(point.x, 5.0f, 1e-5f) << "the nearer one";
    ASSERT_TRUE(mesh->intersectRay({8, 0, 5}, {-0.2f, 0, 0}, point, normal));
    EXPECT_NEAR(point.x, -5.0f, 1e-5f) << "the earlier leaf's";

    // The tree looks 100 direction lengths ahead only.
    EXPECT_TRUE(mesh->intersectTriangles({205, 0, 5}, {-1, 0, 0}, point, normal));
    // The triangle at x = 5 is 99 lengths away from 104 but 200 away from 205.
    EXPECT_TRUE(mesh->intersectRay({104, 0, 5}, {-1, 0, 0}, point, normal));
    EXPECT_FALSE(mesh->intersectRay({205, 0, 5}, {-1, 0, 0}, point, normal));
}

TEST_F(MeshTest, PickDataDropsTrianglesBeyondTheVerticesAndAnEmptyMeshIsNeverHit)
{
    // Gives the triangles (0, 1, 2) and (0, 2, 7), with index 3 left over; 7 is past the four
    // vertices.
    auto mesh = test::makeMesh(square, {0, 1, 2, 0, 2, 7, 3}, {}, {});
    auto data = MeshData::build(*mesh->vertexBuffer(), *mesh->indexBuffer());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->positions.size(), 4u);
    ASSERT_EQ(data->triangles.size(), 1u) << "one dropped, one index left over";
    // build() only collects the triangles; the tree has to be asked for before the ray below can
    // use it.
    data->buildTree();
    Vector3 point;
    Vector3 normal;
    EXPECT_TRUE(data->intersectRay({-0.5f, 1, 0.5f}, {0, -1, 0}, point, normal));

    // Without a submesh there is no range whose indices could be refused, so onRestored() succeeds
    // and the bad triangle is dropped only when the pick data is made.
    auto empty = test::makeMesh(square, {0, 1, 9}, {}, {});
    empty->createQuadtree = true;
    ASSERT_TRUE(empty->onRestored());
    ASSERT_TRUE(empty->pickData());
    // Pick data without triangles has no root, and picking has to cope with that.
    EXPECT_FALSE(empty->pickData()->root);
    EXPECT_FALSE(empty->intersectRay({0, 1, 0}, {0, -1, 0}, point, normal));
}

TEST_F(MeshTest, ACopySharesBuffersAndPickDataAndCopiesTheRest)
{
    auto mesh = squareMesh(true);
    auto copy = std::shared_ptr<StaticMesh>(dynamic_cast<StaticMesh*>(mesh->clone().release()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->vertexBuffer(), mesh->vertexBuffer());
    EXPECT_EQ(copy->indexBuffer(), mesh->indexBuffer());
    EXPECT_EQ(copy->pickData(), mesh->pickData());
    EXPECT_TRUE(copy->createQuadtree);
    // Variants are set per mesh, so the original keeps its plain effect although the two share
    // their buffers.
    copy->setDimmed(true);
    EXPECT_NE(copy->materials()[0], mesh->materials()[0]);
}

TEST_F(MeshTest, TheNormalsDrawableHasOneBlueSegmentPerVertexAlongItsNormal)
{
    // The second normal is only half a unit long, which shows that segments keep a normal's own
    // length: (1, 2, 3) plus (0.5, 0, 0) ends at (1.5, 2, 3). The triangle repeats vertex 1, yet
    // there is one segment per vertex, not per index.
    auto mesh = test::makeMesh({{0, 0, 0}, {1, 2, 3}}, {0, 1, 1}, {{0, 2, 0, 1, 0}}, {texture("a.bmp")},
                               {{0, 1, 0}, {0.5f, 0, 0}});
    auto drawable = std::dynamic_pointer_cast<Lines>(mesh->createNormalsDrawable());
    ASSERT_TRUE(drawable);
    ASSERT_EQ(drawable->segments.size(), 2u);
    EXPECT_TRUE(drawable->dirty);
    EXPECT_EQ(drawable->segments[0].start, Vector3(0, 0, 0));
    EXPECT_EQ(drawable->segments[0].end, Vector3(0, 1, 0));
    EXPECT_EQ(drawable->segments[1].start, Vector3(1, 2, 3));
    EXPECT_EQ(drawable->segments[1].end, Vector3(1.5f, 2, 3));
    for (const auto& s : drawable->segments)
        EXPECT_EQ(s.color, Vector4(0, 0, 1, 1));
}

} // namespace
} // namespace vx
