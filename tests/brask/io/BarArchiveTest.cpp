#include "barpack/BarPacker.h"
#include "brask/io/BarArchive.h"
#include "brask/io/BarFileInput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

using namespace vx;

namespace {

std::string le32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

std::string footer(uint32_t magic, uint32_t indexOffset, uint32_t count)
{
    return le32(magic) + le32(indexOffset) + le32(count);
}

std::string archiveOf(const std::vector<BarPacker::Member>& members)
{
    std::string bytes, error;
    EXPECT_TRUE(BarPacker::build(members, bytes, error)) << error;
    return bytes;
}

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
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"small", std::string(11, '\0'), "invalid file - too small"},
        {"magic", footer(0xDADA0103u, 0, 0), "invalid bar file"},
        {"beyond", std::string(300, 'x') + footer(BarArchive::magic, 4000, 1), "error reading index"},
        {"short", std::string(300, 'x') + footer(BarArchive::magic, 100, 1), "error reading index"},
        {"huge", footer(BarArchive::magic, 0, 0xFFFFFFFFu), "error reading index"},
        {"empty", footer(BarArchive::magic, 0, 0), ""},
    };
    for (const Case& c : cases) {
        BarArchive archive;
        const bool opened = archive.open(dir.write(c.name, c.bytes));
        EXPECT_EQ(opened, std::string(c.error).empty()) << c.name;
        EXPECT_EQ(archive.isOpen(), opened);
        EXPECT_EQ(archive.error(), c.error) << c.name;
    }
    BarArchive archive;
    EXPECT_FALSE(archive.open(dir.file("none")));
    EXPECT_EQ(archive.error(), "file not found");
    EXPECT_FALSE(archive.open(dir.path().string()));
    EXPECT_EQ(archive.error(), "error reading footer");
    if (::getuid() != 0) {
        const std::string locked = dir.write("locked", footer(BarArchive::magic, 0, 0));
        ::chmod(locked.c_str(), 0);
        EXPECT_FALSE(archive.open(locked));
        EXPECT_EQ(archive.error(), "no read permissions");
    }
    EXPECT_EQ(archive.openEntry("anything"), nullptr);
}

TEST(BarArchiveTest, MembersAreFoundIgnoringCaseAndReadIndependently)
{
    test::TempDir dir;
    BarArchive archive;
    ASSERT_TRUE(archive.open(dir.write("a.bar",
        archiveOf({{"definitions/units.txt", "unit table"}, {"empty", ""}, {"build.txt", "388\n"}}))));
    ASSERT_EQ(archive.entries().size(), 3u);
    size_t index = 9;
    ASSERT_TRUE(archive.findEntry("Definitions/Units.TXT", index));
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(archive.findEntry("definitions/units", index));
    EXPECT_EQ(readMember(archive, "EMPTY"), "");
    EXPECT_EQ(archive.openEntry("missing"), nullptr);

    BarFileInput first(archive.openEntry("definitions/units.txt"), 10);
    BarFileInput second(archive.openEntry("build.txt"), 4);
    char a[4], b[4];
    ASSERT_TRUE(first.read(a, 4));
    ASSERT_TRUE(second.read(b, 4));
    EXPECT_EQ(std::string(a, 4), "unit");
    EXPECT_EQ(std::string(b, 4), "388\n");
    char rest[16] = {};
    size_t count = 0;
    ASSERT_TRUE(first.readSome(rest, sizeof rest, count));
    EXPECT_EQ(std::string(rest, count), " table");
}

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
    EXPECT_EQ(names, (std::vector<std::string>{"build.txt", "definitions/ui/home.bp2", "sounds/empty.wav"}));
    EXPECT_EQ(readMember(archive, "definitions/ui/home.bp2"), "A0\nobject Window;");

    dir.write("data/Build.TXT", "dup");
    EXPECT_FALSE(BarPacker::packFolder(dir.path() / "data", dir.path() / "Vantorix.bar", error));
    EXPECT_FALSE(BarPacker::packFolder(dir.path() / "nothing", dir.path() / "x.bar", error));
}
