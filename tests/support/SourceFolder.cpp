// Linked into every test program. Tests find the bundled data through VX_SOURCE_DIR, which ctest
// sets; a test program run directly takes the source folder it was built from instead.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool sourceFolderKnown = ::setenv("VX_SOURCE_DIR", VX_BUILT_FROM, 0) == 0;

} // namespace
