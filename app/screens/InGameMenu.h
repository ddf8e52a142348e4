#pragma once

#include "ui/ButtonControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The game menu ("ui/inGameMenu"), opened by Escape or the top bar: back to the game, surrender
// it, or leave the game view. Its surrender and exit do what the order menu's buttons of the same
// names do, from whatever state the game is in; surrender is offered only while the player can
// still surrender (canSurrender). While it is open it takes the keys. Like every window opened over
// a game, it belongs to that game and closes when the game ends.
class InGameMenu : public Window {
    VX_PERSISTABLE(InGameMenu)

public:
    static constexpr const char* definitionName = "ui/inGameMenu";

    template <BinderOf<InGameMenu> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("resume", &InGameMenu::resume)
            .bind("surrender", &InGameMenu::surrender)
            .bind("exit", &InGameMenu::exit)
            .template base<Window>();
    }

    InGameMenu() = default;

    // Adds resume, surrender and exit, in that order.
    bool onRestored() override;
    // Closes first, so that the question or the page the choice leads to is not under the menu.
    void onCommand(int type, const std::string& childName) override;
    // Surrender follows the game: a game that ends while the menu is open has nothing to
    // surrender.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // No key reaches the game behind the menu.
    bool onKeyDown(const InputEvent& event) override;

    std::shared_ptr<ButtonControl> resume;
    std::shared_ptr<ButtonControl> surrender;
    std::shared_ptr<ButtonControl> exit;

private:
    void updateSurrender();
};

} // namespace vx
