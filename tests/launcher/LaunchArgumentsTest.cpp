/*
 * Checks which argument lists yield a launch URL: a single argument not starting an option, or
 * "--url" followed by one value, and nothing after it.
 */
#include "LaunchArguments.h"

#include <gtest/gtest.h>

using vx::launcher::launchUrlFromArguments;

namespace {

TEST(LaunchArguments, TheTwoFormsGiveTheUrlAndEveryOtherFormNone)
{
    const std::string url = "vantorix:play.example.test?action=replay&game=5";
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> expected;
    };
    // A length of 1024 bytes is accepted and 1025 is not. Control characters, here a line feed and
    // DEL, reject the argument, while bytes above them, as in UTF-8 text, pass unchanged.
    const Case cases[] = {
        {{"--url", url}, url},
        {{url}, url},
        {{"anything"}, "anything"},
        {{"--url"}, std::nullopt},
        {{}, std::nullopt},
        {{"-u", url}, std::nullopt},
        {{url, "--url"}, std::nullopt},
        {{"--url", url, "more"}, std::nullopt},
        {{"--url", std::string(1024, 'a')}, std::string(1024, 'a')},
        {{"--url", std::string(1025, 'a')}, std::nullopt},
        {{"vantorix:host\n?action=local"}, std::nullopt},
        {{"--url", "vantorix:host\x7f"}, std::nullopt},
        {{"vantorix:h\xc3\xa9te"}, "vantorix:h\xc3\xa9te"},
    };
    // The failure text shows each argument in brackets, cut to 40 characters because of the long
    // ones.
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a.substr(0, 40) + "]";
        EXPECT_EQ(launchUrlFromArguments(c.args), c.expected) << shown;
    }
}

} // namespace
