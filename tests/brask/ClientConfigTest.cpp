/*
 * Checks how the ClientConfig getters turn stored settings into hosts, an update address, timeouts
 * and a port. The tests write a value through Registry, or straight into the platform's settings
 * store, and call the static getter again, so a changed setting has to show at the next call. Each
 * test creates its PlatformGuard before it touches the registry or the store. The checks of
 * built-in values come before the writes, because later steps build on the settings that earlier
 * steps left behind.
 */
#include "brask/ClientConfig.h"

#include "brask/Registry.h"
#include "platform/Platform.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vx;

namespace {

TEST(ClientConfig, BuiltInDefaultsStandUntilTheSettingsNameOtherHosts)
{
    test::PlatformGuard guard;
    Registry& registry = *Registry::instance();

    EXPECT_EQ(ClientConfig::serverHost(), ClientConfig::defaultServerHost);
    EXPECT_EQ(ClientConfig::campaignHost(), ClientConfig::defaultCampaignHost);
    EXPECT_EQ(ClientConfig::siteHost(), ClientConfig::defaultServerHost);
    EXPECT_EQ(ClientConfig::caFile(), "");
    EXPECT_EQ(ClientConfig::tlsSettings().caFile, "");

    // The site follows a server host of the user's own, until it is set itself.
    ASSERT_TRUE(registry.writeString("game.private.test", "serverHost"));
    ASSERT_TRUE(registry.writeString("campaign.private.test", "campaignHost"));
    ASSERT_TRUE(registry.writeString("/etc/vantorix/ca.pem", "caFile"));
    EXPECT_EQ(ClientConfig::serverHost(), "game.private.test");
    EXPECT_EQ(ClientConfig::campaignHost(), "campaign.private.test");
    EXPECT_EQ(ClientConfig::siteHost(), "game.private.test");
    EXPECT_EQ(ClientConfig::tlsSettings().caFile, "/etc/vantorix/ca.pem");
    ASSERT_TRUE(registry.writeString("www.private.test", "siteHost"));
    EXPECT_EQ(ClientConfig::siteHost(), "www.private.test");

    // An empty text names no host.
    ASSERT_TRUE(registry.writeString("", "serverHost"));
    // Going back to the built-in host shows that a stored empty text counts the same as no
    // setting.
    EXPECT_EQ(ClientConfig::serverHost(), ClientConfig::defaultServerHost);
}

TEST(ClientConfig, UpdateSettingsFollowTheSiteAndTakeOnlyPositiveNumbers)
{
    test::PlatformGuard guard;
    Registry& registry = *Registry::instance();
    // The timeouts count only when stored as numbers, and writeString() takes text, so they are
    // put into the store directly.
    auto& store = platform::Platform::instance().settingsStore();

    EXPECT_EQ(ClientConfig::clientCheckUrl(), "https://play.vantorix.net/clientCheck/");
    EXPECT_EQ(ClientConfig::updateConnectTimeout(), 15u);
    EXPECT_EQ(ClientConfig::updateStallTimeout(), 30u);

    ASSERT_TRUE(registry.writeString("www.private.test", "siteHost"));
    EXPECT_EQ(ClientConfig::clientCheckUrl(), "https://www.private.test/clientCheck/");
    ASSERT_TRUE(registry.writeString("https://updates.private.test/check/", "ClientCheckURL"));
    EXPECT_EQ(ClientConfig::clientCheckUrl(), "https://updates.private.test/check/");

    ASSERT_TRUE(store.set("updateConnectTimeout", platform::SettingsValue::ofNumber(1)));
    ASSERT_TRUE(store.set("updateStallTimeout", platform::SettingsValue::ofNumber(2)));
    EXPECT_EQ(ClientConfig::updateConnectTimeout(), 1u);
    EXPECT_EQ(ClientConfig::updateStallTimeout(), 2u);
    // No limit at all is never what the user meant: 0 and texts give the defaults.
    ASSERT_TRUE(store.set("updateConnectTimeout", platform::SettingsValue::ofNumber(0)));
    ASSERT_TRUE(store.set("updateStallTimeout", platform::SettingsValue::ofText("5")));
    EXPECT_EQ(ClientConfig::updateConnectTimeout(), 15u);
    EXPECT_EQ(ClientConfig::updateStallTimeout(), 30u);
}

TEST(ClientConfig, TheServerPortIsANumberFromOneTo65535)
{
    test::PlatformGuard guard;
    auto& store = platform::Platform::instance().settingsStore();
    EXPECT_EQ(ClientConfig::serverPort(), 1178u);
    struct Case {
        platform::SettingsValue value;
        uint16_t port;
    };
    // The cases stand on both sides of the upper limit: 65535 is taken, while 65536 gives 1178
    // instead of wrapping to 0 in 16 bits. The text "4443" is refused although the number 4443 is
    // accepted, so the stored type matters as well as the digits.
    for (const Case& c : std::vector<Case>{{platform::SettingsValue::ofNumber(4443), 4443},
             {platform::SettingsValue::ofNumber(65535), 65535}, {platform::SettingsValue::ofNumber(65536), 1178},
             {platform::SettingsValue::ofNumber(0), 1178}, {platform::SettingsValue::ofText("4443"), 1178}}) {
        ASSERT_TRUE(store.set("serverPort", c.value));
        EXPECT_EQ(ClientConfig::serverPort(), c.port) << c.value.number;
    }
}

} // namespace
