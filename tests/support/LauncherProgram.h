#pragma once

#include <string>

namespace vx::test {

// The launcher program the build makes, in the build's own folder for it.
std::string launcherProgram();

} // namespace vx::test
