#pragma once

#include <string>

namespace vx::launcher {

// Every byte of a file of the open archive (or, without one, of the data root), by resource
// folder and name; empty when it cannot be read.
std::string archiveBytes(int folder, const std::string& name);

} // namespace vx::launcher
