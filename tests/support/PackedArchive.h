#pragma once

#include <string>

namespace vx::test {

// The packed archive the build makes beside the test programs. Its path is compiled into one small
// source file only, so that the other test objects do not depend on the build folder.
std::string packedArchive();

} // namespace vx::test
