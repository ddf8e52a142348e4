#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The value of each byte of the standard base64 alphabet; -1 for every other byte.
extern const std::array<int8_t, 256> base64Values;

// Standard base64 of a byte string in lines of 64 characters, each ended by "\n" (the last one
// too); an empty input gives an empty text. Used for the binary values of the server protocol.
std::string base64Encode(std::string_view bytes);

// The bytes of a base64 text in lines as base64Encode writes them (a single line without a
// line break is accepted too). A malformed text ends the decoding: the answer is then at most
// the bytes before the fault.
std::string base64Decode(std::string_view text);

} // namespace vx
