/*
 * Answers the launcher's path, which the VX_LAUNCHER_PROGRAM macro fixes at compile time.
 */
#include "support/LauncherProgram.h"

namespace vx::test {

std::string launcherProgram() { return VX_LAUNCHER_PROGRAM; }

} // namespace vx::test
