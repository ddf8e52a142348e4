// The pack-opening screen ("ui/home2/openedPack") in the running client on the screen bench: the
// buttons against the session's packs, and "OpenPack" against the loopback game server, answered
// with eight codes, with fewer, or with a fault.
#include "app/SessionRecords.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/OpenedPack.h"
#include "support/ReplyDocuments.h"
#include "support/ScreenBench.h"
#include "ui/WindowButton.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowLayer.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Codes = std::vector<std::string>;

const Codes eightCards = {"barrage", "triage", "warChest", "fieldMedic", "skyhook", "hireBlade", "overdrive", "sabotage"};

// The bench's server answers requests as they come, apart from "OpenPack", whose reply a test
// posts itself; that leaves time to look at the screen while the request is out. A test sets the
// pack counts in the session's inventory, opens the screen, clicks or sends a command, and then
// reads the buttons, the details and the trace. The inventory belongs to a singleton, so TearDown
// empties it for the next test.
class PackOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "OpenPack" waits for the test's own answer.
        ScreenBench::Options options;
        options.onRequest = [](GameSession& session, const GameRequest& request) {
            if (request.method != "OpenPack")
                session.respondValue(request.reqid, 0);
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    void TearDown() override { SessionRecords::instance()->inventory = {}; }

    // The counts go into the inventory before the screen opens, so its buttons are computed from
    // them. The check is an EXPECT because ASSERT returns without a value and does not compile
    // here; callers must therefore test the result for null.
    std::shared_ptr<OpenedPack> open(int basic, int intro)
    {
        SessionRecords::instance()->inventory.packs = {{"basic", basic}, {"intro", intro}};
        auto screen = openDialog<OpenedPack>(OpenedPack::definitionName, WindowScope::session());
        EXPECT_TRUE(screen && screen->openBasicPack && screen->openIntroPack) << bench.trace();
        if (screen)
            screen->updatePackButtons();
        bench.step(5);
        return screen;
    }
    static bool enabled(const std::shared_ptr<TextWindowButton>& button)
    {
        return button->getState() != WindowButtonState::disabled;
    }
    // Which details are on show, as 8 characters: '+' shown, '.' hidden.
    std::string shown(const OpenedPack& screen)
    {
        // The frames give the cards time to settle before they are read: a card counts as shown
        // only with its flag set and alpha above 0.5, and a missing card counts as hidden.
        bench.step(30);
        std::string out;
        for (const auto& card : screen.cards())
            out += card && card->show && card->alpha > 0.5f ? '+' : '.';
        return out;
    }
    // Clicks the basic pack's button and answers the request with the reply.
    void openBasicAndAnswer(const std::string& reply)
    {
        // Counting first keeps an earlier opening of the same test from being taken for this one:
        // after one request the wait ends only at the second.
        const size_t before = bench.server()->requestsOf("OpenPack").size();
        ASSERT_TRUE(bench.click("openedPack/openBasicPack"));
        ASSERT_TRUE(bench.stepUntil([&] { return bench.server()->requestsOf("OpenPack").size() > before; }));
        const GameRequest request = bench.server()->requestsOf("OpenPack").back();
        EXPECT_EQ(request.stringParam(0), "") << "a struct, not a plain string";
        std::string code;
        ASSERT_TRUE(request.member(0, "packCode") && request.member(0, "packCode")->getString(code));
        EXPECT_EQ(code, "basic");
        const int reqid = request.reqid;
        // The reply is only handed to the server here, so callers step the bench until the buttons
        // come back. An empty string asks for the fault, while a pack without cards is passed as
        // an empty array.
        bench.server()->post([reqid, reply](GameSession& session) {
            if (reply.empty())
                session.fault(reqid, 9, "no packs left");
            else
                session.respondWith(reqid, reply);
        });
    }

    ScreenBench bench;
};

} // namespace

TEST_F(PackOpeningTest, ButtonsShowThePacksLeftAndAClickWithoutPacksSendsNothing)
{
    const auto screen = open(2, 0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->openBasicPack->getText(), "OPEN BASIC PACK (2)");
    EXPECT_TRUE(enabled(screen->openBasicPack));
    EXPECT_EQ(screen->openIntroPack->getText(), "OPEN INTRO PACK (0)");
    EXPECT_FALSE(enabled(screen->openIntroPack));
    EXPECT_EQ(shown(*screen), "........");

    // The command goes straight to the screen, past the disabled button, so the screen's own check
    // for packs is what must stop the request.
    screen->onCommand(WindowCommandType::click, "openIntroPack");
    bench.step(10);
    EXPECT_TRUE(bench.server()->requestsOf("OpenPack").empty());

    // A push of the inventory updates both buttons.
    SessionRecords::instance()->inventory.packs = {{"intro", 3}};
    // The new list has no "basic" entry, and a missing entry must count as 0 packs.
    SessionRecords::instance()->inventoryChanged();
    EXPECT_EQ(screen->openBasicPack->getText(), "OPEN BASIC PACK (0)");
    EXPECT_FALSE(enabled(screen->openBasicPack));
    EXPECT_EQ(screen->openIntroPack->getText(), "OPEN INTRO PACK (3)");
    EXPECT_TRUE(enabled(screen->openIntroPack));

    // "getMorePacks" opens the store on the dialog layer.
    screen->onCommand(WindowCommandType::click, "getMorePacks");
    bench.frame();
    ASSERT_EQ(bench.shown<BuyPacksDlg>().size(), 1u);
    EXPECT_EQ(bench.shown<BuyPacksDlg>().front()->layer, WindowLayer::dialog);
}

TEST_F(PackOpeningTest, EightCodesRevealTheEightCardsInOrderAndFewerHideTheRest)
{
    const auto screen = open(2, 1);
    ASSERT_TRUE(screen);
    openBasicAndAnswer(wire::arr({}));
    // The inventory still says 2 basic packs after each opening, which is why the button can come
    // back all three times.
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(screen->openBasicPack); }));

    openBasicAndAnswer(wire::arr([] {
        std::vector<std::string> values;
        for (const std::string& code : eightCards)
            values.push_back(wire::s(code));
        return values;
    }()));
    // While the request is out both buttons are off and the details hidden.
    EXPECT_FALSE(enabled(screen->openBasicPack));
    // Both checks must come before the bench is stepped again, since a step may bring in the reply
    // and turn the buttons on.
    EXPECT_FALSE(enabled(screen->openIntroPack));
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(screen->openBasicPack); })) << bench.trace();
    EXPECT_TRUE(enabled(screen->openIntroPack));
    EXPECT_EQ(shown(*screen), "++++++++");
    EXPECT_EQ(screen->card0->nameText->text, "BARRAGE");
    EXPECT_EQ(screen->card7->nameText->text, "SABOTAGE");
    EXPECT_NE(bench.trace().find("got cards from opening pack"), std::string::npos);

    // Seven codes: the seven are shown, the eighth detail does not keep the earlier pack's card.
    openBasicAndAnswer(wire::arr({wire::s("triage"), wire::s("triage"), wire::s("barrage"), wire::s("skyhook"),
        wire::s("skyhook"), wire::s("warCry"), wire::s("triage")}));
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(screen->openBasicPack); }));
    // Repeated codes each take a detail of their own, so seven codes fill seven places even though
    // triage comes three times.
    EXPECT_EQ(shown(*screen), "+++++++.");
    EXPECT_EQ(screen->card0->nameText->text, "TRIAGE");
    EXPECT_NE(bench.trace().find("opened pack holds 7 cards instead of 8"), std::string::npos);
}

TEST_F(PackOpeningTest, AFaultIsTracedReEnablesTheButtonsAndKeepsTheDetailsHidden)
{
    // One pack of each kind, because a button with 0 packs would stay off and the wait for it
    // below would not end.
    const auto screen = open(1, 1);
    ASSERT_TRUE(screen);
    openBasicAndAnswer("");
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(screen->openBasicPack); })) << bench.trace();
    EXPECT_TRUE(enabled(screen->openIntroPack));
    EXPECT_EQ(shown(*screen), "........");
    EXPECT_NE(bench.trace().find("error opening pack[9]: no packs left"), std::string::npos) << bench.trace();
    EXPECT_TRUE(bench.messageDialogs().empty()) << "nothing is shown to the player";
}
