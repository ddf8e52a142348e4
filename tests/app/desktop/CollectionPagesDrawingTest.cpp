// The collection pages drawn by the running client on Mesa (SDL's offscreen driver), through the
// screen bench on the loopback server: the pack store at 10 packs (the count and price inked, each
// step button in the colour of its state), a pack opened with eight cards (each card's frame in
// its rarity's colour, the buttons following the packs left) and the prizes dialog with two cards
// and 100 points (the points' count inked, the empty slot blank). Each picture is written to the
// test-output folder.
#include "CardFrameColours.h"
#include "ScreenDrawingTest.h"
#include "app/SessionRecords.h"
#include "app/game/CardDefinition.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/OpenedPack.h"
#include "app/screens/PrizesDlg.h"
#include "support/DrawingTest.h"
#include "support/ReplyDocuments.h"
#include "support/ScreenBench.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace collectionPagesDrawingTest {

using test::ScreenBench;

// One card of each rarity and three more, in the order the server deals them.
const std::vector<std::string> packCards = {
    "barrage", "triage", "warChest", "lifeline", "grandBattery", "overdrive", "fullRepair", "skyhook"};

// The pixels inside the rectangle unlike the backdrop's colour (0xRRGGBB): the text written on it.
test::InkBox inkOn(const Image& picture, const platform::Rect& r, uint32_t backdrop)
{
    return test::inkWithin(
        picture, r, [backdrop](uint32_t argb) { return !ScreenBench::colourNear(argb, 0xff000000u | backdrop, 40); });
}

class CollectionPagesDrawingTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ScreenBench::Options options;
        options.onRequest = [](test::GameSession& session, const test::GameRequest& request) {
            using namespace test::wire;
            if (request.method == "OpenPack") {
                std::vector<std::string> codes;
                for (const std::string& code : packCards)
                    codes.push_back(s(code));
                session.respondWith(request.reqid, arr(codes));
            } else {
                session.respondValue(request.reqid, 0);
            }
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        bench.stop();
        SessionRecords::instance()->inventory = {};
        DrawingTest::TearDown();
    }

    // The colour of a button's look for a state ("enabled", "disabled").
    static uint32_t lookOf(const Window& button, const std::string& state)
    {
        std::shared_ptr<Window> look;
        return button.findChild(state, look) && look ? test::rgbOf(look->visual) : 0xFFFFFFFFu;
    }
    // The button drawn in the look of the state, 4 px inside its top left corner, clear of the
    // caption, and its caption inked.
    void expectButton(const Window& button, const std::string& state)
    {
        SCOPED_TRACE(button.name + " " + state);
        const platform::Rect& r = button.absoluteRect;
        bench.expectColour(r.left + 4, r.top + 4, lookOf(button, state), 12);
        bench.expectInk(button);
    }
    // The card detail's frame in its card's rarity colour along its left and top border, 3 px in.
    void expectFrame(const CardDetail& detail, const std::string& code)
    {
        SCOPED_TRACE(code);
        std::shared_ptr<CardDefinition> definition;
        ASSERT_TRUE(CardDefinition::restore(code, definition) && definition->desc());
        const uint32_t frame = test::cardFrameColour(definition->desc()->rarity) & 0xFFFFFFu;
        const platform::Rect& r = detail.absoluteRect;
        ASSERT_EQ(r.width(), 170);
        bench.expectColour(r.left + 3, (r.top + r.bottom) / 2, frame, 12);
        bench.expectColour((r.left + r.right) / 2, r.top + 3, frame, 12);
        bench.expectColour(r.right - 4, r.bottom - 4, frame, 12);
        // The name is written on the face.
        EXPECT_GT(test::inkWithin(bench.picture(), detail.nameText->absoluteRect).count, 40);
    }

    ScreenBench bench;
};

TEST_F(CollectionPagesDrawingTest, TheStoreAtTenPacksShowsTheCountThePriceAndTheStepsItAllows)
{
    // 300 points: one "+10" leaves 50, enough for "+1" only.
    SessionRecords::instance()->inventory.points = 300;
    const auto store = openDialog<BuyPacksDlg>(BuyPacksDlg::definitionName, WindowScope::session());
    ASSERT_TRUE(store && store->inc10) << bench.trace();
    bench.frame();
    ASSERT_TRUE(bench.click("buyPacks/inc10"));
    // The pointer leaves the buttons: none is highlighted.
    bench.moveTo(4, 4);
    bench.step(30);
    ASSERT_EQ(store->packCount, 10);
    ASSERT_EQ(store->packsLabel->text, "PACKS: 10");
    ASSERT_EQ(store->costLabel->text, "Current cost: 250 points");
    bench.screenshot("CollectionPages_buyPacks");

    const platform::Rect& box = store->absoluteRect;
    bench.expectColour(box.left + 10, box.bottom - 6, test::rgbOf(store->visual), 12);
    // The count and the price in their lines, centred in the dialog.
    for (const auto& label : {store->packsLabel, store->costLabel}) {
        const test::InkBox ink = inkOn(bench.picture(), label->absoluteRect, test::rgbOf(store->visual));
        EXPECT_GT(ink.count, 60) << label->name;
        const int middle = (label->absoluteRect.left + label->absoluteRect.right) / 2;
        EXPECT_LT(std::abs((ink.left + ink.right) / 2 - middle), 12) << label->name;
    }
    expectButton(*store->inc1, "enabled");
    expectButton(*store->inc10, "disabled");
    expectButton(*store->dec1, "enabled");
    expectButton(*store->dec10, "enabled");
    expectButton(*store->buy, "enabled");
    EXPECT_NE(lookOf(*store->inc10, "enabled"), lookOf(*store->inc10, "disabled"));
}

TEST_F(CollectionPagesDrawingTest, APackOpenedWithEightCardsShowsEachInItsRaritysFrame)
{
    SessionRecords::instance()->inventory.packs = {{"basic", 2}, {"intro", 0}};
    const auto screen = openDialog<OpenedPack>(OpenedPack::definitionName, WindowScope::session());
    ASSERT_TRUE(screen && screen->openBasicPack && screen->openIntroPack) << bench.trace();
    bench.frame();
    ASSERT_TRUE(bench.click("openedPack/openBasicPack"));
    ASSERT_TRUE(bench.stepUntil([&] { return screen->card7->show; })) << bench.trace();
    bench.moveTo(4, 4);
    // The details fade in.
    bench.step(30);
    bench.screenshot("CollectionPages_openedPack");

    ASSERT_EQ(bench.server()->requestsOf("OpenPack").size(), 1u);
    const auto details = screen->cards();
    for (size_t i = 0; i < details.size(); ++i)
        expectFrame(*details[i], packCards[i]);
    // The server's inventory push has not come: the basic pack's button still counts 2.
    EXPECT_EQ(screen->openBasicPack->getText(), "OPEN BASIC PACK (2)");
    expectButton(*screen->openBasicPack, "enabled");
    expectButton(*screen->openIntroPack, "disabled");
    // The eight details lie apart on the screen's face: between two of them, the screen's colour.
    const platform::Rect& first = screen->card0->absoluteRect;
    bench.expectColour(first.right + 7, (first.top + first.bottom) / 2, test::rgbOf(screen->visual), 12);
}

TEST_F(CollectionPagesDrawingTest, ThePrizesDialogShowsTwoCardsThenNamedPointsAndAnEmptySlot)
{
    const auto dialog = openDialog<PrizesDlg>(PrizesDlg::definitionName, WindowScope::session());
    ASSERT_TRUE(dialog && dialog->awardedFor && dialog->slots.size() == 4) << bench.trace();
    PrizeRecord prize;
    prize.cards = {"barrage", "triage"};
    prize.points = 100;
    dialog->setPrizes(prize, "Won the Spring Cup");
    bench.moveTo(4, 4);
    bench.step(30);
    bench.screenshot("CollectionPages_prizesDlg");

    EXPECT_GT(test::inkWithin(bench.picture(), dialog->awardedFor->absoluteRect).count, 100);
    const PrizeSlot& points = *dialog->slots[2];
    const PrizeSlot& empty = *dialog->slots[3];
    // The cards in their frames, their counts blank.
    expectFrame(*dialog->slots[0]->card, "barrage");
    expectFrame(*dialog->slots[1]->card, "triage");
    // The points' picture with "100" inked in its count line, the glyphs centred in it.
    const platform::Rect& p = points.absoluteRect;
    bench.expectColour(p.left + 6, p.top + 6, test::rgbOf(points.points), 12);
    EXPECT_EQ(points.count->text, "100");
    const test::InkBox ink = inkOn(bench.picture(), points.count->absoluteRect, test::rgbOf(points.points));
    EXPECT_GT(ink.count, 40);
    EXPECT_LT(std::abs((ink.left + ink.right) / 2 - (p.left + p.right) / 2), 10);
    EXPECT_LT(ink.right - ink.left, 60) << "three digits";
    // The picture says what the amount is: its name is written on it.
    std::shared_ptr<TextControlDr> named;
    ASSERT_TRUE(points.findChild("label", named) && named);
    EXPECT_EQ(named->text, "Points");
    EXPECT_GT(inkOn(bench.picture(), named->absoluteRect, test::rgbOf(points.points)).count, 60);
    // The last slot holds nothing: its own colour, no card, no count.
    const platform::Rect& e = empty.absoluteRect;
    bench.expectColour((e.left + e.right) / 2, (e.top + e.bottom) / 2, test::rgbOf(empty.none), 12);
    EXPECT_EQ(test::inkWithin(bench.picture(), empty.count->absoluteRect).count, 0);
    for (const auto& slot : {dialog->slots[0], dialog->slots[1]})
        EXPECT_EQ(test::inkWithin(bench.picture(), slot->count->absoluteRect).count, 0) << slot->name;
    std::shared_ptr<TextControlDr> unnamed;
    ASSERT_TRUE(empty.findChild("label", unnamed) && unnamed);
    EXPECT_EQ(test::inkWithin(bench.picture(), unnamed->absoluteRect).count, 0) << "nothing won, nothing named";
}

} // namespace collectionPagesDrawingTest
} // namespace vx
