/*
 * Registers VertexColorSiDef as persistable and gets its effect by passing itself to the
 * EffectSingleton for VertexColorSiMat.
 */
#include "brask/graphics/materials/VertexColorSiDef.h"

#include "brask/graphics/materials/EffectSingleton.h"
#include "brask/graphics/materials/VertexColorSiMat.h"
#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VertexColorSiDef)

Effect* VertexColorSiDef::getMaterial() { return EffectSingleton<VertexColorSiMat, VertexColorSiDef>::instance()->getMaterial(*this); }

} // namespace vx
