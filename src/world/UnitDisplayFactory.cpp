/*
 * Hands out a new NullEffectDisplay for each effect unless a derived factory overrides this.
 */
#include "world/UnitDisplayFactory.h"

#include "world/NullEffectDisplay.h"

namespace vx {

std::shared_ptr<EffectDisplay> UnitDisplayFactory::createEffectDisplay(const HexCoord&, const std::string&)
{
    return std::make_shared<NullEffectDisplay>();
}

} // namespace vx
