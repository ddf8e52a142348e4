#include "tessera/XmlEscape.h"

#include <gtest/gtest.h>

using vx::xmlEscape;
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
        {"line\r\nbreak", "line\r\nbreak"},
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
    EXPECT_EQ(xmlEscape("one\r\ntwo\nthree\r", true), "one two\nthree\r");
    EXPECT_EQ(xmlEscape("one\r\ntwo", false), "one\r\ntwo");
}

TEST(XmlEscapeTest, UnescapeDecodesFiveEntitiesInOnePass)
{
    EXPECT_EQ(xmlUnescape("a &lt; b"), "a < b");
    EXPECT_EQ(xmlUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(xmlUnescape("&apos;&quot;&gt;"), "'\">");
    // Unknown entities and stray ampersands are kept as they are.
    EXPECT_EQ(xmlUnescape("&#65; & &nbsp; &"), "&#65; & &nbsp; &");
    EXPECT_EQ(xmlUnescape("&am"), "&am");
}
