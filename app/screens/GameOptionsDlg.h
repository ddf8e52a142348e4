#pragma once

#include "ui/ButtonControl.h"
#include "brask/Signal.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Which game types a match search may give ("ui/home2/playOnline/freeToPlayOptions" and
// ".../payToPlayOptions"): four toggle buttons. The play online page reads the buttons when it
// asks for a match and stores the codes when the dialog is closed; the dialog sends nothing.
class GameOptionsDlg : public Window {
    VX_PERSISTABLE(GameOptionsDlg)

public:
    // The stored codes; 1 is 1v1 constructed and 2 is 1v1 sealed (not the buttons' order), as
    // the settings already written hold them.
    enum GameTypeOption { random2v2Sealed = 0, oneVsOneConstructed = 1, oneVsOneSealed = 2, ffa4 = 3 };
    // Button names by code.
    static constexpr std::array<const char*, 4> buttonNames{"random2v2Sealed", "1v1Constructed", "1v1Sealed", "ffa4"};

    static void bindFields(ObjectBinder<GameOptionsDlg>& b);

    // Finds the four buttons and the description texts and shows the key texts in them.
    bool onRestored() override;
    // "close" emits closed and then closes; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // The codes of the buttons that are on, in code order.
    std::vector<int> getSelectedGameTypes() const;
    // Each button on when its code is listed, off otherwise; unknown codes are ignored.
    void setSelectedGameTypes(const std::vector<int>& codes);
    // A toggle button in the selected state; false for a missing button.
    bool isOn(GameTypeOption option) const;

    std::string description;
    std::string description2;
    std::string ffaDescription;
    signal0 closed;

private:
    std::array<std::shared_ptr<ButtonControl>, 4> buttons;
};

} // namespace vx
