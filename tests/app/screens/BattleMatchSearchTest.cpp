// The match search page (`BattleMatchSearch`, made only by definitions: a test fixture here) in the
// running client on the screen bench: it takes the match result push from the online play page,
// its cancel sends one "CancelBattleMatch", and the server's confirmation pops it.
#include "CoopPages.h"
#include "ScreenFixtures.h"
#include "app/screens/BattleMatchSearch.h"
#include "tessera/rpcs/CancelBattleMatchRpc.h"
#include "ui/MenuStack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::IsEmpty;

namespace {

class BattleMatchSearchTest : public CoopPagesBench<::testing::Test> {
protected:
    std::vector<BarPacker::Member> fixtures() const override
    {
        return {{"definitions/ui/battleMatchSearch.bp2", screenFixture("battleMatchSearch.bp2")}};
    }
    std::shared_ptr<BattleMatchSearch> pushSearchPage()
    {
        std::shared_ptr<BattleMatchSearch> page;
        EXPECT_TRUE(PersistableFactory::instance()->restore("ui/battleMatchSearch", page) && page) << bench.trace();
        if (!page)
            return nullptr;
        EXPECT_EQ(page->cancel->getParent(), page.get());
        EXPECT_EQ(page->text->getParent(), page.get());
        MenuStack::instance()->push(page, WindowScope::session());
        bench.step(3);
        return page;
    }
    // A cancel is sent and not yet answered.
    bool cancelPending()
    {
        for (const auto& [reqid, call] : bench.conductor().pending)
            if (std::dynamic_pointer_cast<CancelBattleMatchRpc>(call))
                return true;
        return false;
    }
    static bool onStack(const std::shared_ptr<BattleMatchSearch>& page)
    {
        const auto& pages = MenuStack::instance()->pages();
        return std::find(pages.begin(), pages.end(), page) != pages.end();
    }
};

} // namespace

TEST_F(BattleMatchSearchTest, ThePageTakesTheResultPushFromTheOnlinePlayPage)
{
    const auto online = openOnlinePage();
    ASSERT_TRUE(online);
    ASSERT_TRUE(bench.click(std::string(selection) + "freeToPlayBtn"));
    ASSERT_TRUE(bench.stepUntil([&] { return online->searching->show; }));

    const auto page = pushSearchPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->holdsResultPush());
    EXPECT_TRUE(bench.isShown("matchSearchPage/text"));
    int found = 0;
    online->matchFound.connect([&](int) { ++found; });
    bench.server()->pushValue("BattleMatchResult",
        wire::st({{"result", wire::s("match")}, {"gameType", wire::s("ffa4")}, {"gameId", wire::i(77)}}));
    bench.step(30);
    // Neither page acts on it: the online page still searches, the search page stays.
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(online->isSearchActive());
    EXPECT_TRUE(onStack(page));
    EXPECT_TRUE(bench.isShown("matchSearchPage/cancel"));
}

TEST_F(BattleMatchSearchTest, CancelSendsOneCancelAndOnlyTheConfirmationPopsThePage)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "confirmed");
        refuseCancel = refused;
        const size_t before = bench.server()->requestsOf("CancelBattleMatch").size();
        const auto page = pushSearchPage();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->holdsResultPush());
        ASSERT_TRUE(bench.click("matchSearchPage/cancel"));
        EXPECT_FALSE(page->cancel->enabled);
        EXPECT_FALSE(page->holdsResultPush());
        // A second click on the disabled button sends nothing more.
        bench.click("matchSearchPage/cancel");
        ASSERT_TRUE(requested("CancelBattleMatch", before + 1));
        EXPECT_EQ(bench.server()->requestsOf("CancelBattleMatch").back().intParam(0, -1), 0);
        // The answer comes from the server's thread, in some later frame: a loaded machine may
        // take more than a few frames.
        ASSERT_TRUE(bench.stepUntil([&] { return !cancelPending(); }));
        bench.step(30);
        EXPECT_EQ(bench.server()->requestsOf("CancelBattleMatch").size(), before + 1);
        EXPECT_EQ(bench.conductor().pushes.count("BattleMatchResult"), 0u) << "dropped";
        if (refused) {
            EXPECT_TRUE(onStack(page));
            EXPECT_TRUE(bench.isShown("matchSearchPage/cancel"));
            EXPECT_FALSE(page->cancel->enabled);
            MenuStack::instance()->requestPop();
            bench.step(30);
        } else {
            EXPECT_FALSE(onStack(page));
            EXPECT_FALSE(bench.isShown("matchSearchPage/cancel"));
        }
    }
}
