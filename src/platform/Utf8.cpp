/*
 * Converts between UTF-8 bytes and code points. Decoding works out a sequence's length from its
 * lead byte, gathers six bits from each continuation byte and checks the result last; encoding
 * picks the length from the value's size.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace vx::platform {

char32_t decodeUtf8(std::string_view text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; anything below it is an overlong form.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        ++pos;
        return replacementCharacter;
    }
    // pos + extra is the index of the sequence's last byte, so it must lie inside the text.
    if (pos + extra >= text.size()) {
        ++pos;
        return replacementCharacter;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return replacementCharacter;
        }
        // E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return replacementCharacter;
    }
    pos += extra + 1;
    return value;
}

bool appendUtf8(char32_t character, std::string& text)
{
    const auto put = [&](uint32_t byte) { text.push_back(static_cast<char>(byte)); };
    const uint32_t c = character;
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Checked before the first put, so a refused surrogate leaves the text untouched.
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        return false;
    }
    return true;
}

} // namespace vx::platform
