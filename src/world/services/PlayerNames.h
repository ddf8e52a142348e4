#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace vx {

// Display names of the players the client knows, by player id; the session fills it as it learns
// them.
class PlayerNames : public Singleton<PlayerNames> {
public:
    // The display name; the id in decimal while the name is not known yet.
    std::string getName(uint32_t playerId) const;
    void setName(uint32_t playerId, const std::string& name) { names_[playerId] = name; }
    void clear() { names_.clear(); }

private:
    std::map<uint32_t, std::string> names_;
};

} // namespace vx
