// The pack store ("ui/home2/buyPacks") in the running client on the screen bench: the price list,
// the step buttons against the points of the session's inventory, and the purchase against the
// loopback game server (success, fault, a second click while the first is out).
#include "app/SessionRecords.h"
#include "app/screens/BuyPacksDlg.h"
#include "support/ScreenBench.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// The bench's server answers a "Buy" with success, with a fault or not at all, as two flags say
// that a test sets before it buys; the request handler reads them when the request arrives. A test
// gives the session a balance, opens the store, sets a count, and compares the count, the labels
// and the buttons. The balance belongs to a singleton, so TearDown clears it.
class PackStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            // Under holdReplies nothing is kept for later: the test must answer by itself with the
            // request's id.
            if (request.method != "Buy" || holdReplies)
                return;
            if (refuse)
                session.fault(request.reqid, 3, "not enough points");
            else
                session.respondValue(request.reqid, 0);
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    void TearDown() override { SessionRecords::instance()->inventory = {}; }

    std::shared_ptr<BuyPacksDlg> open(int points)
    {
        SessionRecords::instance()->inventory.points = points;
        auto dialog = openDialog<BuyPacksDlg>(BuyPacksDlg::definitionName, WindowScope::session());
        EXPECT_TRUE(dialog && dialog->buy && dialog->inc1 && dialog->dec1 && dialog->inc10 && dialog->dec10 &&
                    dialog->packsLabel && dialog->costLabel)
            << bench.trace();
        bench.frame();
        return dialog;
    }
    // A null window or one that is not a WindowButton counts as disabled, so a missing button
    // shows as a dash instead of crashing the test.
    static bool enabled(const std::shared_ptr<Window>& button)
    {
        const auto windowButton = std::dynamic_pointer_cast<WindowButton>(button);
        return windowButton && windowButton->getState() != WindowButtonState::disabled;
    }
    // "inc1 dec1 inc10 dec10 buy" with a dash for each disabled one.
    static std::string states(const BuyPacksDlg& dialog)
    {
        std::string out;
        for (const auto& [name, button] : {std::pair{"inc1", dialog.inc1}, std::pair{"dec1", dialog.dec1},
                 std::pair{"inc10", dialog.inc10}, std::pair{"dec10", dialog.dec10}, std::pair{"buy", dialog.buy}})
            out += (out.empty() ? "" : " ") + std::string(enabled(button) ? name : "-");
        return out;
    }

    ScreenBench bench;
    // Atomic because the server's handler may read the flags while the test writes them.
    std::atomic<bool> holdReplies{false};
    std::atomic<bool> refuse{false};
};

} // namespace

TEST(PackPrices, TwentyFivePointsAPackAndNineHundredFiftyForEveryForty)
{
    // Each full 40 packs cost 950 and the rest 25 apiece: 85 packs are 2 * 950 + 5 * 25 = 2025. So
    // 41 packs cost the same 975 as 39, and a negative count costs nothing.
    const std::pair<int, int> prices[] = {
        {0, 0}, {1, 25}, {10, 250}, {39, 975}, {40, 950}, {41, 975}, {80, 1900}, {85, 2025}, {-3, 0}};
    for (const auto& [packs, points] : prices)
        EXPECT_EQ(BuyPacksDlg::priceOf(packs), points) << packs << " packs";
}

TEST_F(PackStoreTest, StepButtonsFollowTheBalanceAtTheFlatRateAndTheCountNeverGoesBelowZero)
{
    struct Case {
        int points;
        int packs;
        const char* label;
        const char* cost;
        const char* buttons;
    };
    // A step up is on while the current cost plus 25 for each added pack stays within the balance:
    // at 39 packs 975 + 25 = 1000 still fits, but 975 + 250 = 1225 does not. "dec10" is off at 7
    // packs and on at 10. "buy" needs a count above 0, and 42 packs costing exactly the balance
    // can still be bought.
    const Case cases[] = {
        {1000, 0, "PACKS: 0", "Current cost: 0 points", "inc1 - inc10 - -"},
        {1000, 7, "PACKS: 7", "Current cost: 175 points", "inc1 dec1 inc10 - buy"},
        {1000, 39, "PACKS: 39", "Current cost: 975 points", "inc1 dec1 - dec10 buy"},
        {1000, 40, "PACKS: 40", "Current cost: 950 points", "inc1 dec1 - dec10 buy"},
        {1000, 42, "PACKS: 42", "Current cost: 1000 points", "- dec1 - dec10 buy"},
        {300, 10, "PACKS: 10", "Current cost: 250 points", "inc1 dec1 - dec10 buy"},
        {0, 0, "PACKS: 0", "Current cost: 0 points", "- - - - -"},
    };
    for (const Case& c : cases) {
        const auto dialog = open(c.points);
        ASSERT_TRUE(dialog);
        dialog->updateCost(c.packs);
        EXPECT_EQ(dialog->packsLabel->text, c.label);
        EXPECT_EQ(dialog->costLabel->text, c.cost);
        EXPECT_EQ(states(*dialog), c.buttons) << c.points << " points, " << c.packs << " packs";
        // Each case opens a store of its own for its balance, so the last one must be gone first.
        dialog->close();
        bench.step(5);
    }

    // Clicked as the player does: with 300 points one "+10", then "+10" is off and "+1" on.
    auto dialog = open(300);
    ASSERT_TRUE(bench.click("buyPacks/inc10"));
    EXPECT_EQ(dialog->packCount, 10);
    EXPECT_EQ(states(*dialog), "inc1 dec1 - dec10 buy");
    // "-10" at 7 packs would stop at 0.
    dialog->updateCost(7);
    // At 7 packs "dec10" is off, so the command is sent past the button; 7 - 10 = -3 must end at
    // 0.
    dialog->onCommand(WindowCommandType::click, "dec10");
    EXPECT_EQ(dialog->packCount, 0);
    EXPECT_EQ(dialog->packsLabel->text, "PACKS: 0");
}

TEST_F(PackStoreTest, BuySendsOneRequestUntilItsReplyAndSuccessCloses)
{
    const auto dialog = open(1000);
    ASSERT_TRUE(dialog);
    // Must be set before the click: a prompt answer would close the store before the disabled
    // button could be seen.
    holdReplies = true;
    dialog->updateCost(12);
    bench.frame();
    ASSERT_TRUE(bench.click("buyPacks/buy"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("Buy").empty(); }));
    EXPECT_FALSE(enabled(dialog->buy)) << "no second purchase while the first is out";
    // Sent past the disabled button, this tests that the store itself refuses a second purchase.
    dialog->onCommand(WindowCommandType::click, "buy");
    bench.step(10);
    const auto sent = bench.server()->requestsOf("Buy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().intMember(0, "quantity", -1), 12);
    EXPECT_EQ(sent.front().intMember(0, "itemType", -1), 0);
    std::string code;
    ASSERT_TRUE(sent.front().member(0, "itemCode") && sent.front().member(0, "itemCode")->getString(code));
    EXPECT_EQ(code, "basic");
    // The order of the members in the request's text is checked as well: itemCode, itemType,
    // quantity.
    EXPECT_LT(sent.front().body.find("itemCode"), sent.front().body.find("itemType"));
    EXPECT_LT(sent.front().body.find("itemType"), sent.front().body.find("quantity"));

    const int reqid = sent.front().reqid;
    bench.server()->post([reqid](GameSession& session) { session.respondValue(reqid, 0); });
    ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<BuyPacksDlg>().empty(); })) << "a purchase closes the store";
    EXPECT_TRUE(bench.messageDialogs().empty());
}

TEST_F(PackStoreTest, AFaultShowsOneMessageAndResetsTheCountAndAPushReEvaluatesWithTheSameCount)
{
    const auto dialog = open(1000);
    ASSERT_TRUE(dialog);
    refuse = true;
    dialog->updateCost(5);
    dialog->onCommand(WindowCommandType::click, "buy");
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); })) << bench.trace();
    ASSERT_EQ(bench.messageDialogs().size(), 1u);
    EXPECT_EQ(bench.text("okMessageDialog/text"), "Buying packs failed: not enough points");
    EXPECT_EQ(dialog->packsLabel->text, "PACKS: 0");
    EXPECT_EQ(dialog->costLabel->text, "Current cost: 0 points");
    EXPECT_EQ(bench.shown<BuyPacksDlg>().size(), 1u) << "the store stays open";

    // The session's points change under a chosen count: the buttons follow, the count stays.
    dialog->updateCost(10);
    // The 10 packs cost 250, which 260 still covers, so "buy" stays on; one more would need 275,
    // so "inc1" goes off.
    SessionRecords::instance()->inventory.points = 260;
    SessionRecords::instance()->inventoryChanged();
    EXPECT_EQ(dialog->packCount, 10);
    EXPECT_EQ(states(*dialog), "- dec1 - dec10 buy");
}
