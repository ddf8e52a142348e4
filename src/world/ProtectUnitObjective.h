#pragma once

#include "world/Objective.h"

namespace vx {

// Lost when a given unit is destroyed. It names a mission unit by its id in the map and becomes
// active once the unit is in play under its game id (replaceUnitId).
class ProtectUnitObjective : public Objective {
    VX_PERSISTABLE(ProtectUnitObjective)
public:
    template <BinderOf<ProtectUnitObjective> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &ProtectUnitObjective::unitId).bind("active", &ProtectUnitObjective::active).template base<Objective>();
    }

    std::string text() const override;
    std::shared_ptr<Objective> cloneShared() const override;
    void replaceUnitId(int32_t oldId, int32_t newId) override;
    // The owner's whole team, in the order of players, when the protected unit was killed.
    bool onUnitKilled(int32_t killedId, uint32_t ownerId, const std::vector<Player>& players,
                      std::vector<uint32_t>& out) override;

    int32_t unitId = 0;
    bool active = false;
};

} // namespace vx
