/*
 * Sends the stored colour to the loaded effect and answers false while there is none.
 */
#include "graphics/materials/ColorMaterial.h"

#include "graphics/materials/MaterialSteps.h"

namespace vx {

bool ColorMaterial::setParameters()
{
    return d3dEffect() && setVectorParameter(*d3dEffect(), "color", color);
}

} // namespace vx
