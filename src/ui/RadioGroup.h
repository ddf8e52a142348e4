#pragma once

#include "ui/WindowButton.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Keeps at most one of some window buttons selected: the buttons are descendants named in its
// `buttons` key, made sticky at restore, the one named by `initialSelection` selected (unless it is
// disabled). A click on one of them returns the others to enabled. Every command goes on to the
// parent, which learns the choice from the click.
class RadioGroup : public Window {
    VX_PERSISTABLE(RadioGroup)

public:
    static void bindFields(ObjectBinder<RadioGroup>& b);

    RadioGroup() = default;

    void onCommand(int type, const std::string& commandName) override;
    // Finds the members; a name of no descendant, or of one that is not a window button, is skipped.
    bool onRestored() override;

    std::string initialSelection;
    std::vector<std::string> buttons;
    std::vector<std::shared_ptr<WindowButton>> members;
};

} // namespace vx
