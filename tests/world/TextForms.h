#pragma once

#include "support/Persistence.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/StringOutput.h"

#include <gtest/gtest.h>

#include <initializer_list>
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

// Expects every key on the object's first level ("\n\tkey = "), each after the one before it.
inline void expectKeysInOrder(const std::string& document, std::initializer_list<const char*> keys)
{
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = document.find(std::string("\n\t") + key + " = ", at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << document;
        at = found;
    }
}

} // namespace vx::test
