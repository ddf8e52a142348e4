// Views and states read through one ViewReader for a whole game, units copied from their first
// reading (or the readings themselves, for a view only looked at), must be the states the plain
// reading gives: the same text written back, and the same orders from the scripted players.
#include "OfflineFixture.h"

#include "offline/OfflineDecks.h"
#include "offline/OfflineGame.h"
#include "offline/ScriptedPlayer.h"
#include "offline/ViewReader.h"

#include "world/HexMap.h"
#include "world/LocalGame.h"
#include "world/Orders.h"
#include "world/OfflineTurnRunner.h"
#include "world/PathFinder.h"
#include "world/Unit.h"
#include "world/cards/Card.h"

#include <algorithm>
#include <string>
#include <vector>

using vx::HexState;
using vx::LocalGame;
using vx::ViewReader;

namespace {

class ViewReaderTest : public vx::test::OfflineFixture {
protected:
    // A crossroads game of four scripted players, played to its turn limit.
    void SetUp() override
    {
        OfflineFixture::SetUp();
        vx::OfflineGame::Settings settings;
        settings.map = "crossroads";
        settings.seed = 3;
        settings.turnLimit = 8;
        std::string error;
        ASSERT_TRUE(game.start(settings, error)) << error;
        ASSERT_TRUE(game.play(error)) << error;
    }

    // The turn played again from the state before it, with the views kept as written.
    LocalGame turnAgain(size_t index)
    {
        vx::OfflineTurnRunner runner(std::make_shared<vx::OfflineDecks>(3));
        runner.game().keepPlainViews = true;
        const auto& turns = game.turns();
        EXPECT_TRUE(runner.run(turns[index].turn, turns[index].orders, turns[index - 1].stateText));
        return runner.game();
    }

    static std::string readPlainly(const std::string& text)
    {
        HexState state;
        EXPECT_TRUE(vx::DocumentText::read(text, state));
        return vx::DocumentText::write(state);
    }

    // The state's text is the expected one; else where the two first part, not both whole texts.
    static testing::AssertionResult writesAs(HexState& state, const std::string& expected)
    {
        const std::string text = vx::DocumentText::write(state);
        if (text == expected)
            return testing::AssertionSuccess();
        const size_t at = static_cast<size_t>(
            std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first - text.begin());
        const size_t from = at < 200 ? 0 : at - 200;
        return testing::AssertionFailure() << "the texts part at " << at << ": ..." << text.substr(from, 400)
                                           << "\n instead of ..." << expected.substr(from, 400);
    }

    vx::OfflineGame game;
};

TEST_F(ViewReaderTest, ReadsEveryViewAndStateOfAGameAsThePlainReading)
{
    ViewReader reader;
    size_t unitsRead = 0;
    // A finder over another map, which the players must not take for theirs.
    std::shared_ptr<vx::HexMap> otherMap;
    ASSERT_TRUE(vx::HexMap::load("duel", otherMap));
    vx::PathFinder otherFinder(vx::Unit::Units(), *otherMap);
    for (size_t i = 1; i < game.turns().size(); ++i) {
        LocalGame local = turnAgain(i);
        ASSERT_EQ(local.plainViews.size(), local.views.size());
        ASSERT_EQ(local.newStateText, game.turns()[i].stateText);
        ASSERT_FALSE(local.newStateUnitSizes.empty());
        // The players of a turn share one finder, as in a game.
        ASSERT_NE(vx::currentMap(), nullptr);
        vx::PathFinder finder(vx::Unit::Units(), *vx::currentMap());
        for (size_t v = 0; v < local.views.size(); ++v) {
            const LocalGame::PlainView& plain = local.plainViews[v];
            ASSERT_FALSE(plain.unitSizes.empty());
            HexState state;
            ASSERT_TRUE(reader.read(plain, state));
            unitsRead += state.units.size();
            EXPECT_EQ(vx::DocumentText::write(state), readPlainly(plain.text)) << "turn " << i << " view " << v;

            // The player decides on it as on the view read plainly.
            const vx::ScriptedPlayer player(local.views[v].playerId, 3);
            HexState plainState;
            ASSERT_TRUE(vx::DocumentText::read(plain.text, plainState));
            std::string fromReader;
            std::string fromPlain;
            std::string error;
            ASSERT_TRUE(player.makeOrders(plain, reader, game.turns()[i].turn + 1, fromReader, error, &finder))
                << error;
            ASSERT_TRUE(player.makeOrders(plain.text, game.turns()[i].turn + 1, fromPlain, error)) << error;
            EXPECT_EQ(fromReader, fromPlain) << "turn " << i << " view " << v;
            std::string fromOther;
            ASSERT_TRUE(player.makeOrders(plain, reader, game.turns()[i].turn + 1, fromOther, error, &otherFinder))
                << error;
            EXPECT_EQ(fromOther, fromPlain) << "turn " << i << " view " << v;
        }
        HexState state;
        ASSERT_TRUE(reader.read(local.newStateText, local.newStateUnitsAt, local.newStateUnitSizes, state));
        EXPECT_EQ(vx::DocumentText::write(state), readPlainly(local.newStateText)) << "turn " << i;
        reader.endTurn();
    }
    EXPECT_GT(unitsRead, 0u);
}

// A view read to look at holds the reader's own readings: the player's card tries on it must leave
// them as read, or every later view and state showing those units would be read wrong.
TEST_F(ViewReaderTest, CardsTriedOnAViewReadToLookAtLeaveTheReadingsAsRead)
{
    ViewReader reader;
    size_t cards = 0;
    for (size_t i = 1; i < game.turns().size(); ++i) {
        LocalGame local = turnAgain(i);
        ASSERT_EQ(local.plainViews.size(), local.views.size());
        for (size_t v = 0; v < local.views.size(); ++v) {
            const LocalGame::PlainView& plain = local.plainViews[v];
            SCOPED_TRACE(testing::Message() << "turn " << i << " view " << v);
            const std::string expected = readPlainly(plain.text);
            HexState looked;
            ASSERT_TRUE(reader.readToLookAt(plain, looked));
            EXPECT_TRUE(writesAs(looked, expected));

            const vx::ScriptedPlayer player(local.views[v].playerId, 3);
            std::string text;
            std::string error;
            ASSERT_TRUE(player.makeOrders(plain, reader, game.turns()[i].turn + 1, text, error)) << error;
            vx::Orders orders;
            ASSERT_TRUE(vx::DocumentText::read(text, orders));
            cards += static_cast<size_t>(
                std::count_if(orders.orders.begin(), orders.orders.end(),
                              [](const auto& order) { return dynamic_cast<const vx::Card*>(order.get()) != nullptr; }));

            // The units of the state looked at before, and of every reading after, are as read.
            EXPECT_TRUE(writesAs(looked, expected));
            HexState again;
            ASSERT_TRUE(reader.readToLookAt(plain, again));
            EXPECT_TRUE(writesAs(again, expected));
            HexState own;
            ASSERT_TRUE(reader.read(plain, own));
            EXPECT_TRUE(writesAs(own, expected));
        }
        reader.endTurn();
    }
    EXPECT_GT(cards, 0u);
}

// Sizes that do not fit the text, or a text without its units told apart, are read whole.
TEST_F(ViewReaderTest, UnitsNotToldApartAreReadWhole)
{
    LocalGame local = turnAgain(1);
    ASSERT_FALSE(local.plainViews.empty());
    const LocalGame::PlainView& plain = local.plainViews.front();
    const std::string expected = readPlainly(plain.text);
    std::vector<LocalGame::PlainView> cases(3, plain);
    cases[0].unitSizes.clear();
    cases[1].unitsAt = plain.text.size();
    cases[2].unitSizes.back() += plain.text.size();
    for (const auto& view : cases) {
        ViewReader reader;
        HexState state;
        ASSERT_TRUE(reader.read(view, state));
        EXPECT_EQ(vx::DocumentText::write(state), expected);
    }
    // Spans cut in the wrong places read no other state than the plain reading would.
    LocalGame::PlainView shifted = plain;
    shifted.unitsAt += 1;
    ViewReader reader;
    HexState state;
    if (reader.read(shifted, state)) {
        EXPECT_EQ(vx::DocumentText::write(state), expected);
    }
}

} // namespace
