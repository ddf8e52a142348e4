/*
 * Reads a whole archive member into a string with a single read; a failed open, a short read and a
 * zero-sized file all give an empty string.
 */
#include "ArchiveBytes.h"

#include "brask/io/ArchiveManager.h"

namespace vx::launcher {

std::string archiveBytes(int folder, const std::string& name)
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, folder, name) || !stream)
        return {};
    std::string bytes(size, '\0');
    size_t count = 0;
    if (size > 0 && (!stream->readSome(bytes.data(), size, count) || count != size))
        return {};
    return bytes;
}

} // namespace vx::launcher
