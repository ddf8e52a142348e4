#include "world/cards/AirliftDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(AirliftDesc)

bool AirliftDesc::carries(UnitType type) const
{
    switch (type) {
    case UnitType::Ground:
        return ground;
    case UnitType::Air:
        return air;
    case UnitType::Infantry:
        return infantry;
    case UnitType::Building:
        return false;
    }
    return false;
}

} // namespace vx
