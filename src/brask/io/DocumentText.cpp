/*
 * Joins the text writer and the archive readers to strings: an object is written into a string in
 * memory, and a document string is wrapped as a stream from which the reader is made.
 */
#include "brask/io/DocumentText.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

namespace vx::DocumentText {

std::string write(Persistable& object)
{
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    object.write(writer);
    return out->take();
}

std::shared_ptr<ScopedReader> reader(const std::string& document)
{
    return ArchiveManager::readerForStream(std::make_shared<StringInput>(document));
}

bool read(const std::string& document, Persistable& object)
{
    // The document outlives this reader: read it where it is.
    const std::shared_ptr<ScopedReader> documentReader = ArchiveManager::readerForStream(StringInput::over(document));
    // Without a reader the object is left untouched.
    return documentReader && object.restoreFromReader(*documentReader);
}

} // namespace vx::DocumentText
