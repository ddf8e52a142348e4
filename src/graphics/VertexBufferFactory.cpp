/*
 * Chooses which kind of vertex buffer to make and rebuilds buffers from stored blocks.
 * readVertexBuffer walks the keys of a block, gathers the declaration and count, and hands them to
 * readVertices, which checks the blob against them, makes the buffer through createVertexBuffer
 * and copies the bytes in. A failure at any of these steps ends in an empty pointer, so callers
 * must test the result.
 */
#include "graphics/VertexBufferFactory.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ScopedReader.h"
#include "graphics/BufferBlock.h"
#include "graphics/Device.h"
#include "graphics/DynamicVertexBuffer.h"
#include "graphics/HardwareVertexBuffer.h"
#include "graphics/SystemVertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vx {

std::shared_ptr<VertexBuffer> VertexBufferFactory::createVertexBuffer(const VertexDeclaration& declaration, int count,
                                                                      bool systemMemory, bool dynamic)
{
    if (count < 0)
        count = 0;
    // System memory is decided first: it needs no device, and the dynamic flag has no effect on
    // it.
    if (systemMemory)
        return std::make_shared<SystemVertexBuffer>(declaration, count);

    Device* device = Device::instance();
    uint32_t usage = device->softwareVertexProcessing() ? platform::Usage::SoftwareProcessing : 0;
    platform::Pool pool = platform::Pool::Managed;
    // Direct3D 9, whose usages and pools these names follow, does not allow dynamic usage in the
    // managed pool, so the two change together.
    if (dynamic) {
        usage |= platform::Usage::Dynamic;
        pool = platform::Pool::Default;
    }
    // Multiplied in 64 bits so that a large count fails the range test below instead of wrapping
    // to a small size: 400000000 vertices of 12 bytes make 4800000000, which is above UINT32_MAX.
    const int64_t bytes = static_cast<int64_t>(count) * declaration.vertexSize();
    std::shared_ptr<platform::DeviceVertexBuffer> buffer;
    bool ok = device->device() && bytes > 0 && bytes <= UINT32_MAX &&
              device->device()->createVertexBuffer(static_cast<uint32_t>(bytes), usage, pool, buffer) ==
                  platform::GraphicsResult::Ok &&
              buffer;
    ASSERT(ok, "error creating vertex buffer");
    if (!ok)
        return nullptr;
    if (dynamic)
        return std::make_shared<DynamicVertexBuffer>(declaration, count, std::move(buffer));
    return std::make_shared<HardwareVertexBuffer>(declaration, count, std::move(buffer));
}

namespace {

// Reads the "vertices" blob into a new buffer of the declaration and count read before it.
std::shared_ptr<VertexBuffer> readVertices(ScopedReader& reader, const VertexDeclaration& declaration, int count,
                                           bool systemMemory)
{
    bool end = false;
    int32_t length = 0;
    if (!reader.readBlobSize(length, end) || end || length < 0)
        return nullptr;
    const int stride = declaration.vertexSize();
    // The zero test comes first because it guards the division. The division rounds down: with a
    // stride of 12 and a count of 3, a blob of 40 bytes passes with 4 to spare, while 35 bytes
    // give 2 and are refused.
    if (stride == 0 || length / stride != count) {
        ASSERT(false, "length error restoring vertex buffer");
        reader.readBlobData(nullptr, 0, true);
        return nullptr;
    }
    // Bytes past the last whole vertex are read and dropped, never written past the buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!reader.readBlobData(bytes.data(), length, true))
        return nullptr;
    // An empty block is a valid buffer; the device makes no buffer of zero bytes, so the managed
    // one holds none and draws nothing.
    if (count == 0 && !systemMemory)
        return std::make_shared<HardwareVertexBuffer>(declaration, 0, nullptr);
    auto buffer = VertexBufferFactory::instance()->createVertexBuffer(declaration, count, systemMemory, false);
    if (!buffer)
        return nullptr;
    // Only a system memory buffer gets here with no vertices; locking it would ask for an empty
    // range and look like a failure.
    if (count == 0)
        return buffer;
    auto* data = static_cast<uint8_t*>(buffer->lock(false));
    if (!data) {
        Trace::print("unable to lock vertex buffer for reading");
        return nullptr;
    }
    // The copy stays within the bytes read, because length / stride was found equal to count.
    std::memcpy(data, bytes.data(), static_cast<size_t>(buffer->sizeInBytes()));
    buffer->unlock();
    return buffer;
}

} // namespace

std::shared_ptr<VertexBuffer> VertexBufferFactory::readVertexBuffer(ScopedReader& reader, bool systemMemory)
{
    if (!readBufferBlockStart(reader, "VertexBuffer")) {
        ASSERT(false, "error reading vertex buffer archive");
        return nullptr;
    }
    bool end = false;

    std::shared_ptr<VertexBuffer> result;
    VertexDeclaration declaration;
    int32_t count = 0;
    bool declarationRead = false;
    bool countRead = false;
    bool read = false;
    // The one way to succeed is to reach the end of the block with a buffer made. Any other break
    // leaves read false, even when the vertices are already in.
    for (;;) {
        std::string key;
        if (!reader.readKey(key, end))
            break;
        if (end) {
            read = result != nullptr;
            break;
        }
        if (key == "vertexDeclaration") {
            if (!declaration.restore(reader))
                break;
            declarationRead = true;
        } else if (key == "elementCount") {
            if (!reader.readInt(count, end, true) || end || count < 0)
                break;
            countRead = true;
        } else if (key == "vertices") {
            if (!declarationRead || !countRead) {
                ASSERT(false, "decl & count must be read before vertices");
                break;
            }
            // A repeated "vertices" key replaces the buffer made before; if the repeat fails, the
            // earlier one is given up too.
            result = readVertices(reader, declaration, count, systemMemory);
            if (!result)
                break;
        } else if (!reader.skipValue()) {
            break;
        }
    }
    ASSERT(read, "error reading vertex buffer archive");
    // A buffer whose vertices were not all read is never handed out.
    return read ? result : nullptr;
}

} // namespace vx
