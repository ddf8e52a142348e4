#pragma once

#include "ui/MessageDialog.h"

#include <memory>
#include <string>

namespace vx {

// The kinds of the standard message box.
namespace messagekind {
inline constexpr int ok = 0;       // "ui/okMessageDialog": OK only
inline constexpr int okCancel = 1; // "ui/okCancelMessageDialog": OK and Cancel
} // namespace messagekind

// Restores the message box of the kind with the text in its label, on the dialog layer, modal as
// asked, and adds it to the window manager when addToScreen is set. Callers that want the answer
// pass addToScreen false, connect to its signals and add it themselves. Empty for an unknown kind
// or a definition that cannot be restored.
std::shared_ptr<MessageDialog> showMessageDialog(int kind, const std::string& text, bool modal, bool addToScreen);

} // namespace vx
