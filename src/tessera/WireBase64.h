#pragma once

#include <string>
#include <string_view>

namespace vx {

// Base64 as the wire carries it: lines of 64 characters, each (the last too) ended by a line
// feed; empty input gives empty text.
std::string wireBase64Encode(std::string_view bytes);

// Decodes base64 text, line breaks and blanks allowed; stops at the first invalid character and
// returns what was decoded before it.
std::string wireBase64Decode(std::string_view text);

} // namespace vx
