/*
 * Checks a reader of text documents, from single tokens up to nested objects, arrays, dictionaries
 * and blobs. Most expectations are written out; the later tests also read one text several ways
 * and require the same result: whole from a string or in small pieces, through the token path or
 * in one step, keys as copies or as views, objects singly or in runs. To compare them, helpers
 * turn a complete read into one string of values and line numbers. The fixture repeats its tests
 * for each block method, and the reads report a closing brace through an end flag, separately from
 * failure.
 */
#include "brask/io/AsciiReader.h"
#include "brask/io/AsciiWriter.h"
#include "brask/io/NumberText.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"
#include "support/Documents.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "support/TextBlockMethods.h"
#include "support/TrickleInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace vx;
using test::TrickleInput;

namespace {

// "code:text" per token until the text runs out.
std::string tokens(const std::string& text, TextBlock::Method method)
{
    auto reader = test::readerOver(text, method);
    std::string out;
    // A word that touches the end of the text is not returned, because nextToken fails there, so
    // the sample texts end in a space, punctuation or a closing quote.
    while (reader->nextToken()) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(reader->token()) + ":" + reader->tokenText();
    }
    return out;
}

// The reader's tests run once for every method of classifying the text's blocks the processor
// has: each method takes its own way through the token scan.
class AsciiReaderTest : public ::testing::TestWithParam<TextBlock::Method> {
protected:
    // Collects the messages the reader traces; tests that compare them see the whole text gathered
    // since the test began or since the last clear.
    test::PlatformGuard guard;
    std::string traced() const { return const_cast<test::PlatformGuard&>(guard).debugOutput().text(); }
    // Receives the end flag of the reads: set when a "}" stood where the value or key was
    // expected. Each such read overwrites it, so it has to be checked before the next one.
    bool end = false;
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test's body from running, so an unavailable method is
        // never handed to a reader here.
        if (!TextBlock::available(method()))
            GTEST_SKIP() << "this processor has no " << test::textBlockMethodName(method()) << " method";
    }
    TextBlock::Method method() const { return GetParam(); }
    std::shared_ptr<AsciiReader> readerOver(const std::string& text) const { return test::readerOver(text, method()); }
};

} // namespace

// The suite is instantiated for the whole list of methods, available or not; SetUp sorts out at
// run time those this processor lacks.
INSTANTIATE_TEST_SUITE_P(
    Methods, AsciiReaderTest, ::testing::ValuesIn(test::textBlockMethods), test::textBlockMethodParamName);

TEST_P(AsciiReaderTest, Tokenizes)
{
    struct Case {
        const char* text;
        const char* tokens;
    };
    // Punctuation has its character code as token, such as 61 for "=", plain words and numbers are
    // 200 and strings 201. Keywords take 202 to 208 and are case sensitive, so "Object" is a plain
    // word. A slash stays in its word unless it opens a comment. In a string, \" becomes a quote,
    // while other backslashes are kept as they stand.
    const Case cases[] = {
        {"count=2;", "200:count 61:= 200:2 59:;"},
        {"count = 2 ;", "200:count 61:= 200:2 59:;"},
        {"true// comment\nx ", "206:true 200:x"},
        {"units/infantry ", "200:units/infantry"},
        {"units/ x/;y/{ a/\"q\" b/c/d,e// c\n", "200:units/ 200:x/ 59:; 200:y/ 123:{ 200:a/ 201:q 200:b/c/d 44:, 200:e"},
        {"/start ", "200:/start"},
        {"a/*c*/b ", "200:a 200:b"},
        {"a/* x **/b ", "200:a 200:b"},
        {"-1.5e3,vec2(", "200:-1.5e3 44:, 200:vec2 40:("},
        {"object defined array _dictionary true false blob Object ",
            "202:object 203:defined 204:array 205:_dictionary 206:true 207:false 208:blob 200:Object"},
        {"\"true\"", "201:true"},
        {"\"say \\\"hi\\\"\"", "201:say \"hi\""},
        {"\"c:\\dir\\\\x\"", "201:c:\\dir\\\\x"},
        {"\"two\nlines // not a comment\"", "201:two\nlines // not a comment"},
        {"x\"s\"", "200:x 201:s"},
        {"a\r\n\tb ", "200:a 200:b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.text, method()), c.tokens) << c.text;
}

TEST_P(AsciiReaderTest, EndOfDataInsideATokenIsAReadError)
{
    // The reader cannot know that "word" is complete without a byte after it, so running out of
    // text here is reported as an error and not as a last token.
    auto reader = readerOver("word");
    EXPECT_FALSE(reader->nextToken());
    EXPECT_EQ(traced(), "error reading from stream\n");
}

TEST_P(AsciiReaderTest, ReadsKeysAndLabels)
{
    auto reader = readerOver("key=1;\n\"quoted key\" = 2; } ;");
    std::string key;
    int32_t value = 0;
    // Line numbers start at 0: they count the line feeds passed.
    EXPECT_EQ(reader->lineNumber(), 0);
    ASSERT_TRUE(reader->readKey(key, end));
    EXPECT_EQ(key, "key");
    ASSERT_TRUE(reader->readInt(value, end, true));
    EXPECT_TRUE(reader->expectKey("quoted key"));
    EXPECT_EQ(reader->lineNumber(), 1);
    ASSERT_TRUE(reader->readInt(value, end, true));
    // A "}" in place of a key is a success with end set; the ";" after it is a failure with end
    // cleared. Callers need both results to tell a closed scope from bad text.
    EXPECT_TRUE(reader->readKey(key, end));
    EXPECT_TRUE(end);
    EXPECT_FALSE(reader->readKey(key, end));
    EXPECT_FALSE(end);

    std::string name;
    bool defined = true;
    bool empty = false;
    // "[Foo]" and "object \"Bar\"" both name an object that is not defined elsewhere; the word
    // "defined" before a name is what sets the flag.
    auto labels = readerOver("[Foo] defined units/infantry; object \"Bar\" x }");
    ASSERT_TRUE(labels->readLabel(name, defined, end));
    EXPECT_EQ(name, "Foo");
    EXPECT_FALSE(defined);
    ASSERT_TRUE(labels->readLabel(name, defined, end));
    EXPECT_EQ(name, "units/infantry");
    EXPECT_TRUE(defined);
    // The ";" right after the label stands for a missing scope: the read succeeds, reports empty
    // and opens nothing to be closed later.
    ASSERT_TRUE(labels->readScopeStart(empty));
    EXPECT_TRUE(empty);
    ASSERT_TRUE(labels->readLabel(name, defined, end));
    EXPECT_EQ(name, "Bar");
    // A bare "x" is no label, yet the failed read has consumed it, so the next one meets the "}".
    EXPECT_FALSE(labels->readLabel(name, defined, end));
    EXPECT_TRUE(labels->readLabel(name, defined, end));
    EXPECT_TRUE(end);
}

TEST_P(AsciiReaderTest, ReadsPlainValues)
{
    auto reader = readerOver("true; false; 12abc; abc; -1; 4294967295; 2147483648; 1.5; -0.25; 2e2; x; \"s\"; word;");
    bool flag = false;
    int32_t number = 7;
    uint32_t unsignedNumber = 0;
    float real = 0;
    std::string text;
    // The last argument asks for the ";" after the value. It is consumed with the value, which
    // leaves the reader at the start of the next one.
    ASSERT_TRUE(reader->readBool(flag, end, true));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(reader->readBool(flag, end, true));
    EXPECT_FALSE(flag);
    // The number ends at the first byte that does not fit, so "12abc" gives 12 and the rest of the
    // word is ignored.
    ASSERT_TRUE(reader->readInt(number, end, true));
    EXPECT_EQ(number, 12);
    ASSERT_TRUE(reader->readInt(number, end, true)); // no number: value unchanged
    EXPECT_EQ(number, 12);
    // A negative number wraps into the unsigned range: -1 becomes 4294967295.
    ASSERT_TRUE(reader->readUnsigned(unsignedNumber, end, true));
    EXPECT_EQ(unsignedNumber, 4294967295u);
    ASSERT_TRUE(reader->readUnsigned(unsignedNumber, end, true));
    EXPECT_EQ(unsignedNumber, 4294967295u);
    ASSERT_TRUE(reader->readUnsigned(unsignedNumber, end, true));
    EXPECT_EQ(unsignedNumber, 2147483648u);
    ASSERT_TRUE(reader->readFloat(real, end, true));
    EXPECT_EQ(real, 1.5f);
    ASSERT_TRUE(reader->readFloat(real, end, true));
    EXPECT_EQ(real, -0.25f);
    ASSERT_TRUE(reader->readFloat(real, end, true));
    EXPECT_EQ(real, 200.0f);
    // "x" holds no number; the read succeeds and leaves the 200 of the read before.
    ASSERT_TRUE(reader->readFloat(real, end, true));
    EXPECT_EQ(real, 200.0f);
    ASSERT_TRUE(reader->readString(text, end, true));
    EXPECT_EQ(text, "s");
    // A bare word is accepted as a string just like a quoted one.
    ASSERT_TRUE(reader->readString(text, end, true));
    EXPECT_EQ(text, "word");
    EXPECT_FALSE(end);
}

// A key's "=", a value's ";" and an int are read in place where the writer puts them; every other
// spacing, a comment or a long number read as the token path reads them.
TEST_P(AsciiReaderTest, KeysAndIntsReadAlikeInEveryForm)
{
    // The lengths lie around the point where an int can overflow: nine digits always fit, ten may
    // not. The others have signs, leading zeros, no digits at all or text after the digits.
    const char* numbers[] = {"0", "-0", "42", "-42", "007", "+5", "999999999", "-999999999", "1000000000",
        "2147483648", "-2147483649", "99999999999999999999", "-", "12abc", "1.5"};
    for (const char* number : numbers) {
        int32_t expected = 7;
        // Both values start at 7, so a text without digits, such as "-", must leave the reader's
        // value exactly as parseInt leaves its own.
        NumberText::parseInt(number, expected);
        // The number takes the place of "%": packed, spaced, spread over lines and with comments
        // between the parts.
        for (const char* form : {"k=%;", "k = % ;", "k\n=\n%\n;", "k/**/=/**/%/**/;"}) {
            std::string text = form;
            text.replace(text.find('%'), 1, number);
            auto reader = readerOver(text + " next;");
            std::string key;
            int32_t value = 7;
            ASSERT_TRUE(reader->readKey(key, end)) << text;
            EXPECT_EQ(key, "k") << text;
            ASSERT_TRUE(reader->readInt(value, end, true)) << text;
            EXPECT_EQ(value, expected) << text;
            ASSERT_TRUE(reader->nextToken()) << text;
            // Finding "next" shows that the ";" was consumed, and nothing beyond it.
            EXPECT_EQ(reader->tokenText(), "next") << text;
        }
    }
    std::string key;
    int32_t value = 0;
    // Without a "=" directly after it, the word is not a key, whether a value or a ";" follows.
    EXPECT_FALSE(readerOver("k 1; next")->readKey(key, end));
    EXPECT_FALSE(readerOver("k;1; next")->readKey(key, end));
    // A colon belongs to the word, so the value here is the token "1:" and the token after it is
    // "next", not the required ";".
    auto reader = readerOver("k=1: next");
    ASSERT_TRUE(reader->readKey(key, end));
    EXPECT_FALSE(reader->readInt(value, end, true));
}

// A key read as a view is the key readKey reads, in every form and over every stream: where the
// stream lends its bytes and where it hands them out in pieces the reader's buffer takes in turn.
// The view still shows the key once its value is read.
TEST_P(AsciiReaderTest, KeyViewsReadAsKeysWhateverTheStream)
{
    struct Case {
        const char* text;
        bool ok;
        bool end;
        const char* key;
    };
    // The expected key is empty where the read fails or meets the "}". The word "true" is a
    // keyword and therefore no key, although a "=" follows it.
    const Case cases[] = {
        {"count = 7;", true, false, "count"},
        {"\n\t\t\tcount=7;", true, false, "count"},
        {"visibilityRequiredForTargeting = 7;", true, false, "visibilityRequiredForTargeting"},
        {"\"quoted key\" = 7;", true, false, "quoted key"},
        {"k/* comment */ = 7;", true, false, "k"},
        {"units/infantry = 7;", true, false, "units/infantry"},
        {"// line\nk\n=\n7;", true, false, "k"},
        {"\t} k = 7;", true, true, ""},
        {"k 7;", false, false, ""},
        {"true = 7;", false, false, ""},
    };
    for (const Case& c : cases) {
        // A word first, so that the key is read from a buffer already filled, and words after, so
        // that a refill fills it again. Piece 0: the whole text lent by a string stream. Pieces of
        // 10 end just after "x count =", so that the value's read refills the buffer the key was
        // found in.
        const std::string text = std::string("x ") + c.text + " trailing words";
        for (const size_t piece : {0, 1, 3, 10, 64}) {
            // A stream is used up by its reader, so each of the two gets one of its own over the
            // same text.
            const auto stream = [&]() -> std::shared_ptr<InputStream> {
                if (piece == 0)
                    return std::make_shared<StringInput>(text);
                return std::make_shared<TrickleInput>(text, piece);
            };
            AsciiReader byCopy(stream(), method());
            AsciiReader byView(stream(), method());
            // Takes the leading "x" from both readers, so that they stand at the same place before
            // the key.
            ASSERT_TRUE(byCopy.nextToken() && byView.nextToken());
            std::string key = "before";
            std::string storage = "before";
            // A view owns no bytes: the reader and the storage string must both outlive its last
            // use, which is the check after the value.
            std::string_view view;
            bool copyEnd = false;
            bool viewEnd = false;
            EXPECT_EQ(byCopy.readKey(key, copyEnd), c.ok) << c.text << " pieces of " << piece;
            ASSERT_EQ(byView.readKeyView(view, storage, viewEnd), c.ok) << c.text << " pieces of " << piece;
            // After a failure there is no key to compare, and after an end there is no value to
            // read.
            if (!c.ok)
                continue;
            EXPECT_EQ(copyEnd, c.end) << c.text << " pieces of " << piece;
            ASSERT_EQ(viewEnd, c.end) << c.text << " pieces of " << piece;
            if (c.end)
                continue;
            EXPECT_EQ(key, c.key) << c.text << " pieces of " << piece;
            EXPECT_EQ(view, c.key) << c.text << " pieces of " << piece;
            int32_t value = 0;
            ASSERT_TRUE(byView.readInt(value, viewEnd, true)) << c.text << " pieces of " << piece;
            EXPECT_EQ(value, 7) << c.text << " pieces of " << piece;
            EXPECT_EQ(view, c.key) << c.text << " pieces of " << piece << ", after its value";
        }
    }
}

TEST_P(AsciiReaderTest, FloatsOutOfRangeAndHexadecimalReadAsTheCLibraryReadsThem)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float value;
    };
    // 1e40 is beyond the largest float and becomes infinity, 1e-50 falls to a zero that keeps its
    // sign, and 1e-40 survives as a denormal. In hexadecimal the exponent is a power of two: 0x1p3
    // is 1 * 8, and -0X1.8p1 is -1.5 * 2 = -3.
    const Case cases[] = {
        {"1e40", inf}, {"-1e40", -inf}, {"1e-50", 0.0f}, {"-1e-50", -0.0f}, {"0x8", 8.0f}, {"0x1p3", 8.0f},
        {"-0X1.8p1", -3.0f}, {"+2.5", 2.5f}, {"1e-40", 1e-40f}, {"inf", inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reader = readerOver(std::string(c.text) + ";");
        // A start value that no case expects, so a read that left the value alone would be
        // noticed.
        float value = 42.0f;
        ASSERT_TRUE(reader->readFloat(value, end, true));
        EXPECT_EQ(value, c.value);
        // The sign is compared separately because -0.0f equals 0.0f.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
    // A NaN is unequal even to itself, so it cannot go through the table's comparison.
    auto reader = readerOver("nan;");
    float value = 42.0f;
    ASSERT_TRUE(reader->readFloat(value, end, true));
    EXPECT_TRUE(std::isnan(value));
}

TEST_P(AsciiReaderTest, RejectsWrongValueForms)
{
    struct Case {
        const char* text;
        bool (*read)(AsciiReader&, bool&);
    };
    // Kinds are not converted: a number or a quoted "true" is no bool, a quoted number is no int
    // and the keyword true is no string. The other rows lack the ";" or the opening brace, have
    // the wrong count of components or give a negative size.
    const Case cases[] = {
        {"1;", [](AsciiReader& r, bool& e) { bool v; return r.readBool(v, e, true); }},
        {"\"true\";", [](AsciiReader& r, bool& e) { bool v; return r.readBool(v, e, true); }},
        {"true }", [](AsciiReader& r, bool& e) { bool v; return r.readBool(v, e, true); }},
        {"\"1\";", [](AsciiReader& r, bool& e) { int32_t v; return r.readInt(v, e, true); }},
        {"1 2", [](AsciiReader& r, bool& e) { int32_t v; return r.readInt(v, e, true); }},
        {"true;", [](AsciiReader& r, bool& e) { std::string v; return r.readString(v, e, true); }},
        {"vec2(1, 2, 3);", [](AsciiReader& r, bool& e) { Vector2 v; return r.readVec2(v, e, true); }},
        {"vec3(1, 2);", [](AsciiReader& r, bool& e) { Vector3 v; return r.readVec3(v, e, true); }},
        {"blob[-1]", [](AsciiReader& r, bool& e) { int32_t v; return r.readBlobSize(v, e); }},
        {"array (", [](AsciiReader& r, bool& e) { return r.readArrayStart(e); }},
        {"_dictionary;", [](AsciiReader& r, bool& e) { return r.readDictionaryStart(e); }},
    };
    for (const Case& c : cases) {
        auto reader = readerOver(c.text);
        bool e = false;
        // None of these texts may pass as the end of a scope either: the read itself must return
        // false.
        EXPECT_FALSE(c.read(*reader, e)) << c.text;
    }
}

TEST_P(AsciiReaderTest, ClosingBraceEndsEveryValueRead)
{
    auto reader = readerOver("}}}}}}}}}}}");
    bool flag;
    int32_t number;
    uint32_t unsignedNumber;
    float real;
    std::string text;
    Vector2 v2;
    Vector3 v3;
    int32_t size;
    // The elements of a braced list are evaluated from left to right, so the reads consume the
    // braces in the order written, one for each read. No scope is open, and the braces are still
    // accepted as ends.
    const std::vector<bool> results = {reader->readBool(flag, end, true) && end,
        reader->readInt(number, end, true) && end, reader->readUnsigned(unsignedNumber, end, true) && end,
        reader->readFloat(real, end, true) && end, reader->readString(text, end, true) && end,
        reader->readVec2(v2, end, true) && end, reader->readVec3(v3, end, true) && end,
        reader->readBlobSize(size, end) && end, reader->readArrayStart(end) && end,
        reader->readDictionaryStart(end) && end};
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_TRUE(results[i]) << i;
    // The expecting form has no end flag to report through, so for it the last "}" is a failure.
    EXPECT_FALSE(reader->expectArrayStart());

    // Each "}" on a line of its own closes one scope, and its line feed is counted, whichever read
    // meets it.
    auto lines = readerOver("\n\t}\n\t}\n\t}\n\t}\n\t}\n\t}\n\t}\n}");
    // Opens eight scopes by hand, without any "{" in the text, to match the eight braces. Each
    // read below must then lower the depth by one, down to zero.
    for (int i = 0; i < 8; ++i)
        lines->enterScope();
    std::string name;
    bool defined = false;
    Vector2i v2i;
    const std::vector<bool> ends = {lines->readKey(text, end) && end, lines->readLabel(name, defined, end) && end,
        lines->readBool(flag, end, true) && end, lines->readInt(number, end, true) && end,
        lines->readString(text, end, true) && end, lines->readVec2i(v2i, end, false) && end,
        lines->readUnsigned(unsignedNumber, end, true) && end, lines->readKey(text, end) && end};
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_TRUE(ends[i]) << i;
    EXPECT_EQ(lines->depth(), 0);
    EXPECT_EQ(lines->lineNumber(), 8);
    // The brace stays the current token after the read that met it, just as if nextToken had
    // returned it.
    EXPECT_EQ(lines->token(), '}');
}

TEST_P(AsciiReaderTest, ReadsVectors)
{
    auto reader = readerOver("vec2(1.5, -2); vec2i(3, -4); vec3(1,2,3); vec3i(5, 6, 7); vec4(0.25, 0.5, 0.75, 1);"
                             "vec3(1, 2, 3) x ");
    Vector2 v2;
    Vector2i v2i;
    Vector3 v3;
    Vector3i v3i;
    Vector4 v4;
    ASSERT_TRUE(reader->readVec2(v2, end, true));
    EXPECT_EQ(v2.x, 1.5f);
    EXPECT_EQ(v2.y, -2.0f);
    ASSERT_TRUE(reader->readVec2i(v2i, end, true));
    EXPECT_EQ(v2i.y, -4);
    ASSERT_TRUE(reader->readVec3(v3, end, true));
    EXPECT_EQ(v3.z, 3.0f);
    ASSERT_TRUE(reader->readVec3i(v3i, end, true));
    EXPECT_EQ(v3i.x, 5);
    EXPECT_EQ(v3i.z, 7);
    ASSERT_TRUE(reader->readVec4(v4, end, true));
    EXPECT_EQ(v4.x, 0.25f);
    EXPECT_EQ(v4.w, 1.0f);
    // The last vector is followed by "x" where the ";" is required, so the read fails although the
    // vector itself is well formed.
    EXPECT_FALSE(reader->readVec3(v3, end, true));

    // Drops the message left by the failure above, so that the comparisons below see their own
    // messages alone.
    guard.debugOutput().clear();
    auto wrong = readerOver("vec3(1, 2, 3); vec2i(1, 2) x");
    EXPECT_FALSE(wrong->readVec2(v2, end, true));
    EXPECT_EQ(traced(), "expecting vec2\n");
    wrong = readerOver("vec2i(1, 2) x ");
    EXPECT_FALSE(wrong->readVec2i(v2i, end, true));
    // The trace is not cleared between the two failures, so it holds both messages. The second
    // shows that the vec2i was read and that only its terminator was missing.
    EXPECT_EQ(traced(), "expecting vec2\nterminator not found after vec2i\n");
}

// A vector read whole in its plain form and one the token path reads (comments, line breaks, a
// keyword in place of a number, no terminator) give the same values, lines and next token.
TEST_P(AsciiReaderTest, ReadsVectorsInEveryForm)
{
    struct Case {
        const char* text;
        bool terminated;
        bool ok;
        int line;
    };
    const Case cases[] = {
        {"vec2i(7, -8); next ", true, true, 0},
        {"vec2i (7,-8) ; next ", true, true, 0},
        {"vec2i(\n7,\n-8\n);\nnext ", true, true, 4},
        {"vec2i(7/*c*/, -8); next ", true, true, 0},
        {"vec2i(7, // c\n-8); next ", true, true, 1},
        {"vec2i(7, -8) next ", false, true, 0},
        {"vec2i(7, true); next ", true, false, 0},
        {"vec2i(7, -8 next ", true, false, 0},
    };
    for (const Case& c : cases) {
        auto reader = readerOver(c.text);
        Vector2i value{1, 2};
        EXPECT_EQ(reader->readVec2i(value, end, c.terminated), c.ok) << c.text;
        if (!c.ok) {
            // A failed read leaves the caller's value whole: the 7 that was read first must not
            // replace the 1.
            EXPECT_EQ(value, (Vector2i{1, 2})) << c.text;
            continue;
        }
        EXPECT_FALSE(end);
        EXPECT_EQ(value, (Vector2i{7, -8})) << c.text;
        ASSERT_TRUE(reader->nextToken()) << c.text;
        EXPECT_EQ(reader->tokenText(), "next") << c.text;
        EXPECT_EQ(reader->lineNumber(), c.line) << c.text;
    }
}

TEST_P(AsciiReaderTest, ReadsBlobsInBothForms)
{
    struct Case {
        const char* text;
        int32_t size;
        std::vector<uint8_t> bytes;
    };
    // "AQIDBAU=" is base64 for the bytes 1 to 5, and white space may split it. The size decides
    // how much is kept: "AQID" holds three bytes, of which blob[2] keeps two. "/+//" decodes to ff
    // ef ff, so the "//" in it must be read as data and not as a comment.
    const Case cases[] = {
        {"blob[5]\n\t\tAQID\n\t\tBAU=;", 5, {1, 2, 3, 4, 5}},
        {"<5> AQIDBAU=;", 5, {1, 2, 3, 4, 5}},
        {"blob[2] AQID;", 2, {1, 2}},
        {"blob[2] /+//;", 2, {0xff, 0xef}},
        {"blob[0];", 0, {}},
    };
    for (const Case& c : cases) {
        auto reader = readerOver(std::string(c.text) + " next ");
        int32_t size = -1;
        ASSERT_TRUE(reader->readBlobSize(size, end)) << c.text;
        ASSERT_EQ(size, c.size);
        // The size is read first so that the caller can provide the space; readBlobData writes
        // that many bytes into it.
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        // This call is needed for an empty blob too, as it takes the ";" that follows.
        ASSERT_TRUE(reader->readBlobData(bytes.data(), size, true)) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
        ASSERT_TRUE(reader->nextToken());
        EXPECT_EQ(reader->tokenText(), "next");
    }
}

TEST_P(AsciiReaderTest, SkipsEveryValueFormToTheNextKey)
{
    // The string holds a ";" and a "}" that must not end the value, and the blob data starts with
    // "//", which must not be skipped as a comment. A value with a scope ends at its matching "}"
    // without a ";", so nested braces have to be counted.
    const char* values[] = {
        "12;",
        "\"a ; } string\";",
        "vec3(1, 2, 3);",
        "blob[4] //8A+w==;",
        "<4> //8A+w==;",
        "defined units/infantry;",
        "defined units/infantry { hp = 3; }",
        "object Child { enabled = true; inner = object X { a = 1; } data = blob[2] //8=; }",
        "[Child] { a = 1; }",
        "array { \"normal\"; \"antiair\"; }",
        "_dictionary { \"first\" = object Entry { rate = 2; } }",
    };
    for (const char* value : values) {
        auto reader = readerOver(std::string("unknown = ") + value + "\n next = 5; }");
        std::string key;
        // Reading the key also takes its "=", which leaves the reader where skipValue has to
        // start: at the value.
        ASSERT_TRUE(reader->readKey(key, end));
        ASSERT_TRUE(reader->skipValue()) << value;
        // The next key can be read only if the skip stopped right behind the value, neither inside
        // it nor later.
        ASSERT_TRUE(reader->expectKey("next")) << value;
        int32_t next = 0;
        ASSERT_TRUE(reader->readInt(next, end, true));
        EXPECT_EQ(next, 5);
    }
    // A "}" is not a value, and text that ends inside an open scope is not a complete one; neither
    // counts as skipped.
    auto missing = readerOver("} next = 1;");
    EXPECT_FALSE(missing->skipValue());
    auto cut = readerOver("object X { a = 1;");
    EXPECT_FALSE(cut->skipValue());
}

TEST_P(AsciiReaderTest, ReadsTheExampleDocument)
{
    auto reader = readerOver(R"(
object Example
{
	name = "infantry";
	count = 2;
	scale = 1.500000;
	offset = vec3(0.000000, 1.000000, 0.000000);
	names = array
	{
		"normal";
		"antiair";
	}
	child = object Child
	{
		enabled = true;
	}
	table = _dictionary
	{
		"first" = object Entry
		{
			rate = 2;
		}
	}
	data = blob[3]
		AQID;
	template = defined units/infantry;
})");
    std::string name, text;
    bool defined = false, empty = false;
    ASSERT_TRUE(reader->readLabel(name, defined, end));
    EXPECT_EQ(name, "Example");
    ASSERT_TRUE(reader->readScopeStart(empty));
    EXPECT_EQ(reader->depth(), 1);
    ASSERT_TRUE(reader->expectKey("name"));
    ASSERT_TRUE(reader->expectString(text));
    EXPECT_EQ(text, "infantry");
    int32_t count = 0;
    ASSERT_TRUE(reader->expectKey("count"));
    ASSERT_TRUE(reader->readInt(count, end, true));
    EXPECT_EQ(count, 2);
    float scale = 0;
    ASSERT_TRUE(reader->expectKey("scale"));
    ASSERT_TRUE(reader->readFloat(scale, end, true));
    EXPECT_EQ(scale, 1.5f);
    Vector3 offset;
    ASSERT_TRUE(reader->expectKey("offset"));
    ASSERT_TRUE(reader->readVec3(offset, end, true));
    EXPECT_EQ(offset.y, 1.0f);
    ASSERT_TRUE(reader->expectKey("names"));
    ASSERT_TRUE(reader->expectArrayStart());
    std::vector<std::string> names;
    // The closing brace is a successful read, so the result alone would not stop the loop at the
    // right place; end does, before anything is added for the brace.
    while (reader->readString(text, end, true) && !end)
        names.push_back(text);
    EXPECT_EQ(names, (std::vector<std::string>{"normal", "antiair"}));
    ASSERT_TRUE(reader->expectKey("child"));
    ASSERT_TRUE(reader->readLabel(name, defined, end));
    EXPECT_EQ(name, "Child");
    ASSERT_TRUE(reader->readScopeStart(empty));
    bool enabled = false;
    ASSERT_TRUE(reader->expectKey("enabled"));
    ASSERT_TRUE(reader->readBool(enabled, end, true));
    EXPECT_TRUE(enabled);
    // Reads the "}" of the child. Each scope must be read to its end like this before the keys of
    // the outer object can follow.
    ASSERT_TRUE(reader->readKey(text, end) && end);
    ASSERT_TRUE(reader->expectKey("table"));
    ASSERT_TRUE(reader->readDictionaryStart(end));
    // A dictionary key is read as a string without a terminator, because a "=" follows it;
    // readEquals then takes that sign.
    ASSERT_TRUE(reader->readString(text, end, false));
    EXPECT_EQ(text, "first");
    ASSERT_TRUE(reader->readEquals());
    ASSERT_TRUE(reader->skipValue());
    // In place of a second key stands the "}" of the dictionary.
    ASSERT_TRUE(reader->readString(text, end, false) && end);
    ASSERT_TRUE(reader->expectKey("data"));
    int32_t size = 0;
    ASSERT_TRUE(reader->readBlobSize(size, end));
    uint8_t data[3] = {};
    ASSERT_TRUE(reader->readBlobData(data, size, true));
    // "AQID" decodes to 1, 2, 3.
    EXPECT_EQ(data[2], 3);
    ASSERT_TRUE(reader->expectKey("template"));
    ASSERT_TRUE(reader->readLabel(name, defined, end));
    EXPECT_TRUE(defined);
    EXPECT_EQ(name, "units/infantry");
    // The ";" after the name means that no scope was opened, so the next "}" already belongs to
    // Example.
    ASSERT_TRUE(reader->readScopeStart(empty) && empty);
    ASSERT_TRUE(reader->readKey(text, end) && end);
    // Every scope opened above has been closed again, by a key or string read, by the array loop
    // or inside skipValue.
    EXPECT_EQ(reader->depth(), 0);
    // A reader over text in memory has no file to name.
    EXPECT_EQ(reader->sourceName(), "");
}

TEST_P(AsciiReaderTest, RefusesNestingBeyondTheLimit)
{
    std::string text;
    // Writes one opening more than the limit allows, because the loop includes maxDepth itself.
    for (int i = 0; i <= AsciiReader::maxDepth; ++i)
        text += "array {";
    auto reader = readerOver(text);
    int opened = 0;
    // The arrays are never closed, so each round goes one level deeper. The message checked below
    // shows that the loop ended at the limit and not because the text ran out.
    while (reader->expectArrayStart())
        ++opened;
    EXPECT_EQ(opened, AsciiReader::maxDepth);
    EXPECT_EQ(traced(), "objects nested too deeply\n");
}

TEST_P(AsciiReaderTest, NumbersIgnoreTheProcessLocale)
{
    // Numbers are parsed alike after every method: one run is enough for what costs a locale.
    if (method() != TextBlock::fastest())
        GTEST_SKIP() << "run with the fastest method only";
    // A locale with a decimal comma: an installed one, else one built here for this test.
    test::TempDir dir;
    // A later setlocale call may overwrite the text this pointer refers to, so the name is copied
    // before the locale changes.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // The locale is compiled into the test's temporary folder with its output discarded. If
        // the tool is missing or fails, the probe below notices and the test is skipped.
        const std::string build = "localedef -i de_DE -f UTF-8 '" + dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(build.c_str()) == 0) {
            ::setenv("LOCPATH", dir.path().c_str(), 1);
            // LOCPATH tells the C library where to look for the new locale; it is set around this
            // one call, so that later lookups do not depend on the temporary folder.
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
            ::unsetenv("LOCPATH");
        }
    }
    // Asks the C library itself instead of relying on the calls above: under a decimal comma it
    // prints 1.5 as "1,5". One check covers the installed locale, the built one and the case that
    // neither took effect.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (std::string(probe) != "1,5") {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma available";
    }
    // A parser that followed the locale would stop at the point and give 1 instead of 1.5.
    auto reader = readerOver("1.5;");
    float value = 0;
    const bool read = reader->readFloat(value, end, true);
    auto out = std::make_shared<StringOutput>();
    AsciiWriter writer(out);
    writer.writeFloat(-2.25f, false);
    // The locale belongs to the whole process, so it is put back before the first check; the
    // results were kept in locals until then.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(read);
    EXPECT_EQ(value, 1.5f);
    // The writer puts its "A0" line before the first value and prints six decimals, with a point
    // under the comma locale too.
    EXPECT_EQ(out->str(), "A0\n-2.250000");
}

namespace {

// "code:text@line" per token, then the blob that follows the tokens.
std::string readAll(AsciiReader& reader)
{
    std::string out;
    // The word "stop" marks the place where a blob follows and is not itself recorded. Without it
    // the loop would run into the blob and read its data as tokens.
    while (reader.nextToken() && reader.tokenText() != "stop")
        out += std::to_string(reader.token()) + ":" + reader.tokenText() + "@" + std::to_string(reader.lineNumber()) + " ";
    int32_t size = 0;
    bool end = false;
    // The buffer takes 8 bytes, so the texts given to this helper must not hold a larger blob.
    uint8_t blob[8] = {};
    if (reader.readBlobSize(size, end) && reader.readBlobData(blob, size, true))
        out += "blob " + std::string(reinterpret_cast<char*>(blob), static_cast<size_t>(size));
    out += " @" + std::to_string(reader.lineNumber());
    // What follows the blob is listed without line numbers; it shows that reading resumes at the
    // right byte.
    while (reader.nextToken())
        out += " " + reader.tokenText();
    return out;
}

} // namespace

TEST_P(AsciiReaderTest, ReadsAlikeWhateverPiecesTheStreamDelivers)
{
    const std::string text = "object HexState\n{\n\tcount = 2;\n\tname = \"say \\\"hi\\\"\nthere\";\n"
                             "\tunits/infantry/* block\n*/ vec2(1.5,-2) true// line\n\t_dictionary{x=y}\n"
                             "\t\"c:\\dir\\\\x\" a/b/c a//c\n\tunits/ x/;y/{ a/\"q\" b/c/*d*/e/\n\nstop blob[5]\n\tYWJj\n\tZGU=\n;\ttail words\r\n}";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    const std::string expected = readAll(whole);
    // The whole read serves as the reference for the pieces, so a few known results are checked in
    // it first; otherwise a mistake common to both would go unnoticed.
    EXPECT_NE(expected.find("201:say \"hi\"\nthere@4"), std::string::npos) << expected;
    EXPECT_NE(expected.find("blob abcde @14 tail words }"), std::string::npos) << expected;
    for (const size_t piece : {1, 2, 3, 5, 7, 64}) {
        AsciiReader reader(std::make_shared<TrickleInput>(text, piece), method());
        EXPECT_EQ(readAll(reader), expected) << "pieces of " << piece;
    }
}

// Deep line starts (tab runs longer than eight and than the 64 bytes the reader classifies at a
// time, spaces and carriage returns among them) are skipped with their line feeds counted, wherever
// the stream's pieces cut them.
TEST_P(AsciiReaderTest, DeepLineStartsReadAlikeWhateverPiecesTheStreamDelivers)
{
    // With "stop" at the very start, everything after the empty blob lands in the list of
    // remaining tokens.
    std::string text = "stop blob[0];";
    for (const size_t tabs : {0, 1, 7, 8, 9, 16, 23, 40, 63, 64, 65, 130}) {
        text += "\n" + std::string(tabs, '\t') + "k" + std::to_string(tabs) + " =\t \r\n" + std::string(tabs, '\t') + "v;";
    }
    // The text ends in white space, which must be skipped without adding a token.
    text += "\n\n\t\t\t\t\t\t\t\t\t\t";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    const std::string expected = readAll(whole);
    // Two spaces follow "blob" because the blob is empty and the line number brings a space of its
    // own.
    EXPECT_EQ(expected.substr(0, 18), "blob  @0 k0 = v ; ") << expected;
    EXPECT_NE(expected.find("k40 = v ;"), std::string::npos) << expected;
    int line = 1;
    AsciiReader lines(std::make_shared<StringInput>(text), method());
    while (lines.nextToken()) {
        if (lines.tokenText() == "k40")
            line = lines.lineNumber();
    }
    // Each entry has a line feed before its key and another after its "=". Seven entries come
    // before k40, so its line is 2 * 7 + 1 = 15.
    EXPECT_EQ(line, 15);
    for (const size_t piece : {1, 3, 8, 9, 64, 100}) {
        AsciiReader reader(std::make_shared<TrickleInput>(text, piece), method());
        EXPECT_EQ(readAll(reader), expected) << "pieces of " << piece;
    }
}

// Words and strings longer than the 16 and 64 bytes the reader looks at in one step: every byte
// that ends a word, word bytes that look like one ('-', '.', ':', '?', control and UTF-8 bytes), and
// line feeds and escapes at every place of a string read as the byte-by-byte path reads them, on
// the same lines.
TEST_P(AsciiReaderTest, LongWordsAndStringsReadAlikeWhateverPiecesTheStreamDelivers)
{
    // The literal is split after \xA9 because the letters "abcdef" would otherwise be taken as
    // further digits of that escape.
    std::string word = "k-1.5e3:?\x01\xC3\xA9" "abcdefghijklmnopqrstuvwxyz_0123456789";
    // Grows the word to at least 200 bytes from its own middle part, so the bytes that merely look
    // like an ending return at other places as well.
    while (word.size() < 200)
        word += word.substr(3, 45);
    std::string text;
    // Each length lies on, just below or just above a multiple of 16, except the last, so the
    // ending falls on both sides of a step's limit.
    for (const size_t size : {15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 200}) {
        for (const char* end : {"\t", "\n", "\r", " ", "(", ")", "<", ">", "=", ",", ";", "[", "]", "{", "}", "\"q\"", "/x ",
                 "//c\n", "/*c*/"})
            text += "\n" + word.substr(0, size) + end;
        // The first string has its line feed after "feed" bytes, the second an escaped quote after
        // "size" bytes. The count of "t" stays between 1 and size: for size 32 and feed 17 it is
        // 32 - 17 = 15, the string looked for below.
        for (const size_t feed : {0, 1, 14, 15, 16, 17, 31})
            text += "\n\"" + std::string(feed, 's') + "\n" + std::string(size - feed % size, 't') + "\" \"" +
                std::string(size, 'u') + "\\\"" + std::string(feed, 'v') + "\"";
    }
    text += "\nlast stop blob[0];";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    const std::string expected = readAll(whole);
    EXPECT_NE(expected.find(" 200:k-1.5e3:?\x01\xC3\xA9" "abcd@41 40:(@41 "), std::string::npos) << expected;
    EXPECT_NE(expected.find(" 201:" + std::string(17, 's') + "\n" + std::string(15, 't') + "@"), std::string::npos)
        << expected;
    EXPECT_NE(expected.find(" 201:" + std::string(33, 'u') + "\"" + std::string(31, 'v') + "@"), std::string::npos)
        << expected;
    // No line feed comes after this word, so its line is the number of feeds in the whole text.
    EXPECT_NE(expected.find(" 200:last@" + std::to_string(std::count(text.begin(), text.end(), '\n')) + " "),
        std::string::npos) << expected;
    for (const size_t piece : {1, 3, 16, 17, 64, 100}) {
        AsciiReader reader(std::make_shared<TrickleInput>(text, piece), method());
        EXPECT_EQ(readAll(reader), expected) << "pieces of " << piece;
    }
}

// Every byte value inside a word, at every place of the wider steps that look for a word's end and
// right after a one-byte word, reads as the byte-by-byte path reads it.
TEST_P(AsciiReaderTest, EveryByteEndsAWordOrNotAsTheBytePathDecides)
{
    std::string text;
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        // Comments and strings would swallow what follows; their own cases are above.
        if (byte == '/' || byte == '"')
            continue;
        // The places put the byte at the start, at the last position and just past the limits of
        // 16, 32 and 64 byte steps.
        for (const size_t place : {1, 2, 15, 16, 17, 31, 63, 64, 65})
            text += "\n" + std::string(place, 'w') + byte + "tail;";
        // The byte directly follows a word of one character: "|" continues it to "7|x", while a
        // byte that ends words leaves "7" alone.
        text += "\n7" + std::string(1, byte) + "x;";
    }
    text += "\nstop blob[0];";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    const std::string expected = readAll(whole);
    // These samples prove that both outcomes occur in the reference: one "w" followed by the byte
    // "w" gives "wwtail", and a byte that ends words leaves the single "w".
    EXPECT_NE(expected.find(" 200:wwtail@"), std::string::npos) << expected;        // a word byte
    EXPECT_NE(expected.find(" 200:w@"), std::string::npos) << expected;             // ended by one
    EXPECT_NE(expected.find(" 200:7|x@"), std::string::npos) << expected;
    EXPECT_NE(expected.find(" 200:7@"), std::string::npos) << expected;
    // In pieces of one byte the reader has no run of bytes to examine at once, so this reading is
    // the measure for the wider steps.
    AsciiReader reader(std::make_shared<TrickleInput>(text, 1), method());
    EXPECT_EQ(readAll(reader), expected);
}

// Line numbers are the line feeds before the reading place, wherever the reader asks: across
// buffers of every size, after a run of thousands of empty lines, after feeds inside strings,
// comments and blob data, and when asked twice at one place.
TEST_P(AsciiReaderTest, LineNumbersCountEveryLineFeedBeforeTheReadingPlace)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "\tk" + std::to_string(i) + " = v;\n";
        if (i % 97 == 0)
            text += "s = \"a\nb\n\";\n// c\n/* d\n\n */ e = f;\n";
        // At 1000 a run of 20000 empty lines is added, longer than several of the piece sizes
        // below; the other multiples of 500 add between 1 and 7.
        if (i % 500 == 0)
            text += std::string(i == 1000 ? 20000 : i % 7 + 1, '\n');
    }
    text += "before blob[3]\n\tYWJj\n;\nlast stop";
    // Counts the expected line from the text itself. The search starts from the back, so the token
    // given must be one whose last occurrence is meant.
    const auto feedsBefore = [&](const std::string& token) {
        const size_t at = text.rfind(token);
        return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n'));
    };
    for (const size_t piece : {size_t{0}, size_t{1}, size_t{63}, size_t{4096}, size_t{65536}}) {
        std::shared_ptr<InputStream> stream;
        if (piece == 0)
            stream = std::make_shared<StringInput>(text);
        else
            stream = std::make_shared<TrickleInput>(text, piece);
        AsciiReader reader(stream, method());
        int lines = 0;
        int lastLine = 0;
        // Over a long stretch the line is asked for just once, at k1500, so the reader has to
        // account for many feeds together, across refills of its buffer.
        while (reader.nextToken() && reader.tokenText() != "k2999") {
            if (reader.tokenText() == "k1500")
                lines = reader.lineNumber();
        }
        EXPECT_EQ(lines, feedsBefore("k1500 ")) << "pieces of " << piece;
        EXPECT_EQ(reader.lineNumber(), feedsBefore("k2999")) << "pieces of " << piece;
        // Asking for the line must not change it.
        EXPECT_EQ(reader.lineNumber(), feedsBefore("k2999")) << "asked twice, pieces of " << piece;
        while (reader.nextToken() && reader.tokenText() != "stop") {
            lastLine = reader.lineNumber();
            // The blob has to be read right here, as its data would otherwise come out as tokens;
            // its line feeds must still be counted for the words after it.
            if (reader.tokenText() == "before") {
                int32_t size = 0;
                uint8_t blob[3] = {};
                ASSERT_TRUE(reader.readBlobSize(size, end) && reader.readBlobData(blob, size, true));
                EXPECT_EQ(std::string(blob, blob + 3), "abc");
            }
        }
        // The loop leaves at "stop" before storing a line, so the value kept is the one for
        // "last".
        EXPECT_EQ(lastLine, feedsBefore("last")) << "pieces of " << piece;
        EXPECT_EQ(reader.lineNumber(), feedsBefore("stop")) << "pieces of " << piece;
    }
}

namespace {

// The vec2i objects taken from the reader, in runs or one by one, then the line and the tokens
// left: "x,y ... @line code:text@line ...".
std::string takeObjects(AsciiReader& reader, bool inRuns)
{
    std::string out;
    const auto add = [&](const Vector2i& v) { out += std::to_string(v.x) + "," + std::to_string(v.y) + " "; };
    for (;;) {
        if (inRuns) {
            // The span's values are copied out before the reader is called again. An empty run
            // does not mean the end: the next object may be in a form that only the single read
            // takes, after which runs are tried again.
            const std::span<const Vector2i> run = reader.takeVec2iObjects("HexCoord", "hex");
            for (const Vector2i& v : run)
                add(v);
            if (!run.empty())
                continue;
        }
        // A marker value, so that an object reported as taken but not filled in would show in the
        // output.
        Vector2i v{-3, -3};
        if (!reader.takeVec2iObject("HexCoord", "hex", v))
            break;
        add(v);
    }
    // The line and the remaining tokens are part of the result, so an object consumed only in part
    // makes the two ways differ.
    out += "@" + std::to_string(reader.lineNumber());
    while (reader.nextToken())
        out += " " + std::to_string(reader.token()) + ":" + reader.tokenText() + "@" + std::to_string(reader.lineNumber());
    return out;
}

} // namespace

// Objects in runs come out as they do one by one: the same values, line and tokens after them,
// with odd objects among them and wherever the stream's pieces cut the text. At the depth limit
// nothing is taken.
TEST_P(AsciiReaderTest, RunsOfVec2iObjectsReadAsObjectByObject)
{
    // Builds one object in the layout of the plain form, starting with its own line feed, at the
    // depth of tabs given.
    const auto object = [](const std::string& tabs, const std::string& numbers) {
        return "\n" + tabs + "object HexCoord\n" + tabs + "{\n" + tabs + "\thex = vec2i(" + numbers + ");\n" + tabs + "}";
    };
    std::string text = "array\n\t{";
    for (const char* numbers : {"1, 2", "-3, 40", "999999999, -999999999", "1000000000, 0", "5, 6", "7, -2147483648",
             "2147483648, 4294967297", "8, 9", "0, -0", "10, 11", "14, 15", "16,17", "18, 19", "+1, 2", "20, 21", "3x, 4", "22, 23"})
        text += object("\t\t", numbers);
    // Breaks the regular layout within the list: a deeper indent, a carriage return and a comment
    // inside the parentheses. An object of another name ends the array.
    text += object("\t\t\t", "24, 25") + object("\t\t", "26, 27") + "\r\n" + object("\t\t", "28, 29") +
            object("\t\t", "30, 31") + object("\t\t", "12, 13 /**/") + object("\t\t", "32, 33") +
            "\n\t\tobject HexSpot\n\t\t{\n\t\t\thex = vec2i(1, 1);\n\t\t}\n\t}\nnext;";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    ASSERT_TRUE(whole.readArrayStart(end));
    const std::string expected = takeObjects(whole, false);
    // Numbers beyond the int range wrap: 2147483648 becomes -2147483648, and 4294967297 -
    // 4294967296 leaves 1. Searching backwards from position 0 makes this a test of how the string
    // starts.
    EXPECT_EQ(expected.rfind("1,2 -3,40 999999999,-999999999 1000000000,0 5,6 7,-2147483648 -2147483648,1 8,9 0,0 10,11 14,15 16,17 ", 0),
        0u) << expected;
    // Taking ends after "30,31": the comment in the next object makes both calls leave it, so it
    // and the objects behind it appear as tokens.
    EXPECT_NE(expected.find("22,23 24,25 26,27 28,29 30,31 @"), std::string::npos) << expected;
    AsciiReader runs(std::make_shared<StringInput>(text), method());
    ASSERT_TRUE(runs.readArrayStart(end));
    EXPECT_EQ(takeObjects(runs, true), expected);
    for (const size_t piece : {1, 5, 64, 100, 1000}) {
        AsciiReader oneByOne(std::make_shared<TrickleInput>(text, piece), method());
        AsciiReader inRuns(std::make_shared<TrickleInput>(text, piece), method());
        ASSERT_TRUE(oneByOne.readArrayStart(end) && inRuns.readArrayStart(end));
        EXPECT_EQ(takeObjects(inRuns, true), takeObjects(oneByOne, false)) << "pieces of " << piece;
    }

    AsciiReader deep(std::make_shared<StringInput>(text), method());
    ASSERT_TRUE(deep.readArrayStart(end));
    // Raises the depth to the limit without reading anything, so the next object in the text is
    // one that could otherwise be taken.
    while (deep.depth() < AsciiReader::maxDepth)
        deep.enterScope();
    EXPECT_TRUE(deep.takeVec2iObjects("HexCoord", "hex").empty());
    EXPECT_FALSE(deep.takeScopeEnd());
    ASSERT_TRUE(deep.nextToken());
    EXPECT_EQ(deep.tokenText(), "object");
    EXPECT_EQ(deep.lineNumber(), 2);
}

// The end of a scope is taken where "}" follows in the plain form, as a read value meets it; any
// other next token is left to the token path.
TEST_P(AsciiReaderTest, TakesTheEndOfAScopeOnlyWhereItIsNext)
{
    struct Case {
        const char* text;
        bool taken;
        int line;
    };
    // Comments, other words and the end of the text are all refused; only plain white space may
    // stand before the "}".
    const Case cases[] = {
        {"{\n\t}\nnext ", true, 1},
        {"{ } next ", true, 0},
        {"{\r\n\t\t}next ", true, 1},
        {"{ /* c */ } next", false, 0},
        {"{ // c\n} next", false, 0},
        {"{ x } next", false, 0},
        {"{ ", false, 0},
    };
    for (const Case& c : cases) {
        AsciiReader reader(std::make_shared<StringInput>(c.text), method());
        bool empty = false;
        ASSERT_TRUE(reader.readScopeStart(empty) && !empty) << c.text;
        ASSERT_EQ(reader.depth(), 1);
        EXPECT_EQ(reader.takeScopeEnd(), c.taken) << c.text;
        if (c.taken) {
            EXPECT_EQ(reader.depth(), 0) << c.text;
            // Taking the brace leaves the same current token as reading it would, so code that
            // looks at the token afterwards need not know which way was used.
            EXPECT_EQ(reader.token(), '}') << c.text;
            EXPECT_EQ(reader.tokenText(), "}") << c.text;
            EXPECT_EQ(reader.lineNumber(), c.line) << c.text;
            ASSERT_TRUE(reader.nextToken()) << c.text;
            EXPECT_EQ(reader.tokenText(), "next") << c.text;
        } else {
            EXPECT_EQ(reader.depth(), 1) << c.text;
            // A refusal must leave no trace: the line stays 0, even in the case where a line feed
            // follows the comment.
            EXPECT_EQ(reader.lineNumber(), 0) << c.text;
        }
    }
}

namespace {

// An object read as the restore reads one: its label, then key after key, each value in the form
// its key's first letter names (i int, u unsigned, b bool, s string, a array of strings, d dictionary
// of ints, o nested object), the "}" at the end. "key=value@line" per key; a failed read ends it.
// The keys are read as views (as the bound restore reads them) where keyViews is set.
std::string readObjectLike(AsciiReader& reader, bool keyViews = false)
{
    std::string out;
    std::string name;
    bool defined = false;
    bool end = false;
    bool empty = false;
    if (!reader.readLabel(name, defined, end))
        return out + "label failed @" + std::to_string(reader.lineNumber());
    // The byte that ends a word is read with it, so in "object Player\n" the line is already 1
    // here. A name ended by a comment or a closing quote is still on its own line.
    out += (defined ? "defined " : "object ") + name + (end ? " end" : "") + "@" + std::to_string(reader.lineNumber());
    if (end || !reader.readScopeStart(empty))
        return out + " no scope";
    if (empty)
        return out + " empty";
    std::string key;
    std::string storage;
    std::string_view view;
    for (;;) {
        if (!(keyViews ? reader.readKeyView(view, storage, end) : reader.readKey(key, end)))
            return out + " key failed @" + std::to_string(reader.lineNumber());
        if (end)
            return out + " }@" + std::to_string(reader.lineNumber());
        // The key is copied before its value is read, so what is printed does not depend on how
        // long the view stays valid.
        if (keyViews)
            key = view;
        out += " " + key + "=";
        bool ok = true;
        switch (key[0]) {
        case 'i': {
            // A value that no sample contains: "i=-7" in the result means that the read failed
            // without writing a number.
            int32_t value = -7;
            ok = reader.readInt(value, end, true);
            out += std::to_string(value);
            break;
        }
        case 'u': {
            uint32_t value = 7;
            ok = reader.readUnsigned(value, end, true);
            out += std::to_string(value);
            break;
        }
        case 'b': {
            bool value = false;
            ok = reader.readBool(value, end, true);
            out += value ? "true" : "false";
            break;
        }
        case 's': {
            std::string value = "unset";
            ok = reader.readString(value, end, true);
            out += "[" + value + "]";
            break;
        }
        case 'a':
            ok = reader.readArrayStart(end);
            // The loop leaves with end set by the "}" of the array, which is printed as " end"
            // after the value; a failed read leaves it through ok instead.
            while (ok && !end) {
                std::string value;
                ok = reader.readString(value, end, true);
                if (ok && !end)
                    out += "[" + value + "]";
            }
            break;
        case 'd':
            ok = reader.readDictionaryStart(end);
            while (ok && !end) {
                std::string entry;
                int32_t value = 0;
                // The key read also takes the "=". At the closing brace there is no value, so the
                // int is read only when end is not set.
                ok = reader.readKey(entry, end) && (end || reader.readInt(value, end, true));
                if (ok && !end)
                    out += entry + ":" + std::to_string(value) + ",";
            }
            break;
        default:
            // The nested call has an end flag of its own, so the inner "}" does not end the outer
            // object. An inner failure appears in the text alone: ok stays true and the outer loop
            // reads on.
            out += "(" + readObjectLike(reader, keyViews) + ")";
            break;
        }
        out += (end ? " end" : "") + std::string("@") + std::to_string(reader.lineNumber());
        if (!ok)
            return out + " failed";
    }
}

} // namespace

// Labels, keys and values read in one step where they stand in the writer's form read as the token
// path reads every other form: the same values, ends, failures and lines, whatever pieces the
// stream delivers (in pieces of one byte nothing lies whole in the buffer). Keys read as views from
// a stream that lends its bytes (where a "}" in place of a key is taken in the same step) end the
// same scopes on the same lines.
TEST_P(AsciiReaderTest, WrittenFormsReadAsTheTokenPathReadsThem)
{
    struct Case {
        const char* text;
        const char* expected; // the start of what the whole text reads
    };
    // A failed read may already have written its value: the string before the stray "y" is shown
    // as [x]. Where the text runs out before the ";", as in "bt = true", the start value is shown
    // instead. The lines follow the last byte consumed, so a ";" on its own line moves the value's
    // line there.
    const Case cases[] = {
        {"object Player\n{\n\tid = 12;\n\tbcpu = false;\n\tscolor = \"green\";\n\tuse = 4294967295;\n}",
            "object Player@1 id=12@2 bcpu=false@3 scolor=[green]@4 use=4294967295@5 }@6"},
        {"object Player\n{\n\tid=-3 ;\n\tbcpu =true;\n\tscolor= \"a b\" ;\n}",
            "object Player@1 id=-3@2 bcpu=true@3 scolor=[a b]@4 }@5"},
        {"object P\n{\n\tid = 1234567890;\n\tix = 12abc;\n\tiy = 1/**/;\n\tiz = 5//c\n;\n}",
            "object P@1 id=1234567890@2 ix=12@3 iy=1@4 iz=5@6 }@7"},
        {"object P\n{\n\ts = \"say \\\"hi\\\"\";\n\tsb = \"two\nlines\";\n\tsc = word;\n\tsd = \"x\"y;\n}",
            "object P@1 s=[say \"hi\"]@2 sb=[two\nlines]@4 sc=[word]@5 sd=[x]@6 failed"},
        {"object P\n{\n\tbt = true ;\n\tbf = falsely;\n}", "object P@1 bt=true@2 bf=false@3 failed"},
        {"defined units/hq\n{\n\ta = array\n\t{\n\t\t\"x\";\n\t\t\"y\";\n\t}\n\td = _dictionary\n\t{\n\t\t\"k\" = 2;\n\t}\n}",
            "defined units/hq@1 a=[x][y] end@6 d=k:2, end@10 }@11"},
        {"defined units/a//c\n{\n}", "defined units/a@0 }@2"},
        {"defined units/a/*c*/\n{\n}", "defined units/a@0 }@2"},
        {"object \"Quoted\" ;", "object Quoted@0 empty"},
        {"object true\n{\n}", "label failed"},
        {"object P\n{\n\ttrue = 1;\n}", "object P@1 key failed"},
        {"object P\n{\n\to = object Q\n\t{\n\t\ti = 1;\n\t}\n\tarr = array{\"z\";}\n\tdd = _dictionary {}\n}",
            "object P@1 o=(object Q@3 i=1@4 }@5)@5 arr=[z] end@6 dd= end@7 }@8"},
        {"object P\n{\n\ti = 1;", "object P@1 i=1@2 key failed"},
        {"object P\n{\n\ti = 12", "object P@1 i=-7@2 failed"},
        {"object P\n{\n}", "object P@1 }@2"},
        {"object P\n{\n\ti = 1;\r\n\t\t \n}", "object P@1 i=1@2 }@4"},
        {"object P\n{\n\ti = 1; // one\n\t/* two */ }", "object P@1 i=1@2 }@3"},
        {"object P\n{\n\to = object Q\n\t{\n\t}\n\ti = 2;\n}", "object P@1 o=(object Q@3 }@4)@4 i=2@5 }@6"},
        {"object P\n{\n\tbt = true;", "object P@1 bt=true@2 key failed"},
        {"object P\n{\n\tbf = false;", "object P@1 bf=false@2 key failed"},
        {"object P\n{\n\tbt = true", "object P@1 bt=false@2 failed"},
        {"object P\n{\n\tbf = fals", "object P@1 bf=false@2 failed"},
        {"object", "label failed"},
        {"objects P\n{\n}", "label failed"},
        {"defined", "label failed"},
        {"defined units/x", "label failed"},
        {"object\tP\n{\n}", "object P@1 }@2"},
    };
    for (const Case& c : cases) {
        AsciiReader whole(std::make_shared<StringInput>(std::string(c.text)), method());
        const std::string expected = readObjectLike(whole);
        // The table gives the start of the result, while the comparisons below use the full string
        // of the whole read, including line numbers the table leaves open.
        EXPECT_EQ(expected.substr(0, std::strlen(c.expected)), c.expected) << c.text;
        AsciiReader byView(std::make_shared<StringInput>(std::string(c.text)), method());
        EXPECT_EQ(readObjectLike(byView, true), expected) << c.text << " with keys read as views";
        // Equal text does not prove equal nesting, so the depth is compared as well.
        EXPECT_EQ(byView.depth(), whole.depth()) << c.text << " with keys read as views";
        for (const size_t piece : {1, 2, 5, 64}) {
            AsciiReader reader(std::make_shared<TrickleInput>(c.text, piece), method());
            EXPECT_EQ(readObjectLike(reader), expected) << c.text << " in pieces of " << piece;
        }
    }
}

// The written forms where white space before a key, a scope's brace or its end, or a key itself, is
// longer than the 64 bytes the reader classifies at a time.
TEST_P(AsciiReaderTest, WrittenFormsReadAlikeAcrossBlocks)
{
    // Seventy tabs, and a key of 71 bytes, cannot lie within one block of 64, so each step has to
    // continue into the next block.
    const std::string deep(70, '\t');
    // The first letter must stay "i", as it tells readObjectLike to read an int.
    const std::string key = "i" + std::string(70, 'k');
    const std::string text = "object P\n" + deep + "{\n" + deep + key + " = 1;\n" + deep + "a = array\n" + deep +
        "{\n\"x\";\n" + deep + "}\n" + deep + "bc = true;\n" + deep + "}";
    AsciiReader whole(std::make_shared<StringInput>(text), method());
    const std::string expected = readObjectLike(whole);
    // One line feed follows each part, so the lines can be counted off: the label ends at 1, the
    // int is on 2, the array closes on 6, the bool is on 7 and the object ends on 8.
    EXPECT_EQ(expected, "object P@1 " + key + "=1@2 a=[x] end@6 bc=true@7 }@8");
    for (const size_t piece : {1, 5, 64, 100}) {
        AsciiReader reader(std::make_shared<TrickleInput>(text, piece), method());
        EXPECT_EQ(readObjectLike(reader), expected) << "pieces of " << piece;
    }
}
