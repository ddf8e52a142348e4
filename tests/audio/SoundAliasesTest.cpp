/*
 * Exercises the alias table from text line to chosen sound. parseLine turns one line into an alias
 * with a list of entries, or ignores it, and resolve follows the alias from entry to entry,
 * multiplying the caller's factor in place as it goes. A replaceable random source lets a test
 * count the picks.
 */
#include "audio/SoundAliases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vx;
using Entry = SoundAliases::Entry;

namespace {

TEST(SoundAliases, LinesAreParsedIntoEntries)
{
    struct Case {
        const char* line;
        const char* alias;                 // nullptr: the line is ignored
        std::vector<Entry> entries;
    };
    // A bracketed number n becomes the factor 1 - n/100, held at 0 from below: 25 gives 0.75, and
    // 150 gives 0. Brackets that do not hold a plain closed number stay part of the name.
    const Case cases[] = {
        {"click = tick[25], tock", "click", {{"tick", 0.75f}, {"tock", 1.0f}}},
        {"  \thum\t=  hum[150] ,, a[5] , \r\n", "hum", {{"hum", 0.0f}, {"a[5]", 1.0f}}},
        {"x = ab[0], cd[100], ef[], gh[7x], ij[3", "x", {{"ab", 1.0f}, {"cd", 0.0f}, {"ef[]", 1.0f}, {"gh[7x]", 1.0f}, {"ij[3", 1.0f}}},
        {"x = big[99999999999999999999]", "x", {{"big", 0.0f}}},
        {"boom =shot", "boom", {{"shot", 1.0f}}},
        {"boom= shot", nullptr, {}},   // no white space before "="
        {"boom shot", nullptr, {}},    // no "="
        {"boom", nullptr, {}},
        {"# boom = shot", nullptr, {}},
        {"   ", nullptr, {}},
        {"boom = , ,", nullptr, {}},   // nothing to choose from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SoundAliases aliases;
        aliases.parseLine(c.line);
        if (!c.alias) {
            EXPECT_EQ(aliases.size(), 0u);
            continue;
        }
        ASSERT_NE(aliases.find(c.alias), nullptr);
        EXPECT_EQ(*aliases.find(c.alias), c.entries);
    }
}

TEST(SoundAliases, ALaterLineReplacesTheEarlierList)
{
    SoundAliases aliases;
    aliases.parseLine("click = a1, b1");
    aliases.parseLine("click = c1");
    EXPECT_EQ(*aliases.find("click"), (std::vector<Entry>{{"c1", 1.0f}}));
}

TEST(SoundAliases, ResolutionPicksAnEntryWithItsOwnFactor)
{
    SoundAliases aliases;
    aliases.parseLine("click = tick[25], tock");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        float factor = 0.8f;
        std::string sound = aliases.resolve("click", factor);
        seen.insert(sound);
        // The pick of "tick" scales the incoming 0.8 by 0.75 to 0.6, while "tock" leaves it alone.
        EXPECT_FLOAT_EQ(factor, sound == "tick" ? 0.6f : 0.8f) << sound;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"tick", "tock"}));

    float factor = 1.0f;
    EXPECT_EQ(aliases.resolve("plain", factor), "plain");
    EXPECT_EQ(factor, 1.0f);
}

TEST(SoundAliases, ChainsMultiplyFactorsAndLoopsStopAfterElevenLinks)
{
    SoundAliases aliases;
    aliases.parseLine("aa = bb[50]");
    aliases.parseLine("bb = cc[50]");
    aliases.parseLine("me = me[10]");
    int calls = 0;
    // Each list here has one entry, so the returned number cannot change the pick and the counter
    // simply counts links.
    aliases.random = [&] { return calls++; };

    float factor = 1.0f;
    EXPECT_EQ(aliases.resolve("aa", factor), "cc");
    EXPECT_FLOAT_EQ(factor, 0.25f);

    calls = 0;
    factor = 1.0f;
    EXPECT_EQ(aliases.resolve("me", factor), "me");
    // An alias naming itself would never end; it is cut after eleven links, leaving 0.9 to the
    // 11th power, about 0.314.
    EXPECT_EQ(calls, 11);
    EXPECT_NEAR(factor, std::pow(0.9, 11), 1e-5);
}

} // namespace
