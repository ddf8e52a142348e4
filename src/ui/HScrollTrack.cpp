/*
 * Registers HScrollTrack as a persistable type; its behaviour comes from ScrollTrack.
 */
#include "ui/HScrollTrack.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HScrollTrack)
VX_REGISTER_PERSISTABLE(HScrollTrack)

} // namespace vx
