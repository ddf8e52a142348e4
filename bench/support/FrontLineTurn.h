#pragma once

#include "support/Persistence.h"
#include "support/TestMaps.h"
#include "world/HexState.h"
#include "world/LocalGame.h"
#include "world/MapCache.h"
#include "world/NoServerCalls.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "brask/io/PersistableFactory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx::bench {

// One turn of 200 units recorded by the local game runner on a side x side field: 100 units a side
// (light tanks, infantry and artillery), player 1 on columns 4 to 8 and player 2 on 10 to 14, the
// front lines two hexes apart. The field is stored in the map cache under the turn's map id and
// made current.
struct FrontLineTurn {
    std::string previousStateText;
    std::string playbackText;
    std::string nextStateText;
    std::string error;

    // `tileVisual` empty keeps the test field's own tiles.
    bool record(uint32_t mapId, int side, const std::string& tileVisual = {})
    {
        static const char* const unitKinds[] = {"units/lighttank", "units/infantry", "units/artillery"};
        auto field = test::fieldMap(side, side);
        if (!tileVisual.empty())
            field->tileSet->visual = tileVisual;
        MapCache::instance()->store(mapId, field);
        if (!MapCache::instance()->makeCurrent(mapId))
            return fail("the field is not current");
        Player one;
        one.id = 1;
        one.team = 0;
        Player two;
        two.id = 2;
        two.team = 1;
        HexState before;
        if (!before.setup("bench", mapId, "", 400, 20, {one, two}))
            return fail("the game could not be set up");
        before.displaysEnabled = false;
        int32_t id = 1;
        for (int32_t column = 0; column < 5; ++column) {
            for (int32_t row = 0; row < side; ++row) {
                for (uint32_t owner : {1u, 2u}) {
                    std::shared_ptr<Unit> unit;
                    const char* kind = unitKinds[static_cast<size_t>(row + column) % 3];
                    if (!PersistableFactory::instance()->restore<Unit>(kind, unit))
                        return fail(kind);
                    unit->id = id++;
                    unit->playerId = owner;
                    unit->remainingHp = unit->hitpoints;
                    const HexCoord hex(owner == 1 ? 8 - column : 10 + column, row);
                    if (!before.insertUnit(hex, owner == 1 ? 1 : 4, unit))
                        return fail("a unit could not be placed");
                }
            }
        }
        before.nextId = id;
        previousStateText = test::documentOf(before);
        LocalGame game;
        game.inactivityEnabled = false;
        game.setServerCalls(std::make_shared<NoServerCalls>());
        if (!game.processTurn(1, {}, previousStateText))
            return fail("the turn failed");
        playbackText = game.playbackText;
        nextStateText = game.newStateText;
        return true;
    }

    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }
};

} // namespace vx::bench
