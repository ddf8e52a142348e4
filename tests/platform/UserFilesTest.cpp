// The files the game leaves for later reading (crash reports, the launcher's trace) are made by
// one function: private whatever the umask, never through a planted link.
#include "platform/UserFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx::test {
namespace userFilesTest {

namespace fs = std::filesystem;
using platform::ExistingFile;

// Reads byte for byte, so newlines count in the comparisons, and follows links like any plain
// open. A path that cannot be opened gives an empty string, so each expected text is non-empty.
std::string contentsOf(const fs::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Crosses what already sits at the path with the two policies. Refuse succeeds only where nothing
// is there; Replace succeeds in all three situations, yet must leave a link's target alone.
TEST(UserFiles, APrivateFileIsMadeAnewOrRefusedNeverThroughALink)
{
    enum class There { Nothing, OpenFile, Link };
    struct Case {
        const char* name;
        There there;
        ExistingFile existing;
        bool made;
    };
    const Case cases[] = {
        {"nothing there, refuse", There::Nothing, ExistingFile::Refuse, true},
        {"nothing there, replace", There::Nothing, ExistingFile::Replace, true},
        {"a file there, refuse", There::OpenFile, ExistingFile::Refuse, false},
        {"a file there, replace", There::OpenFile, ExistingFile::Replace, true},
        {"a link there, refuse", There::Link, ExistingFile::Refuse, false},
        {"a link there, replace", There::Link, ExistingFile::Replace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so no case finds the file or link an earlier one left behind.
        TempDir home;
        const fs::path folder = home.path() / "state" / "Vantorix";
        const std::string target = home.write("elsewhere", "someone else's\n");
        const fs::path made = folder / "made.log";
        ASSERT_EQ(platform::makePrivateFolders(folder), 0);
        if (c.there == There::OpenFile) {
            std::ofstream(made) << "an earlier one\n";
            // The old file is opened to everyone, 0777, so the 0600 check below fails if Replace
            // merely reuses it with its mode.
            fs::permissions(made, fs::perms::all);
        } else if (c.there == There::Link) {
            fs::create_symlink(target, made);
        }

        const int folderFd = platform::openPrivateFolder(folder);
        ASSERT_GE(folderFd, 0);
        // With an empty umask no permission bits are masked away, so 0600 has to come from the
        // function itself. The mask belongs to the whole process and is put back before any check
        // can leave the test.
        const mode_t previousMask = ::umask(0);
        const int fd = platform::createPrivateFile(folderFd, "made.log", c.existing);
        ::umask(previousMask);
        ::close(folderFd);
        EXPECT_EQ(fd >= 0, c.made);
        if (fd >= 0) {
            EXPECT_TRUE(platform::writeAll(fd, "new\n"));
            ::close(fd);
            // lstat looks at the name itself; stat would follow a surviving link and report a
            // regular file.
            struct stat info {};
            ASSERT_EQ(::lstat(made.c_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_mode & 07777, 0600u);
            EXPECT_EQ(contentsOf(made), "new\n");
        }
        EXPECT_EQ(contentsOf(target), "someone else's\n") << "a link's target is never touched";
        // A refusal must also leave the earlier text whole, neither truncated nor removed.
        if (c.there == There::OpenFile && !c.made) {
            EXPECT_EQ(contentsOf(made), "an earlier one\n");
        }
    }
}

TEST(UserFiles, APrivateFolderPlantedAsALinkIsRefused)
{
    TempDir home;
    TempDir elsewhere;
    fs::create_directories(home.path() / "state");
    fs::create_directory_symlink(elsewhere.path(), home.path() / "state" / "Vantorix");
    EXPECT_EQ(platform::openPrivateFolder(home.path() / "state" / "Vantorix"), -1);
    // The -1 of a refused folder can be handed straight on: it yields -1 again, not a file
    // somewhere else.
    EXPECT_EQ(platform::createPrivateFile(-1, "made.log", ExistingFile::Replace), -1);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

} // namespace userFilesTest
} // namespace vx::test
