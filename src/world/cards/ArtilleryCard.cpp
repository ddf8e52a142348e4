/*
 * Resolves an artillery card: once it is described and paid for, the struck units are gathered,
 * one base damage is drawn, and the hits are applied. Gathering comes first so that the effect
 * event can list every victim and precede the damage events. Units that die are reported in kills
 * under the playing player's id and stay in state.units here.
 */
#include "world/cards/ArtilleryCard.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackEffect.h"
#include "world/cards/ArtilleryDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ArtilleryCard)
VX_REGISTER_PERSISTABLE(ArtilleryCard)

bool ArtilleryCard::apply(uint32_t playerId, HexState& state, UnitIdMap&, PlaybackEvents& events, KillList& kills,
                          uint32_t& seed)
{
    std::shared_ptr<ArtilleryDesc> desc;
    bool result = true;
    // When describe or pay stops the card, result holds what apply has to answer.
    if (!describe(playerId, state, events, desc, result))
        return result;
    const PaymentTexts texts{"insufficient funds for artillery card",
                             "artillery card cancelled -- insufficient funds"};
    if (!pay(playerId, state, desc->cost, texts, events, result))
        return result;

    auto effect = std::make_shared<PlaybackEffect>(0, "unitdisplays/artilleryHit", coord);
    std::vector<std::shared_ptr<Unit>> direct;
    std::vector<std::shared_ptr<Unit>> collateral;
    for (const auto& unit : state.units) {
        if (unit->position == coord && unit->unitType == UnitType::Ground) {
            direct.push_back(unit);
            effect->units.push_back(static_cast<uint32_t>(unit->id));
        }
    }
    for (const auto& unit : state.units) {
        if (unit->unitType != UnitType::Ground)
            continue;
        for (int d = 0; d < HexCoord::directionCount; ++d) {
            if (unit->position == coord.neighbour(d)) {
                collateral.push_back(unit);
                effect->units.push_back(static_cast<uint32_t>(unit->id));
                // A unit stands on one hex, so the first matching neighbour settles it and the
                // unit is listed once.
                break;
            }
        }
    }
    events.push_back(effect);

    // Drawn once for all victims, and even when nobody is hit, so the seed steps the same way
    // whatever stands on the hexes.
    const int32_t base = desc->drawBase(seed);
    const auto hit = [&](Unit& unit, int32_t damage, bool onTarget) {
        unit.applyDamage(damage);
        if (onTarget)
            Trace::printChannels(TraceChannel::GameRules, "artillery card[%s] %dhp dmg to unit %d", cardCode.c_str(),
                                 damage, unit.id);
        else
            Trace::printChannels(TraceChannel::GameRules, "artillery card[%s] %dhp collateral dmg to unit %d",
                                 cardCode.c_str(), damage, unit.id);
        if (unit.remainingHp <= 0)
            kills.push_back({unit.id, playerId});
        events.push_back(std::make_shared<PlaybackDirectDamage>(0, unit.id, damage, false, false));
    };
    // Armour differs per unit, so this is worked out for each: base 40 with a factor of 0.75 gives
    // 30.5, truncated to 30.
    for (const auto& unit : direct)
        hit(*unit, ArtilleryDesc::directDamage(base, unit->buffs.armorFactor()), true);
    // Taken from the base before any armour: base 40 with a collateral of 0.25 gives 10.5,
    // truncated to 10.
    const int32_t spread = desc->collateralDamage(base);
    for (const auto& unit : collateral)
        hit(*unit, spread, false);
    return true;
}

} // namespace vx
