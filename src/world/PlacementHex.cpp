#include "world/PlacementHex.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlacementHex)

void PlacementHex::bindFields(ObjectBinder<PlacementHex>& b)
{
    b.bind("adjacentToFriendly", &PlacementHex::adjacentToFriendly)
        .bind("adjacentToSameFriendly", &PlacementHex::adjacentToSameFriendly)
        .bind("air", &PlacementHex::air)
        .bind("ground", &PlacementHex::ground)
        .bind("infantry", &PlacementHex::infantry)
        .bind("building", &PlacementHex::building)
        .bind("startingRegion", &PlacementHex::startingRegion)
        .bind("friendlyStartingRegions", &PlacementHex::friendlyStartingRegions)
        .bind("denyEnemyStartingRegion", &PlacementHex::denyEnemyStartingRegion)
        .bind("adjacentToPrevious", &PlacementHex::adjacentToPrevious)
        .bind("adjacentDistance", &PlacementHex::adjacentDistance)
        .bind("visibilityRequired", &PlacementHex::visibilityRequired);
}

std::string PlacementHex::unitKindsText() const
{
    std::string text;
    const std::pair<bool, const char*> kinds[] = {
        {air, "air"}, {ground, "ground"}, {infantry, "infantry"}, {building, "building "}};
    for (const auto& [accepted, name] : kinds) {
        if (!accepted)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

} // namespace vx
