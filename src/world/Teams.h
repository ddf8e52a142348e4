#pragma once

#include "brask/io/ObjectBinder.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace vx {

// Player id -> team index: the source of every friend-or-foe decision. A game state rebuilds its
// own from its players; the key serves a Teams object written by itself.
class Teams : public Persistable {
    VX_PERSISTABLE(Teams)
public:
    template <BinderOf<Teams> Binder>
    static void bindFields(Binder& b) { b.bind("teams", &Teams::teams); }

    // The same player, or both in the map with one team index.
    bool areTeammates(int32_t a, int32_t b) const;

    // The owners on one player's side, gathered once for a loop that asks about many units:
    // contains(owner) answers as areTeammates(owner, player) does. Valid while the map stays.
    class Side {
    public:
        bool contains(int32_t owner) const
        {
            for (size_t i = 0; i < count_; ++i) {
                if (owners_[i] == owner)
                    return true;
            }
            return !complete_ && teams_->areTeammates(owner, player_);
        }

    private:
        friend class Teams;
        const Teams* teams_ = nullptr;
        int32_t player_ = 0;
        // Games have at most eight players; a larger side read from outside asks the map.
        std::array<int32_t, 8> owners_{};
        size_t count_ = 0;
        bool complete_ = true;
    };
    Side sideOf(int32_t player) const;

    // "Alpha" to "Hotel" for 0 to 7; "" otherwise.
    static std::string teamName(int32_t index);
    // Exact, case-sensitive; -1 for any other text.
    static int32_t teamFromName(const std::string& name);

    std::map<int32_t, int32_t> teams;
};

} // namespace vx
