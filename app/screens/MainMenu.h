#pragma once

#include "ui/ButtonControl.h"
#include "ui/MenuBase.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vx {

// A menu page of four buttons: the help page, a local game (not offered yet), the online menu
// and the way out of the program. A definition may name it; the client's own flow opens the
// login and home pages instead.
class MainMenu : public MenuBase {
    VX_PERSISTABLE(MainMenu)

public:
    template <BinderOf<MainMenu> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("help", &MainMenu::help)
            .bind("localGame", &MainMenu::localGame)
            .bind("online", &MainMenu::online)
            .bind("exit", &MainMenu::exit)
            .template base<Window>();
    }

    MainMenu() = default;

    // The help page: help/index.html in the game folder, the folder of the open archive (the
    // working folder without one).
    static std::filesystem::path helpPage();
    // A file URL of an absolute path, every byte but the unreserved ones and "/" percent-encoded.
    static std::string fileUrl(const std::filesystem::path& absolutePath);

    // Clicks on the four buttons; every other command goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Adds the four buttons in order; one the definition lacks is traced and left out.
    bool onRestored() override;

    std::shared_ptr<ButtonControl> help;
    std::shared_ptr<ButtonControl> localGame;
    std::shared_ptr<ButtonControl> online;
    std::shared_ptr<ButtonControl> exit;

private:
    void openHelp();
};

} // namespace vx
