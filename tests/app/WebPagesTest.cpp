/*
 * Checks how web page addresses are built from the session's site address and key, and how they
 * get from a page function to the browser. A page function returns a dialog that holds the
 * address; calling openUrl on it either passes the address on to a list the tests read or refuses
 * it. The session is a singleton, so the fixture fills its two fields before a test and empties
 * them afterwards.
 */
#include "app/WebPages.h"

#include "AppWindowsTest.h"
#include "ui/BrowserDialog.h"
#include "world/services/ClientSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class WebPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        // No scheme here, so the addresses built from it start with https.
        session.siteBaseUrl = "play.vantorix.test";
        session.webSessionKey = "Ks9";
    }
    void TearDown() override
    {
        // The session outlives the fixture, so values left here would reach later tests in the
        // same process.
        session.siteBaseUrl.clear();
        session.webSessionKey.clear();
    }
    const std::vector<std::string>& opened() { return windows.graphics.guard.urlOpener().opened(); }

    AppWindows windows;
    ClientSession& session = *ClientSession::instance();
};

TEST_F(WebPagesTest, SiteAddressesGetHttpsUnlessTheyHaveAScheme)
{
    struct Case {
        const char* base;
        const char* page;
        const char* url;
    };
    // An empty page adds no slash after the host, and a query such as ?x=1 is kept as written.
    const Case cases[] = {
        {"h", "", "https://h"},
        {"h", "games.php", "https://h/games.php"},
        {"http://h", "", "http://h"},
        {"http://h", "a.php", "http://h/a.php"},
        {"https://h", "a.php?x=1", "https://h/a.php?x=1"},
    };
    for (const Case& c : cases) {
        session.siteBaseUrl = c.base;
        EXPECT_EQ(makeSiteUrl(c.page), c.url) << c.base << " " << c.page;
    }
}

TEST_F(WebPagesTest, EachPageOpensTheBrowserDialogAndThenTheBrowserOnItsAddress)
{
    using Open = std::function<std::shared_ptr<BrowserDialog>()>;
    const std::string site = "https://play.vantorix.test/";
    const std::vector<std::pair<Open, std::string>> pages = {
        {openGamesPage, "games.php"},
        {openBuyPage, "login.php?return=/player_buy.php&key=Ks9"},
        {openAccountPage, "login.php?return=/player.php&key=Ks9"},
        {openRegisterPage, "register.php"},
        {openResetPasswordPage, "reset_password.php"},
        {openCoopLeaderboardPage, "coop_leaderboard.php"},
        {openLearningCenterPage, "learningcenter.php"},
        {openStarterShopPage, "player_shop_starter.php?key=Ks9"},
        {openHowToPlayPage, "howtoplay.php"},
        {openCircuitPage, "circuit.php"},
    };
    // Grows by one address a page, so the comparison that ends each round also catches a page
    // opened twice or out of order.
    std::vector<std::string> expected;
    for (const auto& [open, page] : pages) {
        SCOPED_TRACE(page);
        const std::shared_ptr<BrowserDialog> dialog = open();
        ASSERT_TRUE(dialog) << windows.trace();
        EXPECT_EQ(dialog->url, site + page);
        EXPECT_EQ(dialog->layer, WindowLayer::dialog);
        EXPECT_THAT(windows.shown<BrowserDialog>(), ElementsAre(dialog));
        dialog->openUrl(); // the player confirms
        windows.settle();
        EXPECT_THAT(windows.shown<BrowserDialog>(), IsEmpty());
        expected.push_back(site + page);
        EXPECT_EQ(opened(), expected);
    }
}

TEST_F(WebPagesTest, TheSessionKeyIsSentOnlyOverHttpsAndNeverTraced)
{
    session.webSessionKey = "s3cret&return=/evil.php#x";
    // A key that would add parameters is encoded as one value.
    auto dialog = openAccountPage();
    ASSERT_TRUE(dialog);
    // Inside the key & becomes %26, = becomes %3D, / becomes %2F and # becomes %23; the page's own
    // separators stay plain.
    EXPECT_EQ(dialog->url, "https://play.vantorix.test/login.php?return=/player.php&key=s3cret%26return%3D%2Fevil.php%23x");
    dialog->openUrl();
    ASSERT_EQ(opened().size(), 1u);

    // An http site keeps its scheme, and the dialog refuses its pages rather than send the key in
    // the clear.
    session.siteBaseUrl = "http://play.vantorix.test";
    session.webSessionKey = "s3cret";
    // The games page carries no key but is refused as well, so the refusal does not depend on a
    // key.
    for (const auto& open : {openBuyPage, openAccountPage, openStarterShopPage, openGamesPage}) {
        dialog = open();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->url.starts_with("http://play.vantorix.test/"));
        dialog->openUrl();
    }
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_NE(windows.trace().find("refused to open http://play.vantorix.test/login.php"), std::string::npos)
        << windows.trace();
    // Both keys begin with this text, so one search covers the encoded key and the plain one.
    EXPECT_EQ(windows.trace().find("s3cret"), std::string::npos) << windows.trace();
}

} // namespace
