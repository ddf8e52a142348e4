/*
 * Ties ArmorBuff to the persistence macros; its rules sit in the header.
 */
#include "world/ArmorBuff.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ArmorBuff)
VX_REGISTER_PERSISTABLE(ArmorBuff)

} // namespace vx
