/*
 * Answers the archive's path, which the VX_PACKED_ARCHIVE_PATH macro fixes at compile time.
 */
#include "support/PackedArchive.h"

namespace vx::test {

std::string packedArchive() { return VX_PACKED_ARCHIVE_PATH; }

} // namespace vx::test
