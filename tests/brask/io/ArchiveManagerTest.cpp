/*
 * Checks where a data manager finds its files when an archive and a folder of loose files hold the
 * same names with different contents, so that the text or size read back tells which source
 * answered. With no archive open, everything comes from the loose folder; with one open, plain
 * files come from the archive alone, while object documents try it first and then fall back to the
 * folder. The archive checks are shared methods, run once for each way of reading its members. The
 * remaining tests cover folder names, paths that try to leave the data root and the spelling of
 * resource names.
 */
#include "barpack/BarPacker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/AsciiReader.h"
#include "brask/io/ResourceName.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace vx;

namespace {

std::string readAllOf(const std::shared_ptr<InputStream>& in)
{
    std::string data;
    char c;
    while (in->readChar(c))
        data += c;
    return data;
}

// The result of readLabel is not looked at: a failed read shows up as a wrong name in the caller's
// comparison.
std::string firstWord(const std::shared_ptr<ScopedReader>& reader)
{
    std::string name;
    bool defined = false, end = false;
    reader->readLabel(name, defined, end);
    return name;
}

// A data folder of loose files beside an archive holding other versions of some of them.
class ArchiveManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.setDataRoot(dir.file("data"));
        // The two versions of a file differ in length as well as text: "loose units" has 11 bytes
        // and "archived units" 14, so the size alone tells them apart.
        dir.write("data/definitions/units.txt", "loose units");
        dir.write("data/definitions/loose.bpf", "A0\nobject LooseDef;");
        dir.write("data/maps/looseMap.bp2", "A0\nobject LooseMap;");
        dir.write("data/sounds/shot.wav", "RIFFloose");
        dir.write("data/top.bp2", "A0\nobject Top;");
        // A readable document beside the data folder: a path that climbed out of the root would
        // open it, so the refusals tested below cannot pass merely because nothing is there.
        dir.write("outside.bp2", "A0\nobject Outside;");
        std::string bytes, error;
        // The empty "maps/looseMap.bp2" and the "XX" member exist but hold no document, which
        // separates a missing member from an unusable one.
        ASSERT_TRUE(BarPacker::build({{"definitions/units.txt", "archived units"},
                                         {"build.txt", "388\n"},
                                         {"maps/packed.bp2", "A0\nobject PackedMap;"},
                                         {"maps/notadoc.bp2", "XX"},
                                         {"maps/looseMap.bp2", ""},
                                         {"/root.bpf", "A0\nobject RootDoc;"},
                                         {"sounds/empty.wav", ""},
                                         {"sounds/shot.wav", "RIFFpacked"},
                                         {"definitions/packed.bp2", "A0\nobject PackedDef;"}},
            bytes, error));
        // The archive is written but not opened, so a test starts with loose files and opens it
        // when it needs it.
        archivePath = dir.write("Vantorix.bar", bytes);
    }

    // The checks made with the archive open, the same whichever way its members are read.
    void plainFilesComeOnlyFromTheArchive();
    void objectDocumentsFallBackToLooseFiles();

    static constexpr BarArchive::Reading readings[] = {BarArchive::Reading::Mapped, BarArchive::Reading::FromFile};

    // Members are destroyed in reverse order: the streams and the manager go before the temporary
    // folder their files lie in, and the guard goes last.
    test::PlatformGuard guard;
    test::TempDir dir;
    ArchiveManager manager;
    std::string archivePath;
    std::shared_ptr<InputStream> stream;
    std::shared_ptr<ScopedReader> reader;
    uint32_t size = 0;
};

} // namespace

TEST_F(ArchiveManagerTest, FoldersMapToPaths)
{
    std::string path;
    EXPECT_TRUE(ArchiveManager::makePath(ArchiveManager::Definitions, "units.txt", path));
    EXPECT_EQ(path, "definitions/units.txt");
    ArchiveManager::makePath(ArchiveManager::Root, "build.txt", path);
    EXPECT_EQ(path, "build.txt");
    // An id that names no folder adds no prefix, just as Root does.
    ArchiveManager::makePath(99, "x", path);
    EXPECT_EQ(path, "x");
    const char* expected[] = {"meshes", "units", "definitions", "temp", "maps", "ui", "psystems", "sounds", "config",
        "fonts", "textures", "cursors", "effects", "local", ""};
    for (int id = 0; id < 15; ++id)
        EXPECT_STREQ(ArchiveManager::folderName(id), expected[id]);
    EXPECT_STREQ(ArchiveManager::folderName(-1), "");
}

TEST_F(ArchiveManagerTest, WithoutTheArchiveEverythingIsLoose)
{
    ASSERT_TRUE(manager.openFile(stream, size, ArchiveManager::Definitions, "units.txt"));
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(readAllOf(stream), "loose units");
    // "build.txt" is a member of the archive only, so it cannot be found yet.
    EXPECT_FALSE(manager.openFile(stream, size, ArchiveManager::Root, "build.txt"));
    ASSERT_TRUE(manager.openReader(reader, ArchiveManager::Maps, "looseMap.bp2"));
    EXPECT_TRUE(reader->isBp2());
    EXPECT_EQ(reader->sourceName(), dir.file("data") + "/maps/looseMap.bp2");
    ASSERT_TRUE(manager.openReader(reader, ArchiveManager::Root, "top.bp2"));
    EXPECT_EQ(firstWord(reader), "Top");
    int64_t time = 0;
    EXPECT_TRUE(manager.definitionTime("loose.bpf", time));
    EXPECT_GT(time, 0);
    EXPECT_FALSE(manager.definitionTime("packed.bp2", time));
    // A failed lookup also resets the time, which was above zero after the lookup before it.
    EXPECT_EQ(time, 0);
    FileHandle sound = manager.soundFile("shot.wav", size);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(size, 9u);
}

TEST_F(ArchiveManagerTest, WithTheArchivePlainFilesComeOnlyFromIt)
{
    for (const auto reading : readings) {
        SCOPED_TRACE(reading == BarArchive::Reading::Mapped ? "mapped" : "from the file");
        ASSERT_TRUE(manager.archive().open(archivePath, reading));
        // A failed ASSERT in the shared method leaves that method only; the loop still goes on to
        // the next way of reading.
        plainFilesComeOnlyFromTheArchive();
    }
}

void ArchiveManagerTest::plainFilesComeOnlyFromTheArchive()
{
    ASSERT_TRUE(manager.openFile(stream, size, ArchiveManager::Definitions, "units.txt"));
    EXPECT_EQ(size, 14u);
    EXPECT_EQ(readAllOf(stream), "archived units");
    ASSERT_TRUE(manager.openFile(stream, size, ArchiveManager::Root, "build.txt"));
    EXPECT_EQ(readAllOf(stream), "388\n");
    // Present as a loose file only: not found once the archive is open.
    EXPECT_FALSE(manager.openFile(stream, size, ArchiveManager::Definitions, "loose.bpf"));

    // Starting at 5 shows that the zero below was written: an archive member is found but has no
    // time of its own.
    int64_t time = 5;
    EXPECT_TRUE(manager.definitionTime("packed.bp2", time));
    EXPECT_EQ(time, 0);
    EXPECT_FALSE(manager.definitionTime("loose.bpf", time));

    // An empty member gives no handle, even though the archive lists it.
    EXPECT_EQ(manager.soundFile("empty.wav", size), nullptr);
    FileHandle sound = manager.soundFile("shot.wav", size);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(size, 10u);
}

TEST_F(ArchiveManagerTest, ObjectDocumentsFallBackToLooseFiles)
{
    for (const auto reading : readings) {
        SCOPED_TRACE(reading == BarArchive::Reading::Mapped ? "mapped" : "from the file");
        ASSERT_TRUE(manager.archive().open(archivePath, reading));
        objectDocumentsFallBackToLooseFiles();
    }
}

void ArchiveManagerTest::objectDocumentsFallBackToLooseFiles()
{
    struct Case {
        int folder;
        const char* name;
        const char* label; // "" when it must fail
        bool bp2;
    };
    // From "maps", "../../outside.bp2" would reach the document beside the data folder: the first
    // step leaves "maps", the second leaves "data".
    const Case cases[] = {
        {ArchiveManager::Maps, "packed.bp2", "PackedMap", true},
        {ArchiveManager::Maps, "looseMap.bp2", "LooseMap", true}, // empty member
        {ArchiveManager::Maps, "notadoc.bp2", "", false},        // not a document, no loose file
        {ArchiveManager::Definitions, "loose.bpf", "LooseDef", false},
        {ArchiveManager::Root, "root.bpf", "RootDoc", false},  // member "/root.bpf"
        {ArchiveManager::Maps, "../outside.bp2", "", false},
        {ArchiveManager::Maps, "../../outside.bp2", "", false},
        {ArchiveManager::Maps, "a/../../outside.bp2", "", false},
        {ArchiveManager::Root, "/outside.bp2", "", false},
        {ArchiveManager::Maps, "..\\outside.bp2", "", false},
    };
    for (const Case& c : cases) {
        const bool opened = manager.openReader(reader, c.folder, c.name);
        // The reader must open exactly where a label is given; a refused case has nothing further
        // to compare.
        EXPECT_EQ(opened, std::string(c.label) != "") << c.name;
        if (!opened)
            continue;
        EXPECT_EQ(firstWord(reader), c.label) << c.name;
        EXPECT_EQ(reader->isBp2(), c.bp2) << c.name;
    }
    ASSERT_TRUE(manager.openObject(reader, "maps/packed.bp2"));
    EXPECT_TRUE(reader->isBp2());
    EXPECT_FALSE(reader->isFromOutside());
}

TEST_F(ArchiveManagerTest, LooseFilesStayBelowTheDataRoot)
{
    // The explicit length 3 keeps the zero byte inside the last string; without it the path would
    // end after "a".
    const std::string escapes[] = {"../outside.bp2", "maps/../../outside.bp2", "//outside.bp2", "maps/./x", "a\\b",
        "", std::string("a\0b", 3)};
    for (const std::string& path : escapes)
        EXPECT_EQ(manager.loosePath(path), "") << path;
    // One leading slash is dropped and the rest taken below the root, while the doubled slash
    // above is refused.
    EXPECT_EQ(manager.loosePath("/top.bp2"), dir.file("data") + "/top.bp2");
    EXPECT_FALSE(manager.openFile(stream, size, ArchiveManager::Root, "../outside.bp2"));
    EXPECT_EQ(manager.soundFile("../../outside.bp2", size), nullptr);
    int64_t time = 0;
    EXPECT_FALSE(manager.definitionTime("../../outside.bp2", time));
}

TEST(ResourceNameTest, AcceptsOnlyPlainNames)
{
    // Parts of letters, digits, "_" and "-" are joined by single slashes; a dot is refused, so a
    // name can carry neither an extension nor a step upwards.
    const char* good[] = {"ui/home2/home", "units/infantry", "a", "Map_01-b"};
    const char* bad[] = {"", "/abs", "a//b", "a/", "../x", "a/../b", "..", "c:/x", "a\\b", "a.b", "a b", "ä"};
    for (const char* name : good)
        EXPECT_TRUE(ResourceName::isValidName(name)) << name;
    for (const char* name : bad)
        EXPECT_FALSE(ResourceName::isValidName(name)) << name;
}
