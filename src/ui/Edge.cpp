/*
 * Supplies Edge's persistence definitions and registers the class as persistable.
 */
#include "ui/Edge.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Edge)
VX_REGISTER_PERSISTABLE(Edge)

} // namespace vx
