#pragma once

#include "support/Persistence.h"

#include <memory>
#include <string>

namespace vx::test {

// The bound form: the document the class's object binder writes.
inline std::string boundDocumentOf(Persistable& object)
{
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    object.writeFields(writer);
    return out->take();
}

// Reads a document into an existing object through its own restoreKey.
inline bool restoreOwnForm(Persistable& object, const std::string& document)
{
    auto reader = readerOf(document);
    return reader && object.restore(*reader);
}

// Reads a document into an existing object through its object binder.
inline bool restoreBoundForm(Persistable& object, const std::string& document)
{
    auto reader = readerOf(document);
    return reader && object.restoreFromReader(*reader);
}

} // namespace vx::test
