#include "world/cards/TrainingDesc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TrainingDesc)

} // namespace vx
