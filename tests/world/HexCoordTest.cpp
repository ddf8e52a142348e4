#include "world/HexCoord.h"
#include "world/HexTransform.h"

#include "brask/io/AsciiWriter.h"
#include "brask/io/BinderSupport.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/StringOutput.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using vx::HexCoord;
using vx::HexTransform;

TEST(HexCoordTest, DistanceCountsSteps)
{
    struct Case {
        HexCoord a, b;
        int distance;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0},   {{0, 0}, {1, 1}, 1},     {{0, 0}, {1, -1}, 2},
        {{0, 0}, {3, 0}, 3},   {{2, 5}, {-1, -1}, 6},   {{-3, 4}, {2, -1}, 10},
        {{INT_MIN, 0}, {INT_MAX, 0}, INT_MAX}, // beyond int: held at the top, no overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexCoord::distance(c.a, c.b), c.distance) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(HexCoord::distance(c.b, c.a), c.distance);
    }
}

TEST(HexCoordTest, NeighboursAreOneStepAwayAndDirectionToFindsThem)
{
    const HexCoord centre(4, 4);
    const HexCoord expected[] = {{4, 5}, {5, 5}, {5, 4}, {4, 3}, {3, 3}, {3, 4}};
    for (int d = 0; d < HexCoord::directionCount; ++d) {
        const HexCoord n = centre.neighbour(d);
        EXPECT_EQ(n, expected[d]) << d;
        EXPECT_EQ(HexCoord::distance(centre, n), 1);
        int found = -1;
        ASSERT_TRUE(HexCoord::directionTo(centre, n, found));
        EXPECT_EQ(found, d);
        ASSERT_TRUE(HexCoord::directionTo(n, centre, found));
        EXPECT_EQ(found, HexCoord::opposite(d));
        EXPECT_EQ(centre.neighbour(d + 6), n);
        EXPECT_EQ(centre.neighbour(d - 6), n);
    }
}

TEST(HexCoordTest, DirectionToRefusesHexesThatAreNotNeighbours)
{
    for (const HexCoord& to : {HexCoord(5, 3), HexCoord(4, 4), HexCoord(6, 4), HexCoord(3, 5)}) {
        int direction = 42;
        EXPECT_FALSE(HexCoord::directionTo({4, 4}, to, direction)) << to.x << "," << to.y;
        EXPECT_EQ(direction, 42);
    }
    int direction = 42;
    EXPECT_FALSE(HexCoord::directionTo({INT_MAX, 0}, {INT_MIN, 0}, direction));
}

TEST(HexCoordTest, MapsOfHexesIterateByXThenY)
{
    std::map<HexCoord, int> m{{{1, 0}, 1}, {{0, 5}, 2}, {{0, -2}, 3}};
    std::vector<HexCoord> order;
    for (const auto& [hex, value] : m)
        order.push_back(hex);
    EXPECT_EQ(order, (std::vector<HexCoord>{{0, -2}, {0, 5}, {1, 0}}));
}

TEST(HexCoordTest, WritesItsLivePositionAndReadsItBack)
{
    HexCoord hex;
    auto reader = vx::test::readerOf("A0 object HexCoord { hex = vec2i(1, 2); }");
    ASSERT_TRUE(hex.restoreFromReader(*reader));
    EXPECT_EQ(hex, HexCoord(1, 2));
    hex.x = 5; // changed after the restore: the written text follows
    EXPECT_EQ(vx::test::documentOf(hex), "A0\nobject HexCoord\n{\n\thex = vec2i(5, 2);\n}");

    // Without "hex" the position stays what it was.
    HexCoord kept(7, -8);
    reader = vx::test::readerOf("A0 object HexCoord { }");
    ASSERT_TRUE(kept.restoreFromReader(*reader));
    EXPECT_EQ(kept, HexCoord(7, -8));
    reader = vx::test::readerOf("A0 object HexCoord;");
    ASSERT_TRUE(kept.restoreFromReader(*reader));
    EXPECT_EQ(kept, HexCoord(7, -8));
}

namespace {

// Has no form for runs of hexes: each hex is written on its own.
class HexByHexWriter : public vx::AsciiWriter {
public:
    using AsciiWriter::AsciiWriter;
    bool writeVec2iObjectItems(std::string_view, std::string_view, const vx::Vector2i*, size_t) override
    {
        return false;
    }
};

// Has no one-piece form at all: each hex is written key by key by its binder.
class KeyByKeyWriter : public HexByHexWriter {
public:
    using HexByHexWriter::HexByHexWriter;
    bool writeVec2iObject(std::string_view, std::string_view, const vx::Vector2i&) override { return false; }
};

} // namespace

// A path's hexes written as runs are the text of each hex written on its own and of each written
// key by key: paths short and long, defined hexes (written their binder's way) anywhere in them,
// at depths where the writer has the runs' form and where it has not. Every hex's saved position
// follows its live one, whichever way it was written.
TEST(HexCoordTest, PathsWrittenAsRunsMatchEachHexWrittenOnItsOwn)
{
    std::vector<HexCoord> longPath;
    for (int32_t i = 0; i < 150; ++i)
        longPath.emplace_back(i, 2 * i - 100);
    const std::vector<HexCoord> shortPath = {{1, 2}, {INT_MAX, INT_MIN}, {-3, 1000}};
    struct Case {
        std::vector<HexCoord> path;
        std::vector<size_t> defined;
        int depth;
    };
    const Case cases[] = {{longPath, {}, 2}, {longPath, {0}, 2}, {longPath, {63, 64, 65}, 4}, {longPath, {149}, 4},
        {shortPath, {0, 1, 2}, 1}, {shortPath, {1}, 0}, {{{7, 7}}, {}, 0}, {{}, {}, 2}, {longPath, {}, 62},
        {longPath, {}, 63}, {longPath, {10}, 63}};
    for (const Case& c : cases) {
        auto runsOut = std::make_shared<vx::StringOutput>();
        auto hexesOut = std::make_shared<vx::StringOutput>();
        auto keysOut = std::make_shared<vx::StringOutput>();
        vx::AsciiWriter runs(runsOut);
        HexByHexWriter hexes(hexesOut);
        KeyByKeyWriter keys(keysOut);
        for (vx::ScopedWriter* writer : std::initializer_list<vx::ScopedWriter*>{&runs, &hexes, &keys}) {
            std::vector<HexCoord> path = c.path;
            for (HexCoord& hex : path)
                hex.savedPosition = {-5, -5};
            for (const size_t d : c.defined)
                path[d].setDefinedName("hexes/centre");
            for (int i = 0; i < c.depth; ++i)
                writer->beginScope();
            vx::BinderSupport::writeItems(*writer, path.data(), path.size());
            for (const HexCoord& hex : path)
                EXPECT_EQ(hex.savedPosition, vx::Vector2i(hex.x, hex.y)) << "depth " << c.depth;
        }
        EXPECT_EQ(runsOut->str(), hexesOut->str()) << "depth " << c.depth << " hexes " << c.path.size();
        EXPECT_EQ(runsOut->str(), keysOut->str()) << "depth " << c.depth << " hexes " << c.path.size();
    }
}

// A hex is read in one step in the form the writer gives it; every other form is read token by
// token, with the same result and the same line count as the plain form where both read.
TEST(HexCoordTest, ReadsEveryFormOfItsText)
{
    struct Case {
        const char* text;
        bool read;
        HexCoord expected;
    };
    const Case cases[] = {
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, -2);\n}", true, {5, -2}},
        {"A0 object HexCoord{hex=vec2i(5,-2);}", true, {5, -2}},
        {"A0\r\nobject   HexCoord\r\n{\r\n\t\thex =\tvec2i( 5 ,-2 ) ;\r\n}", true, {5, -2}},
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, -2); // noted\n}", true, {5, -2}},
        {"A0\nobject HexCoord\n{\n\t/* first */ hex = vec2i(5, -2);\n}", true, {5, -2}},
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, -2);\n\tother = 3;\n}", true, {5, -2}},
        {"A0\nobject HexCoord\n{\n\thexes = vec2i(5, -2);\n}", true, {7, -8}},   // not its key
        {"A0\nobject HexCoord\n{\n\t\"hex\" = vec2i(5, -2);\n}", true, {5, -2}}, // a quoted key
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, -2)\n}", false, {}},            // no terminator
        {"A0\nobject HexSpot\n{\n\thex = vec2i(5, -2);\n}", false, {}},
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, true);\n}", false, {}},
        {"A0\nobject HexCoord\n{\n\thex = vec2i(5, -2);\n", false, {}},              // never closed
    };
    for (const Case& c : cases) {
        HexCoord hex(7, -8);
        auto reader = vx::test::readerOf(c.text);
        ASSERT_TRUE(reader) << c.text;
        EXPECT_EQ(hex.restoreFromReader(*reader), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(hex, c.expected) << c.text;
        }
    }
    // The plain form and its twin with a comment (read token by token) end on the same line.
    const auto lineAfter = [](const std::string& text) {
        HexCoord hex;
        auto reader = vx::test::readerOf(text);
        EXPECT_TRUE(reader && hex.restoreFromReader(*reader)) << text;
        return reader ? reader->lineNumber() : -1;
    };
    EXPECT_EQ(lineAfter("A0\nobject HexCoord\n{\n\thex = vec2i(5, -2);\n}"),
              lineAfter("A0\nobject HexCoord\n{\n\thex = vec2i(5, -2); /**/\n}"));
}

// The numbers of a hex in the writer's form read as the token path reads them (a comment in the
// text sends it there), short and long, signed, padded and out of range alike; and the lines
// counted are the same, with the object's indentation from any depth.
TEST(HexCoordTest, ReadsNumbersOfTheWrittenFormAsTheTokenPathDoes)
{
    const char* numbers[] = {"0", "-0", "7", "-7", "007", "+5", "999999999", "-999999999", "1000000000",
        "2147483647", "-2147483648", "2147483648", "4294967297", "99999999999999999999", "-", "5x", "0x1F"};
    const auto read = [](const std::string& text, HexCoord& hex) {
        auto reader = vx::test::readerOf(text);
        EXPECT_TRUE(reader && hex.restoreFromReader(*reader)) << text;
        return reader ? reader->lineNumber() : -1;
    };
    for (const char* tabs : {"", "\t\t\t"}) {
        for (const char* x : numbers) {
            const std::string head = std::string("A0\n") + tabs + "object HexCoord\n" + tabs + "{\n" + tabs +
                                     "\thex = vec2i(" + x + ", ";
            const std::string tail = std::string(");\n") + tabs + "}";
            HexCoord plain(3, 4), tokens(3, 4);
            const int plainLine = read(head + "-" + x + tail, plain);
            const int tokenLine = read(head + "-" + x + " /**/" + tail, tokens);
            EXPECT_EQ(plain, tokens) << x;
            EXPECT_EQ(plainLine, tokenLine) << x;
            HexCoord swapped(3, 4), swappedTokens(3, 4);
            read(std::string("A0 object HexCoord\n{\n\thex = vec2i(") + x + ", 1);\n}", swapped);
            read(std::string("A0 object HexCoord\n{\n\thex = vec2i(") + x + " /**/, 1);\n}", swappedTokens);
            EXPECT_EQ(swapped, swappedTokens) << x;
        }
    }
}

namespace {

// A path of hexes and a key after it, bound as a unit binds its path.
class HexPath final : public vx::Persistable {
    VX_PERSISTABLE(HexPath)
public:
    template <vx::BinderOf<HexPath> Binder>
    static void bindFields(Binder& b) { b.bind("path", &HexPath::path).bind("after", &HexPath::after); }
    std::vector<HexCoord> path;
    int32_t after = 0;
};

// An AsciiReader without any of its whole-object steps: every object read token by token.
class TokenByTokenReader final : public vx::ScopedReader {
public:
    explicit TokenByTokenReader(std::shared_ptr<vx::ScopedReader> inner)
        : ScopedReader(nullptr)
        , in_(std::move(inner))
    {
    }
    void enterScope() override { in_->enterScope(); }
    void leaveScope() override { in_->leaveScope(); }
    bool readKey(std::string& key, bool& end) override { return in_->readKey(key, end); }
    bool readWord(std::string& text) override { return in_->readWord(text); }
    bool readLabel(std::string& name, bool& isDefined, bool& end) override { return in_->readLabel(name, isDefined, end); }
    bool readBool(bool& value, bool& end, bool terminated) override { return in_->readBool(value, end, terminated); }
    bool readInt(int32_t& value, bool& end, bool terminated) override { return in_->readInt(value, end, terminated); }
    bool readUnsigned(uint32_t& value, bool& end, bool terminated) override
    {
        return in_->readUnsigned(value, end, terminated);
    }
    bool readFloat(float& value, bool& end, bool terminated) override { return in_->readFloat(value, end, terminated); }
    bool readString(std::string& value, bool& end, bool terminated) override
    {
        return in_->readString(value, end, terminated);
    }
    bool readBlobSize(int32_t& size, bool& end) override { return in_->readBlobSize(size, end); }
    bool readBlobData(uint8_t* buffer, int32_t size, bool terminated) override
    {
        return in_->readBlobData(buffer, size, terminated);
    }
    bool readArrayStart(bool& end) override { return in_->readArrayStart(end); }
    bool readVec2(vx::Vector2& value, bool& end, bool terminated) override { return in_->readVec2(value, end, terminated); }
    bool readVec2i(vx::Vector2i& value, bool& end, bool terminated) override
    {
        return in_->readVec2i(value, end, terminated);
    }
    bool readVec3i(vx::Vector3i& value, bool& end, bool terminated) override
    {
        return in_->readVec3i(value, end, terminated);
    }
    bool readVec3(vx::Vector3& value, bool& end, bool terminated) override { return in_->readVec3(value, end, terminated); }
    bool readVec4(vx::Vector4& value, bool& end, bool terminated) override { return in_->readVec4(value, end, terminated); }
    bool readEquals() override { return in_->readEquals(); }
    bool readDictionaryStart(bool& end) override { return in_->readDictionaryStart(end); }
    bool skipValue() override { return in_->skipValue(); }
    bool readScopeStart(bool& empty) override { return in_->readScopeStart(empty); }
    bool isGood() const override { return in_->isGood(); }
    int lineNumber() const override { return in_->lineNumber(); }
    std::string sourceName() const override { return in_->sourceName(); }

private:
    std::shared_ptr<vx::ScopedReader> in_;
};

// All that a restore of a path leaves: answer, every hex's state, the key after it, the reader's
// line and the messages traced.
std::string pathRead(vx::test::PlatformGuard& guard, vx::ScopedReader& reader)
{
    guard.debugOutput().clear();
    HexPath read;
    read.path = {HexCoord(9, 9)};
    std::string out = read.restoreFromReader(reader) ? "read" : "failed";
    for (const HexCoord& hex : read.path) {
        out += " " + std::to_string(hex.x) + "," + std::to_string(hex.y) + "/" + std::to_string(hex.savedPosition.x) + "," +
               std::to_string(hex.savedPosition.y) + (hex.isRestored() ? "r" : "-") + (hex.isDefined() ? "d" : "");
    }
    return out + " after " + std::to_string(read.after) + " @" + std::to_string(reader.lineNumber()) + "\n" +
           guard.debugOutput().text();
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}


VX_DEFINE_PERSISTABLE(HexPath)

} // namespace

// A path in the writer's form is read in runs of hexes; whatever breaks a run (another form,
// numbers out of the short range, an error, the end of the text) is read hex by hex from there on.
// Either way the hexes, the key after the path, the line reached and the messages are those of the
// reading token by token.
TEST(HexCoordTest, PathsReadInRunsAsTokenByToken)
{
    vx::test::PlatformGuard guard;
    HexPath written;
    written.after = 7;
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {5, -2}, {-7, 12}, {123456789, -999999999},
             {1000000000, 3}, {INT_MAX, INT_MIN}, {4, 5}, {6, 7}, {-1, -1}, {8, 9}, {10, 11}, {12, 13}})
        written.path.emplace_back(x, y);
    const std::string plain = vx::test::documentOf(written);
    ASSERT_NE(plain.find("\t\t{\n\t\t\thex = vec2i(5, -2);\n\t\t}\n\t\tobject HexCoord\n"), std::string::npos) << plain;
    const std::string item = "vec2i(6, 7);";
    const std::string documents[] = {
        plain,
        replaced(plain, item, "vec2i(6, 7); /* noted */"),
        replaced(plain, item, "vec2i(6,7);"),
        replaced(plain, item, "vec2i(+6, 007);"),
        replaced(plain, item, "vec2i(-0, 7x);"),
        replaced(plain, item, "vec2i(6, true);"),
        replaced(plain, item, "vec2i(6, 7)"),
        replaced(plain, item, "vec2i(6, 7);\n\t\t\tother = 1;"),
        replaced(plain, "hex = " + item, "hexes = " + item),
        replaced(plain, "\t\t{\n\t\t\thex = " + item + "\n\t\t}", "\t\t;"),
        replaced(plain, "\t\t{\n\t\t\thex = " + item + "\n\t\t}", "\t\t{\n\t\t}"),
        replaced(plain, "object HexCoord\n\t\t{\n\t\t\thex = " + item, "object HexSpot\n\t\t{\n\t\t\thex = " + item),
        replaced(plain, "object HexCoord\n\t\t{\n\t\t\thex = " + item, "defined HexCoord\n\t\t{\n\t\t\thex = " + item),
        replaced(plain, "\t\t}\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = " + item,
            "\t\t}\n\t\t\tobject HexCoord\n\t\t{\n\t\t\thex = " + item),
        replaced(plain, "\t\t}\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = " + item,
            "\t\t}\r\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = " + item),
        replaced(plain, "\t}\n\tafter", "\t/* end */ }\n\tafter"),
        replaced(plain, "\t}\n\tafter", "\t}after"),
        replaced(plain, "\t}\n\tafter", "\tobject HexCoord { hex = vec2i(1, 2); }\n\t}\n\tafter"),
        plain.substr(0, plain.find(item) + item.size() + 5),
        plain.substr(0, plain.find(item) + item.size()),
        plain.substr(0, plain.find("\t}\n\tafter")),
    };
    for (const std::string& document : documents) {
        auto runs = vx::test::readerOf(document);
        auto inner = vx::test::readerOf(document);
        ASSERT_TRUE(runs && inner) << document;
        TokenByTokenReader tokens(inner);
        const std::string expected = pathRead(guard, tokens);
        EXPECT_EQ(pathRead(guard, *runs), expected) << document;
    }
    // The plain form reads back whole, every hex in the state a bound restore leaves.
    auto reader = vx::test::readerOf(plain);
    ASSERT_TRUE(reader);
    const std::string read = pathRead(guard, *reader);
    EXPECT_EQ(read.substr(0, read.find(" after 7 @")),
        "read 0,0/0,0r 5,-2/5,-2r -7,12/-7,12r 123456789,-999999999/123456789,-999999999r 1000000000,3/1000000000,3r "
        "2147483647,-2147483648/2147483647,-2147483648r 4,5/4,5r 6,7/6,7r -1,-1/-1,-1r 8,9/8,9r 10,11/10,11r 12,13/12,13r");
}

namespace {

void expectNear(const vx::Vector2& p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

} // namespace

TEST(HexTransformTest, HexCentresInTheWorldPlane)
{
    const HexTransform world(10.0f);
    expectNear(world.hexToWorld({0, 0}), 0, 0);
    expectNear(world.hexToWorld({0, 1}), 5, 8.66f);
    expectNear(world.hexToWorld({1, 1}), 10, 0);
    expectNear(world.hexToWorld({1, 0}), 5, -8.66f);
    expectNear(world.hexToWorld({-3, 2}), -5, 43.3013f);
    // The matrices are built from the float angle: its cosine is just below one half.
    EXPECT_EQ(world.forward.a, 10.0f * 0.49999997f);
    EXPECT_EQ(world.forward.d, 10.0f * 0.86602545f);
    EXPECT_EQ(world.inverse.tx, 0.0f);

    const HexTransform tracer(1.0f);
    expectNear(tracer.hexToWorld({1, 2}), 1.5f, 0.866f);
}

TEST(HexTransformTest, WorldToHexRoundsEachAxis)
{
    const HexTransform world(10.0f);
    EXPECT_EQ(world.worldToHex({5, 8.66f}), HexCoord(0, 1));
    EXPECT_EQ(world.worldToHex({0, 0}), HexCoord(0, 0));
    EXPECT_EQ(world.worldToHex({-0.0f, -0.0f}), HexCoord(0, 0));
    for (int x = -6; x <= 6; ++x) {
        for (int y = -6; y <= 6; ++y) {
            const HexCoord hex(x, y);
            EXPECT_EQ(world.worldToHex(world.hexToWorld(hex)), hex);
            // 3 units off-centre towards each neighbour still lies in the hex.
            for (int d = 0; d < HexCoord::directionCount; ++d) {
                const auto c = world.hexToWorld(hex);
                const auto n = world.hexToWorld(hex.neighbour(d));
                EXPECT_EQ(world.worldToHex({c.x + 0.3f * (n.x - c.x), c.y + 0.3f * (n.y - c.y)}), hex);
            }
        }
    }
    // Axis by axis, not cube rounding: axial (0.4, -0.4) lies nearer to (1,0) and (0,-1) than to
    // (0,0), yet each axis rounds to 0.
    EXPECT_EQ(world.worldToHex({0.0f, -6.928f}), HexCoord(0, 0));
}

TEST(HexTransformTest, RoundAxisIsHalfAwayFromZero)
{
    struct Case {
        float value;
        int32_t rounded;
    };
    const Case cases[] = {{0.5f, 1},  {-0.5f, -1}, {-0.4f, 0},        {0.49f, 0},        {1.5f, 2},
                          {-1.5f, -2}, {-0.0f, 0},  {2.4999f, 2},     {3e9f, INT32_MAX}, {-3e9f, INT32_MIN},
                          {std::nanf(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HexTransform::roundAxis(c.value), c.rounded) << c.value;
}
