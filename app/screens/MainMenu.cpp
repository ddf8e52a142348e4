/*
 * Handles the clicks of a four-button menu page and opens the local help in the desktop's browser.
 * A help click runs from helpPage through a check that the file exists to fileUrl and the
 * platform's opener; a failure on the way leaves a trace line and the menu as it was.
 */
#include "app/screens/MainMenu.h"

#include "app/GameApp.h"
#include "app/PercentEncoding.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "platform/Platform.h"
#include "ui/WindowCommandType.h"

#include <system_error>

namespace vx {

VX_DEFINE_PERSISTABLE(MainMenu)
VX_REGISTER_PERSISTABLE(MainMenu)

std::filesystem::path MainMenu::helpPage()
{
    // Selects the filesystem overloads that report errors instead of throwing. The code is not
    // looked at, because openHelp checks the resulting file anyway.
    std::error_code ignored;
    const BarArchive& archive = ArchiveManager::instance()->archive();
    // An archive at /games/vx/data.bar gives /games/vx/help/index.html.
    std::filesystem::path folder = archive.isOpen() ? std::filesystem::path(archive.path()).parent_path()
                                                    : std::filesystem::current_path(ignored);
    return std::filesystem::absolute(folder / "help" / "index.html", ignored).lexically_normal();
}

std::string MainMenu::fileUrl(const std::filesystem::path& absolutePath)
{
    return "file://" + percentEncoded(absolutePath.generic_string(), "/");
}

void MainMenu::openHelp()
{
    const std::filesystem::path page = helpPage();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(page, ignored)) {
        Trace::print("the help page %s is missing", page.string().c_str());
        return;
    }
    // The page's own path, handed to the desktop's opener as one argument: no shell sees it.
    const std::string url = fileUrl(page);
    if (!platform::Platform::instance().urlOpener().open(url))
        Trace::print("the help page %s could not be opened", url.c_str());
}

void MainMenu::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "help") {
            openHelp();
            return;
        }
        // The click is consumed without effect, so it does not reach the base window.
        if (commandName == "localGame")
            return;
        if (commandName == "online") {
            requestPush("ui/onlineMenu");
            return;
        }
        if (commandName == "exit") {
            // Set before the application is looked up, so the page asks to be popped even when
            // there is nothing to quit.
            popRequested = true;
            if (GameApp* app = GameApp::instance())
                app->requestQuit();
            else
                Trace::print("main menu: no application to quit");
            return;
        }
    }
    Window::onCommand(type, commandName);
}

bool MainMenu::onRestored()
{
    // The table holds the addresses of the members, so each button is tested and added in this
    // order under the name its trace line uses.
    const std::pair<const char*, std::shared_ptr<ButtonControl>*> buttons[] = {
        {"help", &help}, {"localGame", &localGame}, {"online", &online}, {"exit", &exit}};
    for (const auto& [key, button] : buttons) {
        if (*button)
            addChild(false, *button);
        else
            Trace::print("main menu %s has no \"%s\" button", name.c_str(), key);
    }
    return Window::onRestored();
}

} // namespace vx
