#pragma once

#include "world/cards/CardDesc.h"

#include <cstdint>

namespace vx {

// A capture card: whether it hires mercenaries (transitory units that are not heroes) and how
// many units the player may pick. Without mercenary it captures nothing.
class CaptureDesc : public CardDesc {
    VX_PERSISTABLE(CaptureDesc)

public:
    template <BinderOf<CaptureDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("mercenary", &CaptureDesc::mercenary).bind("count", &CaptureDesc::count).template base<CardDesc>();
    }

    bool mercenary = false;
    int32_t count = 1;
};

} // namespace vx
