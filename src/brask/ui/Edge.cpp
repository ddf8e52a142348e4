#include "brask/ui/Edge.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Edge)

} // namespace vx
