/*
 * Checks UTF-8 decoding and encoding against each other and against fixed tables. Decoding goes
 * through a loop that collects a whole string, so the tables also show how far each step advances.
 * Encoding is checked by appending a character and decoding the result back, and by values that
 * must be refused with the string unchanged.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vx::platform {
namespace {

// Ends only because decodeUtf8 moves pos forward on each call, even over a bad byte.
std::u32string decodeAll(std::string_view text)
{
    std::u32string out;
    for (size_t pos = 0; pos < text.size();)
        out.push_back(decodeUtf8(text, pos));
    return out;
}

TEST(Utf8Test, DecodesWellFormedAndReplacesEveryBadByte)
{
    const char32_t bad = replacementCharacter;
    // Some literals are split in two because a hex escape would otherwise swallow a following a or
    // A as another digit.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Az", U"Az"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80" "a", {bad, U'a'}},                           // stray continuation byte
        {"\xC0\x80", {bad, bad}},                            // overlong NUL
        {"\xE0\x80\xAF", {bad, bad, bad}},                   // overlong '/'
        {"\xED\xA0\x80", {bad, bad, bad}},                   // surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},          // beyond U+10FFFF
        {"\xE2\x82", {bad, bad}},                            // cut short at the end
        {"\xE2" "A\xC3\xA9", {bad, U'A', U'\u00E9'}},        // cut short by a plain byte
        {"\xFF\xFE", {bad, bad}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeAll(c.text), c.expected) << c.text;
}

TEST(Utf8Test, AppendsWhatDecodesBackAndRefusesWhatIsNoCharacter)
{
    // Includes the edges where the length changes: U+07FF takes two bytes, U+0800 three, U+10000
    // four.
    for (char32_t c : {U'A', U'\u00E9', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFD', U'\U00010000', U'\U0001F600', U'\U0010FFFF'}) {
        std::string text = "x";
        ASSERT_TRUE(appendUtf8(c, text)) << static_cast<uint32_t>(c);
        EXPECT_EQ(decodeAll(text), (std::u32string{U'x', c})) << static_cast<uint32_t>(c);
    }
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string text = "x";
        EXPECT_FALSE(appendUtf8(c, text)) << static_cast<uint32_t>(c);
        EXPECT_EQ(text, "x");
    }
}

} // namespace
} // namespace vx::platform
