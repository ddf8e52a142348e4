/*
 * Keeps a row of tabs, each tied to a window that lives for the session, and handles the bar's own
 * buttons. A new tab is restored from its definition, fitted to its title, given its window and
 * appended to the task list, whose order decides its place. A tab that changes its width signals
 * the bar, which lays out the whole row again. Closed tabs leave the list in update, so code that
 * walks the list between updates can still meet one that is going. The bar also moves its parent
 * panel between the top and bottom anchors and reports how much of the screen's top it covers.
 */
#include "app/screens/TaskBar.h"

#include "app/DisplaySettings.h"
#include "app/GameApp.h"
#include "app/screens/ImChatControl.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "ui/ChatClient.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"
#include "world/services/ClientSession.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(TaskBar)
VX_REGISTER_PERSISTABLE(TaskBar)

namespace {
constexpr const char* playerFinderDefinition = "ui/playerFinder";
constexpr const char* optionsDefinition = "ui/home2/options";
} // namespace

void TaskBar::bindFields(ObjectBinder<TaskBar>& b)
{
    b.bind("tasks", &TaskBar::tasks).bind("spacing", &TaskBar::spacing).base<Window>();
}

// The copy shares the original's tabs but none of its signal connections: has_slots starts fresh.
TaskBar::TaskBar(const TaskBar& other)
    : Window(other)
    , has_slots()
    , tasks(other.tasks)
    , toggleFullscreen(other.toggleFullscreen)
    , spacing(other.spacing)
    , layoutDirty(other.layoutDirty)
    , undockedTop(other.undockedTop)
{
}

// Returned by reference, so a caller can replace or clear the one shared pointer.
std::shared_ptr<TaskBar>& TaskBar::current()
{
    static std::shared_ptr<TaskBar> bar;
    return bar;
}

std::shared_ptr<TaskBar> TaskBar::open()
{
    std::shared_ptr<TaskBar> bar;
    if (const auto panel = createWindow(definitionName, WindowLayer::system, WindowScope::session()))
        panel->findChild("taskbar", bar);
    // Assigned even when nothing was found, so a failed open also drops the bar that was current
    // before.
    current() = bar;
    return bar;
}

std::shared_ptr<TaskWindow> restoreTaskWindow(const std::string& path)
{
    std::shared_ptr<TaskWindow> tab;
    if (!PersistableFactory::instance()->restore(path, tab) || !tab) {
        Trace::print("unable to restore task window %s", path.c_str());
        return nullptr;
    }
    tab->layer = WindowLayer::game;
    return tab;
}

std::shared_ptr<ImChatControl> openImChatWindow(const std::string& path)
{
    std::shared_ptr<ImChatControl> window;
    if (!PersistableFactory::instance()->restore(path, window) || !window) {
        Trace::print("unable to open chat window %s", path.c_str());
        return nullptr;
    }
    window->layer = WindowLayer::system;
    // A private chat is the session's: it outlives the game it opened over.
    WindowManager::instance()->addWindow(false, window, WindowScope::session());
    return window;
}

bool TaskBar::onRestored()
{
    if (const auto finder = createWindow(playerFinderDefinition, WindowLayer::system, WindowScope::session()))
        addTask(playerFinderTitle, true, false, finder);
    layoutDirty = true;
    // A copied bar still holds the original's button; clearing it first keeps that one from
    // staying when this bar has no such child.
    toggleFullscreen.reset();
    findChild("toggleFullscreen", toggleFullscreen);
    // Connected once only, or each switch would run the label handler twice. The label is also set
    // here, because the signal tells of later changes and not of the present mode.
    if (!isRestored()) {
        DisplaySettings& display = *DisplaySettings::instance();
        display.fullScreenChanged.connect(this, &TaskBar::updateFullscreenLabel);
        updateFullscreenLabel(display.fullScreen);
    }
    return Window::onRestored();
}

std::shared_ptr<TaskWindow> TaskBar::addTaskWindow(const std::string& title, bool blue)
{
    const std::shared_ptr<TaskWindow> tab = restoreTaskWindow(blue ? blueTabDefinition : yellowTabDefinition);
    if (!tab)
        return nullptr;
    tab->setText(title);
    // findTask compares this name, which stays the same when the tab's text follows its window.
    tab->name = title;
    tab->layer = WindowLayer::system;
    // layoutTasks reads the tab's width, so it has to fit its title before it is placed.
    tab->fitToContent();
    return tab;
}

void TaskBar::addTask(const std::string& title, bool blue, bool fixedTitle, const std::shared_ptr<Window>& window)
{
    const std::shared_ptr<TaskWindow> tab = addTaskWindow(title, blue);
    if (!tab)
        return;
    // Set before the tab's first update, which would otherwise replace a fixed title with the
    // window's name.
    tab->tracksWindowName = !fixedTitle;
    tab->setWindow(window);
    addChild(false, tab);
    tab->resized.connect(this, &TaskBar::layoutTasks);
    tasks.push_back(tab);
    layoutTasks();
}

bool TaskBar::findTask(const std::string& title, std::shared_ptr<TaskWindow>& out) const
{
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const auto& tab) { return tab->name == title; });
    if (found == tasks.end())
        return false;
    out = *found;
    return true;
}

void TaskBar::closeAllTasks()
{
    // The list is not touched here: each tab closes itself in its own update once its window is
    // removed, and the bar's update then drops it.
    for (const auto& tab : tasks)
        if (const std::shared_ptr<Window>& window = tab->getWindow())
            window->close();
}

void TaskBar::layoutTasks()
{
    // x is the right edge for the next tab. With a bar 800 wide, spacing 2 and tabs of 100 and 80,
    // the first sits at 700, x becomes 698 and the second sits at 618.
    int32_t x = size.x;
    for (const auto& tab : tasks) {
        tab->position = {x - tab->size.x, 0};
        tab->resetTransform();
        x -= tab->size.x + spacing;
    }
}

bool TaskBar::update(float seconds, const platform::Rect& parentRect)
{
    // The others keep their places until the next layout.
    std::erase_if(tasks, [](const auto& tab) { return tab->isRemovedInTree(); });
    if (layoutDirty) {
        layoutTasks();
        layoutDirty = false;
    }
    return Window::update(seconds, parentRect);
}

void TaskBar::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "globalChat")
            return openGlobalChat();
        if (commandName == "toggleFullscreen")
            return toggleFullScreen();
        if (commandName == "options")
            return openOptions();
    }
    Window::onCommand(type, commandName);
}

void TaskBar::openGlobalChat()
{
    std::shared_ptr<TaskWindow> open;
    // One global chat at a time: while its tab is listed, the command does nothing, even if the
    // chat window is hidden.
    if (findTask(globalChatTitle, open))
        return;
    const std::shared_ptr<ImChatControl> window = openImChatWindow(ImChatControl::definitionName);
    if (!window)
        return;
    const int roomId = ClientSession::instance()->globalChatRoomId;
    if (ChatClient* view = window->chatView())
        view->setRoomId(roomId);
    window->joined = true;
    window->setTitle("Global Chat");
    GameApp* app = GameApp::instance();
    // Without a connection the join is only traced; the window and its tab open all the same.
    if (app && app->conductor)
        app->conductor->send(std::make_shared<JoinChatRpc>(windowReceiver(*this), roomId), false);
    else
        Trace::print("no connection to join the global chat");
    addTask(globalChatTitle, false, true, window);
}

void TaskBar::toggleFullScreen()
{
    DisplaySettings& display = *DisplaySettings::instance();
    // Only a switch that happened is remembered.
    if (display.toggleFullScreen())
        Registry::instance()->setFullscreen(display.fullScreen);
}

void TaskBar::openOptions()
{
    // The task bar's options are the program's, not the game's.
    createWindow(optionsDefinition, WindowLayer::dialog, WindowScope::session());
}

void TaskBar::updateFullscreenLabel(bool fullScreen)
{
    // The label names the mode a click leads to, not the present one.
    if (toggleFullscreen)
        toggleFullscreen->setText(fullScreen ? "Windowed (F12)" : "Fullscreen (F12)");
}

int32_t TaskBar::topStrip() const
{
    // A docked panel has its top anchor unset and so covers nothing here. One anchored at 10 with
    // a height of 30 gives 40.
    if (!parent || parent->top == anchorUnset || !parent->isShownInTree() || parent->isRemovedInTree())
        return 0;
    return parent->top + parent->size.y;
}

void TaskBar::dockToBottom(bool docked)
{
    if (!parent)
        return;
    // One vertical anchor at a time: with both the panel stretched over the whole screen and
    // covered the game under its own colour.
    if (docked) {
        // Docking twice must not store the unset anchor as the place to return to.
        if (parent->top != anchorUnset)
            undockedTop = parent->top;
        parent->top = anchorUnset;
        parent->bottom = 0;
    } else {
        parent->top = undockedTop;
        parent->bottom = anchorUnset;
    }
    parent->applyAnchors();
}

} // namespace vx
