#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <map>
#include <string>

namespace vx {

// Player id -> team index: the source of every friend-or-foe decision. A game state rebuilds its
// own from its players; the key serves a Teams object written by itself.
class Teams : public Persistable {
    VX_PERSISTABLE(Teams)
public:
    static void bindFields(ObjectBinder<Teams>& b) { b.bind("teams", &Teams::teams); }

    // The same player, or both in the map with one team index.
    bool areTeammates(int32_t a, int32_t b) const;

    // "Alpha" to "Hotel" for 0 to 7; "" otherwise.
    static std::string teamName(int32_t index);
    // Exact, case-sensitive; -1 for any other text.
    static int32_t teamFromName(const std::string& name);

    std::map<int32_t, int32_t> teams;
};

} // namespace vx
