#pragma once

#include "brask/Signal.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// A message with an OK button, or OK and Cancel, restored from "ui/okMessageDialog" or
// "ui/okCancelMessageDialog". The opener connects to the signals; each fires before the dialog
// starts to close, so a handler still finds it open. While it has the keys, none reaches the
// windows behind it.
class MessageDialog : public Window {
    VX_PERSISTABLE(MessageDialog)

public:
    static void bindFields(ObjectBinder<MessageDialog>& b);

    MessageDialog() = default;

    // Enter: okSignal, then close. Every key is taken.
    bool onKeyDown(const InputEvent& event) override;
    // Clicks from "ok" and "cancel"; anything else goes on to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // The label becomes the last child; a definition without one keeps the dialog without a
    // label (traced).
    bool onRestored() override;
    // A message longer than the label holds makes the label and the dialog taller, and moves what
    // lies below the label (the buttons) down with them, so that the message is shown whole.
    void fitText();

    signal0 okSignal;
    signal0 cancelSignal;
    // The label that shows the message.
    std::shared_ptr<TextControl> text;
};

} // namespace vx
