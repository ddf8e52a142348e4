/*
 * Registers HScrollSlider as a persistable type; its behaviour comes from ScrollSlider.
 */
#include "ui/HScrollSlider.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HScrollSlider)
VX_REGISTER_PERSISTABLE(HScrollSlider)

} // namespace vx
