/*
 * Checks how a launch address is split into host and parameters, and which values stay at their
 * defaults. Whole addresses go through parseLaunchUrl(), which fills a LaunchUrl, while single key
 * and value pairs go straight to applyLaunchUrlParam(). Tables of cases cover repeated separators,
 * missing or empty values and number limits. No input here counts as an error: even an empty
 * address is expected to parse.
 */
#include "brask/LaunchUrl.h"

#include <gtest/gtest.h>

using vx::LaunchUrl;

namespace {

// Uses EXPECT because an ASSERT can't be used in a function that returns a value; after a failure
// the caller still gets a LaunchUrl to compare.
LaunchUrl parsed(std::string_view url)
{
    LaunchUrl out;
    EXPECT_TRUE(vx::parseLaunchUrl(url, out));
    return out;
}

// Leaves the host out so that it serves both a fresh LaunchUrl and one parsed from an address with
// a host alone.
void expectDefaultsExceptHost(const LaunchUrl& u)
{
    EXPECT_EQ(u.action, LaunchUrl::noAction);
    EXPECT_EQ(u.game, 0);
    EXPECT_EQ(u.player, 0);
    EXPECT_EQ(u.turn, 2);
    EXPECT_EQ(u.port, 1178);
    EXPECT_EQ(u.map, "");
}

} // namespace

TEST(LaunchUrlTest, DefaultsAreTheStartUpValues)
{
    const LaunchUrl u;
    EXPECT_EQ(u.host, "");
    expectDefaultsExceptHost(u);
}

TEST(LaunchUrlTest, HostPortAndParameters)
{
    // The text before the first colon is dropped as the scheme, and what follows up to "?" is the
    // host, with its own colon and digits.
    const LaunchUrl u = parsed("scheme:host:1234?action=replay&game=17&turn=3");
    EXPECT_EQ(u.host, "host:1234");
    EXPECT_EQ(u.action, LaunchUrl::replay);
    EXPECT_EQ(u.game, 17);
    EXPECT_EQ(u.turn, 3);
    EXPECT_EQ(u.player, 0);
    EXPECT_EQ(u.port, 1178) << "the port stays with the host text";
    EXPECT_EQ(u.map, "");

    const LaunchUrl all = parsed("scheme:play.example.org?action=local&map=maps/x&player=-5&game=+8");
    EXPECT_EQ(all.host, "play.example.org");
    EXPECT_EQ(all.action, LaunchUrl::localGame);
    EXPECT_EQ(all.map, "maps/x");
    EXPECT_EQ(all.player, -5);
    EXPECT_EQ(all.game, 8);
}

TEST(LaunchUrlTest, HostPart)
{
    struct Case {
        const char* url;
        const char* host;
    };
    // A run of colons after the scheme counts as one. Without a colon the whole text is the host,
    // and a colon behind "?" belongs to a value and does not mark a scheme.
    const Case cases[] = {
        {"scheme:host", "host"},
        {"scheme:host:99", "host:99"},
        {"scheme:::host", "host"},
        {"host", "host"},
        {"", ""},
        {"scheme:", ""},
        {"host?map=a:b", "host"},
        {"scheme:?game=1", ""},
    };
    for (const Case& c : cases) {
        const LaunchUrl u = parsed(c.url);
        EXPECT_EQ(u.host, c.host) << c.url;
    }
    expectDefaultsExceptHost(parsed("scheme:host"));
}

TEST(LaunchUrlTest, ParametersWithoutScheme)
{
    const LaunchUrl u = parsed("host?map=maps/x");
    EXPECT_EQ(u.host, "host");
    EXPECT_EQ(u.map, "maps/x");
    EXPECT_EQ(parsed("host?map=a:b").map, "a:b");
}

TEST(LaunchUrlTest, ParameterRuns)
{
    struct Case {
        const char* url;
        int32_t game;
        int32_t turn;
        const char* map;
    };
    // An empty value is not the same as a missing parameter: "turn=&" sets turn to 0, while a turn
    // that is not given, or is swallowed as in the second row, stays 2.
    const Case cases[] = {
        // A parameter without "=" swallows the next key: map stays empty.
        {"scheme:h?flag&map=m", 0, 2, ""},
        {"scheme:h?game=1&flag&turn=9", 1, 2, ""},
        // Runs of separators count as one.
        {"scheme:h??game==4&&&turn=5", 4, 5, ""},
        // A key with nothing after its "=" ends the parameters.
        {"scheme:h?game=3&map=", 3, 2, ""},
        // An empty value before "&" is applied.
        {"scheme:h?map=&game=3", 3, 2, ""},
        {"scheme:h?game=7&turn=&map=z", 7, 0, "z"},
        // Nothing is decoded.
        {"scheme:h?map=a%20b+c", 0, 2, "a%20b+c"},
    };
    for (const Case& c : cases) {
        const LaunchUrl u = parsed(c.url);
        EXPECT_EQ(u.game, c.game) << c.url;
        EXPECT_EQ(u.turn, c.turn) << c.url;
        EXPECT_EQ(u.map, c.map) << c.url;
    }
}

TEST(LaunchUrlTest, ApplyParam)
{
    // One object is used throughout, so "replay" from the first call must survive the values and
    // keys that are not recognised.
    LaunchUrl u;
    vx::applyLaunchUrlParam("replay", u, "action");
    EXPECT_EQ(u.action, LaunchUrl::replay);
    vx::applyLaunchUrlParam("Local", u, "action");
    vx::applyLaunchUrlParam("watch", u, "action");
    EXPECT_EQ(u.action, LaunchUrl::replay) << "other values change nothing";
    vx::applyLaunchUrlParam("local", u, "Action");
    EXPECT_EQ(u.action, LaunchUrl::replay) << "keys are case-sensitive";

    struct Case {
        const char* value;
        int32_t number;
    };
    // Numbers are read from the start of the text: "12abc" gives 12 and "abc" gives 0. Values too
    // large for 32 bits stop at the nearest limit. The lowest one is written as a subtraction
    // because 2147483648 does not fit an int.
    const Case numbers[] = {
        {"abc", 0}, {"42", 42}, {"12abc", 12}, {" -7", -7}, {"", 0}, {"+", 0},
        {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1},
    };
    for (const Case& c : numbers) {
        // No row expects -1, so a parameter that was not applied shows up as a failure.
        u.game = u.player = u.turn = -1;
        vx::applyLaunchUrlParam(c.value, u, "game");
        vx::applyLaunchUrlParam(c.value, u, "player");
        vx::applyLaunchUrlParam(c.value, u, "turn");
        EXPECT_EQ(u.game, c.number) << c.value;
        EXPECT_EQ(u.player, c.number) << c.value;
        EXPECT_EQ(u.turn, c.number) << c.value;
    }

    // Port and host come from the address alone; as parameter keys they must change nothing.
    const LaunchUrl before = u;
    vx::applyLaunchUrlParam("1", u, "port");
    vx::applyLaunchUrlParam("x", u, "host");
    EXPECT_EQ(u.port, before.port);
    EXPECT_EQ(u.host, before.host);
}
