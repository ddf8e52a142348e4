/*
 * Tests the text blocks in which vertex and index buffers are stored: a buffer is filled through
 * lock, written, read back through its factory and compared byte by byte. Malformed blocks are
 * built by hand with the writer, since a real buffer would not produce them; they must give no
 * buffer and, for most, a known assertion or trace message. The graphics device has to be running
 * first, because the factories create real buffers on it, so the fixture starts it before each
 * test. Blobs hold raw bytes, and much of the checking is about their length agreeing with the
 * declared contents.
 */
#include "GraphicsTestDevice.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/StringOutput.h"
#include "graphics/HardwareVertexBuffer.h"
#include "graphics/IndexBufferFactory.h"
#include "graphics/SystemVertexBuffer.h"
#include "graphics/VertexBufferFactory.h"
#include "support/Documents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <numeric>

namespace vx {
namespace {

namespace T = platform::DeclType;
namespace U = platform::DeclUsage;

// Each test gets its own fixture and so its own started device, which keeps assertion counts and
// trace text from leaking between tests.
class BufferBlockTest : public ::testing::Test {
protected:
    // EXPECT is used because fatal ASSERT macros return from the function and do not compile in a
    // constructor. If the start fails, the test body still runs.
    BufferBlockTest() { EXPECT_TRUE(t.start()); }

    // The text after the "A0" header of what `write` produced.
    template <class F>
    std::string written(F write)
    {
        auto out = std::make_shared<StringOutput>();
        AsciiWriter writer(out);
        write(writer);
        // The two header characters are dropped because readerOver takes the bare object text,
        // unlike readFrom, whose texts begin with "A0".
        return out->str().substr(2);
    }

    static std::vector<uint8_t> bytesOf(VertexBuffer& vb)
    {
        // The pointer is valid only while the buffer is locked, so the bytes are copied out before
        // unlock and can then be compared freely.
        const auto* data = static_cast<const uint8_t*>(vb.lock(true));
        std::vector<uint8_t> out(data, data + vb.sizeInBytes());
        vb.unlock();
        return out;
    }

    test::GraphicsTestDevice t;
};

TEST_F(BufferBlockTest, AVertexBufferReadsBackAsWritten)
{
    for (bool systemMemory : {false, true}) {
        SCOPED_TRACE(systemMemory ? "system" : "managed");
        // The two flags are opposites: the first pass asks for a dynamic hardware buffer, the
        // second for one in system memory. The dynamic one is needed for the check at the end that
        // its kind is not stored.
        auto vb = VertexBufferFactory::instance()->createVertexBuffer(test::meshDeclaration(), 3, systemMemory, !systemMemory);
        ASSERT_TRUE(vb);
        auto* data = static_cast<uint8_t*>(vb->lock(false));
        // Counting up from 7 gives neighbouring bytes different values, so a shifted, swapped or
        // zero-filled blob is noticed.
        std::iota(data, data + vb->sizeInBytes(), uint8_t{7});
        vb->unlock();

        std::string text = written([&](AsciiWriter& w) { EXPECT_TRUE(vb->write(w)); });
        EXPECT_NE(text.find("vertexDeclaration = object VertexDeclaration"), std::string::npos) << text;
        EXPECT_NE(text.find("elementCount = 3;"), std::string::npos) << text;

        auto reader = test::readerOver(text);
        // The memory kind is chosen by the caller at reading time, since the block says nothing
        // about it.
        auto back = VertexBufferFactory::instance()->readVertexBuffer(*reader, systemMemory);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->declaration().elements(), test::meshDeclaration().elements());
        EXPECT_EQ(back->elementCount(), 3);
        EXPECT_EQ(bytesOf(*back), bytesOf(*vb));
        // The block does not record the kind: a dynamic buffer comes back managed.
        if (systemMemory) {
            EXPECT_TRUE(dynamic_cast<SystemVertexBuffer*>(back.get()));
        } else {
            EXPECT_EQ(dynamic_cast<HardwareVertexBuffer&>(*back).buffer()->pool(), platform::Pool::Managed);
        }
    }
    EXPECT_EQ(t.assertions(), 0u);
}

// Builds a vertex buffer block whose parts appear in the sequence spelled by order: d for the
// declaration, c for the count, v for the vertices, x for a key the reader does not know. A letter
// left out leaves its part out. Count and blob length are separate arguments, so they can be made
// to contradict each other.
std::string vertexBlock(const std::string& declaration, int count, int blobBytes, const std::string& order = "dcv")
{
    // The blob length must not be negative: the cast to size_t would turn it into a huge size.
    std::vector<uint8_t> bytes(static_cast<size_t>(blobBytes), 0x11);
    auto out = std::make_shared<StringOutput>();
    AsciiWriter w(out);
    w.writeObjectLabel("VertexBuffer");
    w.beginScope();
    for (char c : order) {
        if (c == 'd') {
            w.writeKey("vertexDeclaration");
            w.writeObjectLabel("VertexDeclaration");
            w.beginScope();
            w.writeKey("elements");
            w.beginArray();
            // The raw element text, so malformed lists can be written too.
            out->write(declaration);
            w.endArray();
            w.endScope();
        } else if (c == 'c') {
            w.writeKey("elementCount");
            w.writeInt(count, true);
        } else if (c == 'v') {
            w.writeKey("vertices");
            w.writeBlob(bytes.data(), bytes.size(), true);
        } else if (c == 'x') {
            w.writeKey("colourKey");
            w.writeString("ignored", true);
        }
    }
    w.endScope();
    return out->str().substr(2);
}

TEST_F(BufferBlockTest, MalformedVertexBlocksGiveNoBuffer)
{
    // One such element takes 12 bytes, so the two vertices used below need 24. The accepted and
    // refused blob lengths are chosen around that number.
    const std::string position = " type = 2; usage = 0; ";
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* assertion;
    };
    // Lengths of 24 and 25 bytes pass, while 23 and 48 are refused. The count may come before the
    // declaration, but both must come before the vertices, because the buffer size is the vertex
    // size times the count. In the truncated declaration the second element has a type but no
    // usage.
    const std::vector<Case> cases = {
        {"count first, unknown key skipped", vertexBlock(position, 2, 24, "cxdv"), true, nullptr},
        {"one byte longer passes", vertexBlock(position, 2, 25), true, nullptr},
        {"one byte shorter", vertexBlock(position, 2, 23), false, "length error restoring vertex buffer"},
        {"blob larger than the buffer", vertexBlock(position, 2, 48), false, "length error restoring vertex buffer"},
        {"vertices before the count", vertexBlock(position, 2, 24, "dvc"), false,
         "decl & count must be read before vertices"},
        {"no vertices", vertexBlock(position, 2, 24, "dc"), false, "error reading vertex buffer archive"},
        {"truncated declaration", vertexBlock(" type = 2; usage = 0; type = 2; ", 2, 48), false,
         "error reading vertex buffer archive"},
        {"foreign key in declaration", vertexBlock(" type = 2; colour = 0; ", 2, 24), false,
         "error reading vertex buffer archive"},
        {"wrong label", "object IndexBuffer { }", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of the previous case are removed, so an expected assertion has to come from
        // this one.
        t.guard.messageBox().clear();
        auto reader = test::readerOver(c.text);
        auto vb = VertexBufferFactory::instance()->readVertexBuffer(*reader, false);
        EXPECT_EQ(vb != nullptr, c.read) << c.text;
        if (c.assertion) {
            EXPECT_TRUE(t.asserted(c.assertion)) << c.text;
        }
        if (vb) {
            // The size follows from declaration and count, not from the blob: the 25-byte blob
            // also gives a buffer of 24 bytes.
            EXPECT_EQ(vb->sizeInBytes(), 24);
        }
    }
}

TEST_F(BufferBlockTest, AVertexBlockWithoutVerticesReads)
{
    const std::string position = " type = 2; usage = 0; ";
    for (bool systemMemory : {false, true}) {
        SCOPED_TRACE(systemMemory ? "system" : "managed");
        // Zero vertices with an empty blob is a consistent block, 0 * 12 = 0 bytes, and must not
        // be mistaken for one with missing vertices.
        auto reader = test::readerOver(vertexBlock(position, 0, 0));
        auto vb = VertexBufferFactory::instance()->readVertexBuffer(*reader, systemMemory);
        ASSERT_TRUE(vb);
        EXPECT_EQ(vb->elementCount(), 0);
        EXPECT_EQ(vb->sizeInBytes(), 0);
        // It writes the same empty block again.
        const std::string text = written([&](AsciiWriter& w) { EXPECT_TRUE(vb->write(w)); });
        EXPECT_NE(text.find("elementCount = 0;"), std::string::npos) << text;
        auto again = test::readerOver(text);
        // Reading the rewritten text shows that the writer's own form of an empty buffer is
        // accepted too.
        EXPECT_TRUE(VertexBufferFactory::instance()->readVertexBuffer(*again, systemMemory)) << text;
    }
    EXPECT_EQ(t.assertions(), 0u);
}

TEST_F(BufferBlockTest, IndexBuffersReadAndWriteTheirBlock)
{
    auto ib = IndexBufferFactory::instance()->createIndexBuffer(6);
    ASSERT_TRUE(ib);
    // The two bytes of 0x102 differ, so swapping them would show as 0x201, and 0xFFFF covers the
    // top of the 16-bit range.
    const uint16_t values[6] = {0, 1, 2, 0x102, 0xFFFF, 7};
    std::memcpy(ib->lock(false), values, sizeof values);
    ib->unlock();

    // With these flags the object label is left out and only the contents are written. Six indices
    // of two bytes each give blob[12].
    std::string inner = written([&](AsciiWriter& w) { EXPECT_TRUE(ib->write(w, false, true)); });
    EXPECT_EQ(inner.find("object"), std::string::npos) << inner;
    EXPECT_NE(inner.find("indices = blob[12]"), std::string::npos) << inner;

    auto reader = test::readerOver(written([&](AsciiWriter& w) { EXPECT_TRUE(ib->write(w)); }));
    auto back = IndexBufferFactory::instance()->readIndexBuffer(*reader);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->indexCount(), 6);
    const uint16_t* indices = back->lock(true);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), std::vector<uint16_t>(values, values + 6));
    back->unlock();
}

TEST_F(BufferBlockTest, MalformedIndexBlocksGiveNoBuffer)
{
    // A negative length leaves the indices key out altogether, which is not the same as an empty
    // blob. The max keeps the vector size valid in that case.
    auto block = [](int bytes) {
        std::vector<uint8_t> data(static_cast<size_t>(std::max(bytes, 0)), 1);
        auto out = std::make_shared<StringOutput>();
        AsciiWriter w(out);
        w.writeObjectLabel("IndexBuffer");
        w.beginScope();
        if (bytes >= 0) {
            w.writeKey("indices");
            w.writeBlob(data.data(), data.size(), true);
        }
        w.endScope();
        return out->str().substr(2);
    };
    {
        // Indices are 16 bits wide, so 7 bytes cannot be split into whole ones. This is reported
        // in the trace, while a missing blob raises an assertion.
        auto reader = test::readerOver(block(7));
        EXPECT_FALSE(IndexBufferFactory::instance()->readIndexBuffer(*reader));
        EXPECT_NE(t.trace().find("odd index blob length 7"), std::string::npos);
    }
    {
        auto reader = test::readerOver(block(-1));
        EXPECT_FALSE(IndexBufferFactory::instance()->readIndexBuffer(*reader));
        EXPECT_TRUE(t.asserted("error reading index buffer archive"));
    }
    {
        // The block itself is well-formed, so the refusal can only come from the failing lock. No
        // half-filled buffer may be returned.
        t.device().state().failNext(platform::HeadlessOperation::Lock, platform::GraphicsResult::Failed);
        auto reader = test::readerOver(block(12));
        EXPECT_FALSE(IndexBufferFactory::instance()->readIndexBuffer(*reader));
    }
    {
        // The same block reads normally now, which shows that the failure applied to one lock only
        // and left nothing behind.
        auto reader = test::readerOver(block(12));
        auto ib = IndexBufferFactory::instance()->readIndexBuffer(*reader);
        ASSERT_TRUE(ib);
        EXPECT_EQ(ib->indexCount(), 6);
    }
}

} // namespace
} // namespace vx
