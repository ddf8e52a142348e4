#include "world/AchievementData.h"

namespace vx {

VX_REGISTER_PERSISTABLE(AchievementData)

} // namespace vx
