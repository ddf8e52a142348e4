#pragma once

#include "brask/Singleton.h"
#include "brask/Signal.h"
#include "tessera/InventoryRecord.h"
#include "tessera/PlayerStatsRecord.h"

namespace vx {

// The session's protocol records, beside ClientSession (which the game world reads without the
// protocol): the logged-in player's statistics and collection. Whoever stores a new record emits
// the matching signal after it.
class SessionRecords : public Singleton<SessionRecords> {
public:
    // Its rank is set at each login.
    PlayerStatsRecord stats;
    InventoryRecord inventory;
    signal0 statsChanged;
    signal0 inventoryChanged;
};

} // namespace vx
