/*
 * Frees window pictures in two steps: the cached materials of the two window kinds first let go of
 * the pictures they have not drawn, then the texture library releases those that are no longer
 * held. The order matters, since a picture still held by its material would not count as unheld.
 */
#include "graphics/materials/InterfacePictures.h"

#include "graphics/TextureLibrary.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/UiTextureDef.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "graphics/materials/UiTextureDisabledMat.h"
#include "graphics/materials/UiTextureMat.h"

namespace vx {

namespace {

template <class XMat, class XDef>
void letGoUndrawnOf()
{
    // The materials themselves stay in the cache, so pointers to them remain valid; only their
    // pictures may go.
    for (const auto& [definition, material] : EffectSingleton<XMat, XDef>::instance()->materials())
        material->letGoIfUndrawn();
}

} // namespace

size_t InterfacePictures::letGoUndrawn()
{
    letGoUndrawnOf<UiTextureMat, UiTextureDef>();
    letGoUndrawnOf<UiTextureDisabledMat, UiTextureDisabledDef>();
    return TextureLibrary::instance()->releaseUnheld();
}

} // namespace vx
