#include "world/MineUnit.h"

#include "world/GameRandom.h"
#include "world/TurnContext.h"
#include "world/UnitHexIndex.h"
#include "world/ValueRange.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MineUnit)
VX_REGISTER_PERSISTABLE(MineUnit)

bool MineUnit::tick(TurnContext& ctx)
{
    if (!destroyed && attack(ctx, false))
        destroyed = true;
    return !destroyed;
}

bool MineUnit::fireTick(TurnContext& ctx)
{
    return tick(ctx);
}

bool MineUnit::attack(TurnContext& ctx, bool)
{
    // The first other unit on the mine's hex in list order.
    std::shared_ptr<Unit> victim;
    if (ctx.hexes) {
        ctx.hexes->forEachAt(position, [&](const std::shared_ptr<Unit>& unit) {
            if (unit->id != id && unit->position == position)
                victim = unit;
            return !victim;
        });
    } else {
        for (const auto& unit : ctx.units) {
            if (unit && unit->id != id && unit->position == position) {
                victim = unit;
                break;
            }
        }
    }
    ValueRange entry;
    if (!victim || !weapon || !weapon->damageRangeAgainst(victim->unitType, entry))
        return false;
    const int32_t damage = rollDamage(ctx.seed, entry);
    victim->applyDamage(damage);
    // Reported after the hit: the trace shows the hit points left.
    shoot(*victim, damage, false);
    // The shot may have set the victim after the mine.
    if (ctx.hexes && victim->movement == MovementMode::Pursuit)
        ctx.hexes->pursuitBegun();
    if (victim->remainingHp <= 0)
        ctx.kills.push_back({victim->id, playerId});
    return true;
}

int32_t MineUnit::rollDamage(uint32_t& seed, const ValueRange& range)
{
    const uint32_t value = GameRandom::step(seed);
    if (range.high <= range.low)
        return range.low;
    // The span of a full 32-bit range wraps to 0: the raw value is drawn then.
    const uint32_t span = static_cast<uint32_t>(range.high) - static_cast<uint32_t>(range.low) + 1u;
    const uint32_t offset = span == 0 ? value : value % span;
    return static_cast<int32_t>(static_cast<uint32_t>(range.low) + offset);
}

} // namespace vx
