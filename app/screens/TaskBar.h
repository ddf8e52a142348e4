#pragma once

#include "app/screens/TaskWindow.h"
#include "brask/HasSlots.h"
#include "ui/TextWindowButton.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class ImChatControl;

// The strip of the online client's long-lived windows (child "taskbar" of "ui/taskbar/taskbar"),
// on screen from a login until the login page shows again: one tab for each such window (the
// player finder, the global chat, the chat rooms the player is added to), laid from the bar's
// right edge leftwards, and the buttons "globalChat", "toggleFullscreen" and "options". The game
// docks its parent panel to the bottom edge while a game is shown.
class TaskBar : public Window, public has_slots {
    VX_PERSISTABLE(TaskBar)

public:
    static constexpr const char* definitionName = "ui/taskbar/taskbar";
    static constexpr const char* blueTabDefinition = "ui/taskbar/blueTaskWindow";
    static constexpr const char* yellowTabDefinition = "ui/taskbar/yellowTaskWindow";
    static constexpr const char* playerFinderTitle = "Player Finder";
    static constexpr const char* globalChatTitle = "global chat";
    static constexpr const char* chatTitle = "chat";

    static void bindFields(ObjectBinder<TaskBar>& b);

    TaskBar() = default;
    TaskBar(const TaskBar& other);

    // The task bar on screen; empty while none is.
    static std::shared_ptr<TaskBar>& current();
    // Puts the task bar's panel on the system layer and makes its bar the current one; null,
    // and none current, when the definition gives no bar.
    static std::shared_ptr<TaskBar> open();

    // A tab for the window, blue or yellow, laid out at once. With fixedTitle false the tab's
    // text follows the window's name. Nothing, traced, when the tab cannot be restored.
    void addTask(const std::string& title, bool blue, bool fixedTitle, const std::shared_ptr<Window>& window);
    // A tab restored from its definition, titled and fitted to the title; null when it cannot be.
    std::shared_ptr<TaskWindow> addTaskWindow(const std::string& title, bool blue);
    // The first tab named as the title; false when there is none.
    bool findTask(const std::string& title, std::shared_ptr<TaskWindow>& out) const;
    // Closes the window of every tab for good.
    void closeAllTasks();
    // From the bar's right edge leftwards, in the order the tabs were added.
    void layoutTasks();

    void openGlobalChat();
    // Switches between full screen and a window and stores the new choice.
    void toggleFullScreen();
    // Each call opens a new options dialog.
    void openOptions();
    void updateFullscreenLabel(bool fullScreen);

    // Opens the player finder as the first task and follows the full-screen switch.
    bool onRestored() override;
    void onCommand(int type, const std::string& commandName) override;
    // Drops the tabs that went for good, then lays out the tabs when asked to.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Docks the bar's parent panel to the bottom edge of the screen, or lets it go again.
    void dockToBottom(bool docked);
    // The height the bar's panel takes along the screen's edge; 0 without a panel.
    int32_t panelHeight() const { return parent ? parent->size.y : 0; }
    // What the bar covers of the screen's top, which the pages keep clear: down to its panel's
    // lower edge while the panel lies along the top, 0 while it is docked, hidden or going.
    int32_t topStrip() const;

    // The tabs, in the order they were added.
    std::vector<std::shared_ptr<TaskWindow>> tasks;
    std::shared_ptr<TextWindowButton> toggleFullscreen;
    int32_t spacing = 2;
    bool layoutDirty = true;
    // The panel's top anchor while it is not docked.
    int32_t undockedTop = 0;
};

// A tab definition restored and put on the game layer; null, traced, when it cannot be.
std::shared_ptr<TaskWindow> restoreTaskWindow(const std::string& path);
// A chat window definition restored, put on the system layer and added to the window manager;
// null, traced, when it cannot be.
std::shared_ptr<ImChatControl> openImChatWindow(const std::string& path);

} // namespace vx
