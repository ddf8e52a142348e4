#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Compression.h"
#include "brask/io/Compressor.h"
#include "brask/io/FileInput.h"
#include "brask/io/StringInput.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

using namespace vx;

namespace {

// "C0" and a zlib stream of text, whether or not it pays.
std::string wrap(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
        static_cast<uLong>(text.size()));
    out.resize(size);
    return "C0" + out;
}

std::string bigDocument(size_t minSize)
{
    std::string text = "A0\nobject Big\n{";
    for (int i = 0; text.size() < minSize; ++i)
        text += "\n\tkey" + std::to_string(i) + " = " + std::to_string(i * 31) + ";";
    return text + "\n\tlast = 1;\n}";
}

std::shared_ptr<ScopedReader> open(const std::string& bytes)
{
    return ArchiveManager::readerForStream(std::make_shared<StringInput>(bytes));
}

// The words of a document up to its first "last" key (proof that it reads all the way).
bool readsToTheLastKey(const std::shared_ptr<ScopedReader>& reader)
{
    auto* ascii = dynamic_cast<AsciiReader*>(reader.get());
    if (!ascii)
        return false;
    while (ascii->nextToken()) {
        if (ascii->tokenText() == "last")
            return true;
    }
    return false;
}

class CompressionTest : public ::testing::Test {
protected:
    test::PlatformGuard guard;
};

} // namespace

TEST_F(CompressionTest, SmallDocumentsStayTextAndEmptyTextIsNoDocument)
{
    const std::string tiny = "A0\nobject Foo;";
    EXPECT_EQ(Compression::compressString(tiny), tiny);
    EXPECT_EQ(Compression::compressString(""), "");
    EXPECT_EQ(open(""), nullptr);
    EXPECT_EQ(guard.debugOutput().text(), "invalid file type\n");
}

TEST_F(CompressionTest, LargeTextCompressesAndReadsBack)
{
    const std::string text = bigDocument(100000);
    for (const auto level : {Compression::Level::Default, Compression::Level::Fast}) {
        const std::string packed = Compression::compressString(text, level);
        ASSERT_TRUE(packed.starts_with("C0"));
        EXPECT_LT(packed.size(), text.size());
        std::string inflated;
        ASSERT_TRUE(Compression::inflate(std::string_view(packed).substr(2), inflated, text.size()));
        EXPECT_EQ(inflated, text);
        EXPECT_TRUE(readsToTheLastKey(open(packed)));
    }
}

// One compressor for many texts, large and small, in any order: each comes out as a fresh one
// makes it, and reads back whole.
TEST_F(CompressionTest, OneCompressorServesTextAfterText)
{
    const std::string texts[] = {bigDocument(200000), "A0\nobject Foo;", "", bigDocument(5000), bigDocument(200000)};
    Compressor compressor(Compression::Level::Fast);
    for (const std::string& text : texts) {
        const std::string packed = compressor.compress(text);
        EXPECT_EQ(packed, Compression::compressString(text, Compression::Level::Fast)) << text.size();
        if (!packed.starts_with("C0")) {
            EXPECT_EQ(packed, text);
            continue;
        }
        std::string inflated;
        ASSERT_TRUE(Compression::inflate(std::string_view(packed).substr(2), inflated, text.size()));
        EXPECT_EQ(inflated, text);
    }
}

TEST_F(CompressionTest, HeadersSelectTheForm)
{
    struct Case {
        std::string bytes;
        bool document;
    };
    const std::string body = "\nobject Foo\n{\n\tlast = 1;\n}";
    const Case cases[] = {
        {"A0" + body, true},
        {"ASC" + body, true},
        {wrap("A0" + body), true},
        {wrap("A0" + body) + "trailing bytes", true},
        {wrap("A0" + body).substr(0, 12), false},
        {"AS" + body, false},
        {"XY" + body, false},
        {"A", false},
        {"C0not zlib at all", false},
    };
    for (const Case& c : cases) {
        guard.debugOutput().clear();
        auto reader = open(c.bytes);
        EXPECT_EQ(reader != nullptr, c.document) << c.bytes;
        if (c.document)
            EXPECT_TRUE(readsToTheLastKey(reader)) << c.bytes;
        else
            EXPECT_EQ(guard.debugOutput().text(), "invalid file type\n") << c.bytes;
    }
}

TEST_F(CompressionTest, NestedDocumentsInflateUpToTheLimit)
{
    std::string doc = "A0\nobject Foo\n{\n\tlast = 1;\n}";
    for (int level = 1; level <= ArchiveManager::maxCompressedNesting; ++level)
        doc = wrap(doc);
    EXPECT_TRUE(readsToTheLastKey(open(doc)));
    EXPECT_EQ(open(wrap(doc)), nullptr);
    EXPECT_EQ(guard.debugOutput().text(), "compressed document nested too deeply\n");
}

TEST_F(CompressionTest, InflatingStopsAtTheSizeLimit)
{
    const std::string text(200000, ' ');
    const std::string packed = Compression::compressString(text);
    std::string out;
    EXPECT_TRUE(Compression::inflate(std::string_view(packed).substr(2), out, text.size()));
    EXPECT_FALSE(Compression::inflate(std::string_view(packed).substr(2), out, text.size() - 1));
    EXPECT_TRUE(out.empty());
}

TEST_F(CompressionTest, LooseFileLargerThanOnePieceReadsCompletely)
{
    test::TempDir dir;
    const std::string text = bigDocument(200000);
    const std::string packed = wrap(text);
    ASSERT_GT(packed.size(), Compression::pieceSize);
    auto reader = ArchiveManager::readerForStream(std::make_shared<FileInput>(dir.write("big.bp2", packed)));
    EXPECT_TRUE(readsToTheLastKey(reader));
    EXPECT_EQ(reader->sourceName(), "");
}

TEST_F(CompressionTest, DocumentsFromOutsideInflateToAtMostSixtyFourMebibytes)
{
    // Padding after the object, so that reading up to "last" stays quick.
    const std::string head = "A0\nobject Big\n{\n\tlast = 1;\n}";
    std::string text = head;
    text.resize(ArchiveManager::maxInflatedSize, ' ');
    ASSERT_EQ(ArchiveManager::maxInflatedSize, size_t{64} << 20);
    EXPECT_TRUE(readsToTheLastKey(open(wrap(text))));
    EXPECT_EQ(guard.debugOutput().text(), "");

    text += ' ';
    EXPECT_EQ(open(wrap(text)), nullptr);
    EXPECT_EQ(guard.debugOutput().text(), "invalid file type\n");
}
