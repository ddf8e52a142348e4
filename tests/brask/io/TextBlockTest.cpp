#include "brask/io/TextBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

std::vector<TextBlock::Method> availableMethods()
{
    std::vector<TextBlock::Method> methods;
    for (const auto method : {TextBlock::Method::Bytewise, TextBlock::Method::Vector16, TextBlock::Method::Vector32,
             TextBlock::Method::Vector64}) {
        if (TextBlock::available(method))
            methods.push_back(method);
    }
    return methods;
}

} // namespace

// Every byte value at every place of a block, whole or cut short, is classified by every method
// the processor has as the reader's byte classes say.
TEST(TextBlockTest, EveryMethodClassifiesEveryByteAtEveryPlace)
{
    ASSERT_TRUE(TextBlock::available(TextBlock::Method::Bytewise));
    EXPECT_TRUE(TextBlock::available(TextBlock::fastest()));
    for (const TextBlock::Method method : availableMethods()) {
        for (int value = 0; value < 256; ++value) {
            const char byte = static_cast<char>(value);
            // The byte at every place among bytes of every kind, so that each lane sees it.
            std::string text(TextBlock::size, 'w');
            for (size_t i = 0; i < text.size(); i += 3)
                text[i] = " a;\t\x80{"[i % 6];
            for (size_t place = 0; place < TextBlock::size; ++place) {
                std::string block = text;
                block[place] = byte;
                for (const size_t count : {TextBlock::size, place + 1}) {
                    const TextBlock classes = count == TextBlock::size
                        ? TextBlock::classifier(method)(block.data())
                        : TextBlock::of(block.data(), count, method);
                    uint64_t nonWhite = 0;
                    uint64_t wordEnds = 0;
                    for (size_t i = 0; i < TextBlock::size; ++i) {
                        // Places past the count stop every run.
                        const bool past = i >= count;
                        nonWhite |= static_cast<uint64_t>(past || !isWhite(block[i])) << i;
                        wordEnds |= static_cast<uint64_t>(past || endsWord(block[i])) << i;
                    }
                    ASSERT_EQ(classes.nonWhite, nonWhite)
                        << "method " << static_cast<int>(method) << ", byte " << value << " at " << place << " of " << count;
                    ASSERT_EQ(classes.wordEnds, wordEnds)
                        << "method " << static_cast<int>(method) << ", byte " << value << " at " << place << " of " << count;
                }
            }
        }
    }
}
