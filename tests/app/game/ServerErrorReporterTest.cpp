/*
 * Checks the way of an error message from the game rules or the protocol to the server and to the
 * local trace. The fixture runs a real test server and a client connection, installs the reporter
 * on that connection and sets a game id and turn, which the reports then carry. Reports are queued
 * and go out when the connection is pumped, so a test must wait before it reads what the server
 * received. Without a connection the trace is all that is left.
 */
#include "app/game/ServerErrorReporter.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "tessera/ConductorTesting.h"
#include "tessera/XmlMembers.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Two tables, parted by the empty line. The tank names the cannon as its weapon, so both are
// given; its cost of 150 is what the refused purchase runs into.
const std::string unitTables =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "cannon projectile 2-5 3 false 10-20 - 8-12 15-25 10 150\n";

// A LogError call as the server read it.
struct Report {
    // The starting values differ from those the tests expect: errorNumber and application should
    // arrive as 0 and stackTrace as an empty text, so a member that was not read cannot pass for a
    // correct one.
    int32_t errorNumber = -1;
    int32_t application = -1;
    int32_t gameId = -1;
    int32_t turnNumber = -1;
    std::string sourceFile;
    int32_t lineNumber = -1;
    std::string text;
    std::string stackTrace = "unread";
};

// Reads the XML-RPC body back into its members. The checks are EXPECTs, so one missing member is
// reported and the others are still read.
Report reportOf(const GameRequest& request)
{
    Report report;
    EXPECT_EQ(request.method, "LogError");
    const std::unique_ptr<XmlNode> root = parseXmlRpc(request.body);
    // A body that does not parse gives a null root, which becomes null members and fails the check
    // below with the body printed.
    const XmlNode* members = root ? root->find("params.param.value") : nullptr;
    EXPECT_NE(members, nullptr) << request.body;
    EXPECT_TRUE(memberInt(members, "errorNumber", report.errorNumber));
    EXPECT_TRUE(memberInt(members, "application", report.application));
    EXPECT_TRUE(memberInt(members, "gameId", report.gameId));
    EXPECT_TRUE(memberInt(members, "turnNumber", report.turnNumber));
    EXPECT_TRUE(memberString(members, "sourceFile", report.sourceFile));
    EXPECT_TRUE(memberInt(members, "lineNumber", report.lineNumber));
    EXPECT_TRUE(memberString(members, "text", report.text));
    EXPECT_TRUE(memberString(members, "stackTrace", report.stackTrace));
    return report;
}

// A client connected to the test game server (which answers every call), the reporter installed
// on that connection and a game open at turn 7.
class ServerErrorReporterTest : public ::testing::Test {
protected:
    // The server has to exist first, as the client needs its port, and the connection must stand
    // before the reporter is installed on it.
    void SetUp() override
    {
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>("localhost", server->port(),
                                                      TlsSettings{ServerCertificates::shared().caFile});
        ASSERT_TRUE(connectByUpdates(*conductor));
        reporter = ServerErrorReporter::install(conductor);
        GameContext::instance()->gameId = 321;
        GameContext::instance()->turnNumber = 7;
    }
    // Runs even when SetUp stopped at its ASSERT, hence the null checks. The reporter goes first,
    // so nothing can be reported through a connection that is being closed, and the client closes
    // before the server stops.
    void TearDown() override
    {
        ServerErrorReporter::uninstall();
        GameContext::instance()->reset();
        // Removes the unit table that refusePurchase registers in the shared factory; otherwise it
        // would still be there for the next test.
        PersistableFactory::instance()->clearDefinedFactories();
        if (conductor)
            conductor->close();
        if (server)
            server->stop();
    }

    // Every report the server has, once the reports queued so far have all been answered.
    std::vector<Report> reportsReceived(size_t expected)
    {
        // Waiting for the count alone would miss an extra report still under way. With both queues
        // empty as well, a surplus report has arrived and shows up in the size checks.
        EXPECT_TRUE(pumpUntil(*conductor, [&] {
            return server->requestCount() >= expected && conductor->outgoing.empty() && conductor->pending.empty();
        }));
        std::vector<Report> reports;
        for (const GameRequest& request : server->requests())
            reports.push_back(reportOf(request));
        return reports;
    }
    // Tries to buy a tank (cost 150) with 10 gold.
    void refusePurchase()
    {
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<StringInput>(unitTables)));
        // The definition has to be registered before the purchase, so that the refusal comes from
        // the gold and not from an unknown unit.
        PersistableFactory::instance()->addDefinedFactory(table);
        HexState state;
        Player buyer;
        buyer.id = 4;
        buyer.gold = 10;
        state.players.push_back(buyer);
        std::shared_ptr<Unit> bought;
        // 10 gold against a cost of 150: the purchase fails, and the balance must stay at 10.
        EXPECT_FALSE(state.purchaseUnit(4, "units/tank", bought));
        EXPECT_EQ(state.players[0].gold, 10);
    }
    std::string trace() { return guard.debugOutput().text(); }

    // Members are destroyed in reverse order, so the platform guard, declared first, outlives the
    // connection, the server and the reporter.
    PlatformGuard guard;
    SharedClock& clock = SharedClock::install();
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<ServerErrorReporter> reporter;
};

} // namespace

TEST_F(ServerErrorReporterTest, APurchaseRefusedForGoldReachesTheServerAsOneLogError)
{
    refusePurchase();
    // Not waited for: the report is queued when the rules go on.
    EXPECT_EQ(conductor->outgoing.size(), 1u);
    EXPECT_EQ(clock.seconds(), 1);

    const std::vector<Report> reports = reportsReceived(1);
    ASSERT_EQ(reports.size(), 1u);
    const Report& report = reports[0];
    EXPECT_EQ(report.errorNumber, 0);
    EXPECT_EQ(report.application, 0);
    EXPECT_EQ(report.gameId, 321);
    EXPECT_EQ(report.turnNumber, 7);
    EXPECT_EQ(report.sourceFile, "HexStateRules.cpp");
    // The exact number would change with each edit of the rules file, so it is only required to be
    // positive; the trace check below uses the number that was reported.
    EXPECT_GT(report.lineNumber, 0);
    EXPECT_EQ(report.text, "purchase of units/tank failed for insifficient funds");
    EXPECT_EQ(report.stackTrace, "");
    EXPECT_NE(trace().find("logging error: file HexStateRules.cpp line " + std::to_string(report.lineNumber) +
                           " purchase of units/tank failed for insifficient funds\n"),
              std::string::npos)
        << trace();
    EXPECT_EQ(server->malformed(), 0);
}

// Covers three states without a usable connection: closed, destroyed and uninstalled. Messages
// still reach the trace in the first two.
TEST_F(ServerErrorReporterTest, DisconnectedReportsOnlyReachTheTrace)
{
    // Closed before anything is reported, so the messages must not pile up in the queue either.
    conductor->close();
    refusePurchase();
    // The protocol's way in, beside that of the rules. The source name is passed on as given,
    // backslashes included.
    ServerErrorSink::report("..\\..\\src\\tessera\\rpcs\\GetPlayerInventoryRpc", 39,
                            "GetPlayerInventoryRpc error: no such player");
    EXPECT_TRUE(conductor->outgoing.empty());
    EXPECT_NE(trace().find("purchase of units/tank failed for insifficient funds\n"), std::string::npos);
    EXPECT_NE(trace().find("logging error: file ..\\..\\src\\tessera\\rpcs\\GetPlayerInventoryRpc line 39 "
                           "GetPlayerInventoryRpc error: no such player\n"),
              std::string::npos);

    // A reporter whose connection is gone does not keep it, and reports to the trace alone.
    auto gone = std::make_shared<SocketConductor>("localhost", server->port());
    ServerErrorReporter orphan(gone);
    // Drops the test's own reference, so the reporter is left with a connection that no longer
    // exists and has to cope with that when it logs.
    gone.reset();
    EXPECT_FALSE(orphan.isConnected());
    orphan.logServerError("Orphan.cpp", 3, "still traced");
    EXPECT_NE(trace().find("logging error: file Orphan.cpp line 3 still traced\n"), std::string::npos);

    // Taken out again, nothing reaches the server even while connected.
    ServerErrorReporter::uninstall();
    // Both ways in, the protocol's sink and the rules' log channel, must be cleared; one left set
    // would point to a reporter no longer in use.
    EXPECT_EQ(ServerErrorSink::current(), nullptr);
    EXPECT_EQ(ServerErrorLog::instance()->channel(), nullptr);
    // Counts for the whole test: none of the messages above was sent.
    EXPECT_EQ(server->requestCount(), 0u);
}

// Texts go out cut at 1023 bytes, never in the middle of a character, from the rules and from
// the protocol alike.
TEST_F(ServerErrorReporterTest, LongTextsGoOutCutAt1023Bytes)
{
    const std::string long5000(5000, 'x');
    // A two-byte character that would end at byte 1024.
    const std::string straddling = std::string(1022, 'z') + "\xC3\xA9" + std::string(100, 'z');
    // The rules' way in formats its text like printf, so the long text is passed as an argument;
    // the two calls below hand theirs over ready made.
    logServerError("Rules.cpp", 10, "%s", long5000.c_str());
    ServerErrorSink::report("Protocol", 20, long5000);
    ServerErrorSink::report("Protocol", 30, straddling);

    const std::vector<Report> reports = reportsReceived(3);
    ASSERT_EQ(reports.size(), 3u);
    // Reports are compared by position, so they must arrive in the order in which they were made.
    EXPECT_EQ(reports[0].text, std::string(1023, 'x'));
    EXPECT_EQ(reports[0].sourceFile, "Rules.cpp");
    EXPECT_EQ(reports[1].text, std::string(1023, 'x'));
    EXPECT_EQ(reports[1].lineNumber, 20);
    EXPECT_EQ(reports[2].text, std::string(1022, 'z'));
    for (const Report& report : reports) {
        EXPECT_EQ(report.gameId, 321);
        EXPECT_EQ(report.turnNumber, 7);
    }
    // The trace tells the same cut text.
    EXPECT_NE(trace().find("line 20 " + std::string(1023, 'x') + "\n"), std::string::npos);
    // A run of 1024 would mean that an uncut text had reached the trace.
    EXPECT_EQ(trace().find(std::string(1024, 'x')), std::string::npos);
}
