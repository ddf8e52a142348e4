#include "ui/SiteAddress.h"

#include <algorithm>

namespace vx {

namespace {

constexpr std::string_view scheme = "https://";
constexpr size_t longestAddress = 2048;
constexpr size_t longestTraced = 200;

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lower(x) == lower(y);
    });
}

// Spaces, control characters and DEL; a browser or opener may read them as separators.
bool unsafe(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}

} // namespace

bool isSiteAddress(std::string_view url, std::string_view siteHost)
{
    if (siteHost.empty() || url.size() > longestAddress || !equalIgnoringCase(url.substr(0, scheme.size()), scheme))
        return false;
    if (std::any_of(url.begin(), url.end(), unsafe) || url.find('\\') != std::string_view::npos)
        return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Anything but the bare host (a user part, a port) is refused: the comparison is exact.
    return equalIgnoringCase(authority, siteHost);
}

std::string addressForTrace(std::string_view url)
{
    std::string_view shown = url.substr(0, url.find_first_of("?#"));
    shown = shown.substr(0, longestTraced);
    std::string out(shown);
    std::replace_if(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return out;
}

} // namespace vx
