/*
 * Checks the names of the player colours, the list of colours handed to players, and the two
 * render colours computed for each. Names must survive the way to text and back, and failed
 * parsing must leave the caller's value alone. Values outside the enumeration are passed on
 * purpose: they give an empty name and the render colours of neutral.
 */
#include "brask/PlayerColor.h"

#include <gtest/gtest.h>

using vx::PlayerColor;
using vx::Vector4;

namespace {

void expectColor(const Vector4& actual, const Vector4& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

} // namespace

TEST(PlayerColorTest, NamesParseBackAndUnknownsChangeNothing)
{
    // The position in the array is the enumeration value, from 0 for neutral to 8 for pink.
    const char* const names[] = {"neutral", "red", "blue", "cyan", "purple", "yellow", "orange", "green", "pink"};
    for (int32_t value = 0; value < 9; ++value) {
        const auto color = static_cast<PlayerColor>(value);
        EXPECT_EQ(vx::playerColorName(color), names[value]);
        PlayerColor back = PlayerColor::Pink;
        EXPECT_TRUE(vx::parsePlayerColor(names[value], back));
        EXPECT_EQ(back, color);
    }
    EXPECT_EQ(vx::playerColorName(static_cast<PlayerColor>(9)), "");
    EXPECT_EQ(vx::playerColorName(static_cast<PlayerColor>(-1)), "");

    PlayerColor kept = PlayerColor::Cyan;
    // Names are matched with their case, so "Red" is not "red".
    EXPECT_FALSE(vx::parsePlayerColor("Red", kept));
    EXPECT_FALSE(vx::parsePlayerColor("", kept));
    EXPECT_EQ(kept, PlayerColor::Cyan);

    const std::vector<PlayerColor> handedOut = vx::playerColors();
    // Neutral is left out: the list runs from value 1 to 8. The size is asserted first because the
    // loop relies on it.
    ASSERT_EQ(handedOut.size(), 8u);
    for (size_t i = 0; i < handedOut.size(); ++i)
        EXPECT_EQ(handedOut[i], static_cast<PlayerColor>(i + 1));
}

TEST(PlayerColorTest, RenderColoursFollowTheBaseColour)
{
    Vector4 main;
    Vector4 secondary;
    vx::playerColorRgba(PlayerColor::Green, main, secondary);
    // The base colour is scaled by 1.7, alpha included: green's 192 becomes 192 / 255 * 1.7 =
    // 1.28, so results may exceed 1.
    expectColor(main, {32 / 255.0f * 1.7f, 192 / 255.0f * 1.7f, 0.0f, 1.7f});
    // The secondary colour is 0.3 plus a sixth of the base, then scaled: for 192 that is (0.3 +
    // 0.1255) * 1.7, about 0.723.
    expectColor(secondary, {(0.3f + 32 / 255.0f / 6) * 1.7f, (0.3f + 192 / 255.0f / 6) * 1.7f, 0.3f * 1.7f, 1.7f});

    vx::playerColorRgba(PlayerColor::Red, main, secondary);
    expectColor(main, {1.7f, 3 / 255.0f * 1.7f, 3 / 255.0f * 1.7f, 1.7f});

    // Outside the table: neutral's grey, never garbage.
    Vector4 neutralMain;
    Vector4 neutralSecondary;
    vx::playerColorRgba(PlayerColor::Neutral, neutralMain, neutralSecondary);
    // Both outputs still hold red's colours, so a call that wrote nothing would be noticed.
    vx::playerColorRgba(static_cast<PlayerColor>(42), main, secondary);
    expectColor(main, neutralMain);
    expectColor(secondary, neutralSecondary);
}
