/*
 * Checks where trace lines and failed assertions end up: debugger output, a log file, the message
 * box and the clipboard. The platform guard captures all but the file, which the fixture names and
 * removes. Channel settings live in the one Trace instance, so each test sets up the sinks it
 * needs before it prints.
 */
#include "brask/Assert.h"
#include "brask/Trace.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using vx::Trace;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TraceTest : public ::testing::Test {
protected:
    // Drops whatever was traced while the fixture was built, so that tests can compare the entire
    // output.
    void SetUp() override { guard.debugOutput().clear(); }
    // Removing a file that does not exist is no error, so tests that write no log need nothing
    // special.
    void TearDown() override { std::filesystem::remove(logPath); }

    vx::test::PlatformGuard guard;
    // The process id keeps test processes that run at the same time from sharing a log.
    std::filesystem::path logPath = std::filesystem::temp_directory_path() /
        ("vx-trace-" + std::to_string(::getpid()) + ".log");
};

} // namespace

TEST_F(TraceTest, PrintReachesDebuggerOutputAndWindowChannelIsSilenced)
{
    Trace::instance()->setNullChannel();
    Trace::print("hello");
    Trace::printChannels(4, "window %d", 1);
    EXPECT_EQ(guard.debugOutput().text(), "hello\n");
}

TEST_F(TraceTest, ChannelsSharingOneSinkGiveOneLine)
{
    // The first argument is a mask of channels. With every bit set the shared sink still gets the
    // line once, and a mask of 0 reaches nothing.
    Trace::printChannels(0xffffffffu, "once");
    EXPECT_EQ(guard.debugOutput().text(), "once\n");
    Trace::printChannels(0, "never");
    EXPECT_EQ(guard.debugOutput().text(), "once\n");
}

TEST_F(TraceTest, FileLineCarriesCtimeStampAndMessage)
{
    Trace::instance()->logToFile(logPath.string());
    Trace::instance()->setNullChannel();
    Trace::printChannels(0xffffffffu, "all channels %s", "here");
    Trace::printChannels(4, "silenced");
    Trace::print("second");
    const std::string text = readFile(logPath);
    // Www Mmm dd hh:mm:ss yyyy | message
    const std::regex line(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4} \| ([^\n]*)\n)");
    std::vector<std::string> messages;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        // A ctime stamp without its line break is 24 characters long, so the separator starts at
        // index 24.
        EXPECT_EQ(it->str(0).find(" | "), 24u);
        messages.push_back((*it)[1]);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"all channels here", "second"}));
    // Once the log goes to the file, the debugger output receives none of these lines.
    EXPECT_TRUE(guard.debugOutput().text().empty());
}

TEST_F(TraceTest, OutsideTextWithFormatCharactersIsWrittenVerbatim)
{
    const std::string name = "%s%n%x player";
    // Passed as an argument and not as the format, so its percent signs must come out unchanged.
    Trace::print("%s", name.c_str());
    EXPECT_EQ(guard.debugOutput().text(), name + "\n");
}

TEST_F(TraceTest, OverlongLineIsTruncatedToBuffer)
{
    const std::string big(20000, 'x');
    Trace::print("%s", big.c_str());
    // The closing zero takes one place in the buffer, and the line break is added after the cut.
    EXPECT_EQ(guard.debugOutput().text().size(), Trace::lineBufferSize - 1 + 1);
}

TEST_F(TraceTest, PassingAssertionDoesNothing)
{
    ASSERT(1 + 1 == 2, "never shown %d", 3);
    EXPECT_TRUE(guard.messageBox().shown().empty());
    EXPECT_TRUE(guard.debugOutput().text().empty());
}

TEST_F(TraceTest, FailedAssertionReportsAndContinues)
{
    bool continued = false;
    // Has to stay directly above the assertion, whose line number it predicts.
    const int line = __LINE__ + 1;
    // This is the ASSERT of brask/Assert.h, not a test macro: it reports and lets execution go on.
    ASSERT(false, "value %d out of range", 7);
    continued = true;
    EXPECT_TRUE(continued);

    const std::string report = "file: " + std::string(__FILE__) + " line: " + std::to_string(line) +
        "\nerror: value 7 out of range\n\n";
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_EQ(guard.messageBox().shown()[0].caption, "ASSERT");
    EXPECT_EQ(guard.messageBox().shown()[0].text, report);
    EXPECT_EQ(guard.clipboard().text(), report);
    EXPECT_EQ(guard.debugOutput().text(),
        report + "\n" + "Assert: file " + __FILE__ + " line " + std::to_string(line) + "\nvalue 7 out of range\n");
}

TEST_F(TraceTest, AssertionWithoutBoxOrClipboardStillLogs)
{
    // A clipboard that cannot be used must not keep the message box from appearing.
    guard.clipboard().setAvailable(false);
    ASSERT(false);
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
    guard.messageBox().clear();

    Trace::instance()->showMessageBox = false;
    guard.debugOutput().clear();
    const int line = __LINE__ + 1;
    ASSERT(false);
    EXPECT_TRUE(guard.messageBox().shown().empty());
    // With no box, only the short entry is written; its message line is empty because the
    // assertion has no text.
    EXPECT_EQ(guard.debugOutput().text(), "Assert: file " + std::string(__FILE__) + " line " + std::to_string(line) + "\n\n");
}
