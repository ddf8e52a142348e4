#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vx::launcher {

// Longer launch URLs are refused.
inline constexpr size_t maxLaunchUrlBytes = 1024;

// The launch URL of the launcher's arguments (the program name left out): "--url" and the URL,
// or one argument other than "--url". Any other form, a URL over maxLaunchUrlBytes or one with a
// control character gives none.
std::optional<std::string> launchUrlFromArguments(const std::vector<std::string>& args);

} // namespace vx::launcher
