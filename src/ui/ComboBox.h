#pragma once

#include "ui/ButtonControl.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/OverlayButton.h"
#include "brask/Signal.h"
#include "ui/TextControl.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// A drop-down choice: the `current` label shows the chosen text, the `down` button opens and
// closes the list, and the list is the `backdrop` panel directly below the control holding one
// button per choice, cloned from `choiceButtonPrototype` and named by its text. The four parts
// come from the definition; a definition without one of them is refused.
class ComboBox : public Control {
    VX_PERSISTABLE(ComboBox)

public:
    static void bindFields(ObjectBinder<ComboBox>& b);

    ComboBox() = default;

    // Replaces the choices, rebuilds the list (the new buttons take its open or closed state) and
    // shows the choice at selected, when there is one; currentIndex takes selected in any case.
    void setChoices(std::vector<std::string> newChoices, int selected);
    // Makes the first choice of exactly this text the current one and closes the list; false,
    // with nothing changed, when no choice has it. Emits nothing.
    bool selectChoice(const std::string& text);
    void showList(bool open);

    // Goes to the `down` button: a disabled combo box cannot be opened, while code still works.
    void setEnabled(bool enable) override;
    // A click from a choice selects it and emits selectionChanged; one from "down" opens or closes
    // the list; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    bool onRestored() override;

    bool isListOpen() const { return listOpen; }
    const std::vector<std::shared_ptr<ButtonControl>>& getChoiceButtons() const { return choiceButtons; }

    // Emitted after the player picked a choice in the open list.
    signal0 selectionChanged;
    std::shared_ptr<TextControl> current;
    int currentIndex = 0;
    std::shared_ptr<OverlayButton> down;
    std::shared_ptr<Window> backdrop;
    int defaultChoice = 0;
    std::vector<std::string> choices;
    std::shared_ptr<ButtonControl> choiceButtonPrototype;
    std::shared_ptr<Font> font;

private:
    std::vector<std::shared_ptr<ButtonControl>> choiceButtons;
    bool listOpen = false;
};

} // namespace vx
