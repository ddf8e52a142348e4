/*
 * Registers the disabled-look definition for persistence and gets its material from an
 * EffectSingleton of its own, apart from the UiTextureMat one.
 */
#include "graphics/materials/UiTextureDisabledDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/UiTextureDisabledMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UiTextureDisabledDef)

Effect* UiTextureDisabledDef::getMaterial()
{
    return EffectSingleton<UiTextureDisabledMat, UiTextureDisabledDef>::instance()->getMaterial(*this);
}

} // namespace vx
