#include "brask/ClientConfig.h"

#include "brask/Registry.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ClientConfig::serverHost(), ClientConfig::defaultServerHost);
}

} // namespace
