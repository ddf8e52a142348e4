/*
 * Pins down the text format of base64Encode and how tolerant base64Decode is of its input. The
 * encoder's exact output is checked first, then round trips over binary data, and finally decoding
 * of text that is cut up, padded with white space or malformed.
 */
#include "brask/Base64.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Base64Test, EncodesInLinesOfSixtyFourEachEnded)
{
    EXPECT_EQ(vx::base64Encode(""), "");
    EXPECT_EQ(vx::base64Encode("f"), "Zg==\n");
    EXPECT_EQ(vx::base64Encode("fo"), "Zm8=\n");
    EXPECT_EQ(vx::base64Encode("foo"), "Zm9v\n");
    EXPECT_EQ(vx::base64Encode("foobar"), "Zm9vYmFy\n");

    // 48 bytes make exactly one full line; one more starts a second.
    const std::string full(48, 'a');
    std::string line;
    for (int i = 0; i < 16; ++i)
        line += "YWFh";
    EXPECT_EQ(vx::base64Encode(full), line + "\n");
    const std::string encoded = vx::base64Encode(full + "a");
    EXPECT_EQ(encoded, line + "\nYQ==\n");
}

TEST(Base64Test, RoundTrips)
{
    // The s suffix keeps the embedded and trailing zero bytes, which a plain C string would cut
    // off.
    std::string binary = "\0\1\2\0\xff\xfe\0"s;
    std::string large;
    for (int i = 0; i < 5000; ++i)
        large += static_cast<char>((i * 37 + i / 7) & 0xff);
    // 47, 48 and 49 bytes lie just below, on and just above one full line.
    const std::string inputs[] = {"", "x", "\0"s, binary, std::string(47, 'q'), std::string(48, 'q'), std::string(49, 'q'), large};
    for (const std::string& in : inputs) {
        const std::string text = vx::base64Encode(in);
        // A full line takes 65 characters with its line break. If no break is found, npos minus
        // start is huge and the check fails.
        for (size_t start = 0; start < text.size(); start += 65)
            EXPECT_LE(text.find('\n', start) - start, 64u) << "every line ends by 64 characters";
        EXPECT_EQ(vx::base64Decode(text), in) << "size " << in.size();
    }
    // 5000 bytes make 1667 groups of four, 6668 characters, plus 105 line breaks: 6773.
    EXPECT_EQ(vx::base64Encode(large).size(), (5000 + 2) / 3 * 4 + (5000 + 47) / 48);
}

TEST(Base64Test, DecodesWithoutFinalLineBreak)
{
    EXPECT_EQ(vx::base64Decode("Zm9vYmFy"), "foobar");
    EXPECT_EQ(vx::base64Decode("AAEC/w=="), "\0\1\2\xff"s);
    EXPECT_EQ(vx::base64Decode(""), "");
}

// Decoding may lose some of the good bytes before the bad group, but what it returns must be a
// true prefix of them.
TEST(Base64Test, MalformedTextEndsDecodingWithoutInventedBytes)
{
    EXPECT_EQ(vx::base64Decode("!!!!\n"), "");
    const std::string good(3000, 'a');
    const std::string decoded = vx::base64Decode(vx::base64Encode(good) + "!!!!\n");
    EXPECT_LT(decoded.size(), good.size());
    EXPECT_EQ(decoded, good.substr(0, decoded.size()));
}

TEST(Base64Test, DecodesEveryLayoutOfLinesAlike)
{
    std::string bytes;
    for (int i = 0; i < 700; ++i)
        bytes += static_cast<char>((i * 131 + i / 5) & 0xff);
    // Sizes 1, 2 and 3 end in two, one and no padding characters; 57 bytes fill exactly one line
    // of 76.
    for (const size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{47}, size_t{48}, size_t{57}, size_t{700}}) {
        const std::string in = bytes.substr(0, size);
        std::string flat;
        for (const char c : vx::base64Encode(in)) {
            if (c != '\n')
                flat += c;
        }
        // Lines of 64 and 76, one long line, short lines; with the white space an XML-RPC value
        // puts around them; and lines the plain decoding leaves to the filter (uneven, "\r\n").
        for (const size_t length : {size_t{4}, size_t{64}, size_t{76}, size_t{80}, size_t{10}, flat.size()}) {
            for (const char* end : {"\n", "\r\n"}) {
                std::string lines;
                // The last line may be shorter, as substr stops at the end. A length of 10 splits
                // groups of four across lines.
                for (size_t at = 0; at < flat.size(); at += length)
                    lines += flat.substr(at, length) + end;
                for (const std::string& text : {lines, "\n" + lines + "    ", "  " + lines + "\n\n"})
                    EXPECT_EQ(vx::base64Decode(text), in) << "size " << size << ", lines of " << length;
            }
        }
    }
}
