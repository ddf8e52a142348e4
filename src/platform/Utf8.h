#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx::platform {

// The character that stands for bytes that are not UTF-8.
inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the character at pos and moves pos past it. A byte that does not start a well-formed
// sequence (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short) yields
// U+FFFD and moves on by one byte, so the bytes after it still decode. pos must be below the size.
char32_t decodeUtf8(std::string_view text, size_t& pos);

// Appends the character's UTF-8 bytes; false, appending nothing, for a surrogate or a value
// beyond U+10FFFF.
bool appendUtf8(char32_t character, std::string& text);

} // namespace vx::platform
