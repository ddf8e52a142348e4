#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "graphics/Texture.h"

#include <memory>
#include <string>

namespace vx {

// A mouse cursor: an image of the folder "cursors", in which opaque black is transparent, and the
// pixel of it that points. Copies share the image, which the texture library keeps.
class Cursor2D : public Persistable {
    VX_PERSISTABLE(Cursor2D)
public:
    template <BinderOf<Cursor2D> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("hotspot", &Cursor2D::hotspot_).bind("cursor", &Cursor2D::cursor_);
    }

    // Takes the name and hot spot, then the image; false (traced) when it cannot be had, and the
    // image loaded before stays.
    bool load(const std::string& name, int hotSpotX, int hotSpotY);
    bool onRestored() override;
    // Makes this the system cursor and shows it; a refusal is traced and the cursor shown anyway.
    void apply();

    const std::string& cursor() const { return cursor_; }
    const Vector2i& hotspot() const { return hotspot_; }
    // The image's texture, whose top level is the cursor; null before the first load.
    const std::shared_ptr<Texture>& surface() const { return surface_; }

private:
    std::string cursor_;
    // A definition without one points with the top-left pixel.
    Vector2i hotspot_;
    std::shared_ptr<Texture> surface_;
};

} // namespace vx
