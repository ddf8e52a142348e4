#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/GameTrigger.h"

#include <memory>
#include <vector>

namespace vx {

// The triggers of a map or of a running game, in file order. Copies share the trigger objects,
// so a copied map or game state shares its triggers with the one it was copied from.
class GameTriggers : public Persistable {
    VX_PERSISTABLE(GameTriggers)

public:
    static void bindFields(ObjectBinder<GameTriggers>& b) { b.bind("triggers", &GameTriggers::triggers); }

    std::vector<std::shared_ptr<GameTrigger>> triggers;
};

} // namespace vx
