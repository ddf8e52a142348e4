#pragma once

#include "ui/OverlayButton.h"
#include "brask/Signal.h"

#include <cstdint>
#include <string>

namespace vx {

// One card as a small clickable icon: the slot control of the card tray and the card panel. It
// holds the card's code and reports to its container only through its three signals: the mouse
// came over a card, the mouse left, the card was clicked. Without a card it is closed and can
// be neither pointed at nor clicked.
class CardControl : public OverlayButton {
    VX_PERSISTABLE(CardControl)

public:
    template <BinderOf<CardControl> Binder>
    static void bindFields(Binder& b) { b.template base<OverlayButton>(); }

    CardControl() = default;

    // Shows the card's icon and opens the control; "" or a card without definition closes it
    // (the name is kept) and answers false.
    bool setCard(const std::string& name);

    // Over a card: `mouseOn`, then the highlight when enabled. Without a card: nothing.
    void onMouseOverStart() override;
    // Always `mouseOff`, then the normal state when enabled.
    void onMouseOffStart() override;
    // When enabled: "activate", the input handlers popped to "base", then `clicked`; no command
    // goes to the parent.
    void click() override;

    signal2<const std::string&, int> clicked;
    signal1<const std::string&> mouseOn;
    signal0 mouseOff;
    std::string cardName;
    // The control's place in its container; -1 until a container sets it.
    int32_t slotIndex = -1;
};

} // namespace vx
