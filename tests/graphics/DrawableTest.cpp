/*
 * Tests the persisted keys of a drawable and the way line segments become a vertex buffer and a
 * draw call. The drawable tests write an object as text, restore a second one from it and compare
 * the two. The line tests render inside a scene on a headless device and read the recorded draws
 * back. The dirty flag links them: a build clears it, a failed build leaves it set, and a later
 * change to the segments goes unnoticed until it is set again.
 */
#include "GraphicsTestDevice.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/StringOutput.h"
#include "graphics/Lines.h"
#include "support/Documents.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vx {
namespace {

// The renderer is not part of these tests: submitting does nothing here.
class TestLines : public Lines {
public:
    void submit(Renderer&, float) override {}
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<TestLines>(*this); }
};

// Supplies the overrides needed to create a Drawable, so that the tests see base class behaviour
// only. The class name must match the one in the "object TestDrawable" texts below.
class TestDrawable : public Drawable {
public:
    bool render(int) override { return true; }
    void submit(Renderer&, float) override {}
    const char* getClassName() const override { return "TestDrawable"; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<TestDrawable>(*this); }
};

TEST(DrawableTest, KeysRoundTripAndDefaultsHold)
{
    TestDrawable fresh;
    auto reader = test::readerOver("object TestDrawable { }");
    ASSERT_TRUE(fresh.restore(*reader));
    EXPECT_EQ(fresh.name(), "");
    EXPECT_EQ(fresh.renderType(), RenderNormal);
    EXPECT_TRUE(fresh.visible());
    EXPECT_FALSE(fresh.excludeFromPicking());
    EXPECT_TRUE(fresh.bounds().isEmpty());

    TestDrawable d;
    d.setName("turret");
    d.setRenderType(RenderWater);
    d.setExcludeFromPicking(true);
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    ASSERT_TRUE(d.write(writer));
    TestDrawable back;
    // The first two characters of the written text are dropped before it is parsed again; the
    // object text proper starts after them.
    reader = test::readerOver(out->str().substr(2));
    ASSERT_TRUE(back.restore(*reader)) << out->str();
    EXPECT_EQ(back.name(), "turret");
    EXPECT_EQ(back.renderType(), RenderWater);
    EXPECT_TRUE(back.excludeFromPicking());
}

TEST(DrawableTest, RenderTypeNamesAreExact)
{
    struct Case {
        const char* text;
        bool restored;
        int type;
    };
    // Names are matched with their case, so "water" restores and "Water" does not. An unknown name
    // such as "sky" makes the whole restore fail instead of falling back to a default type.
    for (const Case& c : {Case{"water", true, RenderWater}, Case{"Water", false, 0}, Case{"ui", true, RenderUi},
                          Case{"sky", false, 0}}) {
        test::PlatformGuard guard;
        TestDrawable d;
        auto reader = test::readerOver(std::string("object TestDrawable { renderType = \"") + c.text + "\"; }");
        EXPECT_EQ(d.restore(*reader), c.restored) << c.text;
        if (c.restored) {
            EXPECT_EQ(d.renderType(), c.type);
        }
    }
    std::string name;
    // The opposite direction fails too: 7 has no name, and the answer is false.
    EXPECT_FALSE(renderTypeToString(7, name));
}

class LinesTest : public ::testing::Test {
protected:
    // A constructor cannot use ASSERT_TRUE, because that macro returns from the function, so a
    // failed start is recorded with EXPECT_TRUE.
    LinesTest() { EXPECT_TRUE(t.start()); }

    // Draws inside a scene, as the renderer does.
    void draw(Lines& lines)
    {
        auto* device = Device::instance()->device();
        ASSERT_EQ(device->beginScene(), platform::GraphicsResult::Ok);
        // Render answers true in each of these tests, even when there is nothing to draw or the
        // device fails.
        EXPECT_TRUE(lines.render(0));
        ASSERT_EQ(device->endScene(), platform::GraphicsResult::Ok);
    }

    test::GraphicsTestDevice t;
};

TEST_F(LinesTest, SegmentsBecomeALineListOfColouredVertices)
{
    TestLines lines;
    lines.segments.push_back({{0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1}});
    lines.segments.push_back({{4, 5, 6}, {7, 8, 9}, {0, 0.5f, 1, 0.25f}});
    draw(lines);
    const auto& draws = t.device().state().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, platform::PrimitiveType::LineList);
    EXPECT_EQ(draws[0].primitiveCount, 2u);
    // A vertex is seven floats, three for the position and four for the colour: 7 * 4 = 28 bytes.
    // Two segments give four vertices, so 112 bytes, which is the 28 floats compared below.
    EXPECT_EQ(draws[0].stride, 28u);
    ASSERT_EQ(draws[0].vertices.size(), 4u * 28);
    float v[28];
    std::memcpy(v, draws[0].vertices.data(), sizeof v);
    const float expected[28] = {0, 0, 0, 1, 0, 0, 1,    1, 2, 3, 1, 0, 0, 1,
                                4, 5, 6, 0, 0.5f, 1, 0.25f, 7, 8, 9, 0, 0.5f, 1, 0.25f};
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(v[i], expected[i]) << i;
    EXPECT_FALSE(lines.dirty);
}

TEST_F(LinesTest, NothingIsBuiltOrDrawnWithoutSegmentsOrWithoutDirt)
{
    TestLines lines;
    // An empty render must not clear the dirty flag. The segment added next is built without the
    // test setting the flag.
    draw(lines);
    EXPECT_FALSE(lines.vertexBuffer());
    EXPECT_TRUE(t.device().state().draws.empty());

    lines.segments.push_back({{0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}});
    draw(lines);
    auto first = lines.vertexBuffer();
    lines.segments.push_back({{0, 0, 0}, {0, 1, 0}, {1, 1, 1, 1}});  // dirty not set
    draw(lines);
    // The second segment is in the list but not in the buffer, so the old buffer is drawn again
    // with one primitive.
    EXPECT_EQ(lines.vertexBuffer(), first);
    EXPECT_EQ(t.device().state().draws.back().primitiveCount, 1u);
    lines.dirty = true;
    draw(lines);
    EXPECT_NE(lines.vertexBuffer(), first);
    EXPECT_EQ(t.device().state().draws.back().primitiveCount, 2u);
}

TEST_F(LinesTest, AFailedBufferSkipsTheDrawAndIsTriedAgain)
{
    TestLines lines;
    lines.segments.push_back({{0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}});
    // The failure is injected for the next buffer creation only. That render draws nothing and
    // stays dirty, which lets the following one build the buffer.
    t.device().state().failNext(platform::HeadlessOperation::CreateVertexBuffer, platform::GraphicsResult::OutOfVideoMemory);
    draw(lines);
    EXPECT_TRUE(t.device().state().draws.empty());
    EXPECT_TRUE(lines.dirty);
    t.device().state().failNext(platform::HeadlessOperation::Draw, platform::GraphicsResult::Failed);
    draw(lines);
    EXPECT_TRUE(t.asserted("DrawIndexdPrimitive failed"));
    draw(lines);
    // Of three renders, the first had no buffer and the second had its draw refused, so only the
    // third is recorded.
    EXPECT_EQ(t.device().state().draws.size(), 1u);
}

} // namespace
} // namespace vx
