/*
 * Exercises the process-wide player name table and, at the end, how a session derives its site
 * host. The fixture's tests share one PlayerNames instance, so it is emptied around each of them,
 * while a PlatformGuard captures the trace and message boxes that failed lookups produce. Names go
 * in by id and are read back by id or by exact name; the reserved computer ids bypass whatever was
 * stored.
 */
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <string>

using namespace vx;
using namespace vx::test;

namespace {

class PlayerNamesTest : public ::testing::Test {
protected:
    void SetUp() override { names.clear(); }
    void TearDown() override { names.clear(); }

    std::string trace() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    PlayerNames& names = *PlayerNames::instance();
};

TEST_F(PlayerNamesTest, ComputerPlayersAreNamedByTheirNumberWhateverWasStored)
{
    // Both ends of the reserved range get a stored name, yet lookups must still compute the
    // answer: 0x7FFFFFD7 is offset 7 and so gives "CPU 8", not "Mallory".
    names.setName(0x7FFFFFD7, "Mallory", 9);
    names.addNameIfAbsent(0x7FFFFFD0, "Eve");
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(names.getName(0x7FFFFFD0 + i), "CPU " + std::to_string(i + 1));
    // Just outside the range the map answers again.
    names.setName(0x7FFFFFD8, "Next", 1);
    EXPECT_EQ(names.getName(0x7FFFFFD8), "Next");
    EXPECT_EQ(names.getName(0x7FFFFFCF), "");

    // The number counts from zero, and these values outside 0 to 7 fall back to the first name
    // instead of giving "CPU 0" or "CPU 9".
    for (int32_t number : {-1, 8, 100, INT32_MIN})
        EXPECT_EQ(PlayerNames::cpuName(number), "CPU 1") << number;
    EXPECT_EQ(PlayerNames::cpuName(7), "CPU 8");
}

TEST_F(PlayerNamesTest, SetNameReplacesAndAddNameIfAbsentNeverDoes)
{
    EXPECT_EQ(names.getName(42), ""); // unknown: empty, not the id
    names.addNameIfAbsent(42, "Ann");
    // The ASSERT stops the test here on a null entry, because the next line dereferences it.
    ASSERT_NE(names.find(42), nullptr);
    EXPECT_EQ(names.find(42)->rank, 0);
    names.addNameIfAbsent(42, "Bea");
    EXPECT_EQ(names.getName(42), "Ann");
    names.setName(42, "Cid", 7);
    EXPECT_EQ(names.getName(42), "Cid");
    EXPECT_EQ(names.find(42)->rank, 7);
    names.addNameIfAbsent(42, "Dot");
    EXPECT_EQ(names.getName(42), "Cid");
    EXPECT_EQ(names.find(42)->rank, 7);
    EXPECT_EQ(names.find(43), nullptr);
}

TEST_F(PlayerNamesTest, FindPlayerIdTakesTheLowestIdWithExactlyThatName)
{
    // The highest id goes in first, so 10 can only win by id order, not by order of insertion. The
    // lower-case "ann" at 20 shows that case counts.
    names.setName(30, "Ann", 1);
    names.setName(10, "Ann", 2);
    names.setName(20, "ann", 3);
    EXPECT_EQ(names.findPlayerId("Ann"), 10u);
    EXPECT_EQ(names.findPlayerId("ann"), 20u);
    EXPECT_TRUE(guard.messageBox().shown().empty());
    EXPECT_EQ(trace().find("unknown user name"), std::string::npos);
}

TEST_F(PlayerNamesTest, AnUnknownNameGivesZeroWithATraceLineAndAnAssertionReport)
{
    names.setName(0, "Zero", 0); // the id 0 is no player
    // Two ids hold "Zero", and the lower one, 0, decides the lookup. Since 0 is also the answer
    // for an unknown name, the search is reported as failed even though id 5 has the name.
    names.setName(5, "Zero", 0);
    for (const char* name : {"Nobody", "ANN", "Zero", "%s%n"}) {
        SCOPED_TRACE(name);
        // Boxes pile up across the loop, so they are cleared to let the count below be exactly one
        // per name. The trace is not cleared; each name is looked for in it instead.
        guard.messageBox().clear();
        EXPECT_EQ(names.findPlayerId(name), 0u);
        EXPECT_NE(trace().find(std::string("unknown user name ") + name), std::string::npos) << trace();
        ASSERT_EQ(guard.messageBox().shown().size(), 1u);
        EXPECT_NE(guard.messageBox().shown()[0].text.find(std::string("unknown user name ") + name), std::string::npos);
    }
}

TEST(ClientSessionTest, TheSiteHostIsTheBareHostOfTheBaseAddress)
{
    struct Case {
        const char* base;
        const char* host;
    };
    const Case cases[] = {
        {"play.vantorix.test", "play.vantorix.test"},
        {"https://play.vantorix.test", "play.vantorix.test"},
        {"http://play.vantorix.test/", "play.vantorix.test"},
        {"play.vantorix.test/news?x=1", "play.vantorix.test"},
        {"", ""},
        {"https://user@play.vantorix.test", ""},
        {"play.vantorix.test:8443", ""},
    };
    ClientSession session;
    for (const Case& c : cases) {
        // One session serves all cases, so the host has to follow the current base address.
        // Scheme, path and query are dropped, while a user part or a port makes the whole result
        // empty.
        session.siteBaseUrl = c.base;
        EXPECT_EQ(session.siteHost(), c.host) << c.base;
    }
}

} // namespace
