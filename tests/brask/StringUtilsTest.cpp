/*
 * Pins down the string helpers by example: trimming a range, splitting at every separator or at
 * the first one, and escaping control bytes. Each test calls free functions on literal input, and
 * no state is carried from one test to another.
 */
#include "brask/StringUtils.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(StringUtilsTest, TrimmedLengthKeepsOneCharacter)
{
    EXPECT_EQ(vx::trimmedLength(4, "ab  ", 0), 2u);
    // The count starts at the offset: from index 1 the three characters are "ab" and a space,
    // which trim to 2.
    EXPECT_EQ(vx::trimmedLength(3, "xab  ", 1), 2u);
    EXPECT_EQ(vx::trimmedLength(3, "   ", 0), 1u);
    // The range holds just the two spaces, of which one is kept; the b lies beyond it.
    EXPECT_EQ(vx::trimmedLength(2, "a  b", 1), 1u);
    EXPECT_EQ(vx::trimmedLength(0, "", 0), 0u);
}

TEST(StringUtilsTest, SplitString)
{
    struct Case {
        const char* text;
        Pieces expected;
    };
    // Blank pieces are not all treated alike: one between separators is dropped, one after the
    // last separator becomes an empty string, and a text of spaces alone gives a single space.
    const Case cases[] = {
        {" a , , b ", {"a", "b"}},
        {"a, ", {"a", ""}},
        {"a,", {"a"}},
        {"one, two ,three", {"one", "two", "three"}},
        {"a,,b", {"a", "b"}},
        {",a", {"a"}},
        {"   ", {" "}},
        {"", {}},
        {",", {}},
        {"word", {"word"}},
        {"in side, out", {"in side", "out"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::splitString(c.text, ','), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(vx::splitString("ui/home2/home", '/'), (Pieces{"ui", "home2", "home"}));
    EXPECT_EQ(vx::splitString("caf\xc3\xa9,na\xc3\xafve", ','), (Pieces{"caf\xc3\xa9", "na\xc3\xafve"}));
}

TEST(StringUtilsTest, SplitAtFirst)
{
    std::string head = "unchanged", tail = "unchanged";
    EXPECT_TRUE(vx::splitAtFirst("  x.y.z", '.', head, tail));
    EXPECT_EQ(head, "x");
    EXPECT_EQ(tail, "y.z");

    // Without the separator the whole text becomes the head, leading spaces included, and the tail
    // is emptied.
    EXPECT_TRUE(vx::splitAtFirst("  xyz", '.', head, tail));
    EXPECT_EQ(head, "  xyz");
    EXPECT_EQ(tail, "");

    EXPECT_TRUE(vx::splitAtFirst("first line &second line", '&', head, tail));
    EXPECT_EQ(head, "first line ");
    EXPECT_EQ(tail, "second line");

    EXPECT_TRUE(vx::splitAtFirst("x.", '.', head, tail));
    EXPECT_EQ(head, "x");
    EXPECT_EQ(tail, "");

    // Marked again because a blank text must return false and leave both outputs as they were.
    head = tail = "unchanged";
    EXPECT_FALSE(vx::splitAtFirst("   ", '.', head, tail));
    EXPECT_FALSE(vx::splitAtFirst("", '.', head, tail));
    EXPECT_EQ(head, "unchanged");
    EXPECT_EQ(tail, "unchanged");
}

// Control bytes shown as \xNN; UTF-8, printable text and (when asked) line breaks and tabs kept.
TEST(StringUtilsTest, ControlBytesAreEscaped)
{
    struct Case {
        std::string text;
        bool keepLayout;
        std::string expected;
    };
    // The explicit length 3 keeps the zero byte inside the string. A carriage return is escaped
    // even when the layout is kept.
    const std::vector<Case> cases{
        {"outpost", false, "outpost"},
        {"no\x1b[2Jmap", false, "no\\x1b[2Jmap"},
        {std::string("a\0b", 3), false, "a\\x00b"},
        {"bell\a\x7f", false, "bell\\x07\\x7f"},
        {"two\nlines\t", false, "two\\x0alines\\x09"},
        {"two\nlines\t\r", true, "two\nlines\t\\x0d"},
        {"caf\xc3\xa9", false, "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vx::escapeControlBytes(c.text, c.keepLayout), c.expected) << c.expected;
        // The test for control bytes must be true exactly when escaping changes the text.
        EXPECT_EQ(vx::hasControlBytes(c.text, c.keepLayout), c.expected != c.text) << c.expected;
    }
}
