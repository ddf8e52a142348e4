/*
 * Checks starting programs, finding running ones and taking named locks, using real child
 * processes and files in temporary folders. A start returns without waiting for the program to
 * end, so the tests poll for its effects with a time limit and afterwards collect the children
 * that have ended.
 */
#include "platform/PosixProcessControl.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

using vx::platform::PosixProcessControl;

namespace {

// Waits, bounded, until the condition holds.
template <class F>
bool eventually(F condition)
{
    // 500 rounds of 10 ms make about 5 seconds, and the condition gets one last try after the
    // final sleep.
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

void reapChildren()
{
    // Collects ended children one by one without blocking. The loop stops at 0, when the remaining
    // children still run, or at -1, when there are none.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

TEST(PosixProcessControl, StartsAProgramInItsFolderWithItsArgumentsAsGiven)
{
    vx::test::TempDir folder;
    const std::string record = folder.file("record");
    // The script records its working folder and then one argument per line. The record's path is
    // absolute, since the script runs in another folder.
    const std::string program = folder.write("recorder", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" + record + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(folder.file("work"));
    PosixProcessControl processes;

    // No shell may interpret the arguments: the space must not split, the command must not run,
    // the semicolon must not separate, and the empty one must not vanish.
    EXPECT_EQ(processes.start(program, {"one two", "$(echo no)", ";", ""}, folder.file("work")), 0);
    // The last two arguments end the record with a semicolon line and an empty line. Waiting for
    // that ending avoids comparing a record that is only partly written.
    EXPECT_TRUE(eventually([&] { return vx::test::fileBytes(record).size() > 0 && vx::test::fileBytes(record).back() == '\n' &&
        vx::test::fileBytes(record).find(";\n\n") != std::string::npos; }));
    EXPECT_EQ(vx::test::fileBytes(record), folder.file("work") + "\none two\n$(echo no)\n;\n\n");

    // A program that cannot be run is reported by start itself as an error number, so the caller
    // need not watch the child to find out.
    EXPECT_EQ(processes.start(folder.file("missing"), {}, ""), ENOENT);
    EXPECT_NE(processes.start(program, {}, folder.file("no-such-folder")), 0);
    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(processes.start(program, {}, ""), EACCES);
    reapChildren();
}

TEST(PosixProcessControl, SeesTheUsersRunningCopyOfAProgram)
{
    vx::test::TempDir folder;
    const std::string copy = folder.file("Vantorix");
    // A private copy of a system program has a path no other process runs, so sleeps started
    // elsewhere cannot disturb the checks.
    std::filesystem::copy_file("/bin/sleep", copy);
    PosixProcessControl processes;
    EXPECT_FALSE(processes.isRunning(copy));
    EXPECT_FALSE(processes.isRunning(folder.file("missing")));

    // One second leaves time to see the program running and is short enough to wait for its end.
    ASSERT_EQ(processes.start(copy, {"1"}, ""), 0);
    EXPECT_TRUE(eventually([&] { return processes.isRunning(copy); }));
    EXPECT_TRUE(processes.isRunning(folder.path().string() + "/./Vantorix")) << "the same file by another path";
    // Ended (a zombie until reaped), it runs no more.
    EXPECT_TRUE(eventually([&] { return !processes.isRunning(copy); }));
    reapChildren();
}

TEST(PosixProcessControl, ALockIsHeldByOneHolderAtATime)
{
    vx::test::TempDir runtime;
    vx::test::ScopedEnv folder("XDG_RUNTIME_DIR", runtime.path().string());
    PosixProcessControl processes;
    EXPECT_EQ(PosixProcessControl::lockFolder(), runtime.path().string());

    auto first = processes.lock("vantorix-launcher");
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::filesystem::exists(runtime.file("vantorix-launcher.lock")));
    // The refusal applies even within one process, through the same object.
    EXPECT_FALSE(processes.lock("vantorix-launcher")) << "another holder (a second open file) is refused";
    // The returned lock is not kept, so it is released at the end of this statement. Different
    // names do not block each other.
    EXPECT_TRUE(processes.lock("other"));
    first.reset();
    EXPECT_TRUE(processes.lock("vantorix-launcher"));
    // The name becomes part of a file name, so one that leads out of the lock folder is refused,
    // as is an empty one.
    EXPECT_FALSE(processes.lock("../escape"));
    EXPECT_FALSE(processes.lock(""));
}

} // namespace
