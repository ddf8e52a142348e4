#pragma once

#include <memory>
#include <string>

namespace vx {

class BrowserDialog;

// The pages of the game's web site that the client offers to open in the browser. Addresses are
// made from the session's site address; pages that need a logged-in site session carry the
// session's key, so the browser dialog opens only https pages of the site's host.

// The site address with "https://" in front unless it begins with "http://" or "https://", then
// "/" and the page path when there is one.
std::string makeSiteUrl(const std::string& pagePath);
// Shows the browser dialog ("ui/browserDlg", dialog layer) offering the address; empty, with
// nothing shown, when the definition cannot be restored.
std::shared_ptr<BrowserDialog> openWebPage(const std::string& url);

std::shared_ptr<BrowserDialog> openGamesPage();
std::shared_ptr<BrowserDialog> openBuyPage();
std::shared_ptr<BrowserDialog> openAccountPage();
std::shared_ptr<BrowserDialog> openRegisterPage();
std::shared_ptr<BrowserDialog> openResetPasswordPage();
std::shared_ptr<BrowserDialog> openCoopLeaderboardPage();
std::shared_ptr<BrowserDialog> openLearningCenterPage();
std::shared_ptr<BrowserDialog> openStarterShopPage();
std::shared_ptr<BrowserDialog> openHowToPlayPage();
std::shared_ptr<BrowserDialog> openCircuitPage();

} // namespace vx
