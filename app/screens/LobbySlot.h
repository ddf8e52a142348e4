#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// One player row of the lobby: the player's name (bold), the team's name and the marker shown on
// the leader's row. The lobby writes into the three children; the slot only assembles them.
// A copy shares the children.
class LobbySlot : public Window {
    VX_PERSISTABLE(LobbySlot)

public:
    static void bindFields(ObjectBinder<LobbySlot>& b);

    LobbySlot() = default;

    // Makes the name's font bold (the font object itself, so every control sharing it turns bold
    // too) and adds the name, the team and the marker as children. A slot without a name still
    // adds the other two; a missing team or marker is traced and left out.
    bool onRestored() override;

    std::shared_ptr<TextControl> playername;
    std::shared_ptr<TextControl> team;
    std::shared_ptr<Window> leader;
};

} // namespace vx
