#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The game information panel of the root screen: the map's name, the points to win, the turn with
// the game's id, and the turn limit. Its texts are ordinary children of its definition ("map",
// "victoryPoints", "turn", "turnLimit"); the application writes the values after each load.
class GameInfo : public Window {
    VX_PERSISTABLE(GameInfo)

public:
    template <BinderOf<GameInfo> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    GameInfo() = default;

    // "To Win: %d", "Turn: %d [%d]" and "Turn Limit: %d" from the members, each drawn at once;
    // a text the definition lacks is left out.
    void updateTexts();
    // The map's name, drawn at once.
    void setMapName(const std::string& text);
    // Finds the texts and shows the sample values until a game is loaded.
    bool onRestored() override;

    int32_t pointsToWin = 0;
    int32_t turn = 1;
    // The number in brackets: the game's id.
    int32_t gameNumber = 0;
    int32_t turnLimit = 0;

    std::shared_ptr<TextControl> map;
    std::shared_ptr<TextControl> victoryPoints;
    std::shared_ptr<TextControl> turnText;
    std::shared_ptr<TextControl> turnLimitText;
};

} // namespace vx
