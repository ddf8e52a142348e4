/*
 * Checks the batch that turns sprites into camera-facing quads and draws them through shared
 * vertex and index buffers. Sprites are added between begin() and end(), and the headless device
 * records each draw with its vertices, which the tests then decode and compare. The batch is a
 * singleton and the camera a global, so the fixture resets both around each test. The last test
 * lets the effect drawer open and close the batch for each pass instead of calling begin() and
 * end() itself.
 */
#include "EffectFixture.h"
#include "brask/Camera.h"
#include "graphics/ParticleManager.h"
#include "graphics/SpriteBatch.h"
#include "graphics/materials/EffectDrawer.h"
#include "graphics/materials/ParticleAdditiveDef.h"
#include "graphics/materials/ParticleDef.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vx;
using namespace vx::test;

namespace {

using platform::HeadlessDraw;

// The headless device inside a scene, with a fresh batch on it.
class SpriteBatchTest : public EffectFixture {
protected:
    // With no current camera the batch uses its default axes, which the tests with literal corner
    // positions rely on. The recorded draws are cleared last, so a test counts only its own.
    void SetUp() override
    {
        EffectFixture::SetUp();
        currentCamera.reset();
        batch().init();
        state().draws.clear();
    }
    // The batch is shut down while the base fixture is still up, and the camera is dropped so it
    // cannot turn the axes of the next test.
    void TearDown() override
    {
        currentCamera.reset();
        batch().shutdown();
        EffectFixture::TearDown();
    }

    static SpriteBatch& batch() { return *SpriteBatch::instance(); }
    void addWhite(const Vector3& centre, float size = 1.0f)
    {
        // White, showing the full texture from (0, 0) to (1, 1), with a scale of 1 both ways and
        // no pivot.
        batch().add(0xffffffffu, centre, size, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    }
    // The pointers lead into the recorded draws and are valid only until that list is cleared or
    // changed.
    std::vector<const HeadlessDraw*> indexedDraws()
    {
        std::vector<const HeadlessDraw*> out;
        for (const auto& draw : state().draws)
            if (draw.indexed)
                out.push_back(&draw);
        return out;
    }
    static SpriteBatch::Vertex vertex(const HeadlessDraw& draw, int index)
    {
        // Copied out of the raw bytes recorded with the draw. The index counts from the start of
        // that draw's data and is not range checked.
        SpriteBatch::Vertex v{};
        std::memcpy(&v, draw.vertices.data() + sizeof v * static_cast<size_t>(index), sizeof v);
        return v;
    }
};

// Compares each component to within 1e-5. Near 1024 neighbouring floats are about 1.2e-4 apart, so
// there the match has to be exact.
bool placed(const SpriteBatch::Vertex& v, const Vector3& p)
{
    return std::fabs(v.x - p.x) < 1e-5f && std::fabs(v.y - p.y) < 1e-5f && std::fabs(v.z - p.z) < 1e-5f;
}

} // namespace

TEST_F(SpriteBatchTest, TheIndexBufferHoldsTwoTrianglesPerQuad)
{
    ASSERT_NE(batch().indexBuffer(), nullptr);
    // 1,024 quads of six 16-bit indices: 12,288 bytes.
    ASSERT_EQ(batch().indexBuffer()->indexCount(), 6144);
    // Four vertices for each of 1,024 quads. A vertex is 24 bytes: three floats of position, four
    // bytes of colour and two floats of texture coordinates.
    ASSERT_EQ(batch().vertexBuffer()->elementCount(), 4096);
    EXPECT_EQ(batch().vertexBuffer()->declaration().vertexSize(), 24);
    const uint16_t* indices = batch().indexBuffer()->lock(true);
    ASSERT_NE(indices, nullptr);
    // The first, second and last quads show that the pattern advances by four. The last one
    // reaches vertex 4 * 1023 + 3 = 4095, the end of the vertex buffer.
    for (int quad : {0, 1, 1023}) {
        const uint16_t* q = indices + 6 * quad;
        const int v = 4 * quad;
        // Both triangles share the diagonal from v to v + 2 and wind the same way.
        EXPECT_EQ((std::vector<int>{q[0], q[1], q[2], q[3], q[4], q[5]}),
                  (std::vector<int>{v, v + 2, v + 1, v, v + 3, v + 2}))
            << quad;
    }
    batch().indexBuffer()->unlock();
    EXPECT_FALSE(batch().isOpen());
}

// One sprite more than the batch holds: 1,024 quads go out as 2,048 triangles, and end() must draw
// the single one left over.
TEST_F(SpriteBatchTest, AFullBatchIsDrawnAndTheRestAtTheEnd)
{
    batch().begin();
    for (int i = 0; i < 1025; ++i)
        addWhite({static_cast<float>(i), 0.0f, 0.0f});
    batch().end();
    auto draws = indexedDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->primitiveCount, 2048u);
    EXPECT_EQ(draws[0]->vertexCount, 4096u);
    EXPECT_EQ(draws[1]->primitiveCount, 2u);
    EXPECT_EQ(draws[1]->vertexCount, 4u);
    // The second draw starts again at vertex 0: sprite 1,024.
    EXPECT_TRUE(placed(vertex(*draws[1], 0), {1024.5f, 0.5f, 0.0f}));
    EXPECT_FALSE(batch().isOpen());
    EXPECT_FALSE(batch().isLocked());
}

// An empty batch must not issue a draw with zero primitives, and it still has to close.
TEST_F(SpriteBatchTest, BeginThenEndDrawsNothing)
{
    batch().begin();
    batch().end();
    EXPECT_TRUE(indexedDraws().empty());
    EXPECT_FALSE(batch().isOpen());
}

TEST_F(SpriteBatchTest, ASpriteSpansItsCentrePlusAndMinusBothAxes)
{
    batch().begin();
    const Vector3 centre{10.0f, 20.0f, 30.0f};
    // A size of 2 makes half the size exactly 1, so the corners lie one whole axis from the
    // centre. The texture range differs on each side to expose swapped corners.
    batch().add(0x80112233u, centre, 2.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
    batch().end();
    auto draws = indexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    const Vector3 h = batch().horizontalAxis();
    const Vector3 v = batch().verticalAxis();
    struct Corner {
        Vector3 at;
        float u, v;
    };
    // Corner order is part of the contract with the index buffer. The first u belongs to the side
    // at plus the horizontal axis, the first v to the side at plus the vertical one.
    const Corner corners[4] = {{centre + h + v, 0.25f, 0.5f}, {centre - h + v, 0.75f, 0.5f},
                               {centre - h - v, 0.75f, 1.0f}, {centre + h - v, 0.25f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const SpriteBatch::Vertex got = vertex(*draws[0], i);
        EXPECT_TRUE(placed(got, corners[i].at)) << i << ": " << got.x << " " << got.y << " " << got.z;
        EXPECT_EQ(got.u, corners[i].u) << i;
        EXPECT_EQ(got.v, corners[i].v) << i;
        EXPECT_EQ(got.color, 0x80112233u) << i;
    }
}

// The half width is 2 / 2 * 2 = 2, and the pivot shifts by 0.5 * 2 = 1, using the size before
// scaling. So x runs from -1 - 2 = -3 to -1 + 2 = 1.
TEST_F(SpriteBatchTest, ScaleAndPivotMoveTheCorners)
{
    batch().begin();
    batch().add(0xffffffffu, {}, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 1.0f, 0.5f, 0.0f);
    batch().end();
    // Twice as wide, moved left by half its size.
    EXPECT_TRUE(placed(vertex(*indexedDraws()[0], 0), {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(placed(vertex(*indexedDraws()[0], 2), {-3.0f, -1.0f, 0.0f}));
}

TEST_F(SpriteBatchTest, TheAxesComeFromTheCamera)
{
    currentCamera = std::make_shared<Camera>();
    // Turned about two axes, so that the expected directions do not coincide with the world's. The
    // view is rebuilt after the angles change, because the axes are derived from it.
    currentCamera->angles = {0.7f, 0.3f, 0.0f};
    currentCamera->rebuildView();
    // begin() and end() without a sprite are enough to set the axes, and they stay readable once
    // the batch is closed.
    batch().begin();
    batch().end();
    // The inverse of the view is the camera's placement in the world: row 1 is its up direction
    // and row 2 its look direction.
    const Matrix43 world = Matrix43::invert(currentCamera->view());
    const Vector3 up = world.row(1).normalized();
    EXPECT_TRUE(near(batch().verticalAxis(), up, 1e-5f));
    EXPECT_TRUE(near(batch().horizontalAxis(), cross(up, world.row(2).normalized()).normalized(), 1e-5f));
    // A camera-facing sprite: both axes square to the look direction.
    EXPECT_NEAR(dot(batch().horizontalAxis(), world.row(2).normalized()), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(batch().verticalAxis(), world.row(2).normalized()), 0.0f, 1e-5f);
}

// The fixture records assertions, so the test carries on after each one. A single end() closes the
// batch after the double begin(), and the sprite refused earlier does not turn up in a draw.
TEST_F(SpriteBatchTest, OpeningTwiceOrAddingWhileClosedIsAnAssertion)
{
    addWhite({});
    EXPECT_TRUE(gfx.asserted("sprite added to a closed batch"));
    batch().begin();
    batch().begin();
    EXPECT_TRUE(gfx.asserted("sprite batch begun while open"));
    batch().end();
    EXPECT_TRUE(indexedDraws().empty());
}

TEST_F(SpriteBatchTest, EachPassOfAParticleMaterialOpensAndDrawsTheBatch)
{
    // The effects are written before the materials that load them are requested; two passes
    // against one tells a batch opened per pass from one opened per material.
    std::string twoPasses = effectText(standardParameters() + std::string("texture tex0;\n"), 2);
    writeEffect("particle", twoPasses);
    writeEffect("particleadditive", effectText(standardParameters() + std::string("texture tex0;\n"), 1));
    ParticleManager::instance();
    batch().init();
    state().draws.clear();
    struct Case {
        Effect* material;
        size_t passes;
    };
    // The defs are temporaries, so the material pointers kept here rely on the materials outliving
    // them.
    const Case cases[] = {{ParticleDef("a.png").getMaterial(), 2}, {ParticleAdditiveDef("a.png").getMaterial(), 1}};
    for (const Case& c : cases) {
        state().draws.clear();
        std::vector<bool> openInPass;
        // The callback runs once per pass. Recording the state inside it lets the comparison below
        // check both the number of calls and that the batch was open in each.
        EffectDrawer::draw(*c.material, EffectPasses::All, [&] {
            openInPass.push_back(batch().isOpen());
            addWhite({});
            addWhite({1.0f, 0.0f, 0.0f});
        });
        EXPECT_EQ(openInPass, std::vector<bool>(c.passes, true));
        auto draws = indexedDraws();
        ASSERT_EQ(draws.size(), c.passes);
        for (size_t pass = 0; pass < c.passes; ++pass) {
            // Two sprites make four triangles. A batch not flushed between passes would put both
            // passes' sprites into one draw under a single pass index.
            EXPECT_EQ(draws[pass]->primitiveCount, 4u);
            ASSERT_TRUE(draws[pass]->effect);
            EXPECT_EQ(draws[pass]->effect->passIndex, static_cast<int>(pass));
        }
        EXPECT_FALSE(batch().isOpen());
        EXPECT_FALSE(batch().isLocked());
    }
}
