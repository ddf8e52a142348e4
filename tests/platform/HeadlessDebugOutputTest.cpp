#include "platform/headless/HeadlessDebugOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vx::platform::HeadlessDebugOutput;

// A long run keeps a bounded tail of what was written, newest last and in order; clear empties it.
TEST(HeadlessDebugOutputTest, KeepsABoundedTailInOrder)
{
    HeadlessDebugOutput out;
    out.write("first\n");
    out.write("second\n");
    EXPECT_EQ(out.text(), "first\nsecond\n");

    // 20 MB in numbered lines of 1 KB: well past what is kept.
    const std::string filler(1000, 'x');
    constexpr int lines = 20000;
    for (int i = 0; i < lines; ++i)
        out.write(std::to_string(i) + ":" + filler + "\n");
    const std::string kept = out.text();
    EXPECT_LE(kept.size(), size_t{9} << 20);
    EXPECT_GE(kept.size(), size_t{4} << 20);
    EXPECT_EQ(kept.find("first"), std::string::npos);
    EXPECT_TRUE(kept.ends_with(std::to_string(lines - 1) + ":" + filler + "\n"));
    // Whole lines, consecutive from the first kept one.
    int expected = std::stoi(kept.substr(0, kept.find(':')));
    size_t at = 0;
    while (at < kept.size()) {
        const size_t colon = kept.find(':', at);
        ASSERT_NE(colon, std::string::npos);
        ASSERT_EQ(std::stoi(kept.substr(at, colon - at)), expected);
        ++expected;
        at = kept.find('\n', colon) + 1;
    }
    EXPECT_EQ(expected, lines);

    out.clear();
    EXPECT_EQ(out.text(), "");
    out.write("after\n");
    EXPECT_EQ(out.text(), "after\n");
}

} // namespace
