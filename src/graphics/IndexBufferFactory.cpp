/*
 * Makes index buffers, either blank or filled from a stored block. Reading a block collects the
 * blob in memory, asks createIndexBuffer for a device buffer of the matching size and copies the
 * bytes in under a lock, so both ways share the same checks.
 */
#include "graphics/IndexBufferFactory.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ScopedReader.h"
#include "graphics/BufferBlock.h"
#include "graphics/Device.h"
#include "graphics/HardwareIndexBuffer.h"

#include <cstring>
#include <vector>

namespace vx {

std::shared_ptr<IndexBuffer> IndexBufferFactory::createIndexBuffer(int count)
{
    auto* graphics = Device::instance()->device();
    std::shared_ptr<platform::DeviceIndexBuffer> buffer;
    // The device is only asked once the count is known to be positive and its byte size to fit an
    // int32_t.
    bool ok = graphics && count > 0 && count <= INT32_MAX / 2 &&
              graphics->createIndexBuffer(static_cast<uint32_t>(count) * 2, 0, platform::Pool::Managed, buffer) ==
                  platform::GraphicsResult::Ok &&
              buffer;
    ASSERT(ok, "%s", "");
    if (!ok)
        return nullptr;
    return std::make_shared<HardwareIndexBuffer>(count, std::move(buffer));
}

namespace {

std::shared_ptr<IndexBuffer> readIndices(ScopedReader& reader)
{
    bool end = false;
    int32_t length = 0;
    if (!reader.readBlobSize(length, end) || end || length < 0)
        return nullptr;
    if (length % 2 != 0) {
        // Two bytes per index: an odd length is malformed.
        Trace::print("odd index blob length %d", length);
        reader.readBlobData(nullptr, 0, true);
        return nullptr;
    }
    // The whole blob is read before a device buffer is made, so a blob that breaks off costs no
    // device memory.
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!reader.readBlobData(bytes.data(), length, true))
        return nullptr;
    // 12 bytes make 6 indices. An empty blob asks for 0, which createIndexBuffer refuses, so it
    // fails the read.
    auto buffer = IndexBufferFactory::instance()->createIndexBuffer(length / 2);
    if (!buffer)
        return nullptr;
    uint16_t* indices = buffer->lock(false);
    if (!indices)
        return nullptr;
    std::memcpy(indices, bytes.data(), bytes.size());
    buffer->unlock();
    return buffer;
}

} // namespace

std::shared_ptr<IndexBuffer> IndexBufferFactory::readIndexBuffer(ScopedReader& reader)
{
    if (!readBufferBlockStart(reader, "IndexBuffer")) {
        ASSERT(false, "error reading index buffer archive");
        return nullptr;
    }
    bool end = false;
    std::shared_ptr<IndexBuffer> result;
    bool read = false;
    for (;;) {
        std::string key;
        if (!reader.readKey(key, end))
            break;
        if (end) {
            // Only reaching the end of the block with indices in hand counts as success. The other
            // ways out of the loop leave read false, even when an earlier key had already given a
            // buffer.
            read = result != nullptr;
            break;
        }
        if (key == "indices") {
            // A later "indices" key replaces an earlier one.
            result = readIndices(reader);
            if (!result)
                break;
        } else if (!reader.skipValue()) {
            break;
        }
    }
    ASSERT(read, "error reading index buffer archive");
    return read ? result : nullptr;
}

} // namespace vx
