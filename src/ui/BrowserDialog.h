#pragma once

#include "ui/Window.h"

#include <string>

namespace vx {

// Asks whether a page of the game's web site is to be opened in the browser; restored from
// "ui/browserDlg", after which the opener sets the address. Confirming opens it and closes the
// dialog, cancelling only closes it.
class BrowserDialog : public Window {
    VX_PERSISTABLE(BrowserDialog)

public:
    // Said when the system starts no browser for the page, with the page's address below it.
    static constexpr const char* noBrowserMessage = "No web browser could be started to open the page:";

    template <BinderOf<BrowserDialog> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    BrowserDialog() = default;

    // Enter opens, Escape closes; every key is taken.
    bool onKeyDown(const InputEvent& event) override;
    // Clicks from "ok" and "cancel"; anything else goes on to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // Hands the address to the platform's URL opener when it is an https page of the site's
    // host (ClientSession), refuses it with a trace line otherwise; closes either way.
    void openUrl();

    std::string url;
};

} // namespace vx
