#include "GameFlowFixture.h"
#include "ScriptedMaker.h"

#include "app/game/SubmitTurn.h"
#include "app/game/BuyAndPlace.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/PlaybackInputHandler.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/InGameDlg.h"
#include "app/screens/OrderPanel.h"
#include "app/screens/UndoDialog.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"
#include "world/BuyUnitOrder.h"
#include "world/NullOrder.h"
#include "world/PlaybackEliminated.h"
#include "world/PlaybackGold.h"
#include "world/Player.h"
#include "world/PlayerSlot.h"
#include "world/Unit.h"
#include "world/UnitOrder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace vx;
using namespace vx::test;

namespace {

class GameStateFunctionsTest : public GameFlowFixture {
protected:
    // An undo record that only counts.
    class NoteRecord : public UndoRecord {
    public:
        void undo() override {}
        void redo() override {}
    };

    // An event the state always refuses.
    class RefusedEvent : public PlaybackEvent {
        VX_PERSISTABLE_HANDWRITTEN(RefusedEvent)
    public:
        bool apply(HexState&) override { return false; }
        bool addToView(int32_t, uint32_t, HexState&, PlaybackEvents&) override { return true; }
    };

    static std::map<int32_t, HexCoord> positions(const HexState& state)
    {
        std::map<int32_t, HexCoord> out;
        for (const auto& unit : state.units)
            out[unit->id] = unit->position;
        return out;
    }
    static std::map<int32_t, HexCoord> positionsIn(const std::string& stateText)
    {
        auto state = ClientPlayback::restoredState(stateText);
        return state ? positions(*state) : std::map<int32_t, HexCoord>{};
    }
    std::string gameEvent() const { return screen->gameEventText ? screen->gameEventText->text : ""; }
    // The state text of the recorded turn with a change made to it.
    template <class Change>
    std::string changedState(Change change)
    {
        auto state = ClientPlayback::restoredState(turn.nextStateText);
        EXPECT_NE(state, nullptr);
        if (!state)
            return "";
        change(*state);
        return documentOf(*state);
    }
};

TEST_F(GameStateFunctionsTest, TurnsLoadTheEditStateAndFromTurnTwoThePlayback)
{
    // Turn 0 is refused, changing nothing.
    EXPECT_FALSE(loadGameState(turn.playbackText, 0, turn.nextStateText, turn.previousStateText));
    EXPECT_TRUE(tracedLine("client cannot read gamestate with turn number 0"));
    EXPECT_TRUE(edit().units.empty());
    EXPECT_TRUE(flow().gameStateText.empty());
    EXPECT_EQ(context().turnNumber, -1);

    // Turn 1 rebuilds only the edit state, even with a playback text.
    ASSERT_TRUE(loadGameState(turn.playbackText, 1, turn.previousStateText, "")) << windows.trace();
    EXPECT_EQ(context().turnNumber, 1);
    EXPECT_EQ(positions(edit()), positionsIn(turn.previousStateText));
    EXPECT_EQ(flow().currentPlayback, nullptr);
    EXPECT_TRUE(playbackState().units.empty());
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_TRUE(World::instance()->terrain) << "the map's terrain is in the world";

    // Turn 3 without a playback succeeds without one.
    ASSERT_TRUE(loadGameState("", 3, turn.nextStateText, turn.previousStateText));
    EXPECT_EQ(context().turnNumber, 3);
    EXPECT_EQ(flow().currentPlayback, nullptr);
    EXPECT_EQ(positions(edit()), positionsIn(turn.nextStateText));

    // Turn 2 with a playback: the playback acts on the state before the turn, not yet playing.
    ASSERT_TRUE(loadRecordedTurn()) << windows.trace();
    ASSERT_NE(flow().currentPlayback, nullptr);
    EXPECT_EQ(flow().currentPlayback->state, &playbackState());
    EXPECT_FALSE(flow().currentPlayback->playing);
    EXPECT_FALSE(flow().currentPlayback->events.empty());
    EXPECT_EQ(positions(playbackState()), positionsIn(turn.previousStateText));
    EXPECT_EQ(positions(edit()), positionsIn(turn.nextStateText));
    EXPECT_EQ(flow().gameStateText, turn.nextStateText);
    EXPECT_EQ(flow().playbackText, turn.playbackText);
    EXPECT_EQ(flow().previousStateText, turn.previousStateText);

    // A playback that cannot be read fails the load; the edit state is still usable.
    EXPECT_FALSE(loadGameState("A0\nobject HexPlayback { events = array { object Nonsense {} } }\n", 2,
                               turn.nextStateText, turn.previousStateText));
    EXPECT_EQ(positions(edit()), positionsIn(turn.nextStateText));
    // So does a state text that is no state.
    EXPECT_FALSE(loadGameState("", 3, "A0\nobject Orders { }\n", ""));
}

TEST_F(GameStateFunctionsTest, ASecondLoadDetachesTheShownStateUntilTheNextModeSwitch)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    EXPECT_EQ(context().currentState, &edit());
    EXPECT_TRUE(edit().displaysAttached());
    UndoStack::instance()->push(std::make_shared<NoteRecord>());

    clearTrace();
    ASSERT_TRUE(loadRecordedTurn());
    EXPECT_TRUE(tracedLine("current game state exists - detaching existing state"));
    EXPECT_TRUE(tracedLine("isAttached wants to reattach current game state here"));
    EXPECT_FALSE(edit().displaysAttached());
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);

    ASSERT_TRUE(enterEditTurn());
    EXPECT_TRUE(edit().displaysAttached());
    EXPECT_FALSE(playbackState().displaysAttached());
}

TEST_F(GameStateFunctionsTest, ResettingTheEditStateDropsTheTurnsEditsButNeverASurrender)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    InputHandlerStack::instance()->pushHandler(std::make_shared<PlaybackInputHandler>());
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(stackDepth(), 1u);
    flow().surrenderPending = true;
    flow().pendingOrders.push_back(std::make_shared<NullOrder>());
    UndoStack::instance()->push(std::make_shared<NoteRecord>());
    screen->orderMenu->surrender->setEnabled(false);
    screen->orderMenu->undo->setEnabled(false);
    const std::shared_ptr<Unit> tank = unitOf(edit(), me, "lighttank");
    ASSERT_NE(tank, nullptr);
    const HexCoord sentPosition = tank->position;
    ASSERT_TRUE(edit().removeUnit(tank->id));

    ASSERT_TRUE(resetEditState());
    InputHandlerStack::instance()->processPending();
    EXPECT_EQ(stackDepth(), 0u);
    // The surrender is the game's: it stays, and so does its button's state.
    EXPECT_TRUE(flow().surrenderPending);
    EXPECT_FALSE(controlEnabled(screen->orderMenu->surrender));
    EXPECT_TRUE(flow().pendingOrders.empty());
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    // Undo is the order menu's to offer, at its next frame, whatever set it last.
    windows.settle();
    EXPECT_TRUE(controlEnabled(screen->orderMenu->undo));
    EXPECT_FALSE(controlEnabled(screen->orderMenu->surrender));
    // The state is the server's again, and stays shown.
    const std::shared_ptr<Unit> back = unitOf(edit(), me, "lighttank");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position, sentPosition);
    EXPECT_TRUE(edit().displaysAttached());
    EXPECT_TRUE(tracedLine("re-attaching edit state as per attahced var"));
}

// Every way of throwing the turn's edits away ends a card still being targeted first: its refund
// goes into the state thrown away, and the reloaded turn has the server's gold, not that plus the
// card's cost.
TEST_F(GameStateFunctionsTest, EveryWayOfDroppingTheTurnsEditsEndsTheCardBeingTargetedFirst)
{
    const struct {
        const char* way;
        std::function<void()> act;
    } cases[] = {
        {"the undo dialog's undo, then its undo all",
            [] {
                UndoDialog dialog;
                dialog.onCommand(WindowCommandType::click, "undo");
                dialog.onCommand(WindowCommandType::click, "undoAll");
            }},
        {"the order panel's reset", [] { OrderPanel().resetTurn(); }},
        {"the turn loaded again (after a reconnection)", [this] { EXPECT_TRUE(loadRecordedTurn()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(loadRecordedTurn());
        ASSERT_TRUE(enterEditTurn());
        InputHandlerStack::instance()->processPending();
        Player* player = edit().findPlayer(me);
        ASSERT_NE(player, nullptr);
        const int32_t served = player->gold;

        auto maker = std::make_shared<ScriptedMaker>();
        maker->script = {HexInput};
        auto targeting = std::make_shared<OrderInputHandler>();
        targeting->maker = maker;
        InputHandlerStack::instance()->pushHandler(targeting);
        InputHandlerStack::instance()->processPending();
        ASSERT_EQ(stackDepth(), 1u);
        ASSERT_EQ(edit().findPlayer(me)->gold, served - maker->cost);

        c.act();
        InputHandlerStack::instance()->processPending();
        EXPECT_EQ(stackDepth(), 0u);
        EXPECT_THAT(maker->calls, testing::ElementsAre("start", "cancel"));
        ASSERT_NE(edit().findPlayer(me), nullptr);
        EXPECT_EQ(edit().findPlayer(me)->gold, served);
        EXPECT_TRUE(flow().pendingOrders.empty());
        EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    }
}

// A map that cannot be loaded is told to the trace, the game log and the server.
TEST_F(GameStateFunctionsTest, AMapThatCannotBeLoadedIsReportedEverywhere)
{
    struct Case {
        uint32_t mapId;
        std::string mapFile;
        std::string line;
    };
    const std::vector<Case> cases{{4242, "", "unable to load map 4242"}, {0, "nowhere", "unable to load map nowhere"}};
    size_t reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = changedState([&](HexState& state) {
            state.mapId = c.mapId;
            state.map = c.mapFile;
        });
        log->lines.clear();
        EXPECT_FALSE(loadGameState("", 3, text, ""));
        EXPECT_TRUE(tracedLine(c.line));
        // Loading a map file tells the game log why it failed first.
        ASSERT_FALSE(log->lines.empty());
        EXPECT_EQ(log->lines.back(), c.line);
        ++reports;
        const std::vector<GameRequest> sent = requestsOf("LogError", reports);
        ASSERT_EQ(sent.size(), reports);
        EXPECT_NE(sent.back().body.find(c.line), std::string::npos) << sent.back().body;
        EXPECT_NE(sent.back().body.find("GameStateFunctions.cpp"), std::string::npos);
    }
}

TEST_F(GameStateFunctionsTest, PlaybackModeShowsAndStartsTheLastTurn)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    const size_t sounds = SoundManager::instance()->playing().size();
    clearTrace();

    ASSERT_TRUE(setPlaybackMode());
    InputHandlerStack::instance()->processPending();
    EXPECT_EQ(screen->currentMode(), GameUiMode::ViewTurn);
    EXPECT_EQ(gameEvent(), "Playback Turn 0");
    ASSERT_EQ(stackDepth(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<PlaybackInputHandler>(topHandler()), nullptr);
    EXPECT_EQ(context().currentState, &playbackState());
    EXPECT_TRUE(playbackState().displaysAttached());
    EXPECT_FALSE(edit().displaysAttached());
    EXPECT_TRUE(tracedLine("detaching current gamestate"));
    EXPECT_TRUE(flow().currentPlayback->playing);
    EXPECT_EQ(flow().currentPlayback->blockingCount, 0);
    // The music loops until turn editing stops it.
    ASSERT_EQ(SoundManager::instance()->playing().size(), sounds + 1);
    EXPECT_EQ(SoundManager::instance()->playing().back().record.name, "background");
    EXPECT_TRUE(SoundManager::instance()->playing().back().record.loop);
    EXPECT_EQ(flow().playbackMusic, SoundManager::instance()->playing().back().id);

    // Again with the playback state current: nothing is detached.
    clearTrace();
    ASSERT_TRUE(setPlaybackMode());
    EXPECT_FALSE(tracedLine("detaching current gamestate"));
    EXPECT_TRUE(playbackState().displaysAttached());

    // Played to its end, the playback state reaches the state to edit.
    int frames = 0;
    while (updatePlayback(ClientPlayback::frameTime) && frames < ClientPlayback::frameLimit) {
        World::instance()->update(ClientPlayback::frameTime);
        ++frames;
    }
    EXPECT_LT(frames, ClientPlayback::frameLimit);
    EXPECT_EQ(positions(playbackState()), positions(edit()));
    EXPECT_FALSE(updatePlayback(ClientPlayback::frameTime));

    ASSERT_TRUE(enterEditTurn());
    EXPECT_EQ(screen->currentMode(), GameUiMode::EditTurn);
    EXPECT_EQ(gameEvent(), "Entering Turn 1");
    EXPECT_EQ(context().currentState, &edit());
    EXPECT_TRUE(edit().displaysAttached());
    EXPECT_FALSE(playbackState().displaysAttached());
    // A stopped sound is let go of by the next update.
    SoundManager::instance()->update();
    const auto& playing = SoundManager::instance()->playing();
    EXPECT_TRUE(std::none_of(playing.begin(), playing.end(), [&](const auto& sound) { return sound.id == flow().playbackMusic; }));
    ASSERT_FALSE(playing.empty());
    EXPECT_EQ(playing.back().record.name, "acceptingOrders");
    EXPECT_FALSE(playing.back().record.loop);
}

TEST_F(GameStateFunctionsTest, FogOfWarUndimsExactlyTheHexesTheViewedPlayerSees)
{
    ASSERT_TRUE(loadRecordedTurn());
    for (uint32_t viewer : {me, 2u}) {
        SCOPED_TRACE(viewer);
        ClientSession::instance()->viewedPlayerId = viewer;
        ASSERT_TRUE(enterEditTurn());
        size_t seen = 0;
        size_t unseen = 0;
        for (const auto& [hex, contents] : currentMap()->hexes) {
            const bool sees = edit().canPlayerSeeHex(viewer, hex);
            EXPECT_EQ(pieceDimmed(hex), !sees) << hex.x << "," << hex.y;
            ++(sees ? seen : unseen);
        }
        EXPECT_GT(seen, 0u);
        EXPECT_GT(unseen, 0u);
    }
}

TEST_F(GameStateFunctionsTest, MissionDialogsOpenOnTheDialogLayerAndAboveTheDeckPage)
{
    windows.data.write("definitions/ui/missiondialogs/briefingTwo.bp2",
                       "A0\nobject InGameDlg { name = \"briefingTwo\"; size = vec2i(300, 200); }\n");
    ASSERT_TRUE(loadRecordedTurn());
    // The turn is edited, as the flow enters it: the game's dialogs open over a game on screen.
    flow().clientState = ClientState::EditTurn;

    // No entry for the turn: nothing opens.
    ASSERT_TRUE(enterEditTurn());
    EXPECT_TRUE(windows.shown<InGameDlg>().empty());

    currentMap()->turnDialogs[2] = "briefingTwo";
    ASSERT_TRUE(enterEditTurn());
    auto dialogs = windows.shown<InGameDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->layer, WindowLayer::dialog);
    EXPECT_EQ(screen->missionDialog, dialogs.front());
    // "close" closes it and tells the listeners once.
    int closings = 0;
    dialogs.front()->connectClosed([&] { ++closings; });
    dialogs.front()->onCommand(0, "close");
    dialogs.front()->onCommand(0, "close");
    windows.settle();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(windows.shown<InGameDlg>().empty());

    // Deck editing: the deck page is pushed and the dialog goes above it.
    ASSERT_TRUE(setDeckEditMode());
    const auto& pages = MenuStack::instance()->pages();
    ASSERT_FALSE(pages.empty());
    const auto deck = std::dynamic_pointer_cast<CurrentDeckDlg>(pages.back());
    ASSERT_NE(deck, nullptr);
    dialogs = windows.shown<InGameDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->layer, WindowLayer::system);
    EXPECT_EQ(screen->currentMode(), GameUiMode::ViewTurn);
    EXPECT_EQ(context().currentState, &edit());
    EXPECT_TRUE(edit().displaysAttached());

    // The page asked for the player's inventory and closes when the turn is processed.
    const std::vector<GameRequest> asked = requestsOf("GetPlayerInventory");
    ASSERT_EQ(asked.size(), 1u);
    const auto call = parseXmlRpc(asked.front().body);
    int32_t player = 0;
    int32_t game = 0;
    const XmlNode* value = call ? call->find("params.param.value") : nullptr;
    ASSERT_TRUE(value && value->find("playerId") && value->find("playerId")->getInt(player) &&
                value->find("gameId") && value->find("gameId")->getInt(game))
        << asked.front().body;
    EXPECT_EQ(player, static_cast<int32_t>(me));
    EXPECT_EQ(game, openGameId);
    EXPECT_FALSE(deck->popRequested);
    app->turnProcessingStarted.emit();
    EXPECT_TRUE(deck->popRequested);
    MenuStack::instance()->update();
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), deck) == pages.end());

    // Back in turn editing, playback messages go to the dialog layer again.
    ASSERT_TRUE(enterEditTurn());
    const std::shared_ptr<InGameDialog> message = InGameDialogs::instance()->open("ui/missiondialogs/briefingTwo");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Window>(message)->layer, WindowLayer::dialog);
    // An unknown dialog opens nothing.
    EXPECT_EQ(InGameDialogs::instance()->open("ui/missiondialogs/none"), nullptr);
}

TEST_F(GameStateFunctionsTest, PlaybackFailuresAbortAndEliminationsAreToldByName)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(setPlaybackMode());
    HexPlayback& playback = *flow().currentPlayback;

    // Names are text, never a format.
    PlayerNames::instance()->setName(2, "Bo%s%n", 0);
    PlayerNames::instance()->setName(3, "Cy", 0);
    // An event far ahead keeps the playback going.
    playback.events = {std::make_shared<PlaybackGold>(1000000, 0, 5)};
    const std::vector<std::pair<std::map<uint32_t, uint32_t>, std::vector<std::string>>> steps{
        {{{3, 2}, {me, 3}}, {"you were eliminated by Cy", "Cy was eliminated by Bo%s%n"}},
        {{{2, 0}, {me, 0}}, {"you surrendered", "Bo%s%n surrendered"}},
    };
    for (const auto& [eliminations, lines] : steps) {
        log->lines.clear();
        playback.eliminations = eliminations;
        ASSERT_TRUE(updatePlayback(0.01f));
        EXPECT_EQ(log->lines, lines);
        EXPECT_TRUE(playback.eliminations.empty());
    }

    // An event that fails aborts the playback.
    playback.events = {std::make_shared<RefusedEvent>()};
    log->lines.clear();
    EXPECT_FALSE(updatePlayback(0.01f));
    EXPECT_EQ(log->lines, std::vector<std::string>{"** error in playback -- playback aborted **"});

    // A stopped playback goes on no more.
    playback.events = {std::make_shared<PlaybackGold>(1000000, 0, 5)};
    playback.playing = false;
    EXPECT_FALSE(updatePlayback(0.01f));
}

TEST_F(GameStateFunctionsTest, PurchasesArePlacedAtTheHeadquartersRegionOrBesideTheSeller)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    Player& player = *edit().findPlayer(me);
    const std::shared_ptr<Unit> tank = unitOf(edit(), me, "lighttank");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(player.hqId, 0);

    // The headquarters sells into the starting region of the player's slot.
    const int32_t gold = player.gold;
    ASSERT_EQ(BuyAndPlace(player.hqId, "units/infantry").run(), ActOutcome::done) << windows.trace();
    InputHandlerStack::instance()->processPending();
    auto placing = std::dynamic_pointer_cast<PlaceUnitHandler>(topHandler());
    ASSERT_NE(placing, nullptr);
    PlayerSlot slot;
    ASSERT_TRUE(currentMap()->findSlot(player.location, slot));
    EXPECT_EQ(placing->allowed.hexes, slot.region.hexes);
    EXPECT_EQ(placing->sellerId, player.hqId);
    EXPECT_EQ(player.gold, gold - 50);
    InputHandlerStack::instance()->popToLabel("base");
    InputHandlerStack::instance()->processPending();

    // Any other seller: its six neighbours, in the order of the directions.
    ASSERT_EQ(BuyAndPlace(tank->id, "units/infantry").run(), ActOutcome::done);
    InputHandlerStack::instance()->processPending();
    placing = std::dynamic_pointer_cast<PlaceUnitHandler>(topHandler());
    ASSERT_NE(placing, nullptr);
    const HexCoord& at = tank->position;
    const std::vector<HexCoord> around{{at.x, at.y + 1}, {at.x + 1, at.y + 1}, {at.x + 1, at.y},
                                       {at.x, at.y - 1}, {at.x - 1, at.y - 1}, {at.x - 1, at.y}};
    EXPECT_EQ(placing->allowed.hexes, around);
    InputHandlerStack::instance()->popToLabel("base");
    InputHandlerStack::instance()->processPending();

    // No slot for the player: reported, and a handler that refuses every hex.
    player.location = 77;
    clearTrace();
    ASSERT_EQ(BuyAndPlace(player.hqId, "units/infantry").run(), ActOutcome::done);
    InputHandlerStack::instance()->processPending();
    placing = std::dynamic_pointer_cast<PlaceUnitHandler>(topHandler());
    ASSERT_NE(placing, nullptr);
    EXPECT_TRUE(placing->allowed.hexes.empty());
    EXPECT_TRUE(tracedLine("unable to find starting region for player"));
    const std::vector<GameRequest> reports = requestsOf("LogError");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().body.find("unable to find starting region for player"), std::string::npos);
    InputHandlerStack::instance()->popToLabel("base");
    InputHandlerStack::instance()->processPending();

    // Not enough gold.
    player.gold = 10;
    log->lines.clear();
    EXPECT_EQ(BuyAndPlace(player.hqId, "units/infantry").run(), ActOutcome::refused);
    EXPECT_EQ(log->lines, std::vector<std::string>{"purchase failed"});
    EXPECT_EQ(player.gold, 10);
}

TEST_F(GameStateFunctionsTest, SubmissionSendsOnlyWhatChanged)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    // The turn is edited, as the client's state machine has it once it shows the turn.
    flow().clientState = ClientState::EditTurn;
    const std::shared_ptr<Unit> tank = unitOf(edit(), me, "lighttank");
    ASSERT_NE(tank, nullptr);
    const std::vector<HexCoord> sentPath = tank->path;

    // A path changed and changed back: nothing to send but a null order.
    tank->path = {tank->position.neighbour(0), tank->position.neighbour(0).neighbour(0)};
    EXPECT_EQ(collectUnitOrders().size(), 1u);
    tank->path = sentPath;
    EXPECT_TRUE(collectUnitOrders().empty());
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting);
    EXPECT_TRUE(screen->orderMenu->submitted);
    EXPECT_FALSE(controlEnabled(screen->orderMenu->submit));
    ASSERT_EQ(submittedOrders(1), (std::vector<std::vector<std::string>>{{"NullOrder"}}));

    // Pending orders first, then the units whose orders changed (a unit bought this turn always).
    auto bought = std::make_shared<BuyUnitOrder>();
    flow().pendingOrders.push_back(bought);
    std::shared_ptr<Unit> recruit;
    ASSERT_TRUE(edit().purchaseUnit(me, "units/infantry", recruit));
    ASSERT_TRUE(edit().insertUnit(tank->position.neighbour(3), 0, recruit)) << windows.trace();
    tank->movement = MovementMode::Pursuit;
    tank->target = 4321;
    const auto unitOrders = collectUnitOrders();
    ASSERT_EQ(unitOrders.size(), 2u);
    EXPECT_EQ(unitOrders[0]->unitId, tank->id);
    EXPECT_EQ(unitOrders[0]->movement, MovementMode::Pursuit);
    EXPECT_EQ(unitOrders[0]->target, 4321);
    EXPECT_EQ(unitOrders[1]->unitId, recruit->id);
    // Collecting reads the sent state again, which ends the undo history.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting);
    ASSERT_EQ(submittedOrders(2).back(), (std::vector<std::string>{"BuyUnitOrder", "UnitOrder", "UnitOrder"}));
    // Pending orders stay until the next load.
    EXPECT_EQ(flow().pendingOrders.size(), 1u);

    // A surrender goes alone, whatever else was done.
    flow().surrenderPending = true;
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting);
    ASSERT_EQ(submittedOrders(3).back(), std::vector<std::string>{"SurrenderOrder"});
}

// A path over a hex where a unit of the player's own comes to stand still (here one bought and
// placed there after the path was given) is one the rules cannot follow: the unit would wait
// behind it all turn. Submit asks first, while the player can still act, in the names he reads:
// Cancel goes back to the turn, OK sends it, and a blocking he kept is not asked about again.
TEST_F(GameStateFunctionsTest, APathOverAUnitThatStaysIsAskedAboutAtSubmitOncePerBlocking)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    OrderMenu& menu = *screen->orderMenu;
    // The client edits its turn: Submit is offered.
    flow().clientState = ClientState::EditTurn;
    const auto pressSubmit = [&] {
        // Submit is offered again once the last submission is answered.
        EXPECT_TRUE(pumpUntil(*conductor, [&] { return !app->submitInFlight(); })) << "no reply to the submission";
        menu.submitted = false;
        menu.onCommand(WindowCommandType::click, "submit");
    };
    const auto questions = [&] {
        std::vector<std::shared_ptr<MessageDialog>> shown;
        for (const auto& box : windows.shown<MessageDialog>())
            if (!box->removeOnClose)
                shown.push_back(box);
        return shown;
    };
    const std::shared_ptr<Unit> tank = unitOf(edit(), me, "lighttank");
    ASSERT_NE(tank, nullptr);
    const HexCoord first = tank->position.neighbour(3);
    tank->path = {first, first.neighbour(3)};
    pressSubmit();
    EXPECT_TRUE(questions().empty()) << "nothing stands in the way yet";
    EXPECT_TRUE(menu.submitted);
    ASSERT_EQ(submittedOrders(1).size(), 1u);

    std::shared_ptr<Unit> recruit;
    ASSERT_TRUE(edit().purchaseUnit(me, "units/infantry", recruit));
    ASSERT_TRUE(edit().insertUnit(first, 0, recruit)) << windows.trace();
    ASSERT_TRUE(recruit->blocking && recruit->path.empty());
    ASSERT_EQ(tank->fullName, "Light Tank");
    ASSERT_EQ(recruit->fullName, "Infantry");
    for (const char* answer : {"cancel", "ok"}) {
        SCOPED_TRACE(answer);
        tank->path = {first, first.neighbour(3)};
        pressSubmit();
        const auto asked = questions();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0]->wantsModal);
        EXPECT_EQ(asked[0]->text->text,
            "Your Light Tank will wait all turn behind your Infantry, which stays where it is.\n\n"
            "OK submits the turn as it is; Cancel goes back to change the orders.");
        EXPECT_FALSE(menu.submitted) << "sent before the answer";
        asked[0]->onCommand(WindowCommandType::click, answer);
        windows.settle();
        EXPECT_EQ(menu.submitted, std::string(answer) == "ok");
    }
    ASSERT_EQ(submittedOrders(2).size(), 2u);

    // The same blocking at the next submission: kept, not asked about again.
    tank->path = {first, first.neighbour(3)};
    pressSubmit();
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(menu.submitted);

    // Given a path of its own, the recruit moves out of the way: nothing to ask either.
    recruit->path = {first.neighbour(0)};
    tank->path = {first, first.neighbour(3)};
    flow().keptBlockings.clear();
    pressSubmit();
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(menu.submitted);
}

// The question about a blocked unit belongs to its turn: when the server starts processing the
// turn, or the game is left, it closes, and an OK that still reaches it (its close running) sends
// nothing for the state that replaced the one it was asked about.
TEST_F(GameStateFunctionsTest, TheBlockedUnitQuestionEndsWithItsTurnAndItsAnswerThenSendsNothing)
{
    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"turn processing", [&] { app->onTurnProcessingStarted(openGameId); }},
        {"the game left", [] { exitGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        ASSERT_TRUE(loadRecordedTurn());
        ASSERT_TRUE(enterEditTurn());
        OrderMenu& menu = *screen->orderMenu;
        const std::shared_ptr<Unit> tank = unitOf(edit(), me, "lighttank");
        ASSERT_NE(tank, nullptr);
        const HexCoord first = tank->position.neighbour(3);
        std::shared_ptr<Unit> recruit;
        ASSERT_TRUE(edit().purchaseUnit(me, "units/infantry", recruit));
        ASSERT_TRUE(edit().insertUnit(first, 0, recruit)) << windows.trace();
        tank->path = {first, first.neighbour(3)};
        menu.submitted = false;
        // The client edits its turn: Submit is offered.
        flow().clientState = ClientState::EditTurn;
        menu.onCommand(WindowCommandType::click, "submit");
        std::shared_ptr<MessageDialog> asked;
        for (const auto& box : windows.shown<MessageDialog>())
            if (!box->removeOnClose)
                asked = box;
        ASSERT_NE(asked, nullptr) << "the question is asked";

        c.end();
        EXPECT_TRUE(asked->removeOnClose) << "closed with what it was asked about";
        asked->onCommand(WindowCommandType::click, "ok");
        windows.settle();
        EXPECT_FALSE(menu.submitted) << "an answer to a turn gone submitted the next state";
        EXPECT_FALSE(app->submitInFlight());
    }
}

TEST_F(GameStateFunctionsTest, LeavingTheGameEmptiesWhatTheClientKeptOfIt)
{
    ASSERT_TRUE(loadRecordedTurn());
    ASSERT_TRUE(enterEditTurn());
    screen->loadPlayersWindow({1, 2});
    PlayerCard held;
    held.code = "barrage";
    screen->cardTray->setCards({held});
    ASSERT_EQ(screen->cardTray->getCardNames().at(0), "barrage");
    UndoStack::instance()->push(std::make_shared<NoteRecord>());
    flow().surrenderPending = true;
    InputHandlerStack::instance()->pushHandler(std::make_shared<PlaybackInputHandler>());

    exitGame();
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    EXPECT_FALSE(flow().surrenderPending);
    EXPECT_TRUE(edit().units.empty());
    EXPECT_TRUE(playbackState().units.empty());
    EXPECT_EQ(edit().getDisplayFactory(), nullptr);
    EXPECT_EQ(playbackState().getDisplayFactory(), nullptr);
    EXPECT_FALSE(edit().displaysAttached());
    EXPECT_EQ(World::instance()->terrain, nullptr);
    EXPECT_EQ(currentMap(), nullptr);
    EXPECT_EQ(context().gameId, 0);
    EXPECT_TRUE(flow().gameStateText.empty());
    EXPECT_TRUE(flow().playbackText.empty());
    EXPECT_TRUE(flow().previousStateText.empty());
    EXPECT_EQ(flow().currentPlayback, nullptr);
    for (const std::string& name : screen->cardTray->getCardNames())
        EXPECT_EQ(name, "");
    EXPECT_EQ(screen->players, nullptr);
    EXPECT_EQ(flow().clientState, ClientState::Menu);
    // The game left is the one that was open.
    const std::vector<GameRequest> left = requestsOf("UnsubscribeFromGame");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().value, openGameId);
}

} // namespace
