/*
 * Feeds short XML-RPC documents to parseXmlRpc and checks the node tree that comes back, or its
 * absence. Many cases wrap a single value with responseDocument and then reach it through the
 * dotted path params.param.value. Good input is checked through the typed getters and the struct
 * and array lookups, broken input through a missing root, a missing value or a line in the trace.
 * The fixture clears the captured debug output before each test, so a trace check sees only what
 * its own test caused. Several cases pin down lenient behaviour that callers can observe, such as
 * numbers with trailing text.
 */
#include "brask/Trace.h"
#include "support/PlatformGuard.h"
#include "tessera/XmlArray.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/XmlStruct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vx;

namespace {

// The parser takes the first tag of a document as the declaration, so a document without this line
// loses its real root, as TreeQuirksOfTheScanner shows.
const char* const xmlDecl = "<?xml version='1.0'?>\n";

// Puts the value where params.param.value finds it. The text goes in unchecked, so a test can pass
// a value that is cut short or wrongly closed, and the line breaks around it make the scanner skip
// white space between tags.
std::string responseDocument(const std::string& value)
{
    return std::string(xmlDecl) + "<methodResponse>\n<params>\n<param>\n" + value + "\n</param>\n</params>\n</methodResponse>\n";
}

class XmlRpcParserTest : public ::testing::Test {
protected:
    void SetUp() override { guard.debugOutput().clear(); }
    vx::test::PlatformGuard guard;
};

} // namespace

TEST_F(XmlRpcParserTest, ScalarValuesFromATableOfDocuments)
{
    // check receives the node found at params.param.value. Its variables start with something
    // other than the expected result, so a getter that returns true without storing anything is
    // caught.
    struct Case {
        std::string value;
        std::function<void(const XmlNode&)> check;
    };
    // Numbers are read leniently: leading blanks are skipped, reading stops at the first foreign
    // character, no digits at all give 0, and 99999999999 is held at INT32_MAX. The getter still
    // answers true in these cases, so its result tells the type and not whether the text was well
    // formed. Likewise the word true reads as false, because only the digit form counts here, and
    // a date cut off after the year reads as 0.
    const Case cases[] = {
        {"<value><int>42</int></value>",
            [](const XmlNode& n) { int32_t v = 0; EXPECT_TRUE(n.getInt(v)); EXPECT_EQ(v, 42); }},
        {"<value><int> -17xyz</int></value>",
            [](const XmlNode& n) { int32_t v = 0; EXPECT_TRUE(n.getInt(v)); EXPECT_EQ(v, -17); }},
        {"<value><int>oops</int></value>",
            [](const XmlNode& n) { int32_t v = 5; EXPECT_TRUE(n.getInt(v)); EXPECT_EQ(v, 0); }},
        {"<value><int>99999999999</int></value>",
            [](const XmlNode& n) { int32_t v = 0; EXPECT_TRUE(n.getInt(v)); EXPECT_EQ(v, INT32_MAX); }},
        {"<value><boolean>1</boolean></value>",
            [](const XmlNode& n) { bool v = false; EXPECT_TRUE(n.getBool(v)); EXPECT_TRUE(v); }},
        {"<value><boolean>true</boolean></value>",
            [](const XmlNode& n) { bool v = true; EXPECT_TRUE(n.getBool(v)); EXPECT_FALSE(v); }},
        {"<value><double>2.5</double></value>",
            [](const XmlNode& n) { float v = 0; EXPECT_TRUE(n.getFloat(v)); EXPECT_EQ(v, 2.5f); }},
        {"<value><double>-1e3</double></value>",
            [](const XmlNode& n) { float v = 0; EXPECT_TRUE(n.getFloat(v)); EXPECT_EQ(v, -1000.0f); }},
        {"<value><double>1e300</double></value>",
            [](const XmlNode& n) { float v = 0; EXPECT_TRUE(n.getFloat(v)); EXPECT_TRUE(std::isinf(v)); }},
        {"<value><string>a &lt; b</string></value>",
            [](const XmlNode& n) { std::string v; EXPECT_TRUE(n.getString(v)); EXPECT_EQ(v, "a < b"); }},
        // One decoding pass: an escaped entity arrives as the entity text.
        {"<value><string>&amp;lt;</string></value>",
            [](const XmlNode& n) { std::string v; EXPECT_TRUE(n.getString(v)); EXPECT_EQ(v, "&lt;"); }},
        {"<value><string>two words\nand a line</string></value>",
            [](const XmlNode& n) { std::string v; EXPECT_TRUE(n.getString(v)); EXPECT_EQ(v, "two words\nand a line"); }},
        {"<value><string></string></value>",
            [](const XmlNode& n) { std::string v = "x"; EXPECT_TRUE(n.getString(v)); EXPECT_EQ(v, ""); }},
        {"<value><base64>\naGVs\nbG8=\n</base64></value>",
            [](const XmlNode& n) { std::string v; EXPECT_TRUE(n.getBase64(v)); EXPECT_EQ(v, "hello"); }},
        // Read as UTC, the way it is written.
        {"<value><dateTime.iso8601>20100105T09:03:07</dateTime.iso8601></value>",
            [](const XmlNode& n) { int64_t v = 0; EXPECT_TRUE(n.getDateTime(v)); EXPECT_EQ(v, 1262682187); }},
        {"<value><dateTime.iso8601>2010 1 5T 9: 3: 7</dateTime.iso8601></value>",
            [](const XmlNode& n) { int64_t v = 0; EXPECT_TRUE(n.getDateTime(v)); EXPECT_EQ(v, 1262682187); }},
        {"<value><dateTime.iso8601>2010</dateTime.iso8601></value>",
            [](const XmlNode& n) { int64_t v = 1; EXPECT_TRUE(n.getDateTime(v)); EXPECT_EQ(v, 0); }},
    };
    for (const Case& c : cases) {
        // Adds the document text to any failure below, including those raised inside the check
        // function, which otherwise would not say which row failed.
        SCOPED_TRACE(c.value);
        const auto root = parseXmlRpc(responseDocument(c.value));
        ASSERT_TRUE(root);
        const XmlNode* value = root->find("params.param.value");
        ASSERT_TRUE(value);
        c.check(*value);
    }
}

// The expected number is 12:00 UTC on 5 July 2010. Reading the text as local time in the zone set
// here would give 17:00 UTC, which is 18000 seconds more.
TEST_F(XmlRpcParserTest, DateTimeDoesNotDependOnTheLocalZone)
{
    const char* saved = std::getenv("TZ");
    // Copied before setenv runs, because the pointer from getenv need not stay valid once the
    // variable changes. Afterwards saved serves only to tell whether TZ was set at all.
    const std::string previous = saved ? saved : "";
    // A zone five hours west, given in full so that no zone database is needed.
    ::setenv("TZ", "VXT+5", 1);
    ::tzset();
    const auto root = parseXmlRpc(responseDocument("<value><dateTime.iso8601>20100705T12:00:00</dateTime.iso8601></value>"));
    // The zone is put back before anything is asserted, so a failing assertion can't leave later
    // tests in the wrong zone. An unset TZ is removed again rather than set to an empty string,
    // which the C library treats differently.
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    int64_t v = 0;
    ASSERT_TRUE(root && root->find("params.param.value") && root->find("params.param.value")->getDateTime(v));
    EXPECT_EQ(v, 1278331200);
}

TEST_F(XmlRpcParserTest, ContainersAndLookups)
{
    // One document serves all the lookups below: a repeated member, an array of strings, an array
    // with a number between two strings, and a member name that needs unescaping.
    const auto root = parseXmlRpc(responseDocument(
        "<value><struct>\n"
        "  <member><name>gameId</name><value><int>12</int></value></member>\n"
        "  <member><name>names</name><value><array><data>\n"
        "    <value><string>a</string></value>\n    <value><string>b</string></value>\n"
        "  </data></array></value></member>\n"
        "  <member><name>mixed</name><value><array><data><value><string>s</string></value><value><int>1</int></value>"
        "<value><string>t</string></value></data></array></value></member>\n"
        "  <member><name>gameId</name><value><int>13</int></value></member>\n"
        "  <member><name>R&amp;D</name><value><boolean>1</boolean></value></member>\n"
        "</struct></value>"));
    ASSERT_TRUE(root);
    int32_t id = 0;
    ASSERT_TRUE(root->find("params.param.value.gameId"));
    EXPECT_TRUE(root->find("params.param.value.gameId")->getInt(id));
    EXPECT_EQ(id, 13) << "a later member of the same name replaces the earlier";
    EXPECT_TRUE(root->find(" params.param.value.gameId")) << "leading blanks are skipped";
    EXPECT_FALSE(root->find("params.param.value.missing"));
    EXPECT_FALSE(root->find("params.nothing.value"));
    // A path with no name in it finds nothing. It does not mean the node itself.
    EXPECT_FALSE(root->find(""));
    EXPECT_FALSE(root->find("   "));

    const XmlNode* value = root->find("params.param.value");
    // memberNames appends, so the entry already there stays in front, followed by the names in
    // byte order with the capital R first.
    std::vector<std::string> names{"kept"};
    EXPECT_TRUE(value->memberNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "R&D", "gameId", "mixed", "names"}));

    const XmlNode* list = value->find("names");
    int size = 0;
    ASSERT_TRUE(list && list->size(size));
    EXPECT_EQ(size, 2);
    EXPECT_TRUE(list->at(1));
    // An index past the end or below zero gives null, so a caller can test the pointer instead of
    // asking for the size first.
    EXPECT_FALSE(list->at(2));
    EXPECT_FALSE(list->at(-1));
    // Unlike memberNames, getStrings replaces what the vector held.
    std::vector<std::string> strings{"stale"};
    EXPECT_TRUE(list->getStrings(strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
    // On a mixed array the call fails but still leaves the strings read before the first other
    // element: "s" is kept, while "t" after the number is not reached. A caller must check the
    // result before using the vector.
    EXPECT_FALSE(value->find("mixed")->getStrings(strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"s"}));
}

// Checks that the order of members depends on their names alone, along both ways of filling a
// struct: parsing a document and calling set.
TEST_F(XmlRpcParserTest, MembersAreKeptInByteOrderHoweverTheyArrive)
{
    const auto member = [](const std::string& name, int value) {
        return "<member><name>" + name + "</name><value><int>" + std::to_string(value) + "</int></value></member>\n";
    };
    // Byte order: upper case before lower case, a multi-byte character after both.
    const std::vector<std::string> sorted{"Zed", "alpha", "alphabet", "zed", "\xc3\xa9t\xc3\xa9"};
    // Each list holds indexes into sorted, and the position in the list becomes the member's
    // value. In the last list "zed" arrives at positions 0 and 1 and "Zed" at 2 and 6, so they
    // must read back as 1 and 6.
    const std::vector<std::vector<int>> arrivals{{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 4, 0, 3, 1}, {3, 3, 0, 1, 2, 4, 0}};
    for (const auto& arrival : arrivals) {
        std::string body = "<value><struct>\n";
        for (size_t k = 0; k < arrival.size(); ++k)
            body += member(sorted[static_cast<size_t>(arrival[k])], static_cast<int>(k));
        const auto root = parseXmlRpc(responseDocument(body + "</struct></value>"));
        ASSERT_TRUE(root);
        const XmlNode* value = root->find("params.param.value");
        std::vector<std::string> names;
        ASSERT_TRUE(value && value->memberNames(names));
        EXPECT_EQ(names, sorted);
        // last is found by searching from the back. For "Zed" in the seven-entry list the match is
        // at distance 0, so last is 7 - 1 - 0 = 6, whichever of its two positions k stands on.
        for (size_t k = 0; k < arrival.size(); ++k) {
            // The last member written under a name is the one kept.
            const auto last = static_cast<int>(arrival.size() - 1 - static_cast<size_t>(std::distance(arrival.rbegin(),
                std::find(arrival.rbegin(), arrival.rend(), arrival[k]))));
            int32_t read = -1;
            ASSERT_TRUE(value->find(sorted[static_cast<size_t>(arrival[k])]));
            EXPECT_TRUE(value->find(sorted[static_cast<size_t>(arrival[k])])->getInt(read));
            EXPECT_EQ(read, last) << sorted[static_cast<size_t>(arrival[k])];
        }
        // One name is a prefix of a stored name and the other extends one. A lookup that took the
        // nearest entry in the sorted list without comparing for equality would wrongly find them.
        EXPECT_FALSE(value->find("alph"));
        EXPECT_FALSE(value->find("alphabets"));
    }

    // A long struct written backwards: every member found under its name.
    std::string body = "<value><struct>\n";
    // Byte order is not number order: m1000 sorts before m2. Most members therefore don't simply
    // go in at the front, although the numbers fall steadily.
    for (int k = 3000; k > 0; --k)
        body += member("m" + std::to_string(k), k);
    const auto root = parseXmlRpc(responseDocument(body + "</struct></value>"));
    ASSERT_TRUE(root);
    // The cast gives access to the members vector, so that its size and order can be checked
    // directly and not only through lookups.
    const auto* value = dynamic_cast<const XmlStruct*>(root->find("params.param.value"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->members.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(value->members.begin(), value->members.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; }));
    for (int k = 1; k <= 3000; ++k) {
        int32_t read = 0;
        const XmlNode* m = value->member("m" + std::to_string(k));
        ASSERT_TRUE(m && m->getInt(read)) << k;
        EXPECT_EQ(read, k);
    }

    // Built by hand, member by member, in any order: the same order and replacement.
    XmlStruct built;
    // The list repeats two names, so set has to replace an entry as well as insert one.
    for (const int k : arrivals.back())
        built.set(sorted[static_cast<size_t>(k)], std::make_unique<XmlStruct>());
    // A null value keeps its name in the struct: memberNames still lists "alpha" while member
    // returns null. Null from member alone therefore doesn't tell an empty entry from a missing
    // one.
    built.set("alpha", nullptr);
    std::vector<std::string> names;
    built.memberNames(names);
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(built.member("alpha"), nullptr);
    EXPECT_NE(built.member("zed"), nullptr);
}

TEST_F(XmlRpcParserTest, GettersAnswerOnlyOnTheirOwnClass)
{
    const auto root = parseXmlRpc(responseDocument("<value><int>3</int></value>"));
    ASSERT_TRUE(root);
    const XmlNode* value = root->find("params.param.value");
    // The starting values act as markers: a getter asked for the wrong type has to return false
    // and leave its argument alone, which lets callers keep a default there.
    std::string text = "untouched";
    float f = 9;
    bool b = true;
    int64_t t = 9;
    int size = 9;
    EXPECT_FALSE(value->getString(text));
    EXPECT_FALSE(value->getFloat(f));
    EXPECT_FALSE(value->getBool(b));
    EXPECT_FALSE(value->getDateTime(t));
    EXPECT_FALSE(value->size(size));
    EXPECT_FALSE(value->getBase64(text));
    EXPECT_FALSE(value->at(0));
    EXPECT_FALSE(value->find("x"));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(f, 9);
    EXPECT_EQ(size, 9);
    std::string name;
    // A scalar answers to the name of its enclosing value element and not to that of its type,
    // which is why the path ends in value.
    EXPECT_TRUE(value->getName(name));
    EXPECT_EQ(name, "value");
    // A tag copies its text but does not count as a string.
    EXPECT_TRUE(root->getName(name));
    EXPECT_EQ(name, "methodResponse");
    int32_t i = 0;
    EXPECT_FALSE(root->getInt(i));
}

TEST_F(XmlRpcParserTest, TreeQuirksOfTheScanner)
{
    // The method name of a push keeps its text; an element text with a blank or a line break does not.
    auto push = parseXmlRpc(std::string(xmlDecl) + "<methodCall><methodName>TurnProcessingStarted</methodName>"
                                                 "<params><param><value><int>7</int></value></param></params></methodCall>");
    ASSERT_TRUE(push);
    std::string text;
    const XmlNode* name = push->find("methodName");
    ASSERT_TRUE(name);
    // The getter answers false on a tag yet still fills in the text, so whoever needs the method
    // name has to use the string and ignore the result.
    EXPECT_FALSE(name->getString(text));
    EXPECT_EQ(text, "TurnProcessingStarted");
    int32_t gameId = 0;
    ASSERT_TRUE(push->find("params.param.value"));
    EXPECT_TRUE(push->find("params.param.value")->getInt(gameId));
    EXPECT_EQ(gameId, 7);

    auto spaced = parseXmlRpc(std::string(xmlDecl) + "<methodCall><methodName>Two Words</methodName></methodCall>");
    ASSERT_TRUE(spaced && spaced->find("methodName"));
    // text still holds the earlier method name at this point, so finding it empty proves that the
    // getter overwrote it.
    spaced->find("methodName")->getString(text);
    EXPECT_EQ(text, "");

    // Without the declaration the real root is lost: its first child becomes the root.
    auto noDecl = parseXmlRpc("<methodResponse><params><param><value><int>1</int></value></param></params></methodResponse>");
    // Nothing checks that the first tag really is a declaration. Here methodResponse is used up in
    // its place, and every path from the root starts one level too deep.
    ASSERT_TRUE(noDecl);
    noDecl->getName(text);
    EXPECT_EQ(text, "params");

    // Two params: the first one's value is found.
    auto two = parseXmlRpc(std::string(xmlDecl) + "<methodResponse><params><param><value><int>1</int></value></param>"
                                                "<param><value><int>2</int></value></param></params></methodResponse>");
    int32_t first = 0;
    ASSERT_TRUE(two && two->find("params.param.value"));
    EXPECT_TRUE(two->find("params.param.value")->getInt(first));
    EXPECT_EQ(first, 1);
}

TEST_F(XmlRpcParserTest, BrokenDocuments)
{
    // hasRoot separates documents that yield no tree from those that yield a partial one. A null
    // path means that nothing more is checked for that row.
    struct Case {
        std::string text;
        bool hasRoot;
        const char* path; // must not be found when the root exists
    };
    // The rows with a root show that damage stays local: the enclosing elements survive and only
    // the broken value is missing. A value counts only once it is properly closed, so a complete
    // int inside an unclosed value is dropped too.
    const Case cases[] = {
        {"", false, nullptr},
        {"no tags at all", false, nullptr},
        {xmlDecl, false, nullptr},
        {std::string(xmlDecl) + "</methodResponse>", false, nullptr},
        {std::string(xmlDecl) + "<methodResponse", false, nullptr},
        {"<a><", false, nullptr},
        // A value of an unknown type, or without a type, yields nothing: the element ends there.
        {responseDocument("<value><nil/></value>"), true, "params.param.value"},
        {responseDocument("<value></value>"), true, "params.param.value"},
        {responseDocument("<value><int>1</int>"), true, "params.param.value"},
        {responseDocument("<value><int>1</double></value>"), true, nullptr},
        {responseDocument("<value><array><value><int>1</int></value></array></value>"), true, "params.param.value"},
        {responseDocument("<value><array><data><int>1</int></data></array></value>"), true, "params.param.value"},
        {responseDocument("<value><struct><member><name>a</name><int>1</int></member></struct></value>"), true, "params.param.value"},
        {responseDocument("<value><struct><mumble/></struct></value>"), true, "params.param.value"},
        {responseDocument("<value><struct><member><name>a</name><value><int>1</int></value>"), true, "params.param.value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto root = parseXmlRpc(c.text);
        EXPECT_EQ(root != nullptr, c.hasRoot);
        if (root && c.path) {
            EXPECT_FALSE(root->find(c.path));
        }
    }
}

TEST_F(XmlRpcParserTest, KnownTagMismatchIsTraced)
{
    // The returned tree is ignored, since only the message matters. It names both the tag that was
    // read and the one that was due.
    parseXmlRpc(responseDocument("<value><int>1</double></value>"));
    EXPECT_NE(guard.debugOutput().text().find("readKnownTag failed got double expecting int"), std::string::npos);
    // Without this the second check would search the first document's messages as well.
    guard.debugOutput().clear();
    // The second member tag opens where the closing one is due, so the tag name matches but its
    // direction doesn't, and that has its own message.
    parseXmlRpc(responseDocument("<value><struct><member><name>a</name><value><int>1</int></value><member></struct></value>"));
    EXPECT_NE(guard.debugOutput().text().find("readKnownTag failed on open = 0"), std::string::npos);
}

TEST_F(XmlRpcParserTest, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // The tags are never closed, so the depth alone decides the outcome. One call per level
    // without a limit could run out of stack long before 100000.
    std::string nested = xmlDecl;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    EXPECT_FALSE(parseXmlRpc(nested));

    std::string arrays;
    for (int i = 0; i < 100000; ++i)
        arrays += "<value><array><data>";
    // Either outcome passes: no tree at all, or a tree without the value. The second parse is
    // needed because the first result is used only as a condition.
    EXPECT_FALSE(parseXmlRpc(responseDocument(arrays)) && parseXmlRpc(responseDocument(arrays))->find("params.param.value"));

    // Ordinary depths are fine.
    std::string ok = "<value><int>1</int></value>";
    // Wraps from the inside out, so each pass adds three elements around the text so far. A depth
    // limit set too low would refuse these 20 levels of arrays.
    for (int i = 0; i < 20; ++i)
        ok = "<value><array><data>" + ok + "</data></array></value>";
    const auto root = parseXmlRpc(responseDocument(ok));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->find("params.param.value"));
}
