#include "brask/ui/WindowOpening.h"

#include "brask/io/PersistableFactory.h"
#include "brask/ui/WindowManager.h"

namespace vx {

std::shared_ptr<Window> createWindow(const std::string& definitionName, WindowLayer layer)
{
    std::shared_ptr<Window> window;
    if (!PersistableFactory::instance()->restore(definitionName, window) || !window)
        return nullptr;
    window->layer = layer;
    WindowManager::instance()->addWindow(false, window);
    return window;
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
