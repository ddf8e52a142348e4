#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vx {

// What up to 64 bytes of text hold, as bit masks (bit i for the block's byte i): the text reader
// finds the end of white space and of a word by one look at a mask instead of byte by byte.
struct TextBlock {
    // The bytes that are white space and those that are tokens of their own; every byte that is
    // neither, nor '"' or '/', belongs to a word.
    static constexpr std::string_view whiteBytes = " \t\n\r";
    static constexpr std::string_view oneCharBytes = "[]{}()<>=,;";
    static constexpr size_t size = 64;

    uint64_t nonWhite = 0; // every byte but white space
    uint64_t wordEnds = 0; // white space, one-character tokens, '"' and '/'

    // How blocks are classified: with the widest vectors the processor has, else byte by byte.
    enum class Method { Bytewise, Vector16, Vector32, Vector64 };
    static Method fastest();
    static bool available(Method method);

    // Classifies a whole block of `size` bytes.
    using Classifier = TextBlock (*)(const char* at);
    static Classifier classifier(Method method);

    // The block of `count` bytes from at (at most size). Places past count read as a one-character
    // token: a byte that stops every run.
    static TextBlock of(const char* at, size_t count, Method method);
};

} // namespace vx
