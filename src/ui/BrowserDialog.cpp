#include "ui/BrowserDialog.h"

#include "brask/Trace.h"
#include "platform/Platform.h"
#include "ui/DialogKeys.h"
#include "ui/ShowMessageDialog.h"
#include "ui/SiteAddress.h"
#include "ui/WindowCommandType.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(BrowserDialog)
VX_REGISTER_PERSISTABLE(BrowserDialog)

bool BrowserDialog::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter)
        openUrl();
    else if (event.a == dialogkeys::escape)
        close();
    return true;
}

void BrowserDialog::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "ok")
        openUrl();
    else if (type == WindowCommandType::click && commandName == "cancel")
        close();
    else
        Window::onCommand(type, commandName);
}

void BrowserDialog::openUrl()
{
    // The address comes from screens and the server: only pages of our own site over https go
    // to the browser, and never through a shell.
    if (isSiteAddress(url, ClientSession::instance()->siteHost())) {
        if (!platform::Platform::instance().urlOpener().open(url)) {
            Trace::print("the browser could not be started for %s", addressForTrace(url).c_str());
            // Said, not only traced: the player would otherwise wait for a page that never comes.
            // The address without its query, which may carry the session's key.
            showMessageDialog(messagekind::ok, std::string(noBrowserMessage) + "\n" + addressForTrace(url), true,
                WindowScope::session());
        }
    } else {
        Trace::print("refused to open %s: not an https page of the game's site", addressForTrace(url).c_str());
    }
    close();
}

} // namespace vx
