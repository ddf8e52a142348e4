/*
 * Exercises the root screen through the services other code calls on it: prompts, the players
 * panel, the viewed player's gold and cards, the unit panels and the card tray. A test puts its
 * state into process-wide singletons such as GameContext and ClientSession, calls a method of the
 * screen, and reads the texts and show flags of the child windows. Panels and cards are loaded
 * from definition texts written into the test's data folder, so a definition must be written, or
 * removed, before the call that loads it. Where visibility or input handlers change, settle() or
 * processPending() has to run before the result is read. What a test leaves in the singletons
 * outlives its local objects, which is why several tests end by clearing it.
 */
#include "RootScreenTest.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/UndoStack.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowTexture.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::Each;
using testing::IsEmpty;

// ---- prompts ----

TEST(GameUi3PromptSplit, APromptSplitsIntoTwoLinesAtItsFirstSeparator)
{
    // Only the first separator splits, so "one&two&three" keeps "two&three" whole. Leading blanks
    // are dropped from a first line that ends at a separator, but a text without one keeps them,
    // unless it consists of nothing but blanks: then both lines are empty.
    const struct {
        std::string text;
        std::string first;
        std::string second;
    } cases[] = {
        {"select priority target unit&press ESC to cancel", "select priority target unit", "press ESC to cancel"},
        {"one&two&three", "one", "two&three"},
        {"   no separator", "   no separator", ""},
        {"   leading&second", "leading", "second"},
        {"   &second", "", "second"},
        {"    ", "", ""},
        {"", "", ""},
        {"trailing&", "trailing", ""},
    };
    for (const auto& c : cases) {
        // Both outputs start with a stale text, so a split that leaves one of them unwritten
        // fails, above all where the second line has to become empty.
        std::string first = "old";
        std::string second = "old";
        GameUi3::splitPrompt(c.text, first, second);
        EXPECT_EQ(first, c.first) << '"' << c.text << '"';
        EXPECT_EQ(second, c.second) << '"' << c.text << '"';
    }
}

TEST_F(RootScreenTest, PromptsStackAndThePanelShowsTheNewest)
{
    screen->setMode(GameUiMode::EditTurn);
    screen->popPrompt(); // nothing to pop: nothing happens
    EXPECT_THAT(screen->prompts, IsEmpty());

    screen->pushPrompt("first&cancel first");
    screen->pushPrompt("second&cancel second");
    settle();
    EXPECT_TRUE(screen->inputPrompt->show);
    // The newer prompt only covers the older one. Both lines are replaced together, so no subtitle
    // of the first prompt may remain under the second.
    EXPECT_EQ(screen->inputPrompt->prompt->text, "second");
    EXPECT_EQ(screen->inputPrompt->subPrompt->text, "cancel second");

    screen->popPrompt();
    settle();
    EXPECT_TRUE(screen->inputPrompt->show);
    // Popping has to write both lines of the prompt below again, since the second push had
    // overwritten them in the panel.
    EXPECT_EQ(screen->inputPrompt->prompt->text, "first");
    EXPECT_EQ(screen->inputPrompt->subPrompt->text, "cancel first");

    screen->popPrompt();
    settle();
    EXPECT_FALSE(screen->inputPrompt->show);
    EXPECT_THAT(screen->prompts, IsEmpty());
}

TEST_F(RootScreenTest, APromptPushedInTheMenusIsKeptButNotShown)
{
    screen->setMode(GameUiMode::Menus);
    screen->pushPrompt("Choose your deck&press submit");
    settle();
    EXPECT_FALSE(screen->inputPrompt->show);
    // The stack keeps the unsplit text, separator included. Splitting happens only on the way to
    // the panel, which lets a later pop rebuild both lines.
    EXPECT_THAT(screen->prompts, ElementsAre("Choose your deck&press submit"));
    // The panel's text is set even while the mode keeps the panel hidden.
    EXPECT_EQ(screen->inputPrompt->prompt->text, "Choose your deck");
}

TEST_F(RootScreenTest, AGameEventSetsTheTextAndShowsIt)
{
    screen->setMode(GameUiMode::EditTurn);
    screen->showGameEvent("Player eliminated");
    // Read without settle(): both the text and the show flag have to be in place when the call
    // returns.
    EXPECT_EQ(screen->gameEventText->text, "Player eliminated");
    EXPECT_TRUE(screen->gameEventText->show);
}

// ---- players panel ----

namespace {

// The test's own panel definitions: a seperator of 3 and a 28-pixel player control whose rank
// insignia are named after the rank.
const char* const testPlayers = "A0\nobject PlayersControl { name = \"players\"; seperator = 3; size = vec2i(190, 10); }";
// Only ranks 0, 5 and 7 have a texture here, so tests should use those. The red, blue and green
// objects are what the control puts on playerColor as its visual, which lets a test compare
// pointers instead of colour values.
const char* const testPlayer = R"(A0
object PlayerControl
{
	name = "player";
	size = vec2i(178, 28);
	playerColor = object Window { name = "playerColor"; size = vec2i(6, 24); }
	playername = object TextControl { name = "playername"; text = ""; font = object Font { name = "DejaVu Sans"; fontSize = 12; } size = vec2i(90, 24); }
	rank = object RankControl { name = "rank"; size = vec2i(20, 20); textures = _dictionary { 0 = "rank0"; 5 = "rank5"; 7 = "rank7"; } }
	submitted = object Control { name = "submitted"; size = vec2i(10, 10); }
	victoryPoints = object TextControl { name = "victoryPoints"; text = ""; font = object Font { name = "DejaVu Sans"; fontSize = 12; } size = vec2i(30, 24); }
	red = object WindowColor { color = vec4(1, 0, 0, 1); }
	blue = object WindowColor { color = vec4(0, 0, 1, 1); }
	green = object WindowColor { color = vec4(0, 1, 0, 1); }
}
)";
// These two repeat the 28 of the player template's size and the 3 of the panel's seperator.
// Expected heights and positions are computed from them, so a change in a template has to be made
// here too.
constexpr int rowHeight = 28;
constexpr int separator = 3;

Player playerRecord(uint32_t id, int32_t team, int32_t points, PlayerColor color = PlayerColor::Neutral)
{
    Player player;
    player.id = id;
    player.team = team;
    player.victoryPoints = points;
    player.color = color;
    return player;
}

// The rank's visual is held as a more general type, hence the cast. A visual that is missing or
// has no texture gives "(none)", which shows up as a readable mismatch instead of a null access.
std::string rankTexture(const PlayerControl& control)
{
    auto picture = std::dynamic_pointer_cast<WindowTexture>(control.rank->visual);
    return picture ? picture->texture : std::string("(none)");
}

// Puts both templates in place after the base fixture is set up and before a test loads a panel. A
// test reaches a failure path by removing one of the files again.
class PlayersPanelTest : public RootScreenTest {
protected:
    void SetUp() override
    {
        RootScreenTest::SetUp();
        windows.data.write("definitions/ui/players.bp2", testPlayers);
        windows.data.write("definitions/ui/player.bp2", testPlayer);
    }

    // The edit state's players, shown as the current state too.
    void setPlayers(const std::vector<Player>& records)
    {
        auto& context = *GameContext::instance();
        // Replacing the edit state destroys the one before it, and currentState is a plain pointer
        // into it. It therefore has to be set again after each replacement, as the last line here
        // does.
        context.editState = std::make_unique<HexState>();
        context.editState->players = records;
        context.currentState = context.editState.get();
    }

    std::shared_ptr<PlayerControl> control(const std::string& playerName) const
    {
        // Lookup goes by display name, not by id, so a test must give its players distinct names
        // first. Null stands both for no panel and for no such player.
        std::shared_ptr<PlayerControl> found;
        return screen->players && screen->players->findPlayerControl(playerName, found) ? found : nullptr;
    }

    std::vector<std::string> victoryPointTexts(const std::vector<std::string>& names) const
    {
        std::vector<std::string> texts;
        for (const auto& playerName : names) {
            auto panel = control(playerName);
            // A missing control still adds an entry, so the texts stay in step with the names
            // asked for.
            texts.push_back(panel ? panel->victoryPoints->text : "(none)");
        }
        return texts;
    }
};

} // namespace

TEST_F(PlayersPanelTest, WithoutIdsThePanelIsEmptyAndThirtyLessTheSeperatorHigh)
{
    screen->loadPlayersWindow({});
    ASSERT_TRUE(screen->players);
    EXPECT_THAT(screen->players->entries, IsEmpty());
    // The height follows 30 + n * 28 + (n - 1) * 3 for n players. With n = 0 the separator term
    // turns negative, which gives 30 - 3 = 27.
    EXPECT_EQ(screen->players->size.y, 30 - separator);
    EXPECT_EQ(screen->players->size.x, 190);
    EXPECT_EQ(screen->players->position, Vector2i(5, 60));
    EXPECT_TRUE(screen->players->show);
    EXPECT_EQ(screen->players->getParent(), screen.get());
}

TEST_F(PlayersPanelTest, TwoPlayersGetControlsFromTheStateAndThePlayerNames)
{
    // The 5 is the rank: it selects the "rank5" texture expected below. Player 12 gets no name on
    // purpose.
    PlayerNames::instance()->setName(11, "Ada", 5);
    Player ada = playerRecord(11, 1, 4, PlayerColor::Blue);
    setPlayers({ada});
    GameContext::instance()->editState.reset(); // no edit state: the points are shown alone
    // setPlayers() pointed currentState at the edit state that is destroyed here, so the pointer
    // is cleared as well before another state takes its place.
    GameContext::instance()->currentState = nullptr;
    auto current = std::make_unique<HexState>();
    current->players = {ada};
    GameContext::instance()->currentState = current.get();

    screen->loadPlayersWindow({11, 12});
    ASSERT_TRUE(screen->players);
    ASSERT_EQ(screen->players->entries.size(), 2u);
    // Two rows give 30 + 56 + 3 = 89. The first row starts at y = 25 and the second one row and
    // one separator lower, at 56.
    EXPECT_EQ(screen->players->size.y, 30 + 2 * rowHeight + separator);
    const auto& first = screen->players->entries[0];
    const auto& second = screen->players->entries[1];
    EXPECT_EQ(first.first, "Ada");
    EXPECT_EQ(second.first, ""); // an unknown player has no display name
    EXPECT_EQ(first.second->position, Vector2i(6, 25));
    EXPECT_EQ(second.second->position, Vector2i(6, 25 + rowHeight + separator));
    EXPECT_EQ(first.second->playerId, 11);
    EXPECT_EQ(first.second->playername->text, "Ada");
    EXPECT_EQ(rankTexture(*first.second), "rank5");
    // Without a stored name the rank counts as 0, which has a texture of its own, so the insignia
    // is not left empty.
    EXPECT_EQ(rankTexture(*second.second), "rank0");
    EXPECT_EQ(first.second->playerColor->visual, first.second->blue);
    EXPECT_EQ(second.second->playerColor->visual, second.second->red); // no record: neutral, unchanged
    EXPECT_FALSE(first.second->submitted->enabled);
    EXPECT_FALSE(second.second->submitted->enabled);
    EXPECT_EQ(first.second->victoryPoints->text, "4");
    // Player 12 is in the id list but not in the state. He still gets a row, with zero points.
    EXPECT_EQ(second.second->victoryPoints->text, "0");
    // The state belongs to a local variable, so the shared pointer to it must be cleared before
    // the test returns.
    GameContext::instance()->currentState = nullptr;
}

TEST_F(PlayersPanelTest, ALoadedPanelReplacesTheOldOneAndClosingEmptiesIt)
{
    screen->loadPlayersWindow({});
    auto old = screen->players;
    screen->loadPlayersWindow({});
    EXPECT_NE(screen->players, old);
    // The old panel is marked for removal, not destroyed on the spot. The test's own reference
    // keeps it readable.
    EXPECT_TRUE(old->removeOnClose);
    auto current = screen->players;
    screen->closePlayersWindow();
    EXPECT_FALSE(screen->players);
    EXPECT_TRUE(current->removeOnClose);
    screen->closePlayersWindow(); // none left: nothing happens
}

TEST_F(PlayersPanelTest, WithoutThePlayerTemplateNoHalfBuiltPanelIsLeft)
{
    std::filesystem::remove(windows.data.path() / "definitions/ui/player.bp2");
    // An empty id list fails too: the panel needs the player template even when it has no rows to
    // fill.
    for (const std::vector<int32_t>& ids : {std::vector<int32_t>{}, std::vector<int32_t>{11, 12}}) {
        screen->loadPlayersWindow(ids);
        EXPECT_FALSE(screen->players);
        // A null screen->players is not enough. A panel added as a child before the failure would
        // stay on the screen with nobody referring to it, so the children are searched as well.
        for (const auto& child : screen->getChildren())
            EXPECT_FALSE(std::dynamic_pointer_cast<PlayersControl>(child)) << "a players panel was added";
    }
    EXPECT_NE(windows.trace().find("error loading player window"), std::string::npos) << windows.trace();
    EXPECT_TRUE(windows.graphics.asserted("error loading player control"));
    screen->updatePlayerRanks(); // no panel: nothing to do
}

TEST_F(PlayersPanelTest, WithoutThePanelDefinitionThePreviousPanelStaysClosing)
{
    screen->loadPlayersWindow({});
    auto previous = screen->players;
    std::filesystem::remove(windows.data.path() / "definitions/ui/players.bp2");
    screen->loadPlayersWindow({});
    // The old panel is closed before the new definition is loaded, and the reference changes only
    // on success. After this failure it therefore still names the closing panel, whereas a missing
    // player template leaves it empty.
    EXPECT_EQ(screen->players, previous);
    EXPECT_TRUE(previous->removeOnClose);
    EXPECT_NE(windows.trace().find("error loading players window"), std::string::npos);
}

// Each player's own points, as the game-over table shows them; members of a team of several
// with the team's number set apart.
TEST_F(PlayersPanelTest, EachPlayerShowsHisOwnPointsAndMembersOfTeamsOfSeveralTheirTeamNumber)
{
    PlayerNames::instance()->setName(1, "A", 0);
    PlayerNames::instance()->setName(2, "B", 0);
    PlayerNames::instance()->setName(3, "C", 0);
    // Players 1 and 2 share team 1 and get its number; player 3 is alone in team 2 and shows bare
    // points.
    setPlayers({playerRecord(1, 1, 3), playerRecord(2, 1, 4), playerRecord(3, 2, 5)});
    screen->loadPlayersWindow({1, 2, 3});
    EXPECT_THAT(victoryPointTexts({"A", "B", "C"}), ElementsAre("3 T1", "4 T1", "5"));

    // Team 0 alone and team 1 of two: the pair's team is the second in ascending order.
    setPlayers({playerRecord(1, 0, 2), playerRecord(2, 1, 1), playerRecord(3, 1, 6)});
    // Refreshes the rows of the loaded panel without loading it again. The number is the team's
    // place in ascending order, counted from 1: of teams 0 and 1, team 1 is second and reads "T2",
    // while above, with teams 1 and 2, it read "T1".
    screen->updatePlayerRanks();
    EXPECT_THAT(victoryPointTexts({"A", "B", "C"}), ElementsAre("2", "1 T2", "6 T2"));
}

// ---- player information and unit panels ----

TEST_F(RootScreenTest, PlayerInfoComesFromTheViewedPlayerOfTheEditState)
{
    auto& context = *GameContext::instance();
    context.editState = std::make_unique<HexState>();
    Player me;
    me.id = 21;
    me.gold = 250;
    me.cards = {PlayerCard(), PlayerCard()};
    // Slots 0 and 2 are filled and 1 is left free, to show that a card's place in the tray comes
    // from its slot and not from its index in the list.
    me.cards[0].slot = 0;
    me.cards[0].code = "barrage";
    me.cards[1].slot = 2;
    me.cards[1].code = "eagleEye";
    Player other;
    other.id = 22;
    other.gold = 75;
    other.cards = {PlayerCard()};
    other.cards[0].slot = 1;
    other.cards[0].code = "barrage";
    context.editState->players = {me, other};
    ClientSession::instance()->playerId = 21;
    // The viewed id decides whose data is shown. playerId stays 21 throughout, so the later
    // changes come from the viewed id alone.
    ClientSession::instance()->viewedPlayerId = 21;

    screen->updatePlayerInfo();
    EXPECT_EQ(screen->goldClock->gold->text, "250");
    const std::vector<std::string> hand = screen->cardTray->getCardNames();
    // Ends the test before the indexing below if the tray has fewer than three places.
    ASSERT_GE(hand.size(), 3u);
    EXPECT_EQ(hand[0], "barrage");
    EXPECT_EQ(hand[1], "");
    EXPECT_EQ(hand[2], "eagleEye");
    EXPECT_EQ(screen->purchaseMenu->menu->getGold(), 250);

    // The other player's perspective (a replay, the debug view): his gold, cards and purchases.
    ClientSession::instance()->viewedPlayerId = 22;
    screen->updatePlayerInfo();
    EXPECT_EQ(screen->goldClock->gold->text, "75");
    EXPECT_EQ(screen->cardTray->getCardNames()[1], "barrage");
    EXPECT_EQ(screen->cardTray->getCardNames()[0], "");
    EXPECT_EQ(screen->purchaseMenu->menu->getGold(), 75);
    // Returns to player 21 so that the gold clock reads 250 again. The next case has to leave that
    // value alone, which 75 would not show.
    ClientSession::instance()->viewedPlayerId = 21;
    screen->updatePlayerInfo();

    // A viewed player without a record: an empty tray, the rest as it was.
    ClientSession::instance()->viewedPlayerId = 23;
    screen->updatePlayerInfo();
    EXPECT_THAT(screen->cardTray->getCardNames(), Each(std::string()));
    EXPECT_EQ(screen->goldClock->gold->text, "250");
    // No edit state at all: the same.
    screen->cardTray->setCards(me.cards);
    // The tray was filled again just before, so the empty names below are the work of this update
    // and not left over from the previous case.
    context.editState.reset();
    screen->updatePlayerInfo();
    EXPECT_THAT(screen->cardTray->getCardNames(), Each(std::string()));
}

TEST_F(RootScreenTest, SelectingAnOwnUnitThatSellsFillsThePurchaseMenuAndOthersLeaveItAlone)
{
    // The buttons restore the units they sell from the shipped table.
    struct UnitTable {
        UnitTable()
        {
            const char* source = std::getenv("VX_SOURCE_DIR");
            // The table is registered only if VX_SOURCE_DIR is set and the file loads. Otherwise
            // the constructor stays silent, and the button checks further down are where it would
            // show.
            auto table = std::make_shared<DefinedUnitFactory>();
            if (source && table->loadTables(std::make_shared<FileInput>(std::string(source) + "/data/units.txt")))
                PersistableFactory::instance()->addDefinedFactory(table);
        }
        // Takes the registration back when the local goes out of scope, however the test ends, so
        // later tests do not find these units.
        ~UnitTable() { PersistableFactory::instance()->clearDefinedFactories(); }
    } units;
    const auto buttonNames = [this] {
        std::vector<std::string> names;
        for (const auto& item : screen->purchaseMenu->menu->getItems())
            names.push_back(item->name);
        return names;
    };
    ClientSession::instance()->playerId = 21;
    screen->setMode(GameUiMode::EditTurn);
    Unit headquarters;
    headquarters.id = 7;
    headquarters.playerId = 21;
    headquarters.fullName = "Headquarters";
    // A non-empty menu and an owner equal to the session's playerId are the two conditions for
    // filling the purchase menu. The two units below each miss one of them.
    headquarters.menu = {"infantry", "lighttank"};
    screen->selectUnit(headquarters);
    settle();
    EXPECT_EQ(screen->unitOrders->unitId, 7);
    EXPECT_EQ(screen->unitDetails->title->text, "Headquarters");
    EXPECT_TRUE(screen->purchaseMenu->show);
    EXPECT_EQ(screen->purchaseMenu->sellerId, 7);
    EXPECT_THAT(buttonNames(), ElementsAre("infantry", "lighttank"));
    EXPECT_FALSE(screen->unitOrders->show); // the handler shows the unit panels

    Unit theirs = headquarters;
    theirs.id = 8;
    theirs.playerId = 22;
    // A different menu from the first unit's: if the owner were not checked, "artillery" would
    // replace the two buttons.
    theirs.menu = {"artillery"};
    theirs.fullName = "Their Headquarters";
    Unit ownWithoutMenu;
    ownWithoutMenu.id = 9;
    ownWithoutMenu.fullName = "Scout";
    ownWithoutMenu.playerId = 21;
    for (const Unit* other : {&theirs, &ownWithoutMenu}) {
        screen->selectUnit(*other);
        EXPECT_EQ(screen->unitOrders->unitId, other->id);
        EXPECT_EQ(screen->unitDetails->title->text, other->fullName);
        // The details follow the new unit, but the seller is still the headquarters, so the menu's
        // buttons and its seller stay a matching pair.
        EXPECT_EQ(screen->purchaseMenu->sellerId, 7);
        EXPECT_THAT(buttonNames(), ElementsAre("infantry", "lighttank"));
    }
}

TEST_F(RootScreenTest, UnitPanelsShowAndHideWithOrWithoutTheOrdersMenu)
{
    screen->setMode(GameUiMode::EditTurn);
    screen->showUnitPanels(true, true);
    screen->purchaseMenu->setShown(true, false);
    settle();
    EXPECT_TRUE(screen->unitOrders->show);
    EXPECT_TRUE(screen->unitDetails->show);

    // The second argument says whether the orders menu is included. Without it only the details
    // are hidden; with it, as in the last call, the orders and the purchase menu go too.
    screen->showUnitPanels(false, false);
    settle();
    EXPECT_TRUE(screen->unitOrders->show);
    EXPECT_FALSE(screen->unitDetails->show);
    EXPECT_TRUE(screen->purchaseMenu->show);

    screen->showUnitPanels(false, true);
    settle();
    EXPECT_FALSE(screen->unitOrders->show);
    EXPECT_FALSE(screen->purchaseMenu->show);
}

// ---- card choice ----

TEST_F(RootScreenTest, ACardPickedInTheTrayQueuesItsInputWithNameAndSlot)
{
    // A card of no units at no cost: its input starts at once.
    windows.data.write("definitions/cards/testCard.bp2",
        "A0\nobject CardDefinition { input = object OrderInputHandler { maker = object SummonMaker { "
        "desc = object SummonDesc { category = \"mercenaries\"; } } } }");
    GameContext::instance()->editState = std::make_unique<HexState>();
    Player me;
    me.id = 4;
    // The card's input needs a state that is set up and has the viewed player in it, so a failed
    // setup ends the test here.
    ASSERT_TRUE(GameContext::instance()->editState->setup("game", 1, "", 0, 20, {me}));
    GameContext::instance()->currentState = GameContext::instance()->editState.get();
    ClientSession::instance()->viewedPlayerId = 4;
    windows.data.write("definitions/cards/noInput.bp2", "A0\nobject CardDefinition { }");
    auto& stack = *InputHandlerStack::instance();
    stack.setLabel("rootScreenCards");
    stack.processPending();
    // Counted after the label has been processed, so any difference later on comes from the cards
    // alone.
    const size_t before = stack.handlers().size();

    // Three names that must start nothing: one without a definition, one whose definition has no
    // input, and one that contains a path, although that path leads to the existing testCard.
    for (const char* nothing : {"missing", "noInput", "../cards/testCard"}) {
        screen->cardTray->cardClicked(nothing, 1);
        stack.processPending();
        EXPECT_EQ(stack.handlers().size(), before) << nothing;
    }

    screen->cardTray->cardClicked("testCard", 3);
    stack.processPending();
    ASSERT_EQ(stack.handlers().size(), before + 1);
    auto handler = std::dynamic_pointer_cast<OrderInputHandler>(stack.handlers().back());
    ASSERT_TRUE(handler);
    ASSERT_TRUE(handler->maker);
    // The definition text sets neither name nor slot. Both are filled in by the click, so the
    // order can tell which card of the hand it uses.
    EXPECT_EQ(handler->maker->cardName, "testCard");
    EXPECT_EQ(handler->maker->cardSlot, 3);
    // Removes the card's handler by going back to the label set above, which restores the earlier
    // count.
    stack.popToLabel("rootScreenCards");
    stack.processPending();
    EXPECT_EQ(stack.handlers().size(), before);
    // Its order went to the turn's pending orders, with its undo record.
    EXPECT_EQ(GameFlowState::instance()->pendingOrders.size(), 1u);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 1u);
    // The pending orders and the undo records are shared by the whole process and would otherwise
    // be counted by later tests.
    GameFlowState::instance()->pendingOrders.clear();
    UndoStack::instance()->clear();
    ClientSession::instance()->viewedPlayerId = 0;
}
