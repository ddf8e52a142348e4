#pragma once

#include "brask/io/AsciiReader.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"

#include <memory>
#include <string>

namespace vx::test {

// The own text form of an object, as its write gives it (header and label included).
template <class T>
std::string ownFormText(T& object)
{
    auto out = std::make_shared<StringOutput>();
    auto writer = std::make_shared<AsciiWriter>(out);
    object.write(writer, false, false);
    return out->str();
}

// A reader placed on a document after its two-byte header.
inline std::shared_ptr<ScopedReader> readerOn(const std::string& document)
{
    return std::make_shared<AsciiReader>(std::make_shared<StringInput>(document.substr(2)));
}

// Reads an own-form object key by key through its restoreKey; false at the first failed key.
template <class T>
bool restoreOwnForm(T& object, const std::string& document)
{
    auto reader = readerOn(document);
    std::string name;
    bool isDefined = false, end = false, empty = false;
    if (!reader->readLabel(name, isDefined, end) || end || !reader->readScopeStart(empty))
        return false;
    if (empty)
        return true;
    for (;;) {
        std::string key;
        if (!reader->readKey(key, end))
            return false;
        if (end)
            return true;
        bool unknown = false;
        if (!object.restoreKey(key, reader, unknown))
            return false;
        if (unknown && !reader->skipValue())
            return false;
    }
}

} // namespace vx::test
