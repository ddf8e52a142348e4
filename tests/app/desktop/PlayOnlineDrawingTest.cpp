// The online play page and its co-operative missions page drawn by the running client on Mesa
// (SDL's offscreen driver), through the screen bench on the loopback server: the page while a
// search waits for the server and once the server took it, and the co-op page with three rows.
// Each picture is written to the test-output folder.
#include "../screens/CoopPages.h"
#include "ScreenDrawingTest.h"
#include "support/DrawingTest.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vx {
namespace playOnlineDrawingTest {

using test::rgbOf;

using PlayOnlineDrawingTest = test::CoopPagesBench<test::DrawingTest>;

platform::Point middleOf(const Window& window)
{
    const platform::Rect& r = window.absoluteRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(PlayOnlineDrawingTest, WhileSearchingTheCancelIsDisabledUntilTheServerTookTheRequest)
{
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    holdRequest = true;
    ASSERT_TRUE(bench.click(std::string(selection) + "freeToPlayBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    bench.step(30);
    bench.screenshot("play_online_search_sent");

    const auto cancel = bench.find("playOnline/battleMatchSearch/cancelSearch");
    const auto disabledLook = bench.find("playOnline/battleMatchSearch/cancelSearch/disabled");
    const auto enabledLook = bench.find("playOnline/battleMatchSearch/cancelSearch/enabled");
    ASSERT_TRUE(cancel && disabledLook && enabledLook);
    const platform::Rect& r = cancel->absoluteRect;
    // Left of the caption: the button's ground.
    bench.expectColour(r.left + 6, r.top + 6, rgbOf(disabledLook->visual), 6);
    EXPECT_EQ(bench.inkCount(*page->searching), 0) << "not before the server took the request";

    const int reqid = bench.server()->requestsOf("BattleMatchReq").front().reqid;
    bench.server()->post([reqid](test::GameSession& session) { session.respondValue(reqid, 0); });
    ASSERT_TRUE(bench.stepUntil([&] { return page->searching->show; }));
    bench.step(30);
    bench.screenshot("play_online_searching");
    bench.expectColour(r.left + 6, r.top + 6, rgbOf(enabledLook->visual), 6);
    bench.expectInk(*page->searching);
    bench.expectInk(*cancel);
}

TEST_F(PlayOnlineDrawingTest, TheCoopPageShowsThreeRowsWithCostsAndTickBoxesOnlyOnPlayableRows)
{
    SessionRecords::instance()->stats.coopLevels = {{5, 2}};
    script({{7, 100, 2, true}, {2, 0, 3, false}, {5, 0, 0, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    const auto coop = openCoopPage(*page);
    ASSERT_TRUE(coop);
    ASSERT_TRUE(bench.click("coop/coopList/mission7"));
    bench.step(30);
    bench.screenshot("coop_page");

    const auto& rows = coop->coopList->rows;
    ASSERT_EQ(rows.size(), 3u);
    int previousTop = -1;
    for (const auto& [number, row] : rows) {
        SCOPED_TRACE(number);
        EXPECT_GT(row->absoluteRect.top, previousTop) << "sorted by number from the top";
        previousTop = row->absoluteRect.top;
        bench.expectInk(*row->cost);
        bench.expectInk(*row->title);
        const platform::Point box = middleOf(*row->checkBox);
        // Free 5 ticked, 7 not, 2 (not playable) without a box: the row's own ground there.
        const uint32_t expected = number == 5 ? rgbOf(row->checkBox->selectedVisual)
            : number == 7                     ? rgbOf(row->checkBox->enabledVisual)
                                              : rgbOf(row->visual);
        bench.expectColour(box.x, box.y, expected, 6);
    }
    const platform::Point medal = middleOf(*rows.at(5)->status);
    bench.expectColour(medal.x, medal.y, rgbOf(rows.at(5)->status->gold), 6);
    // The picked row's highlight, left of its number.
    const platform::Rect& picked = rows.at(7)->absoluteRect;
    bench.expectColour(picked.left + 4, (picked.top + picked.bottom) / 2, rgbOf(rows.at(7)->highlight->visual), 6);
    bench.expectInk(*coop->coopDetail->title);
    bench.expectInk(*coop->coopDetail->cost);
}

} // namespace playOnlineDrawingTest
} // namespace vx
