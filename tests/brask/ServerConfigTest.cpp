/*
 * Checks the server settings as a persistable object: made by class name through the factory,
 * written to the text document form, read back, and cloned. filled() supplies the sample values
 * for the write, clone and trace cases, while the expected document spells them out again as text.
 * The last case makes both readers and writer handle the password and then searches the captured
 * debug output for it.
 */
#include "brask/ServerConfig.h"

#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// The literal documents below repeat this text by hand, and the trace test searches for a piece of
// it, so all of them have to change together.
const char* const password = "site-Pa55-known";

ServerConfig filled()
{
    ServerConfig config;
    config.tesseraHost = "play.example.test";
    config.tesseraPort = 1178;
    config.clientCheckUrl = "https://www.example.test/clientCheck/";
    config.siteUser = "webuser";
    config.sitePassword = password;
    return config;
}

TEST(ServerConfig, IsRegisteredAndStartsEmpty)
{
    std::shared_ptr<ServerConfig> config;
    ASSERT_TRUE(PersistableFactory::instance()->createByClassName("ServerConfig", config));
    EXPECT_STREQ(config->getClassName(), "ServerConfig");
    EXPECT_EQ(config->tesseraHost, "");
    EXPECT_EQ(config->tesseraPort, 0);
    EXPECT_EQ(config->clientCheckUrl, "");
    EXPECT_EQ(config->siteUser, "");
    EXPECT_EQ(config->sitePassword, "");
}

TEST(ServerConfig, WritesItsFiveKeysInOrderAndReadsThemBack)
{
    ServerConfig config = filled();
    // The match is exact, so it fixes the key order, the tabs, the quotes around strings but not
    // around the port, and the lack of a line break after the closing brace.
    const std::string document = test::documentOf(config);
    EXPECT_EQ(document,
        "A0\nobject ServerConfig\n{\n\tTesseraHost = \"play.example.test\";\n\tTesseraPort = 1178;\n"
        "\tClientCheckURL = \"https://www.example.test/clientCheck/\";\n\tSiteUser = \"webuser\";\n"
        "\tSitePassword = \"site-Pa55-known\";\n}");

    ServerConfig read;
    ASSERT_TRUE(DocumentText::read(document, read));
    EXPECT_EQ(read.tesseraHost, config.tesseraHost);
    EXPECT_EQ(read.tesseraPort, 1178);
    EXPECT_EQ(read.clientCheckUrl, config.clientCheckUrl);
    EXPECT_EQ(read.siteUser, "webuser");
    EXPECT_EQ(read.sitePassword, password);
}

TEST(ServerConfig, CloneCopiesEveryFieldAndTheHeader)
{
    ServerConfig config = filled();
    config.setDefinedName("config/server");
    const auto copy = config.clone();
    // clone() hands back the base type, so the fields are reached through a cast; the copy still
    // owns the object.
    auto* clone = dynamic_cast<ServerConfig*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getDefinedName(), "config/server");
    EXPECT_EQ(clone->tesseraHost, config.tesseraHost);
    EXPECT_EQ(clone->tesseraPort, config.tesseraPort);
    EXPECT_EQ(clone->clientCheckUrl, config.clientCheckUrl);
    EXPECT_EQ(clone->siteUser, config.siteUser);
    EXPECT_EQ(clone->sitePassword, config.sitePassword);
}

TEST(ServerConfig, TheSitePasswordIsNeverTraced)
{
    test::PlatformGuard guard;
    // Each document brings the password near a different mistake: a value without quotes, a
    // missing semicolon, an unknown key after it, a string that never ends, and text given to the
    // numeric port.
    const std::string broken[] = {
        "A0\nobject ServerConfig { SitePassword = site-Pa55-known; }",
        "A0\nobject ServerConfig { SitePassword = \"site-Pa55-known\" TesseraPort = 1; }",
        "A0\nobject ServerConfig { SitePassword = \"site-Pa55-known\"; Unknown = 2; }",
        "A0\nobject ServerConfig { SitePassword = \"site-Pa55-known",
        "A0\nobject ServerConfig { TesseraPort = \"site-Pa55-known\"; }",
    };
    for (const auto& document : broken) {
        ServerConfig config;
        // The result is not checked, because only what gets traced on the way matters here.
        DocumentText::read(document, config);
    }
    ServerConfig config = filled();
    test::documentOf(config);
    // Searching for a fragment also catches a message that quotes just part of the password.
    EXPECT_EQ(guard.debugOutput().text().find("Pa55"), std::string::npos) << guard.debugOutput().text();
}

} // namespace
