/*
 * Keeps a list of objectives that is copied by cloning and passes kills and id changes on to each
 * entry. Null entries are skipped throughout, so a copy can be shorter than its source.
 */
#include "world/Objectives.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Objectives)
VX_REGISTER_PERSISTABLE(Objectives)

Objectives::Objectives(const Objectives& other)
    : Persistable(other)
{
    for (const auto& objective : other.objectives) {
        if (objective)
            objectives.push_back(objective->cloneShared());
    }
}

Objectives& Objectives::operator=(const Objectives& other)
{
    if (this != &other) {
        // The clones are made before anything here changes, so an exception while cloning leaves
        // the old list whole.
        Objectives copy(other);
        Persistable::operator=(other);
        objectives = std::move(copy.objectives);
    }
    return *this;
}

bool Objectives::onUnitKilled(int32_t killedId, uint32_t ownerId, const std::vector<Player>& players,
                              std::vector<uint32_t>& out)
{
    bool decided = false;
    for (const auto& objective : objectives) {
        if (objective && objective->onUnitKilled(killedId, ownerId, players, out))
            decided = true;
    }
    return decided;
}

// The ids swap places on the way to the objective; both are int32_t, so the compiler would not
// notice a mix-up.
void Objectives::replaceUnitId(int32_t newId, int32_t oldId)
{
    for (const auto& objective : objectives) {
        if (objective)
            objective->replaceUnitId(oldId, newId);
    }
}

} // namespace vx
