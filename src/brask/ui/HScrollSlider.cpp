#include "brask/ui/HScrollSlider.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HScrollSlider)

} // namespace vx
