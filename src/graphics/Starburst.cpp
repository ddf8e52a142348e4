/*
 * Defines and registers Starburst as a persistable type.
 */
#include "graphics/Starburst.h"

#include "brask/io/PersistableRegistration.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Starburst)
VX_REGISTER_PERSISTABLE(Starburst)

} // namespace vx
