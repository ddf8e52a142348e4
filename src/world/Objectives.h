#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/Objective.h"

#include <memory>
#include <vector>

namespace vx {

// The objectives of a map or a game, in order. A copy holds clones, so deciding an objective of
// the copy leaves the original undecided.
class Objectives : public Persistable {
    VX_PERSISTABLE(Objectives)
public:
    template <BinderOf<Objectives> Binder>
    static void bindFields(Binder& b) { b.bind("objectives", &Objectives::objectives); }

    Objectives() = default;
    Objectives(const Objectives& other);
    Objectives& operator=(const Objectives& other);

    void add(std::shared_ptr<Objective> objective) { objectives.push_back(std::move(objective)); }
    // Tells every objective, whatever the others answer; true when at least one was decided.
    bool onUnitKilled(int32_t killedId, uint32_t ownerId, const std::vector<Player>& players,
                      std::vector<uint32_t>& out);
    // Note the order: the new id first, as the turn processing calls it.
    void replaceUnitId(int32_t newId, int32_t oldId);

    std::vector<std::shared_ptr<Objective>> objectives;
};

} // namespace vx
