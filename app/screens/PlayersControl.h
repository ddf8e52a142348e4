#pragma once

#include "app/screens/PlayerControl.h"
#include "ui/Window.h"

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
    template <BinderOf<PlayersControl> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("seperator", &PlayersControl::seperator).template base<Window>();
    }

    PlayersControl() = default;

    // Appends the entry and adds the panel as a child.
    void addPlayerControl(const std::string& playerName, const std::shared_ptr<PlayerControl>& panel);
    // The first panel added under exactly this name.
    bool findPlayerControl(const std::string& playerName, std::shared_ptr<PlayerControl>& out) const;

    // The player's orders are in: his submitted mark is enabled. An unknown name changes nothing.
    void markSubmitted(const std::string& playerName);
    // The player's overclock clock: started with the seconds he has, stopped with those left
    // (shown when `show` is set), and every running one counted down by the seconds since the
    // overclock started, floored at 0.
    void startPlayerClock(const std::string& playerName, int32_t seconds);
    void stopPlayerClock(const std::string& playerName, bool show, int32_t seconds);
    void updateClocks(int32_t secondsSinceStart);

    // Vertical gap in pixels between two panels.
    int32_t seperator = 2;
    std::vector<std::pair<std::string, std::shared_ptr<PlayerControl>>> entries;
};

} // namespace vx
