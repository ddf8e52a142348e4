#pragma once

#include <string>
#include <string_view>

namespace vx {

// The text with every byte but letters, digits, "-._~" and the ones in `keep` written as %XX
// (upper-case hex), so that it can stand in an address without ending or adding a part.
std::string percentEncoded(std::string_view text, std::string_view keep = {});

} // namespace vx
