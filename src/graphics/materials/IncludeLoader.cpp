/*
 * Reads an include whole from the archive into the caller's text, under the name exactly as the
 * effect asks for it, with no extension added.
 */
#include "graphics/materials/IncludeLoader.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/InputStream.h"

namespace vx {

bool IncludeLoader::open(const std::string& name, std::string& text)
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Effects, name) || !stream)
        return false;
    text.assign(size, '\0');
    size_t count = 0;
    // A short read clears the text, so no partial include is left with the caller; an empty file
    // succeeds with an empty text.
    if (size > 0 && (!stream->readSome(text.data(), size, count) || count != size)) {
        text.clear();
        return false;
    }
    return true;
}

} // namespace vx
