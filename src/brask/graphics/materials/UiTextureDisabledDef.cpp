/*
 * Registers UiTextureDisabledDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for UiTextureDisabledMat.
 */
#include "brask/graphics/materials/UiTextureDisabledDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/UiTextureDisabledMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UiTextureDisabledDef)

Effect* UiTextureDisabledDef::getMaterial()
{
    return EffectSingleton<UiTextureDisabledMat, UiTextureDisabledDef>::instance()->getMaterial(*this);
}

} // namespace vx
