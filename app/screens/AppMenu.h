#pragma once

#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The home screen's row of page buttons (its child "menu"): a click on one of the nine buttons
// becomes its option, emitted for the home screen to act on. The "MY GAMES" button counts the
// player's games and tournaments and hides while there are none; the campaign button closes
// unless the client was started for campaign play.
class AppMenu : public Window, public has_slots {
    VX_PERSISTABLE(AppMenu)

public:
    enum MenuOption : int {
        news = 0,
        resume = 1,
        training = 2,
        campaign = 3,
        playOnline = 4,
        tournaments = 5,
        awards = 6,
        logoff = 7,
        exit = 8,
    };
    static constexpr int noOption = -1;

    template <BinderOf<AppMenu> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    AppMenu() = default;

    // Finds "resumeBtn", closes "campaignBtn" without campaign play, follows the player's games.
    bool onRestored() override;
    // A click on a page button emits its option; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // The option of a button's name ("newsBtn" ... "exitBtn", exactly); noOption for any other.
    static int optionFromButton(const std::string& name);
    // "MY GAMES", with "(count)" above 0; the button shown exactly while the count is above 0.
    void setMyGamesCount(int count);
    // The count of the player's games and tournaments.
    void refreshMyGames();

    signal1<int> optionSelected;
    std::shared_ptr<Window> resumeBtn;
    int myGamesCount = 0;
};

} // namespace vx
