/*
 * Ties AchievementData to the persistence macros; the header lists its bound fields.
 */
#include "world/AchievementData.h"

namespace vx {

VX_DEFINE_PERSISTABLE(AchievementData)
VX_REGISTER_PERSISTABLE(AchievementData)

} // namespace vx
