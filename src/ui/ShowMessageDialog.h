#pragma once

#include "ui/MessageDialog.h"
#include "ui/WindowScope.h"

#include <memory>
#include <string>

namespace vx {

// The kinds of the standard message box.
namespace messagekind {
inline constexpr int ok = 0;       // "ui/okMessageDialog": OK only
inline constexpr int okCancel = 1; // "ui/okCancelMessageDialog": OK and Cancel
} // namespace messagekind

// Restores the message box of the kind with the text in its label, on the dialog layer, modal as
// asked, without adding it anywhere: callers that want the answer connect to its signals and add
// it themselves, with its scope. Empty for an unknown kind or a definition that cannot be restored.
std::shared_ptr<MessageDialog> makeMessageDialog(int kind, const std::string& text, bool modal);
// makeMessageDialog, added to the window manager with the scope at once.
std::shared_ptr<MessageDialog> showMessageDialog(int kind, const std::string& text, bool modal,
                                                 const WindowScope& scope);

} // namespace vx
