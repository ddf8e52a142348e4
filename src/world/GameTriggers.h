#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/GameTrigger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The triggers of a map or of a running game, in file order. Copies share the trigger objects,
// so a copied map or game state shares its triggers with the one it was copied from.
class GameTriggers : public Persistable {
    VX_PERSISTABLE(GameTriggers)

public:
    template <BinderOf<GameTriggers> Binder>
    static void bindFields(Binder& b) { b.bind("triggers", &GameTriggers::triggers); }

    // Ask the triggers, in order, about a notice. The first that fires gives its dialog in
    // resource and answers true; a one-shot trigger that fired leaves the list.
    bool onCapture(std::string& resource, int32_t unitId, uint32_t newOwnerId);
    bool onMove(std::string& resource, int32_t unitId, const HexCoord& hex);
    bool onKill(std::string& resource, int32_t unitId);
    // A map's unit entered the game under a new id: the triggers that watch it follow it.
    void replaceUnitId(int32_t oldId, int32_t newId);
    // A player's headquarters was placed: kill triggers waiting for a computer headquarters bind to it.
    void bindCpuHq(uint32_t ownerId, bool ownerIsCpu, int32_t unitId);
    // A copy with triggers of its own, so that a game's binding and firing leave the map's alone.
    GameTriggers detachedCopy() const;

    std::vector<std::shared_ptr<GameTrigger>> triggers;

private:
    template <class Ask>
    bool ask(Ask&& askOne);
};

} // namespace vx
