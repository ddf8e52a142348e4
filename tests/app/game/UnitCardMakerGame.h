#pragma once

#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/GameFlowState.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/OrderMaker.h"
#include "app/game/UndoStack.h"
#include "brask/InputHandlerStack.h"
#include "support/BaseInputLabel.h"
#include "support/Persistence.h"
#include "world/HexTurner.h"
#include "world/NullDisplayFactory.h"
#include "world/Orders.h"
#include "world/cards/UnitCardFixture.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The card game of the unit-making cards (players 1 and 2 against 3, units of a small table, 500
// gold each, new ids from 100) as the edit state of player 1's turn: the local player is 1, the
// card input runs on the input-handler stack above the label "base", and the played cards go to
// the pending orders and the undo stack.
class UnitCardMakerGame : public UnitCardFixture {
protected:
    void SetUp() override
    {
        UnitCardFixture::SetUp();
        ClientSession::instance()->viewedPlayerId = 1;
        GameContext::instance()->currentState = &state;
        clearTurn();
        startInputAtBase();
    }
    void TearDown() override
    {
        stopInputAtBase();
        clearTurn();
        GameContext::instance()->currentState = nullptr;
        ClientSession::instance()->viewedPlayerId = 0;
        UnitCardFixture::TearDown();
    }
    static void clearTurn()
    {
        UndoStack::instance()->clear();
        GameFlowState::instance()->pendingOrders.clear();
    }

    // A maker of class M for the card of the code (its descriptor read from the data folder).
    template <class M>
    std::shared_ptr<M> makerOf(const std::string& code, const std::string& prompt)
    {
        auto made = std::make_shared<M>();
        made->prompt = prompt;
        EXPECT_TRUE(CardDesc::restore(code, made->desc)) << code << trace();
        return made;
    }

    // The card in slot `slot` of player 1's hand (dealt there unless it is), played through its
    // input handler: started,
    // then each unit offered as a choice of the unit popup. The handler stays on the stack while
    // it asks for more.
    std::shared_ptr<OrderInputHandler> play(const std::shared_ptr<OrderMaker>& maker, const std::string& code,
                                            const std::vector<int32_t>& unitIds, int32_t slot = 4)
    {
        const auto& cards = playerOf(1).cards;
        if (std::none_of(cards.begin(), cards.end(), [&](const auto& c) { return c.slot == slot && c.code == code; }))
            giveCard(1, slot, code);
        maker->cardName = code;
        maker->cardSlot = slot;
        auto handler = std::make_shared<OrderInputHandler>();
        handler->maker = maker;
        auto& input = *InputHandlerStack::instance();
        input.pushHandler(handler);
        input.processPending();
        for (int32_t id : unitIds)
            choose(id);
        return handler;
    }
    // The unit chosen, as the unit popup reports it.
    static void choose(int32_t unitId)
    {
        auto& input = *InputHandlerStack::instance();
        InputEvent event;
        event.type = InputEvent::unitChosen;
        event.a = unitId;
        input.dispatch(event);
        input.processPending();
    }
    // Escape: the input ends before it is complete.
    static void escape()
    {
        auto& input = *InputHandlerStack::instance();
        InputEvent event;
        event.type = InputEvent::keyDown;
        event.a = OrderInputHandler::escapeScanCode;
        input.dispatch(event);
        input.processPending();
    }
    static bool onStack(const std::shared_ptr<OrderInputHandler>& handler)
    {
        for (const auto& h : InputHandlerStack::instance()->handlers()) {
            if (h == handler)
                return true;
        }
        return false;
    }
    static const std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
    static bool undo() { return UndoEdit().run() == ActOutcome::done; }
    static bool redo() { return RedoEdit().run() == ActOutcome::done; }

    // The state as the turn started, kept apart from the edit state (copies of a state share
    // their units).
    std::shared_ptr<HexState> snapshot()
    {
        std::shared_ptr<HexState> copy = roundTrip(state);
        EXPECT_TRUE(copy) << trace();
        return copy;
    }

    // Player 1's turn resolved from the start state with the one order, as the server does it.
    void resolve(const std::shared_ptr<HexState>& start, const std::shared_ptr<Order>& order)
    {
        auto factory = std::make_shared<NullDisplayFactory>();
        start->setDisplayFactory(factory);
        HexTurner turner;
        turner.setTurn(2);
        turner.setState(start);
        turner.setDisplayFactory(factory);
        turner.setAwardsEnabled(false);
        Orders orders;
        orders.orders.push_back(order);
        PlaybackEvents turnEvents;
        std::vector<int32_t> eliminated;
        EXPECT_TRUE(turner.processTurn({{1u, orders}}, turnEvents, eliminated)) << trace();
    }

    static std::shared_ptr<Unit> unitIn(const HexState& in, int32_t id)
    {
        std::shared_ptr<Unit> found;
        return in.findUnit(id, found) ? found : nullptr;
    }
    // The sorted ids of the units in play.
    static std::vector<int32_t> unitIds(const HexState& in)
    {
        std::vector<int32_t> ids;
        for (const auto& u : in.units)
            ids.push_back(u->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The classes of the unit's buffs, in order.
    static std::vector<std::string> buffClasses(const Unit& unit)
    {
        std::vector<std::string> names;
        for (const auto& b : unit.buffs.buffs)
            names.push_back(b->getClassName());
        return names;
    }
};

} // namespace vx::test
