#include "brask/ui/VScrollSlider.h"

namespace vx {

VX_REGISTER_PERSISTABLE(VScrollSlider)

} // namespace vx
