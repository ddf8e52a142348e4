#include "brask/io/TextBlock.h"
#include "support/TextBlockMethods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vx;

namespace {

bool isWhite(char c)
{
    return TextBlock::whiteBytes.find(c) != std::string_view::npos;
}

bool endsWord(char c)
{
    return isWhite(c) || TextBlock::oneCharBytes.find(c) != std::string_view::npos || c == '"' || c == '/';
}

// The tests run once for every method the processor has.
class TextBlockTest : public ::testing::TestWithParam<TextBlock::Method> {
protected:
    void SetUp() override
    {
        if (!TextBlock::available(GetParam()))
            GTEST_SKIP() << "this processor has no " << test::textBlockMethodName(GetParam()) << " method";
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Methods, TextBlockTest, ::testing::ValuesIn(test::textBlockMethods), test::textBlockMethodParamName);

// Every byte value at every place of a block, whole or cut short, is classified as the reader's
// byte classes say.
TEST_P(TextBlockTest, ClassifiesEveryByteAtEveryPlace)
{
    const TextBlock::Method method = GetParam();
    ASSERT_TRUE(TextBlock::available(TextBlock::Method::Bytewise));
    EXPECT_TRUE(TextBlock::available(TextBlock::fastest()));
    // Bytes of every kind around it: each white byte, each one-character token, the quote, the
    // slash and word bytes (a letter, a digit, a byte from 0x80 on, a control byte). Twenty-one of
    // them, so that the byte meets other neighbours at every place of every lane.
    const std::string kinds = std::string(TextBlock::whiteBytes) + std::string(TextBlock::oneCharBytes) + "\"/w7\x80\x01";
    std::string text(TextBlock::size, 'w');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = kinds[i % kinds.size()];
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        for (size_t place = 0; place < TextBlock::size; ++place) {
            std::string block = text;
            block[place] = byte;
            for (const size_t count : {TextBlock::size, place + 1}) {
                const TextBlock classes = count == TextBlock::size ? TextBlock::classifier(method)(block.data())
                                                                   : TextBlock::of(block.data(), count, method);
                uint64_t nonWhite = 0;
                uint64_t wordEnds = 0;
                for (size_t i = 0; i < TextBlock::size; ++i) {
                    // Places past the count stop every run.
                    const bool past = i >= count;
                    nonWhite |= static_cast<uint64_t>(past || !isWhite(block[i])) << i;
                    wordEnds |= static_cast<uint64_t>(past || endsWord(block[i])) << i;
                }
                ASSERT_EQ(classes.nonWhite, nonWhite) << "byte " << value << " at " << place << " of " << count;
                ASSERT_EQ(classes.wordEnds, wordEnds) << "byte " << value << " at " << place << " of " << count;
            }
        }
    }
}
