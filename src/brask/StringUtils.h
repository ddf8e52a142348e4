#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The length of text[start, start + length) without its trailing spaces, keeping at least one
// character of a non-empty piece.
size_t trimmedLength(size_t length, std::string_view text, size_t start);

// Splits at `separator`, dropping spaces around the pieces and empty pieces between two
// separators: " a , , b " at ',' gives a and b. A trailing separator adds nothing, but one
// followed only by spaces adds one empty piece; a text of spaces gives one piece of one space.
std::vector<std::string> splitString(std::string_view text, char separator);

// Splits at the first `separator` after the leading spaces: head is the text before it (without
// the leading spaces), tail the text after it. Without a separator head is the whole text,
// leading spaces included, and tail is empty. False, outputs untouched, for a text of spaces.
bool splitAtFirst(std::string_view text, char separator, std::string& head, std::string& tail);

// Cuts the text to at most max bytes without leaving part of a UTF-8 sequence at its end.
void cutUtf8(std::string& text, size_t max);

// Leading decimal digits with an optional sign after optional white space, like atoi (anything
// else gives 0), but held at the int32 range instead of overflowing on too many digits.
int32_t leadingInteger(std::string_view text);

} // namespace vx
