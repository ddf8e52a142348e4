#pragma once

#include "ui/ButtonControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The in-game menu of the top bar ("ui/inGameMenu"): back to the game, surrender it, or leave the
// game view. While a surrender waits for its reply every button is disabled.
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
    void onCommand(int type, const std::string& childName) override;

    // The game is lost for good: off the player's list, out of the game view, menu closed.
    void onSurrender() override;
    // The buttons usable again; the player stays in the game.
    void onSurrenderError(int faultCode, const std::string& faultString) override;

    std::shared_ptr<ButtonControl> resume;
    std::shared_ptr<ButtonControl> surrender;
    std::shared_ptr<ButtonControl> exit;
    // The game the surrender was sent for.
    int32_t surrenderedGameId = 0;

private:
    void setButtonsEnabled(bool enabled);
};

} // namespace vx
