/*
 * Accepts the arguments in two exact shapes and checks the URL's length and bytes, not its syntax.
 */
#include "LaunchArguments.h"

#include <algorithm>

namespace vx::launcher {

std::optional<std::string> launchUrlFromArguments(const std::vector<std::string>& args)
{
    std::string url;
    if (args.size() == 2 && args[0] == "--url")
        url = args[1];
    else if (args.size() == 1 && args[0] != "--url")
        url = args[0];
    else
        return std::nullopt;
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (url.size() > maxLaunchUrlBytes || control)
        return std::nullopt;
    return url;
}

} // namespace vx::launcher
