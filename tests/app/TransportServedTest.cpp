// A served game state with a loaded transport on the loopback test game server: the transport
// unloaded from the unit orders menu and from the unit details panel, undone and redone, and the
// turn submitted, also after a surrender on the order panel. The "SubmitOrders" bodies show what
// was sent.

#include "DuelGameTest.h"
#include "screens/PanelFixtures.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"
#include "app/screens/OrderMenu.h"
#include "app/screens/OrderPanel.h"
#include "app/screens/UndoDialog.h"
#include "app/screens/UnitDetails.h"
#include "app/screens/UnitOrdersMenu.h"
#include "brask/io/DocumentText.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/TransportUnit.h"
#include "world/UnloadOrder.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int transportGameId = 58;
constexpr int click = WindowCommandType::click;

// A game on the bundled duel map between Ann (5, the player) and Bob (6), joined on turn 2, whose
// state gives Ann a transport carrying an infantry beside her headquarters.
class TransportServedTest : public DuelGameTest {
protected:
    void SetUp() override
    {
        DuelGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeStates(2));
        ASSERT_NO_FATAL_FAILURE(loadTheTransport(states.turns[2].gameState));
        answerJoining(2);
        for (const std::string& name : panelNames())
            windows.data.write("definitions/ui/" + name + ".bp2", screenFixture(name + ".bp2"));
        reply("GetPlayerGameState", states.reply(2));
        reply("SubmitOrders", wire::i(0));
        startApp();
        app->joinGame(transportGameId);
        // The state arrives without the clock moving (calls time out on it), then its playback runs.
        ASSERT_TRUE(frames([&] { return GameContext::instance()->turnNumber == 2; })) << trace();
        ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; }, 0.5f)) << trace();
        UndoStack::instance()->clear();
    }

    // The transport and its passenger put into the player's state text, next to the headquarters.
    void loadTheTransport(std::string& stateText)
    {
        HexState game;
        ASSERT_TRUE(DocumentText::read(stateText, game));
        const Player* ann = game.findPlayer(me);
        ASSERT_NE(ann, nullptr);
        std::shared_ptr<Unit> hq;
        ASSERT_TRUE(game.findUnit(ann->hqId, hq) && hq);
        std::shared_ptr<Unit> made;
        ASSERT_TRUE(PersistableFactory::instance()->restore("units/transport", made) && made);
        auto transport = std::dynamic_pointer_cast<TransportUnit>(made);
        ASSERT_TRUE(transport);
        std::shared_ptr<Unit> rider;
        ASSERT_TRUE(PersistableFactory::instance()->restore("units/infantry", rider) && rider);
        transportId = game.nextId++;
        passengerId = game.nextId++;
        transport->id = transportId;
        transport->setOwner(me);
        rider->id = passengerId;
        rider->setOwner(me);
        transport->passenger = rider;
        bool placed = false;
        for (const HexCoord::Offset& offset : HexCoord::offsets) {
            if ((placed = game.insertUnit({hq->position.x + offset.dx, hq->position.y + offset.dy}, 3, transport)))
                break;
        }
        ASSERT_TRUE(placed);
        stateText = DocumentText::write(game);
    }

    HexState& edit() { return *GameContext::instance()->editState; }
    bool onMap(int32_t unitId)
    {
        std::shared_ptr<Unit> found;
        return edit().findUnit(unitId, found);
    }
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
    // The orders text of each submission so far.
    std::vector<std::string> submissions()
    {
        std::vector<std::string> out;
        for (const GameRequest& request : server->requestsOf("SubmitOrders")) {
            std::string orders;
            const XmlNode* text = request.member(0, "orders");
            EXPECT_TRUE(text && text->getString(orders));
            out.push_back(orders);
        }
        return out;
    }
    static size_t count(const std::string& text, const std::string& word)
    {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
    // Submits through the order menu and waits for the server's copy.
    std::string submitFromTheOrderMenu()
    {
        root().orderMenu->onCommand(click, "submit");
        EXPECT_TRUE(served("SubmitOrders", 1)) << trace();
        const auto sent = submissions();
        return sent.empty() ? std::string() : sent.back();
    }
    std::shared_ptr<UndoDialog> undoDialog()
    {
        root().orderMenu->onCommand(click, "undo");
        const auto open = windows.shown<UndoDialog>();
        return open.empty() ? nullptr : open.back();
    }

    int32_t transportId = 0;
    int32_t passengerId = 0;
};

} // namespace

TEST_F(TransportServedTest, UnloadFromTheUnitOrdersMenuUndoRedoAndTheSubmissionCarriesTheUnload)
{
    ASSERT_TRUE(onMap(transportId));
    UnitOrdersMenu& menu = *root().unitOrders;
    menu.unitId = transportId;
    menu.onCommand(click, "unload");
    EXPECT_TRUE(onMap(passengerId));
    EXPECT_FALSE(onMap(transportId));
    ASSERT_EQ(pending().size(), 1u);

    auto dialog = undoDialog();
    ASSERT_TRUE(dialog);
    dialog->onCommand(click, "undo");
    frame();
    EXPECT_TRUE(onMap(transportId));
    EXPECT_FALSE(onMap(passengerId));
    EXPECT_TRUE(pending().empty());
    dialog->onCommand(click, "redo");
    frame();
    EXPECT_TRUE(onMap(passengerId));
    ASSERT_EQ(pending().size(), 1u);

    const std::string sent = submitFromTheOrderMenu();
    EXPECT_EQ(count(sent, "UnloadOrder"), 1u) << sent;
    EXPECT_NE(sent.find(std::to_string(transportId)), std::string::npos) << sent;
    EXPECT_EQ(server->requestsOf("SubmitOrders")[0].intMember(0, "turnNumber"), 2);
}

TEST_F(TransportServedTest, UnloadFromTheUnitDetailsIsUndoneLikeEveryEditAndSentOnce)
{
    std::shared_ptr<UnitDetails> details;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/unitDetails", details) && details) << trace();
    WindowManager::instance()->addWindow(false, details, WindowScope::session());
    std::shared_ptr<Unit> transport;
    ASSERT_TRUE(edit().findUnit(transportId, transport));
    details->setUnit(*transport);
    ASSERT_TRUE(details->unload->enabled);
    details->unload->click();
    EXPECT_FALSE(details->unload->enabled);
    EXPECT_TRUE(onMap(passengerId));
    ASSERT_EQ(pending().size(), 1u);
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);

    // Undone: the transport is back with its passenger and no order is left.
    auto dialog = undoDialog();
    ASSERT_TRUE(dialog);
    dialog->onCommand(click, "undo");
    frame();
    EXPECT_TRUE(onMap(transportId));
    EXPECT_FALSE(onMap(passengerId));
    EXPECT_TRUE(pending().empty());
    dialog->onCommand(click, "close");

    // Unloaded again from the panel and submitted: one unload goes out.
    ASSERT_TRUE(edit().findUnit(transportId, transport));
    details->setUnit(*transport);
    details->unload->click();
    const std::string sent = submitFromTheOrderMenu();
    EXPECT_EQ(count(sent, "UnloadOrder"), 1u) << sent;
}

TEST_F(TransportServedTest, AfterTheOrderPanelsSurrenderItsSubmitSendsOneSurrenderOrderInsteadOfTheTurn)
{
    std::shared_ptr<OrderPanel> panel;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/orderPanel", panel) && panel) << trace();
    WindowManager::instance()->addWindow(false, panel, WindowScope::session());
    UnitOrdersMenu& menu = *root().unitOrders;
    menu.unitId = transportId;
    menu.onCommand(click, "unload");
    ASSERT_EQ(pending().size(), 1u);

    panel->surrender->click();
    EXPECT_EQ(requestsOf("Surrender"), 0u) << "the panel makes no call of its own";
    panel->submit->click();
    ASSERT_TRUE(served("SubmitOrders", 1)) << trace();
    const std::string sent = submissions().back();
    EXPECT_EQ(count(sent, "SurrenderOrder"), 1u) << sent;
    EXPECT_EQ(count(sent, "UnloadOrder"), 0u) << sent;
}
