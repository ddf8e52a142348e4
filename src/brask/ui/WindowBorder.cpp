#include "brask/ui/WindowBorder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(WindowBorder)

} // namespace vx
