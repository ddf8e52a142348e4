#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace vx {

// Display names (and ranks) of the players the client knows, by player id; filled from the login,
// game details, chat member lists and the player finder. The computer players are named by their
// number, whatever was stored for their ids.
class PlayerNames : public Singleton<PlayerNames> {
public:
    static constexpr uint32_t firstComputerId = 0x7FFFFFD0;
    static constexpr uint32_t computerCount = 8;

    struct Entry {
        std::string name;
        int32_t rank = 0;
    };

    // "CPU 1".."CPU 8" for the computer players' ids, else the stored name; empty when unknown.
    std::string getName(uint32_t playerId) const;
    // "CPU 1".."CPU 8" for the numbers 0..7; any other number gives "CPU 1".
    static std::string cpuName(int32_t number);
    // Adds the entry or replaces name and rank.
    void setName(uint32_t playerId, const std::string& name, int32_t rank) { names_[playerId] = {name, rank}; }
    // Adds (name, rank 0) only when the id has no entry yet.
    void addNameIfAbsent(uint32_t playerId, const std::string& name) { names_.try_emplace(playerId, Entry{name, 0}); }
    // The lowest id whose name is exactly this one. 0, with a trace line and an assertion report,
    // when there is none (or it is 0).
    uint32_t findPlayerId(const std::string& name) const;
    // The stored entry; none for an unknown id.
    const Entry* find(uint32_t playerId) const;
    void clear() { names_.clear(); }

private:
    std::map<uint32_t, Entry> names_;
};

} // namespace vx
