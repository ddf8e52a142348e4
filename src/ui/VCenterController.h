#pragma once

#include "brask/io/ObjectBinder.h"
#include "ui/WindowController.h"

namespace vx {

// Centres its window vertically in the parent; position across and size stay.
class VCenterController : public WindowController {
    VX_PERSISTABLE(VCenterController)

public:
    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;
};

} // namespace vx
