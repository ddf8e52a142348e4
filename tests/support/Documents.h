#pragma once

#include "brask/io/AsciiReader.h"
#include "brask/io/StringInput.h"

#include <memory>
#include <string>

namespace vx::test {

// A reader over a text that follows the type header, its blocks classified by `method`.
inline std::shared_ptr<AsciiReader> readerOver(const std::string& text, TextBlock::Method method = TextBlock::fastest())
{
    return std::make_shared<AsciiReader>(std::make_shared<StringInput>(text), method);
}

} // namespace vx::test
