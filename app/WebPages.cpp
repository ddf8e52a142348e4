#include "app/WebPages.h"

#include "app/PercentEncoding.h"
#include "brask/io/PersistableFactory.h"
#include "ui/BrowserDialog.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"

namespace vx {

namespace {

// The session key as a query value: characters other than letters, digits and "-._~" are
// percent-encoded, so that a key can never end the value or add a parameter.
std::string sessionKey()
{
    return percentEncoded(ClientSession::instance()->webSessionKey);
}

std::shared_ptr<BrowserDialog> openPage(const std::string& pagePath) { return openWebPage(makeSiteUrl(pagePath)); }

} // namespace

std::string makeSiteUrl(const std::string& pagePath)
{
    std::string url = ClientSession::instance()->siteBaseUrl;
    // An "http://" base is kept as it is: the browser dialog then refuses its pages, so the
    // session key is never sent in the clear.
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        url = "https://" + url;
    if (!pagePath.empty())
        url += "/" + pagePath;
    return url;
}

std::shared_ptr<BrowserDialog> openWebPage(const std::string& url)
{
    std::shared_ptr<BrowserDialog> dialog;
    if (!PersistableFactory::instance()->restore("ui/browserDlg", dialog) || !dialog)
        return nullptr;
    dialog->layer = WindowLayer::dialog;
    // A question: nothing behind it answers until it is answered, or it would stay over every
    // page opened meanwhile.
    dialog->wantsModal = true;
    // The session's: a web page opened during a game outlives it.
    WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
    dialog->url = url;
    return dialog;
}

std::shared_ptr<BrowserDialog> openGamesPage() { return openPage("games.php"); }
std::shared_ptr<BrowserDialog> openBuyPage() { return openPage("login.php?return=/player_buy.php&key=" + sessionKey()); }
std::shared_ptr<BrowserDialog> openAccountPage() { return openPage("login.php?return=/player.php&key=" + sessionKey()); }
std::shared_ptr<BrowserDialog> openRegisterPage() { return openPage("register.php"); }
std::shared_ptr<BrowserDialog> openResetPasswordPage() { return openPage("reset_password.php"); }
std::shared_ptr<BrowserDialog> openCoopLeaderboardPage() { return openPage("coop_leaderboard.php"); }
std::shared_ptr<BrowserDialog> openLearningCenterPage() { return openPage("learningcenter.php"); }
std::shared_ptr<BrowserDialog> openStarterShopPage() { return openPage("player_shop_starter.php?key=" + sessionKey()); }
std::shared_ptr<BrowserDialog> openHowToPlayPage() { return openPage("howtoplay.php"); }
std::shared_ptr<BrowserDialog> openCircuitPage() { return openPage("circuit.php"); }

} // namespace vx
