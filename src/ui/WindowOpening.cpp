#include "ui/WindowOpening.h"

namespace vx {

std::shared_ptr<Window> createWindow(const std::string& definitionName, WindowLayer layer, const WindowScope& scope)
{
    return openDialog<Window>(definitionName, scope, layer);
}

bool openWindowByPath(const std::string& path, const WindowScope& scope)
{
    std::shared_ptr<Window> window;
    if (!PersistableFactory::instance()->restore(path, window) || !window)
        return false;
    // setShown drops the queued events, shows at full alpha, tells a parent and runs "open".
    window->setShown(true, false);
    WindowManager::instance()->addWindow(false, window, scope);
    return true;
}

bool restoreDefinedObject(const std::string& definitionName, std::shared_ptr<MenuBase>& out)
{
    std::shared_ptr<MenuBase> page;
    if (!PersistableFactory::instance()->restore(definitionName, page) || !page)
        return false;
    out = std::move(page);
    return true;
}

} // namespace vx
