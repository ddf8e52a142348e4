#include "brask/ui/Control.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Control)

} // namespace vx
