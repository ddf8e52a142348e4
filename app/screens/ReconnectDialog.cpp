#include "app/screens/ReconnectDialog.h"

#include "brask/Trace.h"
#include "brask/ui/TextControl.h"

#include <memory>

namespace vx {

VX_REGISTER_PERSISTABLE(ReconnectDialog)

void ReconnectDialog::setStatusText(const std::string& text)
{
    std::shared_ptr<TextControl> status;
    if (findChild("status", status) && status)
        status->setText(text);
    else
        Trace::print("reconnect dialog %s has no status text", name.c_str());
}

std::string ReconnectDialog::statusText() const
{
    std::shared_ptr<TextControl> status;
    return findChild("status", status) && status ? status->text : std::string();
}

} // namespace vx
