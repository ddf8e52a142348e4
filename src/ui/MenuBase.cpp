#include "ui/MenuBase.h"

#include "brask/io/PersistableFactory.h"

namespace vx {

void MenuBase::requestPush(const std::shared_ptr<MenuBase>& page)
{
    if (!page)
        return;
    requestedPage = page;
    pushRequested = true;
}

void MenuBase::requestPush(const std::string& definitionName)
{
    // Restored aside, so that a failure (the factory traces it) cannot replace a pending page by a
    // half-read one or by nothing.
    std::shared_ptr<MenuBase> page;
    if (PersistableFactory::instance()->restore(definitionName, page) && page)
        requestPush(page);
}

bool MenuBase::takeRequest(std::shared_ptr<MenuBase>& page)
{
    page = std::move(requestedPage);
    requestedPage.reset();
    pushRequested = false;
    return popRequested;
}

} // namespace vx
