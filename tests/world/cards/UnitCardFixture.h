/*
 * Gives card tests a small world of their own: a unit table, a field with a wall and water, fixed
 * gold and predictable ids. SetUp registers the table with the shared PersistableFactory, which
 * lets place and the card descriptors find units by names such as "units/tank"; TearDown removes
 * it again. A derived SetUp must call this one before it places units or deals cards.
 */
#pragma once

#include "CardGame.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "world/DefinedUnitFactory.h"
#include "world/NullDisplay.h"
#include "world/UnitDisplayFactory.h"

#include <memory>
#include <string>

namespace vx::test {

// Gives every unit a NullDisplay, except that it fails for units of one definition name.
class PickyDisplayFactory : public UnitDisplayFactory {
public:
    // An empty refusedName refuses nobody. On refusal the caller's display pointer is left
    // untouched.
    bool createDisplay(uint32_t, int32_t, const std::string& definedName, int32_t,
                       std::shared_ptr<UnitDisplay>& display) override
    {
        if (!refusedName.empty() && definedName == refusedName)
            return false;
        display = std::make_shared<NullDisplay>();
        return true;
    }
    // Takes the full definition name with its prefix, as in "units/tank", not the short kind that
    // place expects.
    std::string refusedName;
};

// The card game for cards that make units: units of a table of their own, a wall at (5, 1) and
// water at (6, 1) on an 8x6 field, 500 gold for every player, and new ids from 100.
class UnitCardFixture : public CardGame {
protected:
    // Blank lines separate the three tables. Tests rely on these values: infantry has a barrier
    // cost of 1 where tank and transport have a dash, so only infantry of those three can be
    // placed on the wall.
    static constexpr const char* tables =
        "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
        "infantry Unit infantry 40 50 rifle 3 2 2 2 2 3 1 - infantry false normal\n"
        "tank Unit ground 100 150 rifle 3 1 3 1 2/3 4 - - tank false normal\n"
        "tankhero Unit ground 130 300 rifle 3 1 3 1 2/3 4 - - tankhero true normal\n"
        "fighter Unit air 80 250 rifle 4 20 5 5 5 5 5 5 fighter false antiair\n"
        "transport TransportUnit ground 80 100 rifle 3 1 4 2 5 6 - - transport false normal\n"
        "bunker Unit building 200 0 rifle 2 0 - - - - - - bunker false normal\n"
        "\n"
        "weapon type range shots indirect ground air infantry building crit critpercent\n"
        "rifle projectile 1-2 3 false 10-20 - 8-12 15-25 10 150\n"
        "\n"
        "unit attribute value\n"
        "bunker stationary true\n";

    void SetUp() override
    {
        CardGame::SetUp();
        auto factory = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<StringInput>(tables))) << trace();
        PersistableFactory::instance()->addDefinedFactory(factory);
        auto map = fieldMap(8, 6);
        setHex(*map, {5, 1}, "wall");
        setHex(*map, {6, 1}, "water");
        setCurrentMap(map);
        for (Player& p : state.players)
            p.gold = 500;
        // The fixture keeps the same pointer, so a test can set refusedName after units are
        // already in play.
        state.setDisplayFactory(displays);
        state.nextId = 100;
    }
    // The factory instance outlives the test, so the definitions must go or they would still be
    // registered for the next one.
    void TearDown() override
    {
        PersistableFactory::instance()->clearDefinedFactories();
        CardGame::TearDown();
    }

    // A unit of the table put into play.
    std::shared_ptr<Unit> place(const std::string& kind, int32_t id, uint32_t owner, const HexCoord& hex,
                                int32_t orientation = 0)
    {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(PersistableFactory::instance()->restore("units/" + kind, unit)) << kind;
        // EXPECT_TRUE does not end the function, so a kind missing from the table has to return
        // here before the pointer is used.
        if (!unit)
            return nullptr;
        unit->id = id;
        unit->playerId = owner;
        unit->resetState();
        EXPECT_TRUE(state.insertUnit(hex, orientation, unit)) << kind;
        return unit;
    }
    void giveCard(uint32_t playerId, int32_t slot, const std::string& code)
    {
        playerOf(playerId).addCard(code, static_cast<uint8_t>(slot));
    }
    int32_t gold(uint32_t playerId) { return playerOf(playerId).gold; }
    // Null means the unit is not in play, which is how tests check for a removal.
    std::shared_ptr<Unit> unit(int32_t id) const
    {
        std::shared_ptr<Unit> found;
        return state.findUnit(id, found) ? found : nullptr;
    }

    std::shared_ptr<PickyDisplayFactory> displays = std::make_shared<PickyDisplayFactory>();
};

} // namespace vx::test
