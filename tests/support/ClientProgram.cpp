/*
 * Hands out the path held in the VX_CLIENT_PROGRAM macro, defined outside the source.
 */
#include "support/ClientProgram.h"

namespace vx::test {

std::string clientProgram() { return VX_CLIENT_PROGRAM; }

} // namespace vx::test
