/*
 * Passes objects through text held in memory: write has the object write itself through an ASCII
 * writer, and read takes whatever reader the archive manager picks for the text.
 */
#include "offline/OfflineText.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <memory>

namespace vx::OfflineText {

std::string write(Persistable& object)
{
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    object.write(writer);
    return out->take();
}

bool read(const std::string& document, Persistable& object)
{
    const auto reader = ArchiveManager::readerForStream(std::make_shared<StringInput>(document));
    // Without a reader the object is left untouched.
    return reader && object.restoreFromReader(*reader);
}

} // namespace vx::OfflineText
