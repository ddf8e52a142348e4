/*
 * Checks how documents are compressed, recognised by their first bytes, and read back. Helpers
 * make texts and wrap them in zlib streams, and open() turns such bytes into a reader, or null
 * when they are no document. zlib itself is the reference: streams and checksums must equal its
 * own byte for byte. The remaining tests try damaged headers, nested documents and size limits,
 * and compare the messages written to the debug output.
 */
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/Compression.h"
#include "brask/io/Adler32.h"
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
    // The buffer gets the largest size zlib could need; compress() then sets size to what it used,
    // and the rest is cut off.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
        static_cast<uLong>(text.size()));
    out.resize(size);
    return "C0" + out;
}

// Adds numbered keys, such as "key2 = 62;", until minSize is reached, then closes the object, so
// the result is a little longer than asked. The key "last" comes after all the others, so finding
// it means that the whole text was read.
std::string bigDocument(size_t minSize)
{
    std::string text = "A0\nobject Big\n{";
    for (int i = 0; text.size() < minSize; ++i)
        text += "\n\tkey" + std::to_string(i) + " = " + std::to_string(i * 31) + ";";
    return text + "\n\tlast = 1;\n}";
}

// Takes the same way as a document from any stream, so the header decides how it is read.
std::shared_ptr<ScopedReader> open(const std::string& bytes)
{
    return ArchiveManager::readerForStream(std::make_shared<StringInput>(bytes));
}

// The words of a document up to its first "last" key (proof that it reads all the way).
bool readsToTheLastKey(const std::shared_ptr<ScopedReader>& reader)
{
    // A null reader gives null here too, so a document that failed to open counts as not read
    // instead of crashing the test.
    auto* ascii = dynamic_cast<AsciiReader*>(reader.get());
    if (!ascii)
        return false;
    while (ascii->nextToken()) {
        if (ascii->tokenText() == "last")
            return true;
    }
    return false;
}

// The stream zlib's deflate makes of text in one piece at these settings.
std::string zlibStream(const std::string& text, int level, int memLevel)
{
    z_stream z{};
    // MAX_WBITS asks for the zlib form, with its header and closing checksum, and not for bare
    // deflate data.
    if (deflateInit2(&z, level, Z_DEFLATED, MAX_WBITS, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // With deflateBound() bytes of room, a single call with Z_FINISH can complete the stream. Any
    // other outcome returns an empty string, which the caller checks for.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : std::string();
}

// Bytes from a fixed generator: text that deflate cannot shorten.
std::string noise(size_t size)
{
    std::string bytes(size, '\0');
    // The start must not be zero, since shifts and exclusive ors would keep it zero for good. It
    // is the same on each call, so a shorter result is the beginning of a longer one.
    uint32_t state = 2463534242u;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A new fixture, and with it a new guard, is made for each test. The tests compare the debug
// output as a whole, so messages from another test must not be in it.
class CompressionTest : public ::testing::Test {
protected:
    test::PlatformGuard guard;
};

} // namespace

TEST_F(CompressionTest, SmallDocumentsStayTextAndEmptyTextIsNoDocument)
{
    // Text that compression would not shorten is returned unchanged, without the "C0" header.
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
        // inflate() takes the bare zlib stream, so the two header bytes are skipped. The limit is
        // exactly the text's size, which must be enough.
        ASSERT_TRUE(Compression::inflate(std::string_view(packed).substr(2), inflated, text.size()));
        EXPECT_EQ(inflated, text);
        EXPECT_TRUE(readsToTheLastKey(open(packed)));
    }
}

// One compressor for many texts, large and small, in any order: each comes out as a fresh one
// makes it, and reads back whole.
TEST_F(CompressionTest, OneCompressorServesTextAfterText)
{
    // Small and empty texts come between large ones, and the first large text returns at the end,
    // so anything left over from an earlier text would change a later result.
    const std::string texts[] = {bigDocument(200000), "A0\nobject Foo;", "", bigDocument(5000), bigDocument(200000)};
    Compressor compressor(Compression::Level::Fast);
    for (const std::string& text : texts) {
        const std::string packed = compressor.compress(text);
        EXPECT_EQ(packed, Compression::compressString(text, Compression::Level::Fast)) << text.size();
        // No header means that the text was left plain; there is nothing to inflate.
        if (!packed.starts_with("C0")) {
            EXPECT_EQ(packed, text);
            continue;
        }
        std::string inflated;
        ASSERT_TRUE(Compression::inflate(std::string_view(packed).substr(2), inflated, text.size()));
        EXPECT_EQ(inflated, text);
    }
}

// The stream is zlib's own to the byte, header and checksum included, at both levels; texts it
// cannot shorten stay plain.
TEST_F(CompressionTest, StreamsAreThoseZlibMakesWhole)
{
    struct Case {
        Compression::Level level;
        int zlibLevel;
        int memLevel;
    };
    // Each level is paired with the zlib level and memory level that must give the same stream.
    // Changing either in the compressor means changing it here as well.
    const Case cases[] = {{Compression::Level::Default, Z_DEFAULT_COMPRESSION, 8}, {Compression::Level::Fast, 1, 7}};
    // The last text ends in noise but is still shorter as a whole, so it must be compressed, while
    // the noise alone further down must stay plain.
    const std::string texts[] = {bigDocument(100), bigDocument(5553), bigDocument(300000), std::string(70000, '\xff'),
        bigDocument(20000) + noise(3000)};
    for (const Case& c : cases) {
        Compressor compressor(c.level);
        for (const std::string& text : texts) {
            const std::string expected = zlibStream(text, c.zlibLevel, c.memLevel);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(compressor.compress(text), "C0" + expected) << text.size();
        }
        const std::string random = noise(4000);
        EXPECT_EQ(compressor.compress(random), random);
    }
}

// The checksum matches zlib's over runs that end on and around its group and reduction sizes,
// with bytes that make the sums largest, and carries on from one piece to the next.
TEST_F(CompressionTest, ChecksumIsZlibs)
{
    // Bytes of 0xff make the sums grow fastest; with zeros only the length counts.
    const std::string patterns[] = {std::string(40000, '\xff'), std::string(40000, '\0'), noise(40000)};
    // 5552 is the longest run for which zlib's sums fit 32 bits before they must be reduced, so it
    // is tried with one byte less and one more.
    const size_t sizes[] = {0, 1, 15, 16, 17, 31, 33, 5551, 5552, 5553, 5552 * 2 + 16, 40000};
    for (const std::string& bytes : patterns) {
        for (const size_t size : sizes) {
            const std::string_view run(bytes.data(), size);
            const auto expected =
                static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(run.data()),
                    static_cast<uInt>(run.size())));
            EXPECT_EQ(Adler32::update(Adler32::start, run), expected) << size;
            // Splits the run a little past the middle, but never past its end: 33 gives pieces of
            // 19 and 14, and 1 gives a piece of 1 and an empty one.
            const size_t half = size / 2 + 3 > size ? size : size / 2 + 3;
            EXPECT_EQ(Adler32::update(Adler32::update(Adler32::start, run.substr(0, half)), run.substr(half)), expected)
                << size;
        }
    }
}

TEST_F(CompressionTest, HeadersSelectTheForm)
{
    struct Case {
        std::string bytes;
        bool document;
    };
    const std::string body = "\nobject Foo\n{\n\tlast = 1;\n}";
    // "ASC" is a header but "AS" is not. Bytes after a complete zlib stream are ignored, while a
    // stream cut to ten bytes is refused.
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
        // Messages add up, so each case starts from an empty output to be compared exactly.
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
    // Each round puts one more compressed layer around the document. The deepest one allowed must
    // read to its end, and one layer more is refused with its own message.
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
    // The first call filled this string, so the failed one must have cleared it and left no
    // partial text behind.
    EXPECT_TRUE(out.empty());
}

TEST_F(CompressionTest, LooseFileLargerThanOnePieceReadsCompletely)
{
    test::TempDir dir;
    const std::string text = bigDocument(200000);
    const std::string packed = wrap(text);
    // Makes sure that the packed file takes more than one piece to read; if pieceSize grows past
    // it, the text must grow too.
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
    // Fills up to exactly the limit, 67108864 bytes. Spaces pack into a small stream, so what is
    // tested is the inflated size and not the packed one.
    text.resize(ArchiveManager::maxInflatedSize, ' ');
    ASSERT_EQ(ArchiveManager::maxInflatedSize, size_t{64} << 20);
    EXPECT_TRUE(readsToTheLastKey(open(wrap(text))));
    EXPECT_EQ(guard.debugOutput().text(), "");

    // One byte over the limit, and the document is refused.
    text += ' ';
    EXPECT_EQ(open(wrap(text)), nullptr);
    EXPECT_EQ(guard.debugOutput().text(), "invalid file type\n");
}
