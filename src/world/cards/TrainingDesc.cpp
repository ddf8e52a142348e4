/*
 * Defines and registers TrainingDesc as persistable; its field bindings are in the header.
 */
#include "world/cards/TrainingDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TrainingDesc)
VX_REGISTER_PERSISTABLE(TrainingDesc)

} // namespace vx
