/*
 * Checks where a logged server error goes and how its text is shaped. Each call formats a message,
 * writes it to the trace and, if a channel is set and connected, passes it on; a recording channel
 * keeps what arrived. The log is one shared instance, so the channel is unset when each test ends.
 */
#include "support/PlatformGuard.h"
#include "world/ServerErrorLog.h"

#include <gtest/gtest.h>

namespace {

class RecordingSink : public vx::ServerErrorChannel {
public:
    bool isConnected() const override { return connected; }
    void sendErrorReport(const std::string& file, int32_t line, const std::string& message) override
    {
        // Joins the three arguments into one string, so a single comparison covers file, line and
        // message, such as "f:1 text".
        reports.push_back(file + ":" + std::to_string(line) + " " + message);
    }
    bool connected = true;
    std::vector<std::string> reports;
};

// Puts the process's sink back after a test.
struct SinkGuard {
    ~SinkGuard() { vx::ServerErrorLog::instance()->setChannel(nullptr); }
};

} // namespace

TEST(ServerErrorLogTest, ReportsReachTheServerOnlyWhileConnectedAndAlwaysTheTrace)
{
    vx::test::PlatformGuard guard;
    SinkGuard sinkGuard;
    // Logged before a channel exists: it reaches the trace only, and setting the channel
    // afterwards does not deliver it late.
    vx::logServerError("HexState.cpp", 12, "no sink %d", 1);

    auto sink = std::make_shared<RecordingSink>();
    vx::ServerErrorLog::instance()->setChannel(sink);
    vx::logServerError("HexState.cpp", 40, "player %d not found for purchase unit", 7);
    // The directories are cut from the path, leaving "PlacementHex.cpp" in the report.
    vx::logServerError("/home/builder/src/world/PlacementHex.cpp", 9, "%s", "placed");
    sink->connected = false;
    vx::logServerError("HexState.cpp", 41, "%s", "offline");

    // Four calls give two reports, in order; the first had no channel and the last a disconnected
    // one.
    EXPECT_EQ(sink->reports, (std::vector<std::string>{"HexState.cpp:40 player 7 not found for purchase unit",
                                                       "PlacementHex.cpp:9 placed"}));
    const std::string trace = guard.debugOutput().text();
    EXPECT_NE(trace.find("logging error: file HexState.cpp line 12 no sink 1\n"), std::string::npos);
    EXPECT_NE(trace.find("logging error: file HexState.cpp line 40 player 7 not found for purchase unit"),
              std::string::npos);
    EXPECT_NE(trace.find("line 41 offline"), std::string::npos);
}

TEST(ServerErrorLogTest, LongMessagesAreCutBetweenCharacters)
{
    vx::test::PlatformGuard guard;
    SinkGuard sinkGuard;
    auto sink = std::make_shared<RecordingSink>();
    vx::ServerErrorLog::instance()->setChannel(sink);
    // 1022 ASCII bytes, then a three-byte character that would end at byte 1025.
    const std::string text = std::string(1022, 'a') + "\xE2\x82\xAC" + "tail";
    vx::logServerError("f", 1, "%s", text.c_str());
    ASSERT_EQ(sink->reports.size(), 1u);
    // The character would need bytes 1023 to 1025, past the limit, so it is dropped whole instead
    // of leaving a broken part, and nothing after it is kept.
    EXPECT_EQ(sink->reports[0], "f:1 " + std::string(1022, 'a'));

    // Here 1020 + 3 = 1023 bytes fit exactly: the character stays, and not even the first letter
    // of "tail" follows.
    const std::string fits = std::string(1020, 'b') + "\xE2\x82\xAC" + "tail";
    vx::logServerError("f", 2, "%s", fits.c_str());
    EXPECT_EQ(sink->reports[1], "f:2 " + std::string(1020, 'b') + "\xE2\x82\xAC");
}
