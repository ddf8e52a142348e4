/*
 * Holds only the persistence macros of Orders; the list is bound in the header.
 */
#include "world/Orders.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Orders)
VX_REGISTER_PERSISTABLE(Orders)

} // namespace vx
