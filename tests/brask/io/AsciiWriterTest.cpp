/*
 * Checks the text brask's AsciiWriter produces, mainly by comparing two routes to the same bytes.
 * Literal expectations fix the basic layout; the one-piece calls, item runs and single-call fields
 * are then held against the same content written label by label and key by key on a second writer.
 * Other tests parse the text back through a reader, or compare a StringOutput with a stream that
 * only collects what it is handed. As the writer may hold text back from such a stream, those
 * tests close the outermost scope or end the writer before expecting its full content.
 */
#include "brask/io/AsciiWriter.h"
#include "brask/io/NumberText.h"
#include "brask/io/StringOutput.h"
#include "support/Documents.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vx;

namespace {

// Gives each test a fresh writer over a string stream. Members are built in the order declared, so
// the guard is in place before the writer exists and outlives it, and the stream is ready when the
// writer takes it. Tests that compare two writers make their own and use this one for refusals or
// not at all.
class AsciiWriterTest : public ::testing::Test {
protected:
    test::PlatformGuard guard;
    std::shared_ptr<StringOutput> out = std::make_shared<StringOutput>();
    AsciiWriter writer{out};

    // What was written after the header.
    std::string body() const { return out->str().substr(3); }
};

} // namespace

TEST_F(AsciiWriterTest, WritesTheHeaderLabelsScopesAndKeys)
{
    // A label starts no line of its own. The line breaks in the expected text come before braces,
    // keys and comments, each followed by one tab per open scope, so nothing ends with a newline.
    writer.writeObjectLabel("Foo");
    writer.beginScope();
    writer.writeKey("count");
    // The last argument decides whether a semicolon follows the value: true gives "2;" here, while
    // the dictionary key below passes false because an equals sign has to come next.
    writer.writeInt(2, true);
    writer.writeKey("ref");
    writer.writeDefinedLabel("units/infantry", true);
    writer.writeComment("Base");
    writer.writeKey("names");
    writer.beginArray();
    writer.beginArrayItem();
    writer.writeString("a", true);
    writer.endArrayItem();
    writer.endArray();
    writer.writeKey("map");
    writer.beginDictionary();
    writer.beginDictionaryItem();
    // A dictionary key is an ordinary string value without its terminator; writeEquals then puts "
    // = " between it and the object that follows on the same line.
    writer.writeString("k", false);
    writer.writeEquals();
    writer.writeObjectLabel("E");
    writer.beginScope();
    writer.endScope();
    writer.endDictionary();
    writer.endScope();
    EXPECT_EQ(out->str(),
        "A0\nobject Foo\n{\n\tcount = 2;\n\tref = defined units/infantry;\n\t// Base\n\tnames = array\n\t{\n\t\t\"a\";"
        "\n\t}\n\tmap = _dictionary\n\t{\n\t\t\"k\" = object E\n\t\t{\n\t\t}\n\t}\n}");
    EXPECT_TRUE(writer.isGood());
}

TEST_F(AsciiWriterTest, WritesNumbersAndVectors)
{
    writer.writeFloat(1.5f, true);
    writer.writeFloat(-0.25f, true);
    // 1e10 is exactly representable as a float, so the fixed six-decimal text has no rounding
    // digits. With no terminator asked for, the next value follows directly, which is why the
    // expected text runs "10000000000.000000-1;".
    writer.writeFloat(1e10f, false);
    // Unsigned values are written in signed form: 4294967295 has the same 32 bits as -1, and "-1;"
    // is what appears. Changing this would change the text format.
    writer.writeUnsigned(4294967295u, true);
    // The smallest int is spelled as a subtraction because 2147483648 alone does not fit in a
    // 32-bit int.
    writer.writeInt(-2147483647 - 1, true);
    writer.writeBool(false, true);
    writer.writeVec2i({1, -2}, true);
    writer.writeVec2({0.5f, 2}, true);
    writer.writeVec3i({1, 2, 3}, true);
    writer.writeVec3({0, 1, 0}, true);
    writer.writeVec4({1, 0.5f, 0.25f, 0}, false);
    EXPECT_EQ(body(),
        "1.500000;-0.250000;10000000000.000000-1;-2147483648;false;vec2i(1, -2);vec2(0.500000, 2.000000);"
        "vec3i(1, 2, 3);vec3(0.000000, 1.000000, 0.000000);vec4(1.000000, 0.500000, 0.250000, 0.000000)");
}

// An object with one vec2i key in one piece is the text of the key-by-key calls, at any depth the
// line starts cover; deeper it is left to them.
TEST_F(AsciiWriterTest, OnePieceVectorObjectsMatchTheKeyByKeyText)
{
    struct Case {
        int depth;
        Vector2i value;
    };
    // Depth 62 is the deepest that succeeds: the braces stand behind 62 tabs and the key line
    // inside them behind 63. The third row uses both int limits, so it also has the longest
    // numbers.
    const Case cases[] = {{0, {0, 0}}, {1, {12, -5}}, {4, {-2147483647 - 1, 2147483647}}, {62, {3, 4}}};
    for (const Case& c : cases) {
        auto pieceOut = std::make_shared<StringOutput>();
        auto keysOut = std::make_shared<StringOutput>();
        AsciiWriter piece(pieceOut);
        AsciiWriter keys(keysOut);
        for (int i = 0; i < c.depth; ++i) {
            piece.beginScope();
            keys.beginScope();
        }
        EXPECT_TRUE(piece.writeVec2iObject("HexCoord", "hex", c.value));
        keys.writeObjectLabel("HexCoord");
        keys.beginScope();
        keys.writeKey("hex");
        keys.writeVec2i(c.value, true);
        keys.endScope();
        EXPECT_EQ(pieceOut->str(), keysOut->str()) << "depth " << c.depth;
    }
    // Past the ready line starts nothing is written.
    for (int i = 0; i < 63; ++i)
        writer.beginScope();
    // Taken after the scopes are open, so the comparison at the end shows that a refused call
    // leaves no partial text behind. The caller can then write the same object key by key.
    const std::string before = out->str();
    EXPECT_FALSE(writer.writeVec2iObject("HexCoord", "hex", {1, 2}));
    EXPECT_FALSE(writer.writeVec2iObject(std::string(65, 'C'), "hex", {1, 2}));
    EXPECT_EQ(out->str(), before);
}

// One writer going from class to class, key to key and depth to depth writes each object as the
// key-by-key calls do, the kind it wrote before notwithstanding.
TEST_F(AsciiWriterTest, OnePieceVectorObjectsFollowTheirKindAndDepth)
{
    struct Case {
        int depth;
        std::string className;
        std::string key;
        Vector2i value;
    };
    // Neighbouring rows change what a writer could wrongly carry over from the object before:
    // first only the value, then a greater and a smaller depth, then a class name one letter
    // longer, a longer key and a shorter one. "hexes" and "he" share their beginning with "hex",
    // so matching on a prefix alone would show up. The 64-character names are the longest
    // accepted, and the last rows return to the short names after them.
    const Case cases[] = {{2, "HexCoord", "hex", {1, 2}}, {2, "HexCoord", "hex", {-30, 400}}, {3, "HexCoord", "hex", {5, 6}},
        {1, "HexCoord", "hex", {7, 8}}, {1, "HexCoords", "hex", {9, 10}}, {1, "HexCoord", "hexes", {11, 12}},
        {1, "HexCoord", "he", {13, 14}}, {40, std::string(64, 'C'), std::string(64, 'k'), {-2147483647 - 1, 15}},
        {40, "HexCoord", "hex", {16, 17}}, {2, "HexCoord", "hex", {18, 19}}};
    auto pieceOut = std::make_shared<StringOutput>();
    auto keysOut = std::make_shared<StringOutput>();
    AsciiWriter piece(pieceOut);
    AsciiWriter keys(keysOut);
    for (const Case& c : cases) {
        // At most one of these two loops runs for a row. Only piece is asked for its depth, but
        // both writers are moved, so they stay level as long as a one-piece object leaves the
        // depth as it found it.
        while (piece.depth() < c.depth) {
            piece.beginScope();
            keys.beginScope();
        }
        while (piece.depth() > c.depth) {
            piece.endScope();
            keys.endScope();
        }
        EXPECT_TRUE(piece.writeVec2iObject(c.className, c.key, c.value));
        keys.writeObjectLabel(c.className);
        keys.beginScope();
        keys.writeKey(c.key);
        keys.writeVec2i(c.value, true);
        keys.endScope();
        EXPECT_EQ(pieceOut->str(), keysOut->str()) << "depth " << c.depth << " " << c.className << " " << c.key;
    }
}

// A run of such objects as array items is the text of each item's line and one-piece object, for
// runs short and long (many times the writer's own chunk), names short and long, numbers of every
// width, at any depth the line starts cover; deeper or longer it is left to the caller.
TEST_F(AsciiWriterTest, RunsOfVectorObjectItemsMatchTheItemByItemText)
{
    std::vector<Vector2i> many;
    // The first number runs from -40 up to 2053 and the second from 1000 down to 701, so sign and
    // digit count change in the middle of the run and items differ in length.
    for (int32_t i = 0; i < 300; ++i)
        many.push_back({i * 7 - 40, 1000 - i});
    // Pairs sit on both sides of each step in digit count, such as 9 and 10 or -99 and -100, and
    // include both int limits, where a wrongly computed length would shift everything after it.
    const std::vector<Vector2i> widths = {{0, 9}, {10, 99}, {100, 999}, {1000, -1}, {-9, -10}, {-99, -100},
        {-999, -1000}, {2147483647, -2147483647 - 1}, {123456, -7654321}};
    struct Case {
        int depth;
        std::string className;
        std::string key;
        std::vector<Vector2i> values;
    };
    const std::string longClass(64, 'C');
    const std::string longKey(64, 'k');
    // The row with no values expects success and no text at all: the item loop below adds nothing
    // for it either. An empty vector's data() may be null, so that call must work from the count.
    const Case cases[] = {{0, "HexCoord", "hex", widths}, {1, "HexCoord", "hex", {{5, 1}}}, {4, "HexCoord", "hex", many},
        {4, "HexCoord", "hex", {}}, {4, longClass, longKey, many}, {30, "HexCoord", longKey, widths},
        {62, "HexCoord", "hex", many}, {62, longClass, longKey, widths}};
    for (const Case& c : cases) {
        auto runOut = std::make_shared<StringOutput>();
        auto itemsOut = std::make_shared<StringOutput>();
        AsciiWriter run(runOut);
        AsciiWriter items(itemsOut);
        for (int i = 0; i < c.depth; ++i) {
            run.beginScope();
            items.beginScope();
        }
        // A lone object of another depth or kind before and after the run: each keeps its own text.
        EXPECT_TRUE(run.writeVec2iObject("Other", "hex", {1, 2}));
        items.writeObjectLabel("Other");
        items.beginScope();
        items.writeKey("hex");
        items.writeVec2i({1, 2}, true);
        items.endScope();
        // One call stands for the whole loop below it. On the other writer each item is opened
        // with beginArrayItem, which supplies the line start, then written as a one-piece object
        // and closed.
        EXPECT_TRUE(run.writeVec2iObjectItems(c.className, c.key, c.values.data(), c.values.size()));
        for (const Vector2i& value : c.values) {
            items.beginArrayItem();
            EXPECT_TRUE(items.writeVec2iObject(c.className, c.key, value));
            items.endArrayItem();
        }
        EXPECT_TRUE(run.writeVec2iObject(c.className, c.key, {3, 4}));
        EXPECT_TRUE(items.writeVec2iObject(c.className, c.key, {3, 4}));
        EXPECT_EQ(runOut->str(), itemsOut->str()) << "depth " << c.depth << " " << c.className << " " << c.key << " "
                                                   << c.values.size();
    }
    // Past the ready line starts, or with a name too long, nothing is written.
    for (int i = 0; i < 63; ++i)
        writer.beginScope();
    const std::string deep = out->str();
    EXPECT_FALSE(writer.writeVec2iObjectItems("HexCoord", "hex", many.data(), many.size()));
    EXPECT_EQ(out->str(), deep);
    // Back to depth 62, where a run is accepted again, so the two refusals below can only come
    // from the 65-character class name and the 65-character key.
    writer.endScope();
    const std::string before = out->str();
    EXPECT_FALSE(writer.writeVec2iObjectItems(std::string(65, 'C'), "hex", many.data(), many.size()));
    EXPECT_FALSE(writer.writeVec2iObjectItems("HexCoord", std::string(65, 'k'), many.data(), many.size()));
    EXPECT_EQ(out->str(), before);
}

// Numbers written in place are the C library's "%d", at every width and both limits.
TEST(NumberTextTest, IntsWrittenInPlaceAreTheirDecimalText)
{
    // The values lie on and around the points where another digit is needed, with the negative
    // ones adding a sign. The minimum matters on its own, because its magnitude, 2147483648, does
    // not fit in an int32_t.
    const int32_t values[] = {0, 1, 9, 10, 11, 42, 99, 100, 101, 500, 999, 1000, 1001, 9999, 10000, 65535, 2147483647,
        -1, -9, -10, -99, -100, -999, -1000, -123456, -2147483647, -2147483647 - 1};
    for (const int32_t value : values) {
        // Must have room for the longest text, -2147483648, which is 11 characters.
        char text[NumberText::maxIntLength];
        const char* end = NumberText::writeInt(text, value);
        // writeInt returns the position just past the last character, and the length comes from
        // that, so the test does not depend on a terminating zero.
        EXPECT_EQ(std::string(text, static_cast<size_t>(end - text)), std::to_string(value));
        EXPECT_EQ(NumberText::formatInt(value), std::to_string(value));
    }
}

TEST_F(AsciiWriterTest, WritesBlobLinesOfAThousandCharacters)
{
    // count is the number of bytes written, lines the expected number of Base64 characters on each
    // line, without the tab or the final semicolon, and ending the last characters of the whole
    // text.
    struct Case {
        size_t count;
        std::vector<size_t> lines;
        const char* ending;
    };
    // Three bytes become four characters, so 750 bytes fill exactly one line of 1000 with no
    // padding. 751 bytes leave one over, which takes a second line of four characters ending in
    // "==". No bytes give only the size, with no data line.
    const Case cases[] = {
        {1, {4}, "==;"},
        {2, {4}, "=;"},
        {750, {1000}, "A;"},
        {751, {1000, 4}, "==;"},
        {0, {}, "blob[0];"},
    };
    for (const Case& c : cases) {
        auto sink = std::make_shared<StringOutput>();
        AsciiWriter w(sink);
        // Zero bytes encode as the letter A, which makes the unpadded ending "A;" predictable.
        std::vector<uint8_t> bytes(c.count, 0);
        w.writeBlob(bytes.data(), bytes.size(), true);
        const std::string text = sink->str().substr(3);
        std::vector<size_t> lines;
        // Starts at the newline after the size, so the "blob[n]" part is never counted as a line.
        // Without any newline, as for zero bytes, the loop does not run and lines stays empty.
        size_t at = text.find('\n');
        while (at != std::string::npos) {
            const size_t next = text.find('\n', at + 1);
            const std::string line = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            ASSERT_EQ(line[0], '\t');
            // Takes off the leading tab, and on the last line the semicolon too: "\tAA==;" is six
            // characters and counts as four.
            lines.push_back(line.size() - 1 - (next == std::string::npos ? 1 : 0));
            at = next;
        }
        EXPECT_EQ(lines, c.lines) << c.count;
        EXPECT_TRUE(text.ends_with(c.ending)) << c.count;
    }

    const uint8_t bytes[] = {1, 2, 3};
    writer.beginScope();
    writer.writeBlob(bytes, 3, true);
    // Data lines stand one tab deeper than the open scope, hence two tabs at depth 1. The bytes 1,
    // 2, 3 encode as AQID.
    EXPECT_EQ(body(), "\n{blob[3]\n\t\tAQID;");
}

namespace {

// A stream that only collects what is written to it, as a file would: the writer cannot append
// to its string directly.
class CollectingOutput : public OutputStream {
public:
    bool isOpen() const override { return true; }
    bool write(std::string_view text) override
    {
        data.append(text);
        return true;
    }
    bool write(const void* bytes, size_t count) override
    {
        data.append(static_cast<const char*>(bytes), count);
        return true;
    }
    // Holds just the bytes handed over so far, in call order, so a test can see when the writer
    // passes text on as well as what it passes.
    std::string data;
};

} // namespace

// A string stream is appended to directly, any other stream through its writes: both get the same
// bytes, for short and long keys and names, plain and escaped strings, and scopes deeper than the
// ready line starts.
TEST_F(AsciiWriterTest, StringAndOtherStreamsGetTheSameBytes)
{
    // The same calls run on both writers, so any difference in the result comes from the kind of
    // stream. Each round closes the object scope it opened, which leaves the depth where it was
    // and lets the depths only climb from 0 to 3 to 70.
    const auto script = [](AsciiWriter& w) {
        for (const int depth : {0, 3, 70}) {
            while (w.depth() < depth)
                w.beginScope();
            for (const std::string& name : {std::string("key"), std::string(64, 'k'), std::string(65, 'K')}) {
                w.writeObjectLabel(name);
                w.beginScope();
                w.writeKey(name);
                w.writeDefinedLabel("units/" + name, true);
                w.writeKey(name);
                w.writeDefinedLabel(name, false);
                w.writeKey("s");
                w.writeString("plain " + name, true);
                w.writeKey("q");
                w.writeString("say \"hi\" c:\\dir\\file", false);
                w.writeKey("b");
                w.writeBool(true, true);
                w.writeBool(false, false);
                w.writeKey("list");
                w.beginArray();
                w.beginArrayItem();
                w.writeString("", true);
                w.endArray();
                w.endScope();
            }
        }
        while (w.depth() > 0)
            w.endScope();
    };
    auto collected = std::make_shared<CollectingOutput>();
    {
        // The inner block ends this writer before the comparison, since a stream that is not a
        // string may receive its last bytes only then.
        AsciiWriter other(collected);
        script(other);
    }
    script(writer);
    EXPECT_EQ(out->str(), collected->data);
    // The object is written at depth 3 and its keys one deeper, which gives the four tabs.
    EXPECT_NE(collected->data.find("\n\t\t\t\tkey = defined units/key;"), std::string::npos);
    // Only the quotes gain a backslash; the single backslashes in the path are written as they
    // are.
    EXPECT_NE(collected->data.find("q = \"say \\\"hi\\\" c:\\dir\\file\""), std::string::npos);
}

// The writer gathers pieces before it hands them on: a string stream read at any moment still
// holds every field written, through documents far longer than what is gathered and values short,
// long and longer than it, escaped or not; another stream gets the same bytes.
TEST_F(AsciiWriterTest, AStringStreamHoldsEveryFieldWhenReadMidObject)
{
    auto collected = std::make_shared<CollectingOutput>();
    // Starts as the header alone, which the string stream already shows before any field is
    // written.
    std::string expected = out->str();
    {
        AsciiWriter other(collected);
        for (AsciiWriter* w : {&writer, &other}) {
            w->writeObjectLabel("Big");
            w->beginScope();
        }
        expected += "object Big\n{";
        for (int i = 0; i < 3000; ++i) {
            const std::string key = "k" + std::to_string(i);
            std::string value;
            std::string text;
            // True for i = 7, 607, 1207, 1807 and 2407, so i / 600 picks each of the five sizes
            // once. The last of these also ends in a quote, which puts an escape after 20000 plain
            // characters.
            if (i % 600 == 7) {
                const size_t sizes[] = {100, 9000, 17000, 40000, 20000};
                value = std::string(sizes[i / 600], 'v');
                if (i / 600 == 4)
                    value += '"';
                text = "\"" + value.substr(0, sizes[i / 600]) + (i / 600 == 4 ? "\\\"" : "") + "\";";
            } else if (i % 3 == 0) {
                text = std::to_string(i * 7919) + ";";
            } else {
                value = "text " + std::to_string(i);
                text = "\"" + value + "\";";
            }
            for (AsciiWriter* w : {&writer, &other}) {
                // An empty value marks an integer field; each string built above has at least one
                // character, so the two cannot be confused.
                if (value.empty())
                    w->writeIntField(key, i * 7919);
                else
                    w->writeStringField(key, value);
            }
            const std::string piece = "\n\t" + key + " = " + text;
            expected += piece;
            const std::string& now = out->str();
            // Total length and the newest piece are enough to place a fault at its key without
            // comparing the whole text 3000 times. The full comparison comes once, after the loop.
            ASSERT_EQ(now.size(), expected.size()) << key;
            ASSERT_EQ(now.compare(now.size() - piece.size(), piece.size(), piece), 0) << key;
        }
        // The outermost object is still open, so the writer is holding some of the text back from
        // the collecting stream.
        EXPECT_LT(collected->data.size(), expected.size());
        // Bytes written to the string stream itself come after the fields gathered before them.
        for (AsciiWriter* w : {&writer, &other})
            w->writeIntField("last", 1);
        expected += "\n\tlast = 1;";
        // Goes to the string stream behind the writer's back. It must land after "last = 1;" and
        // before the closing brace, so the writer has to keep its gathered text in order with
        // direct writes. The collecting stream does not get it, which is why expected takes it in
        // only after that stream has been compared.
        const std::string byHand = "\n\t// by hand";
        out->write(std::string_view(byHand));
        for (AsciiWriter* w : {&writer, &other})
            w->endScope();
        EXPECT_EQ(collected->data, expected + "\n}");
        expected += byHand + "\n}";
    }
    EXPECT_EQ(out->str(), expected);
}

TEST_F(AsciiWriterTest, EndScopeBelowZeroIsReportedAndStillWritten)
{
    // No scope is open. The brace is still written, without tabs, a message goes to the debug
    // output, and the depth stays at 0 instead of turning negative.
    writer.endScope();
    EXPECT_EQ(body(), "\n}");
    EXPECT_NE(guard.debugOutput().text().find("invalid scope for writer"), std::string::npos);
    EXPECT_EQ(writer.depth(), 0);
}

TEST_F(AsciiWriterTest, StringsReadBackExactly)
{
    struct Case {
        std::string text;
        std::string readBack; // what survives; equal to text unless a backslash had to go
    };
    // A run of backslashes matters only right before a quote or at the end of the text. There an
    // odd run loses one and an even run survives: three at the end come back as two, one comes
    // back as none. Before other characters, as in the path, they are kept.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"say \"hi\"", "say \"hi\""},
        {"\"", "\""},
        {"c:\\dir\\file", "c:\\dir\\file"},
        {"two\\\\\"", "two\\\\\""},
        {"even\\\\", "even\\\\"},
        {"odd\\", "odd"},
        {"odd\\\"q", "odd\"q"},
        {"x\\\\\\", "x\\\\"},
        {std::string(300, 'l'), std::string(300, 'l')},
        {"multi\nline ; } // /*", "multi\nline ; } // /*"},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so a message from an earlier string cannot count for this one.
        guard.debugOutput().clear();
        auto sink = std::make_shared<StringOutput>();
        AsciiWriter w(sink);
        w.writeString(c.text, true);
        // Drops the "A0" of the header but keeps its newline.
        auto reader = test::readerOver(sink->str().substr(2));
        // Not empty at the start, so the empty string passes only if the reader really sets the
        // result.
        std::string got = "unread";
        bool end = false;
        ASSERT_TRUE(reader->readString(got, end, true)) << c.text;
        EXPECT_EQ(got, c.readBack) << c.text;
        // A message is expected exactly when the text had to be altered, so a loss is never silent
        // and an intact string never reported.
        const bool traced = !guard.debugOutput().text().empty();
        EXPECT_EQ(traced, c.readBack != c.text) << c.text;
    }
}

TEST_F(AsciiWriterTest, EveryValueFormReadsBack)
{
    const uint8_t blob[] = {0, 255, 17, 128, 9};
    writer.writeObjectLabel("All");
    writer.beginScope();
    writer.writeKey("b");
    writer.writeBool(true, true);
    writer.writeKey("i");
    writer.writeInt(-42, true);
    writer.writeKey("u");
    // Above the signed range, so by the signed form used for unsigned values it stands as a
    // negative number in the text, and the reader has to turn it back into 3000000000.
    writer.writeUnsigned(3000000000u, true);
    writer.writeKey("f");
    writer.writeFloat(3.14159274f, true);
    writer.writeKey("s");
    writer.writeString("name \"x\"", true);
    writer.writeKey("v2");
    writer.writeVec2({-1.25f, 8}, true);
    writer.writeKey("v2i");
    writer.writeVec2i({7, -7}, true);
    writer.writeKey("v3");
    writer.writeVec3({1, 2, 3}, true);
    writer.writeKey("v3i");
    writer.writeVec3i({-1, 0, 1}, true);
    writer.writeKey("v4");
    writer.writeVec4({0.1f, 0.2f, 0.3f, 0.4f}, true);
    writer.writeKey("data");
    writer.writeBlob(blob, sizeof blob, true);
    writer.endScope();

    auto reader = test::readerOver(out->str().substr(2));
    std::string name;
    bool defined = false, end = false, empty = false;
    ASSERT_TRUE(reader->readLabel(name, defined, end));
    ASSERT_TRUE(reader->readScopeStart(empty));
    bool b = false;
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    std::string s;
    Vector2 v2;
    Vector2i v2i;
    Vector3 v3;
    Vector3i v3i;
    Vector4 v4;
    int32_t size = 0;
    // As large as the blob written above. The size passed to readBlobData is read from the text,
    // so this array and the blob must be changed together.
    uint8_t data[5] = {};
    // Keys are read in the order they were written, and each expectKey must come before its value.
    // A failed step stops the test, because later reads would start from the wrong place.
    ASSERT_TRUE(reader->expectKey("b") && reader->readBool(b, end, true));
    ASSERT_TRUE(reader->expectKey("i") && reader->readInt(i, end, true));
    ASSERT_TRUE(reader->expectKey("u") && reader->readUnsigned(u, end, true));
    ASSERT_TRUE(reader->expectKey("f") && reader->readFloat(f, end, true));
    ASSERT_TRUE(reader->expectKey("s") && reader->readString(s, end, true));
    ASSERT_TRUE(reader->expectKey("v2") && reader->readVec2(v2, end, true));
    ASSERT_TRUE(reader->expectKey("v2i") && reader->readVec2i(v2i, end, true));
    ASSERT_TRUE(reader->expectKey("v3") && reader->readVec3(v3, end, true));
    ASSERT_TRUE(reader->expectKey("v3i") && reader->readVec3i(v3i, end, true));
    ASSERT_TRUE(reader->expectKey("v4") && reader->readVec4(v4, end, true));
    ASSERT_TRUE(reader->expectKey("data") && reader->readBlobSize(size, end));
    ASSERT_TRUE(reader->readBlobData(data, size, true));
    // The next key is asked for after the last value: the call succeeds and sets end, meaning the
    // scope closed with nothing left over.
    ASSERT_TRUE(reader->readKey(name, end) && end);
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -42);
    EXPECT_EQ(u, 3000000000u);
    EXPECT_FLOAT_EQ(f, 3.141593f); // six decimals
    EXPECT_EQ(s, "name \"x\"");
    // -1.25 has an exact binary form and fits in six decimals, so it must return unchanged. 0.4
    // has no exact form and is compared with a tolerance.
    EXPECT_EQ(v2.x, -1.25f);
    EXPECT_EQ(v2i.y, -7);
    EXPECT_EQ(v3.z, 3.0f);
    EXPECT_EQ(v3i.x, -1);
    EXPECT_FLOAT_EQ(v4.w, 0.4f);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 5), std::vector<uint8_t>(blob, blob + 5));
}

// A field in one piece is the text of its key and its terminated value, at any depth and for keys
// and texts short and long, plain and escaped.
TEST_F(AsciiWriterTest, FieldsInOnePieceMatchTheKeyAndValueText)
{
    const std::string longText(200, 't');
    // 63 and 64 lie on both sides of the limit of the ready line starts. Unlike the one-piece
    // objects, fields have no refusal: they must write the right text beyond that depth and for a
    // key of 65 characters too.
    for (const int depth : {0, 3, 63, 64, 70}) {
        for (const std::string& key : {std::string("k"), std::string(64, 'k'), std::string(65, 'K')}) {
            auto pieceOut = std::make_shared<StringOutput>();
            auto keysOut = std::make_shared<StringOutput>();
            AsciiWriter piece(pieceOut);
            AsciiWriter keys(keysOut);
            for (int i = 0; i < depth; ++i) {
                piece.beginScope();
                keys.beginScope();
            }
            for (const int32_t value : {0, -2147483647 - 1, 2147483647}) {
                // A field call has no terminator argument; it matches writeKey followed by the
                // value with its semicolon.
                piece.writeIntField(key, value);
                keys.writeKey(key);
                keys.writeInt(value, true);
            }
            piece.writeUnsignedField(key, 4294967295u);
            keys.writeKey(key);
            keys.writeUnsigned(4294967295u, true);
            for (const bool value : {true, false}) {
                piece.writeBoolField(key, value);
                keys.writeKey(key);
                keys.writeBool(value, true);
            }
            for (const std::string& text : {std::string(), std::string("plain"), std::string("say \"hi\" c:\\dir"),
                     std::string(125, 's'), longText}) {
                piece.writeStringField(key, text);
                keys.writeKey(key);
                keys.writeString(text, true);
            }
            EXPECT_EQ(pieceOut->str(), keysOut->str()) << "depth " << depth << " key " << key.size();
        }
    }
}

// Scopes, arrays and dictionaries open and close on lines of their depth, and labels put their
// names whole, at depths within the ready line starts and beyond them and for names short and
// long.
TEST_F(AsciiWriterTest, ScopesAndLabelsAtEveryDepth)
{
    // Builds the expected line start independently of the writer: a newline and one tab per level.
    const auto line = [](int tabs) { return "\n" + std::string(static_cast<size_t>(tabs), '\t'); };
    for (const int depth : {0, 1, 62, 63, 64, 70}) {
        for (const std::string& name : {std::string("E"), std::string(64, 'n'), std::string(65, 'N')}) {
            auto scopesOut = std::make_shared<StringOutput>();
            AsciiWriter scopes(scopesOut);
            for (int i = 0; i < depth; ++i)
                scopes.beginScope();
            // The header and the opening braces up to this depth, measured so that they can be cut
            // off and only the text under test compared.
            const std::string start = scopesOut->str();
            scopes.writeObjectLabel(name);
            scopes.beginScope();
            scopes.writeDefinedLabel(name, true);
            scopes.writeDefinedLabel(name, false);
            scopes.beginArray();
            scopes.endArray();
            scopes.beginDictionary();
            scopes.endDictionary();
            scopes.endScope();
            // Only braces start a line, so labels and the words array and _dictionary follow each
            // other without spaces. The outer braces stand at depth and the inner ones a level
            // deeper.
            const std::string expected = "object " + name + line(depth) + "{defined " + name + ";defined " + name +
                "array" + line(depth + 1) + "{" + line(depth + 1) + "}_dictionary" + line(depth + 1) + "{" +
                line(depth + 1) + "}" + line(depth) + "}";
            EXPECT_EQ(scopesOut->str().substr(start.size()), expected) << "depth " << depth << " name " << name.size();
        }
    }
}

// A stream that is not a string gets each outermost object when it closes, and the rest when the
// writer ends.
TEST_F(AsciiWriterTest, OtherStreamsGetEachOutermostObjectWhenItCloses)
{
    auto collected = std::make_shared<CollectingOutput>();
    {
        AsciiWriter w(collected);
        w.writeObjectLabel("A");
        w.beginScope();
        w.writeIntField("n", 1);
        w.beginScope();
        w.endScope();
        // Closing the nested scope hands nothing over, not even the header; only the return to
        // depth 0 does.
        EXPECT_EQ(collected->data, "");
        w.endScope();
        EXPECT_EQ(collected->data, "A0\nobject A\n{\n\tn = 1;\n\t{\n\t}\n}");
        // Written with no scope open, so no closing brace follows to pass it on. It arrives when
        // the writer ends with this block.
        w.writeBool(true, true);
    }
    EXPECT_EQ(collected->data, "A0\nobject A\n{\n\tn = 1;\n\t{\n\t}\n}true;");
}
