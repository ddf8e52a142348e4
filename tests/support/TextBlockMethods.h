#pragma once

#include "brask/io/TextBlock.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace vx::test {

// Every method a text block can be classified by, whether or not this processor has it.
inline constexpr std::array<TextBlock::Method, 4> textBlockMethods = {TextBlock::Method::Bytewise,
    TextBlock::Method::Vector16, TextBlock::Method::Vector32, TextBlock::Method::Vector64};

inline std::string textBlockMethodName(TextBlock::Method method)
{
    switch (method) {
    case TextBlock::Method::Bytewise:
        return "Bytewise";
    case TextBlock::Method::Vector16:
        return "Vector16";
    case TextBlock::Method::Vector32:
        return "Vector32";
    case TextBlock::Method::Vector64:
        return "Vector64";
    }
    return "Method" + std::to_string(static_cast<int>(method));
}

// The name of a test parameterised over the methods.
inline std::string textBlockMethodParamName(const ::testing::TestParamInfo<TextBlock::Method>& info)
{
    return textBlockMethodName(info.param);
}

} // namespace vx::test

namespace vx {

// A method by its name in test messages.
inline void PrintTo(TextBlock::Method method, std::ostream* out)
{
    *out << test::textBlockMethodName(method);
}

} // namespace vx
