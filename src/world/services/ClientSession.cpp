#include "world/services/ClientSession.h"

#include <string_view>

namespace vx {

std::string ClientSession::siteHost() const
{
    std::string_view rest = siteBaseUrl;
    const size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // A base with a user part or a port names no plain host: no page of it is opened.
    if (rest.find_first_of("@:") != std::string_view::npos)
        return {};
    return std::string(rest);
}

} // namespace vx
