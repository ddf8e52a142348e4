/*
 * Defines ServerConfig's persistable support and registers the type, using two macros.
 */
#include "brask/ServerConfig.h"

VX_DEFINE_PERSISTABLE(vx::ServerConfig)
VX_REGISTER_PERSISTABLE(vx::ServerConfig)
