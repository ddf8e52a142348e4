#pragma once

#include "brask/game/DynamicObject.h"

namespace vx {

// The 3D figure of one unit on the map, found in the World by the id of the unit it shows. So far
// only what the World needs of it; the figure's own behaviour (turning, driving, firing, hits)
// comes with the unit figures.
class GameObject : public DynamicObject {
    VX_PERSISTABLE_HANDWRITTEN(GameObject)

public:
    int unitId = 0;
};

} // namespace vx
