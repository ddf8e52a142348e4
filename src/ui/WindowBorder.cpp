/*
 * Defines and registers the border for persistence; drawing is inherited from WindowColor.
 */
#include "ui/WindowBorder.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowBorder)
VX_REGISTER_PERSISTABLE(WindowBorder)

} // namespace vx
