#pragma once

#include "GameAppFixture.h"
#include "LocalGameStates.h"

#include <cstdint>
#include <string>

namespace vx::test {

// A game on the bundled duel map between Ann (`me`, the player) and Bob (`rival`), served by the
// loopback test game server from the player game states the local game runner made.
class DuelGameTest : public GameAppTest {
protected:
    // The states of the turns up to lastTurn, made with the bundled data's unit table.
    void makeStates(int32_t lastTurn)
    {
        ASSERT_TRUE(ClientPlayback::loadData(windows.data));
        ASSERT_TRUE(states.make(me, rival, lastTurn)) << trace();
    }
    // The server's answers to joining the game: its chat room, its details with the current turn
    // and the server's time. The test's unit table goes: the application loads its own.
    void answerJoining(int32_t currentTurn, int32_t chatRoom = 0)
    {
        PersistableFactory::instance()->clearDefinedFactories();
        reply("SubscribeToGame", wire::i(chatRoom));
        reply("GetGameDetails", details(currentTurn));
        reply("GetSystemTime", wire::dateTime("20231114T22:13:20"));
    }
    static std::string details(int32_t currentTurn)
    {
        return wire::st({{"players", wire::arr({wire::st({{"playerId", wire::i(me)}, {"name", wire::s("Ann")}}),
                                          wire::st({{"playerId", wire::i(rival)}, {"name", wire::s("Bob")}})})},
            {"sealedDeck", wire::b(false)}, {"currentTurn", wire::i(currentTurn)}, {"publishers", wire::arr({})},
            {"minTeams", wire::i(2)}});
    }

    LocalGameStates states;
};

} // namespace vx::test
