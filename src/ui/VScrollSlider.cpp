/*
 * Makes the vertical slider persistable; its behaviour comes from ScrollSlider.
 */
#include "ui/VScrollSlider.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VScrollSlider)
VX_REGISTER_PERSISTABLE(VScrollSlider)

} // namespace vx
