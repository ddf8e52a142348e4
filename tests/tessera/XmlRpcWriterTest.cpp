/*
 * Pins down the exact text that nodes and whole method calls are written as, down to line breaks
 * and indentation. Node tests go through written, which collects the output of one node at a
 * chosen indent level. Frame tests call writeMethodCall and compare the header line and the body
 * together. As the header carries the body's length in bytes, any change to the body's layout
 * changes the header as well.
 */
#include "tessera/XmlArray.h"
#include "tessera/XmlBase64.h"
#include "tessera/XmlBool.h"
#include "tessera/XmlDateTime.h"
#include "tessera/XmlFloat.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/XmlStruct.h"
#include "tessera/XmlTag.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

std::string written(const XmlNode& node, int indent = 0)
{
    std::string out;
    node.write(out, indent);
    return out;
}

// The length counts only the bytes after the header's own line break. Taking it from the expected
// body means a wrong count in the frame fails even when the body is right.
std::string headerFor(int reqid, const std::string& body)
{
    return "type: rpc reqid: " + std::to_string(reqid) + " length: " + std::to_string(body.size()) + "\r\n";
}

} // namespace

TEST(XmlRpcWriterTest, CallWithoutParameters)
{
    // Starts with text in it to show that writeMethodCall replaces the string and does not append
    // to it.
    std::string out = "old content";
    writeMethodCall(out, 17, "Logoff", std::vector<std::unique_ptr<XmlNode>>{});
    const std::string body = "<?xml version='1.0'?>\n<methodCall>\n<methodName>Logoff</methodName>\n<params>\n"
                             "</params>\n</methodCall>\n";
    // The header is spelled out here instead of coming from headerFor, so one test holds the count
    // itself: 22 + 13 + 32 + 9 + 10 + 14 = 100 bytes over the six lines.
    EXPECT_EQ(out, "type: rpc reqid: 17 length: 100\r\n" + body);
    EXPECT_EQ(body.size(), 100u);
}

TEST(XmlRpcWriterTest, ParametersFollowEachOtherWithoutLineBreaks)
{
    std::vector<std::unique_ptr<XmlNode>> params;
    params.push_back(std::make_unique<XmlInt>(5));
    params.push_back(std::make_unique<XmlString>("a<b"));
    std::string out;
    writeMethodCall(out, 1, "Ping", params);
    const std::string body = "<?xml version='1.0'?>\n<methodCall>\n<methodName>Ping</methodName>\n<params>\n"
                             "<param><value><int>5</int></value></param>"
                             "<param><value><string>a&lt;b</string></value></param>"
                             "</params>\n</methodCall>\n";
    EXPECT_EQ(out, headerFor(1, body) + body);

    std::string single;
    // The overload for a single node must give the same frame as a list with that one node in it.
    writeMethodCall(single, 1, "Ping", *params[0]);
    const std::string singleBody = "<?xml version='1.0'?>\n<methodCall>\n<methodName>Ping</methodName>\n<params>\n"
                                   "<param><value><int>5</int></value></param></params>\n</methodCall>\n";
    EXPECT_EQ(single, headerFor(1, singleBody) + singleBody);
}

TEST(XmlRpcWriterTest, StructMembersSortedAndIndented)
{
    // Members go in as b, a, B and come out as B, a, b, because capital letters have lower byte
    // values. The order of the set calls leaves no trace in the output.
    XmlStruct s;
    s.set("b", std::make_unique<XmlInt>(2));
    s.set("a", std::make_unique<XmlBool>(true));
    s.set("B", std::make_unique<XmlString>("upper sorts first"));
    EXPECT_EQ(written(s),
        "<value><struct>\n"
        "  <member>\n    <name>B</name>\n    <value><string>upper sorts first</string></value>\n  </member>\n"
        "  <member>\n    <name>a</name>\n    <value><boolean>1</boolean></value>\n  </member>\n"
        "  <member>\n    <name>b</name>\n    <value><int>2</int></value>\n  </member>\n"
        "</struct></value>");
}

// One indent level is two blanks. Elements of an array are written at the array's own level, while
// the members of a struct go one level deeper, so the same node looks different depending on what
// encloses it.
TEST(XmlRpcWriterTest, NestedContainersKeepTheirIndentLevels)
{
    auto inner = std::make_unique<XmlStruct>();
    inner->set("id", std::make_unique<XmlInt>(-7));
    XmlArray array;
    array.add(std::make_unique<XmlBool>(false));
    array.add(std::move(inner));
    EXPECT_EQ(written(array, 1),
        "  <value><array><data>\n"
        "  <value><boolean>0</boolean></value>\n"
        "  <value><struct>\n"
        "    <member>\n      <name>id</name>\n      <value><int>-7</int></value>\n    </member>\n"
        "  </struct></value>\n"
        "  </data></array></value>");
    // Empty containers keep the line break after their opening tags.
    EXPECT_EQ(written(XmlArray{}), "<value><array><data>\n</data></array></value>");
    EXPECT_EQ(written(XmlStruct{}), "<value><struct>\n</struct></value>");
}

TEST(XmlRpcWriterTest, ScalarTextForms)
{
    struct Case {
        std::unique_ptr<XmlNode> node;
        std::string text;
    };
    // Floats are written with six significant digits, so 1234567 loses its last one and reads back
    // as 1234570. The exponent form starts below 0.0001, which is why -0.0001 stays plain and
    // 0.00001 does not. Dates are in UTC and may lie before 1970: -1 is the last second of 1969.
    // Apostrophes stay as they are, and empty base64 data still gets its line break.
    Case cases[] = {
        {std::make_unique<XmlFloat>(1.5f), "<value><double>1.5</double></value>"},
        {std::make_unique<XmlFloat>(0.1f), "<value><double>0.1</double></value>"},
        {std::make_unique<XmlFloat>(1234567.0f), "<value><double>1.23457e+06</double></value>"},
        {std::make_unique<XmlFloat>(-0.0001f), "<value><double>-0.0001</double></value>"},
        {std::make_unique<XmlFloat>(0.00001f), "<value><double>1e-05</double></value>"},
        {std::make_unique<XmlDateTime>(int64_t{1262682187}), "<value><dateTime.iso8601>20100105T09:03:07</dateTime.iso8601></value>"},
        {std::make_unique<XmlDateTime>(int64_t{0}), "<value><dateTime.iso8601>19700101T00:00:00</dateTime.iso8601></value>"},
        {std::make_unique<XmlDateTime>(int64_t{951782400}), "<value><dateTime.iso8601>20000229T00:00:00</dateTime.iso8601></value>"},
        {std::make_unique<XmlDateTime>(int64_t{-1}), "<value><dateTime.iso8601>19691231T23:59:59</dateTime.iso8601></value>"},
        {std::make_unique<XmlString>("Tom & \"Jerry\" <3 'x'"), "<value><string>Tom &amp; &quot;Jerry&quot; &lt;3 'x'</string></value>"},
        {std::make_unique<XmlInt>(INT32_MIN), "<value><int>-2147483648</int></value>"},
        {std::make_unique<XmlBase64>("", false), "<value><base64>\n</base64></value>"},
        {std::make_unique<XmlBase64>("hello", false), "<value><base64>\naGVsbG8=\n</base64></value>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(*c.node), c.text);
}

TEST(XmlRpcWriterTest, Base64BreaksLinesAt64AndIndentsClosingTag)
{
    // The last byte alone encodes to eA==, two characters and two padding signs. Indent level 2
    // puts four blanks before the opening and closing tags, but the data lines start at the
    // margin.
    const XmlBase64 blob(std::string(49, 'x'), false);
    // 48 bytes fill one 64-character line; the 49th starts a second line.
    EXPECT_EQ(written(blob, 2), "    <value><base64>\n"
        "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4\neA==\n    </base64></value>");
}

TEST(XmlRpcWriterTest, TagWritesTextAndChildrenOnTheirOwnLines)
{
    XmlTag root("methodResponse");
    auto params = std::make_unique<XmlTag>("params");
    params->addChild(std::make_unique<XmlInt>(1));
    root.addChild(std::move(params));
    // Set after the child was added, yet the text is written directly behind the opening tag and
    // before the children. Each child then starts a line of its own, one level deeper, and a tag
    // without text breaks the line straight away.
    root.setText("t");
    EXPECT_EQ(written(root), "<methodResponse>t\n  <params>\n    <value><int>1</int></value>\n  </params>\n</methodResponse>");
}
