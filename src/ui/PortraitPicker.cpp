/*
 * Registers the portrait record as a persistable type; the header binds its fields.
 */
#include "ui/PortraitPicker.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PortraitPicker)
VX_REGISTER_PERSISTABLE(PortraitPicker)

} // namespace vx
