#pragma once

#include <cstdint>

namespace vx::platform {

// SDL's scan codes (USB usage numbers) to the classic PC scan codes the game's key handling uses.
class ScanCodeTable {
public:
    // 0 for a key that has no classic code.
    static uint8_t fromSdl(int sdlScanCode);
};

} // namespace vx::platform
