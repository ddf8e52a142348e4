#pragma once

#include "world/Unit.h"

#include <memory>

namespace vx {

// A unit that carries one other unit. While aboard, the passenger is not among the game state's
// units: it neither moves nor fires nor can be fired at, and it reports to a NullDisplay.
class TransportUnit : public Unit {
    VX_PERSISTABLE(TransportUnit)

public:
    static void bindFields(ObjectBinder<TransportUnit>& b);

    // A restored passenger gets a NullDisplay, so its turn effects can report; then the tick costs.
    bool onRestored() override;
    // The passenger's own turn effects first; a passenger they remove is dropped.
    bool endTurn(const Units& units, std::vector<Player>& players, HexMap& map) override;
    bool startTurn(const Units& units, std::vector<HexCoord>& blockers, std::vector<Player>& players) override;
    // The passenger too becomes a copy of its own.
    void unshare() override;
    bool getPassenger(std::shared_ptr<Unit>& out) const override;
    bool hasPassenger() const override { return passenger != nullptr; }
    bool carriesHero() const override { return passenger && passenger->hero; }

    // Takes the unit aboard with a NullDisplay (its old display is told to detach), replacing any
    // earlier passenger. The caller takes the unit out of play first.
    void loadPassenger(std::shared_ptr<Unit> unit);
    // Leaves the transport empty.
    void dropPassenger() { passenger.reset(); }

    // Shared with copies of the transport: a copy carries the same passenger object.
    std::shared_ptr<Unit> passenger;
};

} // namespace vx
