#pragma once

#include "brask/io/AsciiReader.h"
#include "brask/io/StringInput.h"

#include <memory>
#include <string>

namespace vx::test {

// A reader over a text that follows the type header.
inline std::shared_ptr<AsciiReader> readerOver(const std::string& text)
{
    return std::make_shared<AsciiReader>(std::make_shared<StringInput>(text));
}

} // namespace vx::test
