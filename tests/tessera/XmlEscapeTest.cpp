#include "tessera/XmlEscape.h"

#include <gtest/gtest.h>

using vx::xmlEscape;
using vx::xmlCarries;
using vx::xmlUnescape;

TEST(XmlEscapeTest, EscapesStandardEntitiesAndRoundTrips)
{
    struct Case {
        std::string plain;
        std::string escaped;
    };
    const Case cases[] = {
        {"a & b", "a &amp; b"},
        // What a player typed stays what they typed: no double-escape short cut.
        {"a &amp; b", "a &amp;amp; b"},
        {"&lt;", "&amp;lt;"},
        {"<b>\"hi\"</b>", "&lt;b&gt;&quot;hi&quot;&lt;/b&gt;"},
        {"it's", "it's"},
        // An XML reader would turn a raw carriage return into a line feed.
        {"line\r\nbreak\r", "line&#13;\nbreak&#13;"},
        {"", ""},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlEscape(c.plain, false), c.escaped) << c.plain;
        EXPECT_EQ(xmlUnescape(c.escaped), c.plain) << c.escaped;
    }
}

TEST(XmlEscapeTest, CollapsesLineBreaksOnlyWhenAsked)
{
    EXPECT_EQ(xmlEscape("one\r\ntwo\nthree\r", true), "one two\nthree&#13;");
    EXPECT_EQ(xmlEscape("one\r\ntwo", false), "one&#13;\ntwo");
}

TEST(XmlEscapeTest, UnescapeDecodesFiveEntitiesInOnePass)
{
    EXPECT_EQ(xmlUnescape("a &lt; b"), "a < b");
    EXPECT_EQ(xmlUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(xmlUnescape("&apos;&quot;&gt;"), "'\">");
    // Unknown entities and stray ampersands are kept as they are.
    EXPECT_EQ(xmlUnescape("&#65; & &nbsp; &"), "&#65; & &nbsp; &");
    // Only the carriage return's reference, which we write ourselves, is known.
    EXPECT_EQ(xmlUnescape("&#13;&#xD;&#xd;&#10;"), "\r\r\r&#10;");
    EXPECT_EQ(xmlUnescape("&am"), "&am");
}

TEST(XmlEscapeTest, OnlyTabAndLineBreaksAmongControlCharactersAreCarried)
{
    for (int byte = 0; byte < 0x20; ++byte) {
        const bool carried = byte == '\t' || byte == '\n' || byte == '\r';
        EXPECT_EQ(xmlCarries(std::string("text ") + static_cast<char>(byte) + " more"), carried) << byte;
    }
    EXPECT_TRUE(xmlCarries(""));
    EXPECT_TRUE(xmlCarries("caf\xc3\xa9 \x7f"));
}
