/*
 * Defines and registers TransportDesc as persistable; its field bindings are in the header.
 */
#include "world/cards/TransportDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TransportDesc)
VX_REGISTER_PERSISTABLE(TransportDesc)

} // namespace vx
