/*
 * Tries the three text window types in turn and gives the text to the first that matches.
 */
#include "app/screens/WindowText.h"

#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/TextWindowButton.h"

namespace vx {

bool setWindowText(Window& window, const std::string& text)
{
    if (auto* button = dynamic_cast<TextWindowButton*>(&window)) {
        button->setText(text);
        return true;
    }
    if (auto* label = dynamic_cast<TextControl*>(&window)) {
        label->setText(text);
        return true;
    }
    if (auto* direct = dynamic_cast<TextControlDr*>(&window)) {
        // Here the text is a plain member, written without a setter.
        direct->text = text;
        return true;
    }
    return false;
}

} // namespace vx
