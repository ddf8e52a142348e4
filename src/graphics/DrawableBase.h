#pragma once

namespace vx {

class BoundingBox;
class Renderer;

// Anything the renderer can draw.
class DrawableBase {
public:
    virtual ~DrawableBase() = default;
    // Draws one of the drawable's items with the device state the renderer has set.
    virtual bool render(int item) = 0;
    // Hands the drawable's items to the renderer.
    virtual void submit(Renderer& renderer, float depth) = 0;
    // A box in the drawable's own space that holds everything it draws; null when it knows none
    // (its geometry moves or is made as it draws).
    virtual const BoundingBox* drawnBounds() const { return nullptr; }
};

} // namespace vx
