#include "ui/PopupMenu.h"

#include "brask/InputEvent.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/VirtualDevice.h"
#include "ui/WindowCommandType.h"

#include <cctype>
#include <charconv>
#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(PopupMenu)
VX_REGISTER_PERSISTABLE(PopupMenu)

namespace {

// The number a name begins with, after white space ("12abc" reads as 12); false when it begins
// with none or the number does not fit.
bool leadingNumber(const std::string& text, int& out)
{
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc{} && end != first;
}

} // namespace

void PopupMenu::bindFields(ObjectBinder<PopupMenu>& b)
{
    b.bind("itemHeight", &PopupMenu::itemHeight)
        .bind("itemWidth", &PopupMenu::itemWidth)
        .bind("horizontalMargin", &PopupMenu::horizontalMargin)
        .bind("verticalMargin", &PopupMenu::verticalMargin)
        .bind("font", &PopupMenu::font)
        .base<Window>();
}

void PopupMenu::setItems(const std::vector<PopupMenuItem>& items)
{
    // Every item counts, also one whose button fails below.
    size = {itemWidth + 2 * horizontalMargin, static_cast<int>(items.size()) * itemHeight + 2 * verticalMargin};
    resetTransform();
    int row = 0;
    for (const auto& item : items) {
        std::shared_ptr<TextButton> button;
        if (!PersistableFactory::instance()->restore(buttonDefinition, button) || !button)
            continue;
        // A caption of its own for the menu's text (the factory's restore made one already; the
        // button keeps that one).
        button->onRestored();
        button->size = {itemWidth, itemHeight};
        button->resetTransform();
        button->position = {horizontalMargin, row * itemHeight + verticalMargin};
        button->resetTransform();
        if (button->textChild) {
            button->textChild->setFont(font);
            button->textChild->text = item.text;
        }
        button->name = std::to_string(item.id);
        buttons.push_back(button);
        addChild(false, button);
        ++row;
    }
}

void PopupMenu::choose(int id)
{
    selection.emit(id);
    if (virtualDevice) {
        InputEvent event;
        if (id != 0) {
            event.type = InputEvent::unitChosen;
            event.a = id;
            event.b = context;
        } else {
            event.type = InputEvent::hexChosen;
            event.a = hex.x;
            event.b = hex.y;
        }
        virtualDevice->queueEvent(event);
    }
    close();
}

void PopupMenu::onCommand(int type, const std::string& commandName)
{
    int id = 0;
    if (type == WindowCommandType::click && leadingNumber(commandName, id)) {
        choose(id);
        return;
    }
    Window::onCommand(type, commandName);
}

} // namespace vx
