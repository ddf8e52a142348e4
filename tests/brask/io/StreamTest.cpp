/*
 * Checks the byte streams by writing known content to strings or temporary files and comparing
 * what comes back, along with the state each stream is left in. The archive tests open a window of
 * a larger file, so a byte from outside the window shows up in the comparison. Streams differ when
 * asked for too much: a string copies nothing, while an archive member copies what it has and
 * still answers false. A stream can stay open after its last byte is delivered; the next failing
 * read closes it.
 */
#include "brask/io/ArchiveMemberInput.h"
#include "brask/io/BarFileInput.h"
#include "brask/io/FileInput.h"
#include "brask/io/FileOutput.h"
#include "brask/io/StringInput.h"
#include "brask/io/StringOutput.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vx;

namespace {

// A BarFileInput over bytes [offset, offset + size) of a file whose other bytes must never appear.
BarFileInput memberOf(const std::string& path, long offset, uint32_t size)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    // The stream is told only a size, so the file position must be set before the handle is moved
    // in; that position is where the member begins.
    std::fseek(file.get(), offset, SEEK_SET);
    return BarFileInput(std::move(file), size);
}

} // namespace

TEST(StringInputTest, EmptyStringIsOpenUntilTheFirstRead)
{
    StringInput in("");
    EXPECT_TRUE(in.isOpen());
    char c = 0;
    EXPECT_FALSE(in.readChar(c));
    EXPECT_FALSE(in.isOpen());
}

TEST(StringInputTest, ShortReadCopiesNothingAndClosesTheStream)
{
    StringInput in("abc");
    char buffer[8] = "zzzzzzz";
    ASSERT_TRUE(in.read(buffer, 1));
    // Two bytes are left and five are asked for, so the read fails as a whole: the buffer keeps
    // the 'a' of the first read and its own two 'z'.
    EXPECT_FALSE(in.read(buffer, 5));
    EXPECT_EQ(std::string(buffer, 3), "azz");
    EXPECT_FALSE(in.isOpen());
    size_t count = 9;
    EXPECT_FALSE(in.readSome(buffer, 8, count));
    EXPECT_EQ(count, 0u);
}

TEST(StringInputTest, ReadSomeDeliversZeroBytesAndThenFails)
{
    StringInput in(std::string("a\0b", 3));
    char buffer[2];
    size_t count = 0;
    ASSERT_TRUE(in.readSome(buffer, 2, count));
    EXPECT_EQ(std::string(buffer, count), std::string("a\0", 2));
    // One byte is left for a buffer of two: a part-filled read still succeeds and leaves the
    // stream open, and only the next one, with nothing to give, closes it.
    ASSERT_TRUE(in.readSome(buffer, 2, count));
    EXPECT_EQ(std::string(buffer, count), "b");
    EXPECT_TRUE(in.isOpen());
    EXPECT_FALSE(in.readSome(buffer, 2, count));
    EXPECT_FALSE(in.isOpen());
    EXPECT_FALSE(in.readLine(buffer, 2)); // strings offer no line reads
}

TEST(StringOutputTest, KeepsEveryByteOfCountedWrites)
{
    StringOutput out;
    EXPECT_TRUE(out.write("ab"));
    EXPECT_TRUE(out.write("\0\1", 2));
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(out.str(), std::string("ab\0\1", 4));
}

TEST(FileStreamTest, FileOutputWritesWhatFileInputReadsInPieces)
{
    test::PlatformGuard guard;
    test::TempDir dir;
    std::string data(40000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    FileOutput out;
    EXPECT_FALSE(out.isOpen());
    ASSERT_TRUE(out.open(dir.file("big")));
    EXPECT_TRUE(out.write(data.data(), 0));
    EXPECT_TRUE(out.write(data.data(), data.size()));
    out.close();
    EXPECT_FALSE(out.isOpen());

    FileInput in(dir.file("big"));
    EXPECT_EQ(in.name(), dir.file("big"));
    std::string got;
    char piece[4096];
    // The result of readSome is not needed: count says how much to append, and isOpen ends the
    // loop. 40000 is not a multiple of 4096, so a part-filled piece has to arrive too.
    while (in.isOpen()) {
        size_t count = 0;
        in.readSome(piece, sizeof piece, count);
        got.append(piece, count);
    }
    EXPECT_EQ(got, data);
}

TEST(FileStreamTest, FailuresShowAsClosedStreams)
{
    test::PlatformGuard guard;
    test::TempDir dir;
    FileInput missing(dir.file("none"));
    char c;
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.readChar(c));

    FileOutput out;
    EXPECT_FALSE(out.open(dir.file("no/such/folder")));
    EXPECT_EQ(guard.debugOutput().text(), "unable to open file: No such file or directory\n");
    EXPECT_FALSE(out.write("x"));
}

TEST(FileStreamTest, FileInputReadsLines)
{
    test::TempDir dir;
    FileInput in(dir.write("lines", "one\ntwo"));
    char line[16];
    ASSERT_TRUE(in.readLine(line, sizeof line));
    EXPECT_STREQ(line, "one\n");
    // The last line has no line end and is still delivered; the end of the file shows only in the
    // read after it.
    ASSERT_TRUE(in.readLine(line, sizeof line));
    EXPECT_STREQ(line, "two");
    EXPECT_FALSE(in.readLine(line, sizeof line));
    EXPECT_FALSE(in.isOpen());
}

TEST(BarFileInputTest, LinesStopAtTheEndOfTheMember)
{
    test::TempDir dir;
    const std::string path = dir.write("archive", "HEAD" "a\nbb\nccc\n" "NEXT MEMBER\n");
    // Offset 4 skips HEAD, and 9 is 2 + 3 + 4, the three lines with their line ends.
    BarFileInput in = memberOf(path, 4, 9);
    char line[64];
    std::string got;
    while (in.readLine(line, sizeof line))
        got += std::string(line) + "|";
    EXPECT_EQ(got, "a\n|bb\n|ccc\n|");
    EXPECT_FALSE(in.isOpen());
}

TEST(BarFileInputTest, LongLineIsSplitAtTheCapacity)
{
    test::TempDir dir;
    std::string longLine(2000, 'x');
    longLine[1023] = 'y';
    const std::string path = dir.write("archive", longLine + "\nTAIL");
    BarFileInput in = memberOf(path, 0, 2001);
    char line[1024];
    // A capacity of 1024 holds 1023 characters and the terminator, so the first piece ends at
    // index 1022 and the 'y' at 1023 opens the second. The second has 2001 - 1023 = 978
    // characters, the line end among them.
    ASSERT_TRUE(in.readLine(line, sizeof line));
    EXPECT_EQ(std::string(line).size(), 1023u);
    ASSERT_TRUE(in.readLine(line, sizeof line));
    EXPECT_EQ(line[0], 'y');
    EXPECT_EQ(std::string(line).size(), 2001u - 1023u);
    EXPECT_FALSE(in.readLine(line, sizeof line));
}

TEST(BarFileInputTest, ReadsNeverCrossIntoTheNextMember)
{
    test::TempDir dir;
    const std::string path = dir.write("archive", "0123456789");
    {
        BarFileInput in = memberOf(path, 2, 4);
        char buffer[16] = {};
        EXPECT_FALSE(in.read(buffer, 6)); // more than the member holds
        EXPECT_EQ(std::string(buffer), "2345");
        EXPECT_EQ(in.remaining(), 0u);
        char c = 0;
        EXPECT_FALSE(in.readChar(c));
    }
    {
        BarFileInput in = memberOf(path, 2, 4);
        char buffer[16] = {};
        size_t count = 0;
        ASSERT_TRUE(in.readSome(buffer, 16, count));
        EXPECT_EQ(std::string(buffer, count), "2345");
        EXPECT_FALSE(in.readSome(buffer, 16, count));
        EXPECT_FALSE(in.isOpen());
    }
    {
        BarFileInput empty = memberOf(path, 10, 0);
        char c = 0;
        size_t count = 0;
        EXPECT_FALSE(empty.readChar(c));
        EXPECT_FALSE(empty.readSome(&c, 1, count));
    }
    BarFileInput none(nullptr, 4);
    EXPECT_FALSE(none.isOpen());
}

// Members share the archive's one open file: reading one never moves another.
TEST(ArchiveMemberInputTest, MembersOfOneFileReadIndependently)
{
    test::TempDir dir;
    std::string content;
    for (int i = 0; i < 10000; ++i)
        content += static_cast<char>('a' + i % 26);
    const std::string path = dir.write("archive", content);
    std::shared_ptr<std::FILE> shared(std::fopen(path.c_str(), "rb"), FileCloser());
    // The two ranges overlap in bytes 5000 to 5999, and second starts at 'i' (5000 % 26 = 8) where
    // first starts at 'a', so a read from the other's position would show.
    ArchiveMemberInput first(shared, 0, 6000);
    ArchiveMemberInput second(shared, 5000, 5000);
    std::string a, b;
    char buffer[700];
    size_t count = 0;
    // Even turns serve first and odd ones second, while every third turn reads a single character;
    // 2 and 3 share no factor, so both members get both kinds of read, interleaved.
    for (int turn = 0; first.isOpen() || second.isOpen(); ++turn) {
        ArchiveMemberInput& member = turn % 2 == 0 ? first : second;
        std::string& out = turn % 2 == 0 ? a : b;
        if (turn % 3 == 0) {
            char c = 0;
            if (member.readChar(c))
                out += c;
            else if (member.remaining() == 0)
                member.close();
        } else if (member.readSome(buffer, sizeof buffer, count)) {
            out.append(buffer, count);
        }
    }
    EXPECT_EQ(a, content.substr(0, 6000));
    EXPECT_EQ(b, content.substr(5000));
}
