/*
 * Turns the names of clicked buttons into option numbers and keeps the resume button in step with
 * the player's games. Restoring finds the buttons and connects to the games' changed signal; each
 * change then runs refreshMyGames, which counts afresh and lets setMyGamesCount set the label and
 * show or hide the button.
 */
#include "app/screens/AppMenu.h"

#include "app/GameApp.h"
#include "app/LaunchState.h"
#include "app/MyGamesAndTournaments.h"
#include "app/screens/WindowText.h"
#include "ui/WindowCommandType.h"

#include <array>

namespace vx {

VX_DEFINE_PERSISTABLE(AppMenu)
VX_REGISTER_PERSISTABLE(AppMenu)

namespace {

// The index of a name is its MenuOption value, so this order must match the enum: "awardsBtn" at
// index 6 gives awards = 6. A name moved here alone would open another page.
const std::array<const char*, 9> buttonNames = {
    "newsBtn", "resumeBtn", "trainingBtn", "campaignBtn", "playOnlineBtn", "tournamentsBtn", "awardsBtn", "logoffBtn", "exitBtn"};

// Null without an application or while it holds no games object; refreshMyGames then counts 0.
MyGamesAndTournaments* myGames()
{
    GameApp* app = GameApp::instance();
    return app ? app->myGames.get() : nullptr;
}

} // namespace

bool AppMenu::onRestored()
{
    // Stops a second run, which would connect the changed signal again.
    if (isRestored())
        return true;
    findDescendant("resumeBtn", resumeBtn);
    if (!LaunchState::instance()->campaignEnabled) {
        std::shared_ptr<Window> campaignButton;
        if (findDescendant("campaignBtn", campaignButton) && campaignButton)
            campaignButton->setShown(false, false);
    }
    if (MyGamesAndTournaments* games = myGames())
        games->changed.connect(this, &AppMenu::refreshMyGames);
    return Window::onRestored();
}

void AppMenu::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        const int option = optionFromButton(commandName);
        if (option != noOption) {
            optionSelected.emit(option);
            return;
        }
    }
    Window::onCommand(type, commandName);
}

int AppMenu::optionFromButton(const std::string& name)
{
    for (size_t i = 0; i < buttonNames.size(); ++i)
        if (name == buttonNames[i])
            return static_cast<int>(i);
    return noOption;
}

void AppMenu::setMyGamesCount(int count)
{
    myGamesCount = count;
    // The count is stored even when there is no button to show it.
    if (!resumeBtn)
        return;
    std::string text = "MY GAMES";
    if (count > 0) {
        // Appended piece by piece: the temporary of a concatenation drew a false overflow
        // warning from the optimiser.
        text += '(';
        text += std::to_string(count);
        text += ')';
    }
    setWindowText(*resumeBtn, text);
    resumeBtn->setShown(count > 0, false);
}

void AppMenu::refreshMyGames()
{
    const MyGamesAndTournaments* games = myGames();
    setMyGamesCount(games ? static_cast<int>(games->games.size() + games->tournaments.size()) : 0);
}

} // namespace vx
