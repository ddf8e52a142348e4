#pragma once

#include "brask/InputHandler.h"

#include <cstdint>
#include <memory>

namespace vx {

class Camera;

// The overhead map view, on the stack while M is held: a camera looking straight down on the
// whole terrain with an orthographic projection takes the game camera's place, and only the
// window manager's overlay is drawn. It takes every event until M is released.
class CameraOrthoInputHandler : public InputHandler {
public:
    static constexpr int32_t mapKey = 0x32;
    // Height the overhead camera asks for; its bounds may lower it.
    static constexpr float height = 700.0f;

    std::string name() const override { return "CameraInput"; }
    // False (the handler is dropped) without a terrain in the world.
    bool activate() override;
    bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                std::string& popLabel) override;
    void deactivate() override;

    // The overhead camera before activation and while inactive; the game camera while active.
    std::shared_ptr<Camera> previousCamera;

private:
    bool built_ = false;
};

} // namespace vx
