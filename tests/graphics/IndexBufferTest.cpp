/*
 * Fills index and vertex buffers through their factories and checks what the headless device
 * records of a draw, then makes creation and locking fail to see that a null result and an
 * assertion box follow. A last test reads a Texture's size from its device texture. The device
 * must be started before a factory is used.
 */
#include "GraphicsTestDevice.h"

#include "graphics/IndexBufferFactory.h"
#include "graphics/Texture.h"
#include "graphics/VertexBufferFactory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vx {
namespace {

using platform::GraphicsResult;

TEST(IndexBufferTest, IndicesAreFilledBoundAndDrawn)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    VertexDeclaration decl;
    decl.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(decl, 4, false, false);
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(6);
    ASSERT_TRUE(vb && ib);
    EXPECT_EQ(ib->indexCount(), 6);
    uint16_t* indices = ib->lock(false);
    ASSERT_NE(indices, nullptr);
    // Two triangles that share the edge between vertices 1 and 2.
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(indices, quad, sizeof quad);
    ib->unlock();

    auto& device = *Device::instance()->device();
    ASSERT_EQ(device.beginScene(), GraphicsResult::Ok);
    ASSERT_TRUE(vb->apply());
    ASSERT_TRUE(ib->apply());
    // Four vertices and two triangles, which use 2 * 3 = 6 indices, the whole buffer.
    ASSERT_EQ(device.drawIndexedPrimitive(platform::PrimitiveType::TriangleList, 0, 0, 4, 0, 2), GraphicsResult::Ok);
    ASSERT_EQ(device.endScene(), GraphicsResult::Ok);
    ASSERT_EQ(t.device().state().draws.size(), 1u);
    const auto& draw = t.device().state().draws[0];
    EXPECT_TRUE(draw.indexed);
    EXPECT_EQ(draw.indices, std::vector<uint16_t>(quad, quad + 6));
    // One Float3 position is three floats of 4 bytes each.
    EXPECT_EQ(draw.stride, 12u);
}

TEST(IndexBufferTest, FailedCreatesAndLocksAreReported)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    // The failure is armed for the next index buffer creation; the later one with three indices
    // succeeds again.
    t.device().state().failNext(platform::HeadlessOperation::CreateIndexBuffer, GraphicsResult::OutOfVideoMemory);
    EXPECT_FALSE(IndexBufferFactory::instance()->createIndexBuffer(3));
    EXPECT_EQ(t.assertions(), 1u);
    EXPECT_FALSE(IndexBufferFactory::instance()->createIndexBuffer(0));

    auto ib = IndexBufferFactory::instance()->createIndexBuffer(3);
    ASSERT_TRUE(ib);
    t.device().state().failNext(platform::HeadlessOperation::Lock, GraphicsResult::Failed);
    EXPECT_EQ(ib->lock(false), nullptr);
    // The box count is cumulative: one from the failed creation, and two more from the zero count
    // and the failed lock together.
    EXPECT_EQ(t.assertions(), 3u);
}

TEST(TextureTest, TheTopLevelIsReadOnce)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    std::shared_ptr<platform::DeviceTexture> made;
    ASSERT_EQ(Device::instance()->device()->createTexture(64, 32, 0, 0, platform::PixelFormat::A8R8G8B8,
                                                          platform::Pool::Managed, made),
              GraphicsResult::Ok);
    Texture texture(made);
    EXPECT_EQ(texture.width(), 64);
    EXPECT_EQ(texture.height(), 32);
    // Without a device texture the width reads 0 instead of the null pointer being followed.
    EXPECT_EQ(Texture(nullptr).width(), 0);
}

} // namespace
} // namespace vx
