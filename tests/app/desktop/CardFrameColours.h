#pragma once

// The border colour of each rarity's card frame as drawn (tools/cards/make_card_frames.py).
#include <cstdint>

namespace vx::test {

// 1 to 4 their own colour, any other rarity the common one.
inline uint32_t cardFrameColour(int32_t rarity)
{
    static const uint32_t colours[] = {0xff969696, 0xff3caa50, 0xff326ed2, 0xffa03cc8, 0xffe6b428};
    return colours[rarity >= 1 && rarity <= 4 ? rarity : 0];
}

} // namespace vx::test
