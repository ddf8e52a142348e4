// The player's statistics and notices drawn by the running client on Mesa (SDL's offscreen
// driver), through the screen bench on the loopback server: the awards dialog after its reply,
// the achievements page with an earned and an unearned icon, and two stacked postcards. Each
// picture is written to the test-output folder.
#include "../StatsReplies.h"
#include "app/desktop/BenchDrawingTest.h"
#include "ScreenDrawingTest.h"
#include "app/screens/AchievementsInventory.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/PostcardManager.h"
#include "ui/MenuStack.h"
#include "ui/WindowColor.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace statsScreensDrawingTest {

using test::ScreenBench;
using test::completionLevels;
using test::wireDouble;

using test::rgbOf;

// Runs the client's awards dialog, achievements page and postcards through the bench and checks
// both their values and the pixels of the pictures taken. The first two get their data from canned
// server replies set up in benchOptions, so those tests step the bench until the reply shows in
// the window before they measure anything. The postcards are added straight to their manager and
// need no reply. Layout rectangles decide where pixels are read, so each test steps and takes its
// screenshot before it samples colours.
class StatsScreensDrawingTest : public test::BenchDrawingTest {
protected:
    ScreenBench::Options benchOptions() const override
    {
        ScreenBench::Options options;
        // The handler captures nothing, so it stays valid after this function returns. Medal lists
        // are pairs of level and medal value, where 0 is bronze, 1 silver and 2 gold: {2, 1} gives
        // training level 2 a silver. A level left out, such as campaign 2, has no medal. Requests
        // with no canned reply get their own value echoed back, so the client still receives an
        // answer.
        options.onRequest = [](test::GameSession& session, const test::GameRequest& request) {
            using namespace test::wire;
            if (request.method == "GetPlayerStats")
                session.respondWith(request.reqid,
                    st({{"playerId", i(request.value)}, {"rank", i(15)}, {"sealedRating", wireDouble(1500.9)},
                        {"constructedRating", wireDouble(1200)}, {"randomTeamRating", wireDouble(900)}, {"ffaRating", wireDouble(600)},
                        {"sealedWins", i(3)}, {"constructedWins", i(2)}, {"sealedLosses", i(4)}, {"awards", i(7)},
                        {"awardsMax", i(40)}, {"medals", i(3)}, {"medalsMax", i(30)}, {"extraReserveTime", i(90)},
                        {"training", completionLevels({{2, 1}})}, {"campaignmissions", completionLevels({{1, 2}, {3, 0}})}}));
            else if (request.method == "GetAchievements")
                session.respondWith(request.reqid, st({{"butcherGold", i(3)}}));
            else
                session.respondValue(request.reqid, request.value);
        };
        return options;
    }

    // The mean of red, green and blue on a 5 x 5 patch of an icon's face, up and left of the
    // glyph and inside the rim.
    double faceBrightness(const Window& icon) const
    {
        // The patch centre lies 28 % of the width and height from the icon's middle, in whole
        // pixels. For an icon 100 px square at the origin that is 50 - 28 = 22, so the patch
        // covers 20 to 24 on both axes. No bounds are checked here: the icon must lie inside the
        // picture.
        const platform::Rect& r = icon.absoluteRect;
        const int x0 = r.left + r.width() / 2 - r.width() * 28 / 100;
        const int y0 = r.top + r.height() / 2 - r.height() * 28 / 100;
        const Image& picture = bench.picture();
        double sum = 0;
        for (int y = y0 - 2; y <= y0 + 2; ++y)
            for (int x = x0 - 2; x <= x0 + 2; ++x) {
                const uint32_t p = picture.at(x, y);
                sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
            }
        // 25 pixels of three channels each, so the result runs from 0 for black to 255 for white.
        return sum / (3.0 * 25);
    }
};

TEST_F(StatsScreensDrawingTest, TheAwardsDialogShowsItsTextsAndEachMedalInItsColour)
{
    // The stats reply carries only the player's id, so the name the dialog is expected to show has
    // to be registered here first.
    PlayerNames::instance()->setName(501, "Bertram", 15);
    const auto dialog = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, WindowScope::session());
    ASSERT_TRUE(dialog) << bench.trace();
    ASSERT_TRUE(dialog->requestStats(501));
    // The rating text stays empty until the reply has been handled, which makes it the signal that
    // the other fields can be checked too.
    ASSERT_TRUE(bench.stepUntil([&] { return !dialog->rating->text.empty(); })) << bench.trace();
    bench.step(30);
    bench.screenshot("StatsScreens_awardsDlg");
    // None of the four ratings in the reply is 1150; the dialog works this figure out from what it
    // received.
    EXPECT_EQ(dialog->rating->text, "1150");
    bench.expectInk(*dialog->rating);
    bench.expectInk(*dialog->record);
    EXPECT_EQ(dialog->playerName->text, "Bertram");
    bench.expectInk(*dialog->playerName);
    bench.expectInk(*dialog->rankName);

    // Training 2 silver; campaign 1 gold, 2 none, 3 bronze.
    const std::vector<std::pair<std::shared_ptr<CompletionLevel>, std::shared_ptr<WindowVisual>>> cells = {
        {dialog->trainingLevels.at(1), dialog->trainingLevels.at(1)->silver},
        {dialog->campaignLevels.at(0), dialog->campaignLevels.at(0)->gold},
        {dialog->campaignLevels.at(1), dialog->campaignLevels.at(1)->none},
        {dialog->campaignLevels.at(2), dialog->campaignLevels.at(2)->bronze}};
    for (const auto& [medal, look] : cells) {
        const platform::Rect& r = medal->absoluteRect;
        // Wider than 8 px, the middle and the point 3 px inside the corner are different columns,
        // so the two samples below show that the colour fills the cell rather than one spot.
        ASSERT_GT(r.width(), 8);
        bench.expectColour((r.left + r.right) / 2, (r.top + r.bottom) / 2, rgbOf(look), 12);
        bench.expectColour(r.left + 3, r.top + 3, rgbOf(look), 12);
    }
    ASSERT_TRUE(bench.click("awardsDlg/close"));
}

TEST_F(StatsScreensDrawingTest, TheAchievementsPageDrawsAnEarnedIconBrighterThanAnUnearnedOne)
{
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject(AchievementsInventory::definitionName, restored)) << bench.trace();
    const auto page = std::dynamic_pointer_cast<AchievementsInventory>(restored);
    // The cast gives null when the definition restores to another kind of menu, and this stops the
    // test before the page is used.
    ASSERT_TRUE(page && page->panel && page->detail);
    MenuStack::instance()->push(page, WindowScope::session());
    // Gives the first slot with the code, or null when the panel has none; the assertion after the
    // three lookups catches a null.
    const auto slotOf = [&](const std::string& code) {
        for (const auto& s : page->panel->slots)
            if (s->code == code)
                return s;
        return std::shared_ptr<AchievementSlot>();
    };
    const auto earned = slotOf("butcherGold");
    // Another gold medallion, not earned; a third slot is hovered to fill the detail box.
    const auto unearned = slotOf("deathDealerGold");
    const auto hovered = slotOf("butcherSilver");
    ASSERT_TRUE(earned && unearned && hovered);
    // The count of 3 comes from the canned reply. Until it arrives the icon can't be told from an
    // unearned one, and the brightness comparison would mean nothing.
    ASSERT_TRUE(bench.stepUntil([&] { return earned->earnedCount == 3; })) << bench.trace();
    // Hovering an icon fills the detail box.
    const platform::Rect& r = hovered->absoluteRect;
    bench.moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bench.step(30);
    bench.screenshot("StatsScreens_achievements");
    EXPECT_GT(faceBrightness(*earned), faceBrightness(*unearned) + 30.0)
        << faceBrightness(*earned) << " against " << faceBrightness(*unearned);
    // Without this floor, an unearned icon that was not drawn at all would pass the comparison
    // above, black being darker than any earned face.
    EXPECT_GT(faceBrightness(*unearned), 40.0) << "a greyed icon is still drawn";
    // The earned one in its tier's colour: more red than blue; the greyed one grey.
    const uint32_t gold = bench.picture().at(earned->absoluteRect.left + earned->absoluteRect.width() / 5,
        (earned->absoluteRect.top + earned->absoluteRect.bottom) / 2);
    EXPECT_GT(static_cast<int>((gold >> 16) & 0xff), static_cast<int>(gold & 0xff) + 80) << std::hex << gold;
    bench.expectInk(*earned->count, 10);
    bench.expectInk(*page->detail->nameText);
    bench.expectInk(*page->detail->description);
}

TEST_F(StatsScreensDrawingTest, TwoPostcardsStackFromTheTopWithTheirTexts)
{
    PostcardManager* manager = bench.app().postcards.get();
    ASSERT_TRUE(manager) << bench.trace();
    // The order of these two calls matters: the promotion becomes entry 0, the older card, and the
    // achievement entry 1.
    manager->addPromotion("Colonel");
    manager->addAchievement("Butcher (Gold)");
    bench.step(30);
    bench.screenshot("StatsScreens_postcards");
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(manager->postcards.size(), 2u);
    const auto& older = *manager->postcards[0].card;
    const auto& newer = *manager->postcards[1].card;
    // The newer card's top sits one card height plus the gap below the older one's top, so the
    // cards neither overlap nor drift apart.
    EXPECT_EQ(newer.absoluteRect.top - older.absoluteRect.top, older.size.y + PostcardManager::cardGap);
    for (const Postcard* card : {&older, &newer}) {
        bench.expectInk(*card->title);
        bench.expectInk(*card->detail);
        const platform::Rect& box = card->absoluteRect;
        // Sampled 4 px inside the bottom right corner, where the card's own background colour is
        // expected instead of text.
        bench.expectColour(box.right - 4, box.bottom - 4, rgbOf(card->visual), 16);
    }
}

} // namespace statsScreensDrawingTest
} // namespace vx
