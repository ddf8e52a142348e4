#pragma once

#include "ui/Layout.h"
#include "ui/TextButton.h"

#include <list>
#include <memory>

namespace vx {

// A row (or any arrangement of its Layout) of text buttons of which one is selected: the bar
// adopts the buttons of its `buttons` key as its children, puts them in radio mode, selects the
// first and moves the selection to the one clicked. It has no signal of its own: every command
// goes on to the parent, which learns the choice from the click (0 and the button's name).
class RadioBar : public Layout {
    VX_PERSISTABLE(RadioBar)

public:
    static void bindFields(ObjectBinder<RadioBar>& b);

    RadioBar() = default;

    // A click moves the selection; every command then goes to the parent unchanged.
    void onCommand(int type, const std::string& commandName) override;
    // Adopts the buttons when the definition gave no children.
    bool onRestored() override;

    std::list<std::shared_ptr<TextButton>> buttons;
    std::shared_ptr<TextButton> selected;
};

} // namespace vx
