#pragma once

#include <string>
#include <string_view>

namespace vx {

// Whether an address may be handed to the browser: https, exactly the site's host (no user part,
// no port), no spaces or control characters anywhere. Comparison of the host ignores case.
bool isSiteAddress(std::string_view url, std::string_view siteHost);
// The address without its query and fragment (which may carry a session key), control
// characters shown as '?', at most 200 bytes: fit for a trace line.
std::string addressForTrace(std::string_view url);

} // namespace vx
