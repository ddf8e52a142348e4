/*
 * Answers name and colour lookups from a single table. A PlayerColor's number is its row index, so
 * the rows must stay in the order of the enum.
 */
#include "brask/PlayerColor.h"

#include <array>

namespace vx {

namespace {

struct ColorEntry {
    const char* name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// A new colour needs a row at its enum number and a larger array size; playerColors then hands it
// out as well.
constexpr std::array<ColorEntry, 9> colorTable{{
    {"neutral", 40, 40, 40},
    {"red", 255, 3, 3},
    {"blue", 0, 66, 255},
    {"cyan", 28, 230, 185},
    {"purple", 84, 0, 129},
    {"yellow", 255, 252, 1},
    {"orange", 254, 138, 14},
    {"green", 32, 192, 0},
    {"pink", 229, 91, 176},
}};

const ColorEntry* entryOf(PlayerColor color)
{
    // A cast can put any int32_t into the enum, so both ends are checked. The callers turn null
    // into an empty name or neutral's colours.
    const auto index = static_cast<int32_t>(color);
    if (index < 0 || index >= static_cast<int32_t>(colorTable.size()))
        return nullptr;
    return &colorTable[static_cast<size_t>(index)];
}

} // namespace

std::string playerColorName(PlayerColor color)
{
    const ColorEntry* entry = entryOf(color);
    return entry ? entry->name : "";
}

bool parsePlayerColor(std::string_view name, PlayerColor& color)
{
    for (size_t i = 0; i < colorTable.size(); ++i) {
        if (name == colorTable[i].name) {
            color = static_cast<PlayerColor>(i);
            return true;
        }
    }
    return false;
}

std::vector<PlayerColor> playerColors()
{
    std::vector<PlayerColor> colors;
    for (int32_t c = 1; c < static_cast<int32_t>(colorTable.size()); ++c)
        colors.push_back(static_cast<PlayerColor>(c));
    return colors;
}

void playerColorRgba(PlayerColor color, Vector4& main, Vector4& secondary)
{
    const ColorEntry* entry = entryOf(color);
    if (!entry)
        entry = &colorTable[0];
    // Both colours are brightened by the same factor, alpha included: the shaders expect it.
    constexpr float brighten = 1.7f;
    const float r = entry->red / 255.0f;
    const float g = entry->green / 255.0f;
    const float b = entry->blue / 255.0f;
    main = Vector4(r * brighten, g * brighten, b * brighten, brighten);
    // A sixth of the main colour lifted by 0.3, so after brightening each channel lies between
    // 0.51 and about 0.79. For red the first channel is (1 / 6 + 0.3) x 1.7, about 0.79, against
    // 1.7 in main.
    secondary = Vector4((r / 6.0f + 0.3f) * brighten, (g / 6.0f + 0.3f) * brighten, (b / 6.0f + 0.3f) * brighten,
                        brighten);
}

} // namespace vx
