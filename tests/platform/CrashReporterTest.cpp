// Crash reports: a child process crashes under the handler and the test reads what it left.
#include "platform/CrashReporter.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <exception>
#include <vector>

namespace vx::test {
namespace {

using platform::CrashReporter;

// What the child's notice hook was told, left in a file for the parent.
std::string noticeFile;
// Passed to install() as the notice hook. It runs in the crashing child, whose memory the parent
// cannot see, so the text travels through a file; mode "w" replaces what an earlier crash left.
void recordNotice(const char* reportPath)
{
    if (FILE* out = std::fopen(noticeFile.c_str(), "w")) {
        std::fputs(CrashReporter::noticeText(reportPath).c_str(), out);
        std::fclose(out);
    }
}

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forked, so that the child writes into this test's folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        // An unset variable and an empty one are both kept as an empty string, and TearDown unsets
        // the variable in either case.
        previousState_ = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
        ::setenv("XDG_STATE_HOME", home.path().c_str(), 1);
        // Set before the child is forked, so that parent and child agree on the path.
        noticeFile = (home.path() / "notice.txt").string();
    }
    void TearDown() override
    {
        if (previousState_.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", previousState_.c_str(), 1);
    }
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception, so a missing report shows up as a count of 0.
    std::vector<std::filesystem::path> reports() const
    {
        std::vector<std::filesystem::path> found;
        std::error_code failed;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() / "Vantorix", failed))
            found.push_back(entry.path());
        return found;
    }
    static std::string read(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir home;

private:
    std::string previousState_;
};

// Runs in the forked child. Both exit codes make the KilledBySignal expectation fail: 3 means
// install() did not return what the caller expected, 4 that the process survived the raised
// signal.
[[noreturn]] void crashWith(int signal, bool reportExpected = true)
{
    if (CrashReporter::install("388", recordNotice) != reportExpected)
        std::_Exit(3);
    ::raise(signal);
    std::_Exit(4);
}

// Calls std::terminate directly, which reaches the same handler as an uncaught exception without
// depending on how the test framework treats exceptions.
[[noreturn]] void throwUncaught()
{
    if (!CrashReporter::install("388", recordNotice))
        std::_Exit(3);
    // Where an exception nobody catches ends.
    std::terminate();
}

TEST_F(CrashReporterTest, ASignalLeavesAPrivateReportAndEndsTheProcessBySignal)
{
    for (const int signal : {SIGSEGV, SIGFPE}) {
        // Clears the report of the previous round, since each signal must leave exactly one.
        std::filesystem::remove_all(home.path() / "Vantorix");
        // The empty pattern accepts whatever the child prints on standard error.
        EXPECT_EXIT(crashWith(signal), testing::KilledBySignal(signal), "") << signal;
        const auto found = reports();
        ASSERT_EQ(found.size(), 1u) << signal;
        const std::string name = found[0].filename().string();
        EXPECT_EQ(name.rfind("Vantorix-", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".dmp") << name;
        struct stat info {};
        // lstat looks at the entry itself, so a symbolic link would not pass as a regular file.
        ASSERT_EQ(::lstat(found[0].c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // The mask drops the file type bits: a regular file with mode 0100600 leaves 0600,
        // readable and writable by its owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        struct stat folder {};
        ASSERT_EQ(::stat((home.path() / "Vantorix").c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        const std::string text = read(found[0]);
        EXPECT_NE(text.find("signal: " + std::to_string(signal) + " ("), std::string::npos) << text;
        EXPECT_NE(text.find("build: 388\n"), std::string::npos) << text;
        // The count below starts at this heading, whose own line break is one of the three, so at
        // least two more lines must follow it.
        const size_t backtrace = text.find("backtrace:\n");
        ASSERT_NE(backtrace, std::string::npos) << text;
        // At least a few frames follow.
        EXPECT_GE(std::count(text.begin() + static_cast<long>(backtrace), text.end(), '\n'), 3) << text;
        // The notice names the very file that was found, which ties the path given to the hook to
        // the report on disk.
        EXPECT_EQ(read(noticeFile),
            "Vantorix has encountered an error and will shut down\n[" + found[0].string() + "]");
    }
}

// Without XDG_STATE_HOME the reports go below the home folder; every folder made on the way is
// the user's alone, not only the last.
TEST_F(CrashReporterTest, TheFoldersMadeBelowHomeArePrivate)
{
    // SetUp pointed XDG_STATE_HOME at the test folder; it has to be gone here for HOME to decide
    // the place.
    ScopedEnv noState("XDG_STATE_HOME", std::nullopt);
    ScopedEnv homeFolder("HOME", home.path().string());
    EXPECT_EXIT(crashWith(SIGSEGV), testing::KilledBySignal(SIGSEGV), "");
    for (const char* made : {".local", ".local/state", ".local/state/Vantorix"}) {
        struct stat folder {};
        ASSERT_EQ(::stat((home.path() / made).c_str(), &folder), 0) << made;
        EXPECT_EQ(folder.st_mode & 0777, 0700u) << made;
    }
    // The default-constructed iterator is the end of the listing, so the distance is the number of
    // entries: one report.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / ".local/state/Vantorix"), {}), 1);
}

TEST_F(CrashReporterTest, TerminateIsReportedOnce)
{
    // std::terminate ends in an abort, which raises SIGABRT. One crash thus passes two points that
    // could each write a report, and the count of 1 below shows that a single one is left.
    EXPECT_EXIT(throwUncaught(), testing::KilledBySignal(SIGABRT), "");
    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(read(found[0]).find("(SIGABRT, std::terminate)"), std::string::npos) << read(found[0]);
}

TEST_F(CrashReporterTest, APlantedLinkIsNotFollowed)
{
    TempDir elsewhere;
    // The link takes the name of the report folder before the child starts, so install() is
    // expected to return false, as the second argument of crashWith says.
    std::filesystem::create_directory_symlink(elsewhere.path(), home.path() / "Vantorix");
    // The process still ends by the signal, and nothing lands behind the link.
    EXPECT_EXIT(crashWith(SIGSEGV, false), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    // The hook is still called although install() returned false; with no report written its path
    // is empty, and nothing stands between the brackets.
    EXPECT_EQ(read(noticeFile), "Vantorix has encountered an error and will shut down\n[]");
}

} // namespace
} // namespace vx::test
