/*
 * Defines and registers the persistable Control; its behaviour is inline in the header.
 */
#include "ui/Control.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Control)
VX_REGISTER_PERSISTABLE(Control)

} // namespace vx
