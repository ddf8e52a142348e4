/*
 * Turns the pages of a picture briefing. A click on "previous" or "next" moves pageIndex by one
 * and calls showPage, which gives the panel a new texture and sets both buttons for the new
 * position.
 */
#include "app/screens/Briefing.h"

#include "ui/WindowCommandType.h"
#include "ui/WindowTexture.h"

#include <memory>

namespace vx {

VX_DEFINE_PERSISTABLE(Briefing)
VX_REGISTER_PERSISTABLE(Briefing)

void Briefing::showPage()
{
    const auto count = static_cast<int32_t>(pages.size());
    auto page = std::make_shared<WindowTexture>();
    page->dim = Vector2i{1024, 1024};
    // Set before the texture, because setTexture maps this rectangle.
    page->setSourceRect(platform::Rect{0, 0, size.x, size.y});
    // With no pages, or an index outside them, the visual is left without a texture and the vector
    // is not read.
    if (pageIndex >= 0 && pageIndex < count)
        page->setTexture(pages[static_cast<size_t>(pageIndex)]); // also maps the source rectangle
    setVisual(page);
    // Made here rather than restored: it needs the window manager's quad to draw at all.
    page->onRestored();

    if (previous)
        previous->setEnabled(pageIndex > 0);
    // With 3 pages, index 0 enables only "next", 1 enables both and 2 only "previous". With no
    // pages count - 1 is -1, so index 0 enables neither.
    if (next)
        next->setEnabled(pageIndex < count - 1);
}

void Briefing::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "previous") {
        --pageIndex;
        showPage();
        return;
    }
    if (type == WindowCommandType::click && childName == "next") {
        ++pageIndex;
        showPage();
        return;
    }
    Window::onCommand(type, childName);
}

bool Briefing::onRestored()
{
    findChild("previous", previous);
    findChild("next", next);
    findChild("briefingClose", briefingClose);
    for (const auto* button : {&previous, &next, &briefingClose})
        if (*button)
            (*button)->fitToContent();
    return Window::onRestored();
}

} // namespace vx
