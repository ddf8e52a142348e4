#pragma once

#include "brask/io/ArchiveManager.h"
#include "brask/io/DocumentText.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Persistable.h"
#include "brask/io/PersistableFactory.h"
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

// An object of class T read from a text without the document header; null when it cannot be.
template <class T>
std::shared_ptr<T> objectFromText(const std::string& text)
{
    std::shared_ptr<T> object;
    if (!PersistableFactory::instance()->readObject(*std::make_shared<AsciiReader>(std::make_shared<StringInput>(text)), object))
        return nullptr;
    return object;
}

// The object written as a document and read back; null when that fails.
template <class T>
std::shared_ptr<T> roundTrip(T& object)
{
    auto reader = readerOf(documentOf(object));
    std::shared_ptr<T> read;
    if (!reader || !PersistableFactory::instance()->readObject(*reader, read))
        return nullptr;
    return read;
}

} // namespace vx::test
