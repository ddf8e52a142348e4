/*
 * Checks that an archive of named members is built, opened and read correctly, and that damaged
 * input fails with a set reason. Small helpers compose footers, whole archives and cut archives as
 * strings, a temporary directory puts them on disk, and the tests open them and compare what the
 * streams deliver. Many tests run once per way of reading, mapped or from the file, and expect the
 * same bytes from both; they differ in whether a member lends its bytes. Later tests look at the
 * process's own mappings, at files replaced while open, and at what the packer accepts.
 */
#include "barpack/BarPacker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "brask/io/BarFileInput.h"
#include "brask/io/MappedFile.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vx;

namespace {

// Writes the lowest byte first whatever the machine's own byte order: 0x01020304 becomes the bytes
// 04 03 02 01. le32At reverses it.
std::string le32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// The last 12 bytes of an archive, in this order. cutInsideTheData counts on it when it finds the
// index offset 8 bytes and the member count 4 bytes before the end.
std::string footer(uint32_t magic, uint32_t indexOffset, uint32_t count)
{
    return le32(magic) + le32(indexOffset) + le32(count);
}

// A failed build marks the test as failed with the packer's reason but does not stop it, so the
// caller goes on with whatever bytes there are.
std::string archiveOf(const std::vector<BarPacker::Member>& members)
{
    std::string bytes, error;
    EXPECT_TRUE(BarPacker::build(members, bytes, error)) << error;
    return bytes;
}

// The tests that loop over this must leave the disk ready for the second round, since both ways
// run in one test with the same directory.
constexpr BarArchive::Reading readings[] = {BarArchive::Reading::Mapped, BarArchive::Reading::FromFile};

// Goes into SCOPED_TRACE, so a failure inside a loop tells which way of reading it came from.
const char* nameOf(BarArchive::Reading reading)
{
    return reading == BarArchive::Reading::Mapped ? "mapped" : "from the file";
}

// Takes the highest byte first, shifting the earlier ones up. The cast to unsigned char matters
// where char is signed: a byte of 0x80 or more would otherwise widen to a negative number and set
// the upper bits. The caller keeps at + 4 within the string.
uint32_t le32At(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// The archive cut short inside its member data, with its index and footer put back after the cut,
// as a broken copy patched up would be: the members cut keep ranges that now reach past the end.
std::string cutInsideTheData(const std::string& bytes, size_t keep)
{
    const size_t indexOffset = le32At(bytes, bytes.size() - 8);
    const uint32_t count = le32At(bytes, bytes.size() - 4);
    // The index is what lies between its offset and the footer. It is copied unchanged, so its
    // entries still give the offsets and sizes from before the cut.
    const std::string index = bytes.substr(indexOffset, bytes.size() - BarArchive::footerSize - indexOffset);
    // The index now begins where the data was cut, so its new offset is keep. With keep at 50100,
    // a member that ran from 100 to 600100 has 50000 of its own bytes left, followed by the index
    // and the footer.
    return bytes.substr(0, keep) + index + footer(BarArchive::magic, static_cast<uint32_t>(keep), count);
}

// Every byte a stream delivers in pieces until it fails.
std::string piecesOf(InputStream& in)
{
    std::string data;
    char piece[4096];
    size_t count = 0;
    // A failed call adds nothing, so a short last piece must arrive with a true result. An empty
    // member gives an empty string.
    while (in.readSome(piece, sizeof piece, count))
        data.append(piece, count);
    return data;
}

// Looks the name up for its size, then opens it by name and reads one character at a time until
// the input ends. A name not found gives "<missing>", which keeps it apart from a member that is
// there but empty.
std::string readMember(const BarArchive& archive, const std::string& name)
{
    size_t index = 0;
    if (!archive.findEntry(name, index))
        return "<missing>";
    BarFileInput in(archive.openEntry(name), archive.entries()[index].size);
    std::string data;
    char c;
    while (in.readChar(c))
        data += c;
    return data;
}

} // namespace

TEST(BarArchiveTest, OpenFailsWithTheReason)
{
    test::TempDir dir;
    // An empty error means that the archive must open.
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Each case breaks one thing. 11 bytes are one short of a footer; the index offset 4000 lies
    // past a file of 312 bytes; offset 100 leaves 200 bytes that do not make up an entry; and the
    // huge count claims entries where there are no index bytes. The last case is a bare footer
    // with a count of zero, which is a valid archive without members.
    const Case cases[] = {
        {"small", std::string(11, '\0'), "invalid file - too small"},
        {"magic", footer(0xDADA0103u, 0, 0), "invalid bar file"},
        {"beyond", std::string(300, 'x') + footer(BarArchive::magic, 4000, 1), "error reading index"},
        {"short", std::string(300, 'x') + footer(BarArchive::magic, 100, 1), "error reading index"},
        {"huge", footer(BarArchive::magic, 0, 0xFFFFFFFFu), "error reading index"},
        {"empty", footer(BarArchive::magic, 0, 0), ""},
    };
    // The content is a valid empty archive, so only the file's mode can make opening it fail.
    const std::string locked = dir.write("locked", footer(BarArchive::magic, 0, 0));
    ::chmod(locked.c_str(), 0);
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        for (const Case& c : cases) {
            BarArchive archive;
            const bool opened = archive.open(dir.write(c.name, c.bytes), reading);
            EXPECT_EQ(opened, std::string(c.error).empty()) << c.name;
            // After a failed open the object must not count as open, and after a good one its
            // error must be empty.
            EXPECT_EQ(archive.isOpen(), opened);
            EXPECT_EQ(archive.error(), c.error) << c.name;
            EXPECT_EQ(archive.isMapped(), opened && reading == BarArchive::Reading::Mapped) << c.name;
        }
        BarArchive archive;
        EXPECT_FALSE(archive.open(dir.file("none"), reading));
        EXPECT_EQ(archive.error(), "file not found");
        // A directory exists, so it gets past the check for a missing file and fails at the first
        // read, with a different reason.
        EXPECT_FALSE(archive.open(dir.path().string(), reading));
        EXPECT_EQ(archive.error(), "error reading footer");
        // Root may read a file whatever its mode, so the open would succeed there and the check is
        // left out.
        if (::getuid() != 0) {
            EXPECT_FALSE(archive.open(locked, reading));
            EXPECT_EQ(archive.error(), "no read permissions");
        }
        // After failed opens, asking for a member gives null, both by name and by index.
        EXPECT_EQ(archive.openEntry("anything"), nullptr);
        EXPECT_EQ(archive.openMember(0), nullptr);
        EXPECT_FALSE(archive.isMapped());
    }
}

// A file the system will not map is reported; a range is mapped from any offset.
TEST(BarArchiveTest, RefusedMappingIsReported)
{
    std::string error;
    // Descriptor -1 is never valid, so the system's own text for EBADF must come through
    // unchanged.
    EXPECT_EQ(MappedFile::map(-1, 0, 4096, error), nullptr);
    EXPECT_EQ(error, std::strerror(EBADF));
    test::TempDir dir;
    const int fd = ::open(dir.write("a", "abc").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A length of zero is reported with a message of its own, not the system's.
    EXPECT_EQ(MappedFile::map(fd, 0, 0, error), nullptr);
    EXPECT_EQ(error, "empty file");
    const auto mapping = MappedFile::map(fd, 0, 3, error);
    // The system maps files only from page boundaries. An offset of 1 therefore has to be mapped
    // from the start of the page, with data() pointing one byte in, at "bc".
    const auto tail = MappedFile::map(fd, 1, 2, error);
    ::close(fd); // the mapping outlives the descriptor
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(std::string(mapping->data(), mapping->size()), "abc");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(std::string(tail->data(), tail->size()), "bc");
}

TEST(BarArchiveTest, EveryMemberReadsTheSameMappedOrFromTheFile)
{
    test::TempDir dir;
    std::string big;
    // 7 and 26 share no factor, so the letters run through all 26 before repeating: a, h, o, v, c
    // and so on. The 4096 bytes of a piece are not a multiple of 26, so a piece skipped or
    // delivered twice would shift the letters and show up.
    for (int i = 0; i < 150000; ++i)
        big += static_cast<char>('a' + i * 7 % 26);
    const std::vector<BarPacker::Member> members = {
        {"definitions/units.txt", "unit table"}, {"empty", ""}, {"maps/big.bin", big}, {"lines.txt", "a\nbb\nccc"}};
    const std::string path = dir.write("a.bar", archiveOf(members));
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        BarArchive archive;
        ASSERT_TRUE(archive.open(path, reading));
        EXPECT_EQ(archive.isMapped(), reading == BarArchive::Reading::Mapped);
        ASSERT_EQ(archive.entries().size(), members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const auto whole = archive.openMember(i);
            // The buffer has exactly the member's size. For the empty member this asks for zero
            // bytes, which must succeed too.
            std::string data(members[i].data.size(), '\0');
            ASSERT_TRUE(whole && whole->read(data.data(), data.size())) << members[i].name;
            EXPECT_EQ(data, members[i].data) << members[i].name;
            // A second stream on the same member starts at its beginning, whatever the first has
            // read.
            const auto pieces = archive.openMember(i);
            EXPECT_EQ(piecesOf(*pieces), members[i].data) << members[i].name;
            // Reading to the end closes the stream by itself.
            EXPECT_FALSE(pieces->isOpen());
        }
        // The first index past the last member gives null, not a stream.
        EXPECT_EQ(archive.openMember(members.size()), nullptr);
        const auto lines = archive.openMember(3);
        // Eight bytes hold the longest line here, "bb" with its line break, and the ending zero.
        // The line break is kept, and the last line is delivered although it has none.
        char line[8];
        std::string got;
        while (lines->readLine(line, sizeof line))
            got += std::string(line) + "|";
        EXPECT_EQ(got, "a\n|bb\n|ccc|");

        // Mapped members lend their bytes; members read from the file lend nothing and lose nothing.
        const auto member = archive.openMember(2);
        char first[3] = {};
        // Moves the stream on by three bytes, so that what is lent or read next must start at the
        // current position and not at the member's start.
        ASSERT_TRUE(member->read(first, 3));
        const char* lent = nullptr;
        size_t size = 0;
        if (reading == BarArchive::Reading::Mapped) {
            // Lending hands out all the remaining bytes at once. That uses the stream up, so a
            // second borrow fails and the stream is closed.
            ASSERT_TRUE(member->borrow(lent, size));
            EXPECT_EQ(std::string(lent, size), big.substr(3));
            EXPECT_FALSE(member->borrow(lent, size));
            EXPECT_FALSE(member->isOpen());
        } else {
            // The refusal must leave the position alone: the pieces read afterwards still start at
            // byte 3.
            EXPECT_FALSE(member->borrow(lent, size));
            EXPECT_EQ(piecesOf(*member), big.substr(3));
        }

        // Read again, the archive reads the same, and lent bytes stay the same.
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(piecesOf(*archive.openMember(i)), members[i].data) << members[i].name;
        // Stays null when reading from the file, where nothing was lent. The member is still held
        // here, which keeps the lent bytes valid.
        if (lent) {
            EXPECT_EQ(std::string(lent, size), big.substr(3));
        }
    }
}

// A member, and bytes lent from it, stay readable after the archive is closed or opened on
// another file.
TEST(BarArchiveTest, MembersOutliveTheArchive)
{
    test::TempDir dir;
    const std::string first = dir.write("first.bar", archiveOf({{"a.txt", "first archive"}}));
    const std::string second = dir.write("second.bar", archiveOf({{"a.txt", "second"}}));
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        BarArchive archive;
        ASSERT_TRUE(archive.open(first, reading));
        const auto kept = archive.openMember(0);
        const auto lending = archive.openMember(0);
        const char* lent = nullptr;
        size_t size = 0;
        // False when reading from the file; there only the kept member is checked.
        const bool borrowed = lending->borrow(lent, size);
        // Opens the second file in the same object while both streams of the first are still held.
        ASSERT_TRUE(archive.open(second, reading));
        EXPECT_EQ(piecesOf(*kept), "first archive");
        if (borrowed) {
            EXPECT_EQ(std::string(lent, size), "first archive");
        }
        // A failed open also lets go of the archive that was open before, so no member can be had
        // afterwards.
        EXPECT_FALSE(archive.open("", reading));
        EXPECT_EQ(archive.openMember(0), nullptr);
    }
}

// The archive's mappings in this process: the kB each spans, by /proc/self/maps.
std::vector<size_t> mappingsOf(const std::string& path)
{
    std::vector<size_t> sizes;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // The path is the last thing on a line of the maps, so comparing the line's end picks out
        // this file. It must be the path as the kernel writes it, with links resolved.
        if (line.size() < path.size() || line.compare(line.size() - path.size(), path.size(), path) != 0)
            continue;
        // A line begins with the two addresses in hexadecimal, as in "7f0000001000-7f0000006000
        // r--p". The first dash and the first space bound them; here the difference is 0x5000
        // bytes, or 20 kB.
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        const uint64_t from = std::stoull(line.substr(0, dash), nullptr, 16);
        const uint64_t to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
        sizes.push_back(static_cast<size_t>((to - from) / 1024));
    }
    return sizes;
}

// The resident kilobytes of the process's mappings of the file, summed.
size_t residentOf(const std::string& path)
{
    size_t resident = 0;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    // Whether the lines being read belong to a mapping of the file; it holds from one header line
    // to the next.
    bool inside = false;
    while (std::getline(smaps, line)) {
        // A header line starts with a hexadecimal address range, so a dash comes before its first
        // space. The first letter alone would not do: "Anonymous:" starts with a hexadecimal digit
        // too. Of the lines below a matching header, the one starting with "Rss:" gives the
        // kilobytes to add.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(' ') > line.find('-'))
            inside = line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0;
        else if (inside && line.rfind("Rss:", 0) == 0)
            resident += std::stoul(line.substr(4));
    }
    return resident;
}

// Reading the archive maps none of it into the process, so its page cache is never counted with
// the game; a lent member maps its own pages alone, for as long as it is held, and gives them back
// from the process's memory when told, its bytes unchanged when read again.
TEST(BarArchiveTest, ReadingMapsNothingAndALentMemberOnlyItsOwnPages)
{
    test::TempDir dir;
    const std::string big(3 << 20, 'x');
    const std::vector<BarPacker::Member> members = {
        {"first.txt", "first"}, {"big.bin", big}, {"fonts/face.ttf", std::string(20000, 'f')}, {"last.txt", "last"}};
    // The kernel lists files by their resolved path. Without canonical(), a temporary directory
    // reached through a link would match no line, and the checks for no mappings would pass
    // without testing anything.
    const std::string path = std::filesystem::canonical(dir.write("a.bar", archiveOf(members))).string();
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        BarArchive archive;
        ASSERT_TRUE(archive.open(path, reading));
        for (size_t i = 0; i < members.size(); ++i) {
            std::string data(members[i].data.size(), '\0');
            ASSERT_TRUE(archive.openMember(i)->read(data.data(), data.size()));
            EXPECT_EQ(piecesOf(*archive.openMember(i)), members[i].data);
        }
        EXPECT_EQ(mappingsOf(path), std::vector<size_t>()) << "after reads";

        auto font = archive.openMember(2);
        const char* lent = nullptr;
        size_t size = 0;
        // Succeeds only for mapped reading; from the file, there are no lent pages to look at.
        if (font->borrow(lent, size)) {
            EXPECT_EQ(std::string(lent, size), members[2].data);
            const std::vector<size_t> held = mappingsOf(path);
            ASSERT_EQ(held.size(), 1u);
            // The font starts 5 + 3145728 bytes in, which is 5 bytes into a page of 4 kB. 5 +
            // 20000 bytes touch five such pages, or 20 kB; the limit leaves room for a less lucky
            // start but not for the big member beside it.
            EXPECT_LE(held[0], 28u) << "the member's 20,000 bytes, from the page it starts in";
            EXPECT_GT(residentOf(path), 0u) << "its pages were read";
            // The address range stays mapped and only the memory behind it is released, so the
            // same pointer may be read again and the pages come back from the file.
            font->giveBackLent();
            EXPECT_EQ(residentOf(path), 0u) << "given back";
            EXPECT_EQ(std::string(lent, size), members[2].data) << "read again from the file";
            EXPECT_GT(residentOf(path), 0u);
        }
        // Dropping the last holder of the lent member removes its mapping, though the archive is
        // still open.
        font.reset();
        EXPECT_EQ(mappingsOf(path), std::vector<size_t>()) << "after the lent member went";
    }
}

// Members whose ranges reach past the end of a cut archive deliver the bytes the file has, then
// fail; documents among them fall back to their loose files.
TEST(BarArchiveTest, MembersCutShortFailCleanly)
{
    test::PlatformGuard guard;
    test::TempDir dir;
    std::string big(600000, 'b');
    // Puts a digit at every 4096th byte, counting 0 to 9 and around again, so that bytes taken
    // from the wrong place differ from those expected.
    for (size_t i = 0; i < big.size(); i += 4096)
        big[i] = static_cast<char>('0' + i / 4096 % 10);
    const std::string whole = archiveOf(
        {{"first.txt", std::string(100, 'a')}, {"big.bin", big}, {"maps/cut.bp2", "A0\nobject Archived;"}});
    // Keeps all of first.txt and the first 50000 bytes of big.bin. The document after them loses
    // all its data.
    const std::string cut = cutInsideTheData(whole, 100 + 50000);
    const std::string path = dir.write("cut.bar", cut);
    // Has the same name as the archived document but different content, to serve as the loose file
    // behind it.
    dir.write("data/maps/cut.bp2", "A0\nobject Loose;");
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        ArchiveManager manager;
        manager.setDataRoot(dir.file("data"));
        BarArchive& archive = manager.archive();
        ASSERT_TRUE(archive.open(path, reading));
        size_t index = 0;
        ASSERT_TRUE(archive.findEntry("big.bin", index));
        // The index is believed when opening: the size is still the full 600000, and the shortage
        // shows only when reading.
        EXPECT_EQ(archive.entries()[index].size, big.size());

        EXPECT_EQ(readMember(archive, "first.txt"), std::string(100, 'a'));
        std::string data(big.size(), '\0');
        // A read of an exact size fails when the file holds fewer bytes.
        EXPECT_FALSE(archive.openMember(index)->read(data.data(), data.size()));
        const auto pieces = archive.openMember(index);
        // The member's range runs on over the index and footer that now follow the cut, so those
        // bytes are delivered as well, up to the end of the file.
        EXPECT_EQ(piecesOf(*pieces), cut.substr(100));
        EXPECT_FALSE(pieces->isOpen());
        const auto lending = archive.openMember(index);
        const char* lent = nullptr;
        size_t size = 0;
        if (lending->borrow(lent, size)) {
            EXPECT_EQ(std::string(lent, size), cut.substr(100));
            EXPECT_FALSE(lending->borrow(lent, size));
        }
        // This document's range starts at 600100, past the end of the file. A stream is still
        // returned, and its first read fails and closes it.
        const auto beyond = archive.openMember(index + 1);
        char c = 0;
        EXPECT_FALSE(beyond->readChar(c));
        EXPECT_FALSE(beyond->isOpen());

        std::shared_ptr<InputStream> stream;
        uint32_t claimed = 0;
        ASSERT_TRUE(manager.openFile(stream, claimed, ArchiveManager::Root, "BIG.bin"));
        // The size given is the one from the index, so a caller must check the result of the read
        // and not rely on the size.
        EXPECT_EQ(claimed, big.size());
        EXPECT_FALSE(stream->read(data.data(), claimed));
        std::shared_ptr<ScopedReader> reader;
        // The archived document cannot be read, so the reader comes from the loose file; its
        // source name proves which one was taken.
        ASSERT_TRUE(manager.openReader(reader, ArchiveManager::Maps, "cut.bp2"));
        EXPECT_EQ(reader->sourceName(), dir.file("data") + "/maps/cut.bp2");
    }
}

// An archive replaced on disk by renaming a new file over it leaves the open one as it was: its
// index and members still read the old file until the archive is opened again.
TEST(BarArchiveTest, ReplacedOnDiskWhileOpen)
{
    test::TempDir dir;
    const std::string path = dir.write("Vantorix.bar", archiveOf({{"build.txt", "388\n"}, {"a.txt", "old"}}));
    for (const auto reading : readings) {
        SCOPED_TRACE(nameOf(reading));
        // The round before left the replacement under this name, so the old archive is written
        // again before each open.
        dir.write("Vantorix.bar", archiveOf({{"build.txt", "388\n"}, {"a.txt", "old"}}));
        BarArchive archive;
        ASSERT_TRUE(archive.open(path, reading));
        const std::string replacement = dir.write("new.bar", archiveOf({{"a.txt", "a new member"}}));
        // Renaming changes what the name refers to, while the old file lives on for as long as it
        // is held open.
        std::filesystem::rename(replacement, path);
        size_t index = 0;
        ASSERT_TRUE(archive.findEntry("a.txt", index));
        // In the new file a.txt would be at 0, so 1 shows that the old index is still in use.
        EXPECT_EQ(index, 1u);
        EXPECT_EQ(piecesOf(*archive.openMember(index)), "old");
        EXPECT_EQ(piecesOf(*archive.openMember(0)), "388\n");
        ASSERT_TRUE(archive.open(path, reading));
        ASSERT_TRUE(archive.findEntry("a.txt", index));
        EXPECT_EQ(piecesOf(*archive.openMember(index)), "a new member");
    }
}

TEST(BarArchiveTest, MembersAreFoundIgnoringCaseAndReadIndependently)
{
    test::TempDir dir;
    BarArchive archive;
    ASSERT_TRUE(archive.open(dir.write("a.bar",
        archiveOf({{"definitions/units.txt", "unit table"}, {"empty", ""}, {"build.txt", "388\n"}}))));
    ASSERT_EQ(archive.entries().size(), 3u);
    // Starts at a value that is no valid index, so the 0 expected below must have been written by
    // the lookup.
    size_t index = 9;
    ASSERT_TRUE(archive.findEntry("Definitions/Units.TXT", index));
    EXPECT_EQ(index, 0u);
    // The whole name must match; a name without its ending does not find the member.
    EXPECT_FALSE(archive.findEntry("definitions/units", index));
    EXPECT_EQ(readMember(archive, "EMPTY"), "");
    EXPECT_EQ(archive.openEntry("missing"), nullptr);

    // The sizes are those of the members, 10 and 4 bytes. Both inputs are open on one archive and
    // read in turn, so each must keep its own position.
    BarFileInput first(archive.openEntry("definitions/units.txt"), 10);
    BarFileInput second(archive.openEntry("build.txt"), 4);
    char a[4], b[4];
    ASSERT_TRUE(first.read(a, 4));
    ASSERT_TRUE(second.read(b, 4));
    EXPECT_EQ(std::string(a, 4), "unit");
    EXPECT_EQ(std::string(b, 4), "388\n");
    char rest[16] = {};
    size_t count = 0;
    // Asks for up to 16 bytes where 6 are left, and must succeed with a count of 6.
    ASSERT_TRUE(first.readSome(rest, sizeof rest, count));
    EXPECT_EQ(std::string(rest, count), " table");
}

// Lookups ignore case, so two names that differ only in case could not be told apart. The lengths
// are tried on both sides of the limit: 259 characters are accepted, 260 and none are refused.
TEST(BarPackerTest, RefusesNamesTheIndexCannotHold)
{
    std::string bytes, error;
    EXPECT_FALSE(BarPacker::build({{"ui/Home.bp2", "a"}, {"ui/home.bp2", "b"}}, bytes, error));
    EXPECT_EQ(error, "members differ only in letter case: ui/Home.bp2 and ui/home.bp2");
    EXPECT_FALSE(BarPacker::build({{std::string(260, 'n'), "a"}}, bytes, error));
    EXPECT_FALSE(BarPacker::build({{"", "a"}}, bytes, error));
    EXPECT_TRUE(BarPacker::build({{std::string(259, 'n'), "a"}}, bytes, error));
}

TEST(BarPackerTest, PacksAFolderTree)
{
    test::TempDir dir;
    dir.write("data/build.txt", "388\n");
    dir.write("data/definitions/ui/home.bp2", "A0\nobject Window;");
    dir.write("data/sounds/empty.wav", "");
    dir.write("data/.hidden", "left out");
    dir.write("data/.git/config", "left out");
    std::string error;
    ASSERT_TRUE(BarPacker::packFolder(dir.path() / "data", dir.path() / "Vantorix.bar", error)) << error;
    BarArchive archive;
    ASSERT_TRUE(archive.open(dir.file("Vantorix.bar")));
    std::vector<std::string> names;
    for (const auto& e : archive.entries())
        names.push_back(e.name);
    // Names are relative to the folder and use forward slashes. Empty files are kept, and files
    // and folders whose names start with a dot are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"build.txt", "definitions/ui/home.bp2", "sounds/empty.wav"}));
    EXPECT_EQ(readMember(archive, "definitions/ui/home.bp2"), "A0\nobject Window;");

    // On a file system that tells case apart this is a second file beside build.txt, and the
    // packer must refuse the pair.
    dir.write("data/Build.TXT", "dup");
    EXPECT_FALSE(BarPacker::packFolder(dir.path() / "data", dir.path() / "Vantorix.bar", error));
    EXPECT_FALSE(BarPacker::packFolder(dir.path() / "nothing", dir.path() / "x.bar", error));
}
