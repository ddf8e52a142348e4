#pragma once

#include "brask/io/ArchiveManager.h"
#include "brask/io/DocumentText.h"
#include "brask/io/Persistable.h"
#include "brask/io/StringInput.h"

#include <memory>
#include <string>

namespace vx::test {

// The whole document an object writes.
inline std::string documentOf(Persistable& object)
{
    return DocumentText::write(object);
}

// A reader over a document (header included) as our own data, or as text from the network.
inline std::shared_ptr<ScopedReader> readerOf(const std::string& document, bool fromOutside = false, bool bp2 = false)
{
    std::shared_ptr<ScopedReader> reader;
    if (fromOutside)
        reader = DocumentText::reader(document);
    else
        ArchiveManager::readObjectFile(reader, std::make_shared<StringInput>(document));
    if (reader)
        reader->setBp2(bp2);
    return reader;
}

} // namespace vx::test
