#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vx {

// Ties the orders of one player together during one turn's processing: a bought unit is known to
// the client by the id the client gave it, to the state by its real id; a failed purchase makes
// later orders for its client id drop out.
class UnitIdMap {
public:
    // 0 for a cancelled id; else the new id of the first replacement of it; else the id itself.
    int32_t resolve(int32_t id) const;
    bool isCancelled(int32_t id) const;

    std::vector<std::pair<int32_t, int32_t>> replacements; // (client id, id in the state)
    std::vector<int32_t> cancelled;
};

} // namespace vx
