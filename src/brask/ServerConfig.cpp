#include "brask/ServerConfig.h"

VX_REGISTER_PERSISTABLE(vx::ServerConfig)
