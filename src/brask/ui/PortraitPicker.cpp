#include "brask/ui/PortraitPicker.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PortraitPicker)

} // namespace vx
