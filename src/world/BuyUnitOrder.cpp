#include "world/BuyUnitOrder.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PlaybackAddUnit.h"
#include "world/ServerErrorLog.h"
#include "world/UnitIdMap.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(BuyUnitOrder)
VX_REGISTER_PERSISTABLE(BuyUnitOrder)

void BuyUnitOrder::bindFields(ObjectBinder<BuyUnitOrder>& b)
{
    b.bind("sellerId", &BuyUnitOrder::sellerId)
        .bind("position", &BuyUnitOrder::position)
        .bind("unitDef", &BuyUnitOrder::unitDef)
        .bind("unitId", &BuyUnitOrder::unitId);
}

bool BuyUnitOrder::sellerAllows(uint32_t playerId, HexState& state, const UnitIdMap& ids, const Unit& unit,
                                std::string& reason) const
{
    std::shared_ptr<Unit> seller;
    if (!state.findUnit(ids.resolve(sellerId), seller) || seller->playerId != playerId) {
        reason = "the seller is not yours";
        return false;
    }
    const std::string prefix = "units/";
    const std::vector<std::string> menu = seller->getPurchaseList();
    if (unitDef.rfind(prefix, 0) != 0 ||
        std::find(menu.begin(), menu.end(), unitDef.substr(prefix.size())) == menu.end()) {
        reason = "not for sale here";
        return false;
    }
    // The hex is judged as the client's place-unit step judges it: the player's starting hexes for
    // a purchase at the headquarters, the six hexes around any other seller, and terrain the unit
    // can stand on. Units already on the hex are left to the insertion, which lets a unit join
    // non-blocking ones and answers for a blocking one without telling what stands there.
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map) {
        reason = "unable to place unit in location";
        return false;
    }
    const Player* const buyer = state.findPlayer(playerId);
    if (buyer && buyer->hqId == seller->id) {
        PlayerSlot slot;
        if (!map->findSlot(buyer->location, slot) || !slot.region.contains(position)) {
            reason = "hex must be in starting hexes";
            return false;
        }
    } else if (HexCoord::distance(seller->position, position) != 1) {
        reason = "hex must be next to the seller";
        return false;
    }
    if (!unit.canEnterHex(position)) {
        reason = "invalid terrain";
        return false;
    }
    return true;
}

bool BuyUnitOrder::apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList&,
                         uint32_t&)
{
    if (!state.findPlayer(playerId)) {
        logServerError(__FILE__, __LINE__, "player %d not found for purchase unit", static_cast<int>(playerId));
        Trace::print("player %d not found for purchase unit", static_cast<int>(playerId));
        return false;
    }
    // Orders come from outside: the seller, its menu and the hex are checked before anything is
    // bought, against a sample of the unit that costs nothing.
    std::shared_ptr<Unit> sample;
    if (!PersistableFactory::instance()->restore(unitDef, sample) || !sample) {
        tellPlayer(events, playerId, "purchase of " + unitDef + " failed");
        ids.cancelled.push_back(unitId);
        return true;
    }
    sample->playerId = playerId;
    sample->id = 0;
    std::string reason;
    if (!sellerAllows(playerId, state, ids, *sample, reason)) {
        Trace::print("purchase of %s refused: %s", unitDef.c_str(), reason.c_str());
        tellPlayer(events, playerId, "purchase of " + sample->fullName + " refused - " + reason);
        ids.cancelled.push_back(unitId);
        return true;
    }

    std::shared_ptr<Unit> bought;
    if (!state.purchaseUnit(playerId, unitDef, bought) || !bought) {
        tellPlayer(events, playerId, "purchase of " + sample->fullName + " failed");
        ids.cancelled.push_back(unitId);
        return true;
    }
    const std::shared_ptr<Unit> placed = cloneUnit(*bought);
    placed->resetState();
    if (!state.insertUnit(position, 3, placed)) {
        state.cancelPurchase(playerId, *bought);
        tellPlayer(events, playerId, "purchase of " + placed->fullName + " failed - unable to place unit in location");
        Trace::print("insert unit failed");
        ids.cancelled.push_back(unitId);
        return true;
    }
    ids.replacements.emplace_back(unitId, bought->id);
    events.push_back(std::make_shared<PlaybackAddUnit>(0, cloneUnit(*placed)));
    return true;
}

} // namespace vx
