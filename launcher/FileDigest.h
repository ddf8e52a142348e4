#pragma once

#include <string>

namespace vx::launcher {

// The SHA-256 of a file's bytes in lower-case hexadecimal; empty when it cannot be read.
std::string sha256OfFile(const std::string& path);

} // namespace vx::launcher
