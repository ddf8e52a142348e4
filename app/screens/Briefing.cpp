#include "app/screens/Briefing.h"

#include "brask/ui/WindowTexture.h"

#include <memory>

namespace vx {

VX_REGISTER_PERSISTABLE(Briefing)

void Briefing::showPage()
{
    const auto count = static_cast<int32_t>(pages.size());
    auto page = std::make_shared<WindowTexture>();
    page->dim = Vector2i{1024, 1024};
    page->setSourceRect(platform::Rect{0, 0, size.x, size.y});
    if (currentPage >= 0 && currentPage < count)
        page->setTexture(pages[static_cast<size_t>(currentPage)]); // also maps the source rectangle
    setVisual(page);
    // Made here rather than restored: it needs the window manager's quad to draw at all.
    page->onRestored();

    std::shared_ptr<Window> button;
    if (findChild("previous", button) && button)
        button->setEnabled(currentPage > 0);
    if (findChild("next", button) && button)
        button->setEnabled(currentPage < count - 1);
}

} // namespace vx
