/*
 * Turns a named texture into the mouse cursor in two steps: loading, also run after a restore with
 * the restored name and hot spot, finds the texture, and applying reads its pixels back for the
 * platform.
 */
#include "ui/Cursor2D.h"

#include "brask/Trace.h"
#include "graphics/TextureFileLoader.h"
#include "graphics/TextureLibrary.h"
#include "platform/Platform.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Cursor2D)
VX_REGISTER_PERSISTABLE(Cursor2D)

bool Cursor2D::load(const std::string& name, int hotSpotX, int hotSpotY)
{
    cursor_ = name;
    hotspot_ = {hotSpotX, hotSpotY};
    std::shared_ptr<Texture> texture;
    if (!TextureLibrary::instance()->getTexture(name, texture, TextureLibrary::Use::Cursor)) {
        Trace::print("cursor bitmap not found");
        return false;
    }
    surface_ = std::move(texture);
    return true;
}

bool Cursor2D::onRestored()
{
    return load(cursor_, hotspot_.x, hotspot_.y);
}

void Cursor2D::apply()
{
    auto& cursor = platform::Platform::instance().cursor();
    Image image;
    // The chain stops at the first failure, so setImage never gets an image that was not read; the
    // cursor is shown either way.
    const bool accepted = surface_ && surface_->texture() &&
        TextureFileLoader::readLevel(*surface_->texture(), 0, image) == platform::GraphicsResult::Ok &&
        cursor.setImage(image.pixels, image.width, image.height, {hotspot_.x, hotspot_.y});
    if (!accepted)
        Trace::print("error setting cursor");
    cursor.show(true);
}

} // namespace vx
