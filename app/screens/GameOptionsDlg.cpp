/*
 * Maps four toggle buttons to game type codes and back, with the array index serving as the code
 * throughout. The buttons are found by name at restore, so a selection can be applied only after
 * that; before it each entry is null and is skipped. Closing emits a signal while the buttons can
 * still be read.
 */
#include "app/screens/GameOptionsDlg.h"

#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(GameOptionsDlg)
VX_REGISTER_PERSISTABLE(GameOptionsDlg)

void GameOptionsDlg::bindFields(ObjectBinder<GameOptionsDlg>& b)
{
    b.bind("description", &GameOptionsDlg::description)
        .bind("description2", &GameOptionsDlg::description2)
        .bind("ffaDescription", &GameOptionsDlg::ffaDescription)
        .base<Window>();
}

bool GameOptionsDlg::onRestored()
{
    // The index is the stored code, so the order of buttonNames must not change, or saved choices
    // would select other buttons.
    for (size_t code = 0; code < buttons.size(); ++code)
        findChild(buttonNames[code], buttons[code]);
    // "ffaText" is optional; the two descriptions are not.
    for (auto [childName, text] : {std::pair{"description", &description}, std::pair{"description2", &description2},
             std::pair{"ffaText", &ffaDescription}}) {
        // A fresh pointer for each pair keeps a missing child from writing into the control found
        // before it.
        std::shared_ptr<TextControlDr> control;
        if (findChild(childName, control) && control)
            control->text = *text;
    }
    return Window::onRestored();
}

void GameOptionsDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "close") {
        // The page stores the choice before the dialog's own "close" event is posted.
        closed.emit();
        close();
        return;
    }
    Window::onCommand(type, commandName);
}

bool GameOptionsDlg::isOn(GameTypeOption option) const
{
    const auto& button = buttons[static_cast<size_t>(option)];
    // The selected state counts only on a toggle button.
    return button && button->toggle && button->getState() == ButtonState::selected;
}

std::vector<int> GameOptionsDlg::getSelectedGameTypes() const
{
    std::vector<int> codes;
    for (int code = 0; code < static_cast<int>(buttons.size()); ++code)
        if (isOn(static_cast<GameTypeOption>(code)))
            codes.push_back(code);
    return codes;
}

void GameOptionsDlg::setSelectedGameTypes(const std::vector<int>& codes)
{
    // The loop runs over the buttons, not the given codes: {1, 3, 7} selects buttons 1 and 3, sets
    // 0 and 2 back to enabled, and never looks at 7. Duplicates change nothing.
    for (int code = 0; code < static_cast<int>(buttons.size()); ++code) {
        if (!buttons[static_cast<size_t>(code)])
            continue;
        const bool on = std::find(codes.begin(), codes.end(), code) != codes.end();
        buttons[static_cast<size_t>(code)]->setState(on ? ButtonState::selected : ButtonState::enabled);
    }
}

} // namespace vx
