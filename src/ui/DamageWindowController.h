#pragma once

#include "brask/math/Matrix44.h"
#include "brask/math/Vector3.h"
#include "ui/WindowController.h"

namespace vx {

// Floats a window (a damage, heal or gold number) up from a fixed world point at riseSpeed pixels
// a second. Made by code only; its creator sets every field and usually a lifetime with close on
// finish. It writes and reads nothing.
class DamageWindowController : public WindowController {
public:
    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<DamageWindowController>(*this); }

    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;

    float riseSpeed = 0.0f;
    float rise = 0.0f;
    Vector3 worldPosition;
    // The window manager's copy of the camera's view x projection; not owned.
    const Matrix44* viewProjection = nullptr;
};

} // namespace vx
