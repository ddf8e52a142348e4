/*
 * Registers the definition for persistence and asks the EffectSingleton for the material, where
 * all definitions count as the same key.
 */
#include "graphics/materials/VertexColorSiDef.h"

#include "brask/io/PersistableRegistration.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/VertexColorSiMat.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VertexColorSiDef)

Effect* VertexColorSiDef::getMaterial() { return EffectSingleton<VertexColorSiMat, VertexColorSiDef>::instance()->getMaterial(*this); }

} // namespace vx
