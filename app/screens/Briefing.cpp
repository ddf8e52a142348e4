#include "app/screens/Briefing.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Briefing)

} // namespace vx
