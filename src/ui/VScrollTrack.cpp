/*
 * Makes the vertical track persistable; its behaviour comes from ScrollTrack.
 */
#include "ui/VScrollTrack.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VScrollTrack)
VX_REGISTER_PERSISTABLE(VScrollTrack)

} // namespace vx
