/*
 * Makes vertex and index buffers through their factories on a headless device and checks where
 * their memory lies, how locks are bounded and what happens when creation or locking fails. The
 * later tests take the device away, by a loss and reset or by a full release, and check that the
 * contents return. For a loss the order matters: the volatile manager is told of it before the
 * reset and again afterwards. Contents are compared as raw bytes read through a lock.
 */
#include "GraphicsTestDevice.h"

#include "graphics/DynamicVertexBuffer.h"
#include "graphics/HardwareIndexBuffer.h"
#include "graphics/HardwareVertexBuffer.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/SystemVertexBuffer.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/VolatileManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace vx {
namespace {

namespace T = platform::DeclType;
namespace U = platform::DeclUsage;
using platform::GraphicsResult;

// Three floats and four floats make 28 bytes per vertex, the number behind the sizes and offsets
// below.
VertexDeclaration positionColour()
{
    VertexDeclaration d;
    d.addElement(T::Float3, U::Position);
    d.addElement(T::Float4, U::Color);
    return d;
}

// Writes 1, 2, 3 and so on, so that cleared or shifted memory would differ. A failed ASSERT leaves
// only this helper, not the test that called it.
void fill(VertexBuffer& vb)
{
    auto* data = static_cast<uint8_t*>(vb.lock(false));
    ASSERT_NE(data, nullptr);
    std::iota(data, data + vb.sizeInBytes(), uint8_t{1});
    vb.unlock();
}

TEST(VertexBufferTest, TheFactoryMakesEachKindInItsPool)
{
    platform::HeadlessGraphicsConfig config;
    // Refusing mixed processing makes the device settle for software processing, which the
    // expected usage flags rely on.
    config.createResults[platform::VertexProcessing::Mixed] = GraphicsResult::NotAvailable;
    test::GraphicsTestDevice t(config);
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(Device::instance()->softwareVertexProcessing());
    auto* factory = VertexBufferFactory::instance();

    auto managed = factory->createVertexBuffer(positionColour(), 4, false, false);
    auto dynamic = factory->createVertexBuffer(positionColour(), 4, false, true);
    // Asks for system memory and dynamic use together; system memory takes precedence.
    auto system = factory->createVertexBuffer(positionColour(), 4, true, true);
    auto* hw = dynamic_cast<HardwareVertexBuffer*>(managed.get());
    auto* dyn = dynamic_cast<DynamicVertexBuffer*>(dynamic.get());
    ASSERT_TRUE(hw && dyn && dynamic_cast<SystemVertexBuffer*>(system.get()));
    // A dynamic buffer also passes as a HardwareVertexBuffer, so the first cast alone would not
    // show that this one is the plain kind.
    EXPECT_EQ(dynamic_cast<DynamicVertexBuffer*>(managed.get()), nullptr);
    EXPECT_EQ(hw->buffer()->pool(), platform::Pool::Managed);
    EXPECT_EQ(hw->buffer()->usage(), platform::Usage::SoftwareProcessing);
    EXPECT_EQ(dyn->buffer()->pool(), platform::Pool::Default);
    EXPECT_EQ(dyn->buffer()->usage(), platform::Usage::SoftwareProcessing | platform::Usage::Dynamic);
    EXPECT_EQ(hw->buffer()->size(), 4u * 28);
    EXPECT_EQ(managed->elementCount(), 4);
    EXPECT_EQ(managed->declaration().elements(), positionColour().elements());
}

TEST(VertexBufferTest, LocksStayInsideTheBuffer)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    for (bool systemMemory : {false, true}) {
        SCOPED_TRACE(systemMemory ? "system" : "managed");
        auto vb = VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 5, systemMemory, false);
        ASSERT_TRUE(vb);
        // The address is kept only for comparison and is not used for access after the unlock.
        auto* all = static_cast<uint8_t*>(vb->lock(true));
        ASSERT_NE(all, nullptr);
        vb->unlock();
        // Vertices 3 and 4, the last two of five, so the range ends exactly at the buffer's end.
        auto* part = static_cast<uint8_t*>(vb->lockRange(3, 2, true));
        if (systemMemory) {
            // In system memory the range begins 84 bytes into the block. For the managed buffer
            // only a valid pointer is asked for.
            EXPECT_EQ(part, all + 3 * 28);
        }
        EXPECT_NE(part, nullptr);
        vb->unlock();
        // Vertices 4 and 5 would be needed, but 4 is the last. A refused lock takes nothing, so no
        // unlock follows.
        EXPECT_EQ(vb->lockRange(4, 2, false), nullptr);
        EXPECT_EQ(vb->lockRange(-1, 1, false), nullptr);
    }
}

TEST(VertexBufferTest, FailuresGiveNoBufferAndNoPointer)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    t.device().state().failNext(platform::HeadlessOperation::CreateVertexBuffer, GraphicsResult::OutOfVideoMemory);
    // The factory gives an empty pointer rather than a buffer without memory, so the caller can
    // test the result.
    EXPECT_FALSE(VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 4, false, false));
    EXPECT_TRUE(t.asserted("error creating vertex buffer"));

    auto vb = VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 4, false, false);
    ASSERT_TRUE(vb);
    t.device().state().failNext(platform::HeadlessOperation::Lock, GraphicsResult::Failed);
    EXPECT_EQ(vb->lock(false), nullptr);

    auto system = VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 4, true, false);
    // System memory cannot be set as a source on the device, so apply refuses and raises an
    // assertion.
    EXPECT_FALSE(system->apply());
    EXPECT_TRUE(t.asserted("apply on system memory vertex buffer"));
}

TEST(VertexBufferTest, ADynamicBufferComesBackIdenticalAfterADeviceLoss)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 6, false, true);
    ASSERT_TRUE(vb);
    fill(*vb);
    const auto* data = static_cast<const uint8_t*>(vb->lock(true));
    ASSERT_NE(data, nullptr);
    // A copy is needed, since the locked pointer means nothing after the unlock.
    const std::vector<uint8_t> before(data, data + vb->sizeInBytes());
    vb->unlock();

    Device* device = Device::instance();
    t.device().simulateLoss();
    t.device().allowReset();
    // The device is lost but ready to be reset; a reset is tried only in this state.
    ASSERT_EQ(device->testCooperativeLevel(), GraphicsResult::DeviceNotReset);
    VolatileManager::instance()->deviceLost();
    // The reset only succeeds because the buffer gave its default-pool memory up.
    ASSERT_TRUE(device->resetDevice(320, 200, platform::PixelFormat::X8R8G8B8, false));
    // Only now, with a working device again, can the buffer be made anew and filled with its old
    // contents.
    VolatileManager::instance()->deviceReset();

    data = static_cast<const uint8_t*>(vb->lock(true));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(data, data + vb->sizeInBytes()), before);
    vb->unlock();
    // Shows that the buffer was really created again in the default pool and did not move to a
    // managed one.
    EXPECT_EQ(dynamic_cast<HardwareVertexBuffer&>(*vb).buffer()->pool(), platform::Pool::Default);
    EXPECT_EQ(t.assertions(), 0u);
}

TEST(VertexBufferTest, AFailedRecreationLeavesABufferThatCannotBeDrawn)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 2, false, true);
    ASSERT_TRUE(vb);
    t.device().simulateLoss();
    t.device().allowReset();
    VolatileManager::instance()->deviceLost();
    ASSERT_TRUE(Device::instance()->resetDevice(320, 200, platform::PixelFormat::X8R8G8B8, false));
    // Set after the reset, so that the failure strikes the buffer's own recreation.
    t.device().state().failNext(platform::HeadlessOperation::CreateVertexBuffer, GraphicsResult::OutOfVideoMemory);
    VolatileManager::instance()->deviceReset();
    EXPECT_TRUE(t.asserted("error creating dynamic vertex buffer"));
    // The object itself lives on without device memory, so each use has to answer with a refusal
    // instead of touching it.
    EXPECT_EQ(vb->lock(false), nullptr);
    EXPECT_FALSE(vb->apply());
}

TEST(VertexBufferTest, VerticesAndIndicesOutliveTheirDeviceAndComeBackOnTheNext)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    // The managed buffer is at index 0 and the dynamic one at index 1; the pool check further down
    // relies on this order.
    std::vector<std::shared_ptr<VertexBuffer>> buffers{
        VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 3, false, false),
        VertexBufferFactory::instance()->createVertexBuffer(positionColour(), 3, false, true)};
    std::vector<std::vector<uint8_t>> before;
    for (const auto& vb : buffers) {
        ASSERT_TRUE(vb);
        fill(*vb);
        const auto* data = static_cast<const uint8_t*>(vb->lock(true));
        before.emplace_back(data, data + vb->sizeInBytes());
        vb->unlock();
    }
    auto indices = IndexBufferFactory::instance()->createIndexBuffer(3);
    ASSERT_TRUE(indices);
    uint16_t* written = indices->lock(false);
    ASSERT_NE(written, nullptr);
    written[0] = 7, written[1] = 8, written[2] = 9;
    indices->unlock();

    // This lets the whole device go, which is more than a loss: managed memory disappears too, so
    // both kinds have to restore their contents.
    Device::instance()->release();
    for (const auto& vb : buffers)
        EXPECT_EQ(dynamic_cast<HardwareVertexBuffer&>(*vb).buffer(), nullptr) << "the first device's buffer is let go";
    EXPECT_EQ(dynamic_cast<HardwareIndexBuffer&>(*indices).buffer(), nullptr);
    EXPECT_FALSE(buffers[0]->apply()) << "nothing to draw on without a device";

    // Starts a second device while the buffer objects from the first are still held.
    ASSERT_TRUE(t.start());
    for (size_t i = 0; i < buffers.size(); ++i) {
        EXPECT_TRUE(buffers[i]->apply());
        auto& hw = dynamic_cast<HardwareVertexBuffer&>(*buffers[i]);
        ASSERT_NE(hw.buffer(), nullptr);
        EXPECT_EQ(hw.buffer()->pool(), i == 0 ? platform::Pool::Managed : platform::Pool::Default);
        const auto* data = static_cast<const uint8_t*>(buffers[i]->lock(true));
        ASSERT_NE(data, nullptr);
        // Both kinds return the bytes saved before the release, though nobody filled them again.
        EXPECT_EQ(std::vector<uint8_t>(data, data + buffers[i]->sizeInBytes()), before[i]);
        buffers[i]->unlock();
    }
    EXPECT_TRUE(indices->apply());
    const uint16_t* read = indices->lock(true);
    ASSERT_NE(read, nullptr);
    // The index buffer is held to the same promise: 7, 8, 9 were written once, on the first
    // device.
    EXPECT_EQ(std::vector<uint16_t>(read, read + 3), (std::vector<uint16_t>{7, 8, 9}));
    indices->unlock();
    EXPECT_EQ(t.assertions(), 0u);
}

} // namespace
} // namespace vx
