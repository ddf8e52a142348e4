#include "ui/ComboBox.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

#include <algorithm>
#include <utility>

namespace vx {

VX_DEFINE_PERSISTABLE(ComboBox)
VX_REGISTER_PERSISTABLE(ComboBox)

void ComboBox::bindFields(ObjectBinder<ComboBox>& b)
{
    b.bind("down", &ComboBox::down)
        .bind("current", &ComboBox::current)
        .bind("backdrop", &ComboBox::backdrop)
        .bind("font", &ComboBox::font)
        .bind("defaultChoice", &ComboBox::defaultChoice)
        .bind("choices", &ComboBox::choices)
        .bind("choiceButtonPrototype", &ComboBox::choiceButtonPrototype)
        .base<Control>();
}

void ComboBox::setChoices(std::vector<std::string> newChoices, int selected)
{
    for (const auto& button : choiceButtons) {
        button->close();
        // Hidden windows are not updated, so a hidden button's close would never end and it
        // would stay in the backdrop for good: it goes at the backdrop's next update instead.
        if (!button->show)
            button->removed = true;
    }
    choiceButtons.clear();
    choices = std::move(newChoices);

    const int rowHeight = choiceButtonPrototype->size.y;
    const int width = size.x;
    backdrop->size = {width, rowHeight * static_cast<int>(choices.size())};
    backdrop->resetTransform();
    backdrop->position = {0, size.y};
    backdrop->resetTransform();
    // The parent draws the combo box last, so that the list lies over its siblings.
    moveToFront = true;

    int y = 0;
    for (const auto& text : choices) {
        auto button = std::dynamic_pointer_cast<ButtonControl>(std::shared_ptr<Persistable>(choiceButtonPrototype->clone()));
        if (!button)
            continue;
        button->size = {width, rowHeight};
        button->resetTransform();
        button->position = {0, y};
        button->resetTransform();
        button->onRestored();
        button->setShown(listOpen, false);
        button->name = text;
        backdrop->addChild(false, button);

        auto label = std::make_shared<TextControl>();
        label->size = {width, rowHeight};
        label->position = {2, 2};
        label->text = text;
        label->clickThrough = true;
        label->setFont(font);
        label->onRestored();
        button->addChild(false, label);

        choiceButtons.push_back(button);
        y += rowHeight;
    }

    // Compared unsigned, so a negative index counts as out of range.
    if (static_cast<size_t>(static_cast<unsigned>(selected)) < choices.size())
        current->setText(choices[static_cast<size_t>(selected)]);
    currentIndex = selected;
}

bool ComboBox::selectChoice(const std::string& text)
{
    const auto found = std::find(choices.begin(), choices.end(), text);
    if (found == choices.end())
        return false;
    listOpen = false;
    moveToFront = true;
    backdrop->moveToFront = true;
    backdrop->clearPendingEvents();
    backdrop->executeEvent("close");
    for (const auto& button : choiceButtons) {
        button->clearPendingEvents();
        button->executeEvent("close");
    }
    current->setText(text);
    currentIndex = static_cast<int>(found - choices.begin());
    return true;
}

void ComboBox::showList(bool open)
{
    moveToFront = true;
    backdrop->moveToFront = true;
    backdrop->setShown(open, false);
    for (const auto& button : choiceButtons)
        button->setShown(open, false);
}

void ComboBox::setEnabled(bool enable)
{
    if (down)
        down->setEnabled(enable);
}

void ComboBox::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        // The choice test comes first: a choice named "down" is selected, not toggled.
        if (selectChoice(commandName)) {
            selectionChanged.emit();
            return;
        }
        if (commandName == "down") {
            listOpen = !listOpen;
            showList(listOpen);
            return;
        }
    }
    Window::onCommand(type, commandName);
}

bool ComboBox::onRestored()
{
    // Every part is needed: the list hangs off the backdrop and its rows are the prototype's height.
    for (const auto& [key, missing] : {std::pair{"current", !current}, std::pair{"down", !down},
             std::pair{"backdrop", !backdrop}, std::pair{"choiceButtonPrototype", !choiceButtonPrototype}}) {
        if (missing) {
            Trace::print("combo box %s has no %s", name.c_str(), key);
            return false;
        }
    }
    addChild(false, current);
    addChild(false, down);
    addChild(false, backdrop);
    backdrop->clearPendingEvents();
    backdrop->executeEvent("close");
    setChoices(choices, defaultChoice);
    return Control::onRestored();
}

} // namespace vx
