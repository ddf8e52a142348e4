#pragma once

#include "world/LocalGame.h"
#include "world/Player.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

class HexState;
class Unit;

// Reads the players' views of a game, and the states they come from, turn after turn, as
// DocumentText::read would: most units look the same in every player's view, in the state and from
// one turn to the next, so a unit whose text was read before is copied from that reading instead
// of read again; so is a player whose text the views or the state showed before.
class ViewReader {
public:
    // The view into state, a fresh state. False when it cannot be read.
    bool read(const LocalGame::PlainView& view, HexState& state);
    // As read, but state's units are the reader's own readings, not copies of them: a state to
    // look at only. Whatever changes one of its units (cards tried on it, a turn) works on a copy.
    bool readToLookAt(const LocalGame::PlainView& view, HexState& state);
    // Any state document into state, a fresh state, its units' texts lying from unitsAt on, one
    // after the other, with these sizes (none: not told apart, the document is read whole).
    bool read(std::string_view text, size_t unitsAt, const std::vector<size_t>& unitSizes, HexState& state);
    // Forgets the units that no view since the last call showed.
    void endTurn();

private:
    bool read(std::string_view text, size_t unitsAt, const std::vector<size_t>& unitSizes, HexState& state,
              bool shareUnits);

    struct Known {
        std::shared_ptr<Unit> unit; // as read, never changed
        uint32_t turn = 0;          // the last turn that showed it
    };
    struct KnownPlayer {
        Player player;     // as read
        uint32_t turn = 0; // the last turn that showed it
    };
    // Looked up by the text in the view, without a copy of it. The hash reads the text's length,
    // start and end only: the start names the unit and its id, so texts alike there are mostly
    // one unit's readings of different turns, which the full comparison tells apart.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const
        {
            constexpr size_t head = 256;
            constexpr size_t tail = 64;
            const std::hash<std::string_view> hash;
            if (text.size() <= head + tail)
                return hash(text);
            const size_t start = hash(text.substr(0, head));
            const size_t end = hash(text.substr(text.size() - tail));
            const size_t size = text.size() * 0x9E3779B97F4A7C15u;
            return start ^ (end + 0x9E3779B97F4A7C15u + (start << 6) + (start >> 2)) ^ size;
        }
    };
    std::unordered_map<std::string, Known, TextHash, std::equal_to<>> known_;
    std::unordered_map<std::string, KnownPlayer, TextHash, std::equal_to<>> knownPlayers_;
    uint32_t turn_ = 0;
};

} // namespace vx
