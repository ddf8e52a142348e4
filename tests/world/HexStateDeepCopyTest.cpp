// The state copy a local game keeps of the state before its turn: it must come out of the turn as
// the state went in, so it may share nothing the turn changes with the state the turn plays on.
#include "world/HexState.h"

#include "world/ArmorBuff.h"
#include "world/KillTrigger.h"
#include "world/TransportUnit.h"
#include "world/Weapon.h"

#include "brask/io/DocumentText.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexState;
using vx::Unit;

namespace {

std::shared_ptr<Unit> armedUnit(int32_t id, uint32_t owner)
{
    auto unit = std::make_shared<Unit>();
    unit->id = id;
    unit->setOwner(owner);
    unit->weapon = std::make_shared<vx::Weapon>();
    unit->weapon->accumulation = 3;
    auto armor = std::make_shared<vx::ArmorBuff>();
    armor->percentage = 0.25f;
    armor->transitory = true;
    armor->timeToLive = 2;
    unit->buffs.add(armor);
    return unit;
}

// Two units, one of them a transport with a passenger, and a trigger on the first.
HexState sampleState()
{
    HexState state;
    vx::Player player;
    player.id = 1;
    state.players.push_back(player);
    state.units.push_back(armedUnit(1, 1));
    auto transport = std::make_shared<vx::TransportUnit>();
    transport->id = 2;
    transport->setOwner(1);
    transport->loadPassenger(armedUnit(3, 1));
    state.units.push_back(transport);
    auto trigger = std::make_shared<vx::KillTrigger>();
    trigger->unitId = 1;
    trigger->resource = "dialogs/lost";
    state.triggers.triggers.push_back(trigger);
    return state;
}

TEST(HexStateDeepCopyTest, SharesNothingATurnChangesAndWritesTheSameText)
{
    HexState state = sampleState();
    HexState copy = state.deepCopy();

    ASSERT_EQ(copy.units.size(), 2u);
    const Unit& unit = *state.units.front();
    const Unit& unitCopy = *copy.units.front();
    EXPECT_NE(&unit, &unitCopy);
    EXPECT_NE(unit.weapon, unitCopy.weapon);
    ASSERT_EQ(unitCopy.buffs.buffs.size(), 1u);
    EXPECT_NE(unit.buffs.buffs.front(), unitCopy.buffs.buffs.front());
    std::shared_ptr<Unit> passenger;
    std::shared_ptr<Unit> passengerCopy;
    ASSERT_TRUE(state.units.back()->getPassenger(passenger));
    ASSERT_TRUE(copy.units.back()->getPassenger(passengerCopy));
    EXPECT_NE(passenger, passengerCopy);
    EXPECT_NE(passenger->weapon, passengerCopy->weapon);
    EXPECT_NE(passenger->buffs.buffs.front(), passengerCopy->buffs.buffs.front());
    ASSERT_EQ(copy.triggers.triggers.size(), 1u);
    EXPECT_NE(state.triggers.triggers.front(), copy.triggers.triggers.front());
    EXPECT_EQ(copy.getDisplayFactory(), nullptr);

    const std::string before = vx::DocumentText::write(state);
    EXPECT_EQ(vx::DocumentText::write(copy), before);

    // What a turn does to the original: fire, count buffs down, move, swap the trigger's unit.
    unit.weapon->accumulation = 0;
    unit.buffs.buffs.front()->timeToLive = 1;
    passenger->weapon->accumulation = 1;
    passenger->buffs.buffs.front()->timeToLive = 1;
    state.units.front()->setPosition(HexCoord(4, 4));
    state.triggers.replaceUnitId(1, 9);
    EXPECT_NE(vx::DocumentText::write(state), before);
    EXPECT_EQ(vx::DocumentText::write(copy), before);
}

} // namespace
