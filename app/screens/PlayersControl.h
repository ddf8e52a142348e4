#pragma once

#include "app/screens/PlayerControl.h"
#include "brask/ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// The column of player panels beside the map, one per player of the game, found by the player's
// display name.
class PlayersControl : public Window {
    VX_PERSISTABLE(PlayersControl)

public:
    static void bindFields(ObjectBinder<PlayersControl>& b)
    {
        b.bind("seperator", &PlayersControl::seperator).base<Window>();
    }

    PlayersControl() = default;

    // Appends the entry and adds the panel as a child.
    void addPlayerControl(const std::string& playerName, const std::shared_ptr<PlayerControl>& panel);
    // The first panel added under exactly this name.
    bool findPlayerControl(const std::string& playerName, std::shared_ptr<PlayerControl>& out) const;

    // Vertical gap in pixels between two panels.
    int32_t seperator = 2;
    std::vector<std::pair<std::string, std::shared_ptr<PlayerControl>>> entries;
};

} // namespace vx
