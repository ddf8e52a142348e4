/*
 * Answers size queries from a cached description of the texture's top level.
 */
#include "graphics/Texture.h"

namespace vx {

const platform::TextureDesc* Texture::levelDescription()
{
    // Only a successful query is cached; after a failure the next call asks the device texture
    // again.
    if (!levelDescription_ && texture_) {
        platform::TextureDesc desc;
        if (texture_->levelDesc(0, desc) == platform::GraphicsResult::Ok)
            levelDescription_ = desc;
    }
    return levelDescription_ ? &*levelDescription_ : nullptr;
}

int Texture::width()
{
    const auto* desc = levelDescription();
    return desc ? desc->width : 0;
}

int Texture::height()
{
    const auto* desc = levelDescription();
    return desc ? desc->height : 0;
}

} // namespace vx
