#pragma once

#include <string>

namespace vx::test {

// The client program the build makes. Its path is compiled into one small source file only, so
// that the other test objects do not depend on the build folder.
std::string clientProgram();

} // namespace vx::test
