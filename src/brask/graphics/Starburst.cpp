#include "brask/graphics/Starburst.h"

#include "brask/io/PersistableRegistration.h"

namespace vx {

// Registers Starburst with the persistence system through the registration macro.
VX_REGISTER_PERSISTABLE(Starburst)

} // namespace vx
