/*
 * Checks slash-separated names in one shared walk over their segments; the two public checks
 * differ only in the bytes they accept.
 */
#include "brask/io/ResourceName.h"

namespace vx {

namespace {

template <class Accept>
bool segmentsOk(std::string_view text, Accept accept)
{
    if (text.empty())
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find('/', start);
        const std::string_view segment = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // "/a", "a//b" and "a/" each yield an empty segment, so a leading slash is refused here
        // too.
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and fail
            // isSafePath's lower bound.
            if (!accept(static_cast<unsigned char>(c)))
                return false;
        }
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

} // namespace

bool ResourceName::isValidName(std::string_view name)
{
    return segmentsOk(name, [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool ResourceName::isSafePath(std::string_view path)
{
    return segmentsOk(path, [](unsigned char c) { return c >= 0x20 && c != 0x7f && c != '\\'; });
}

} // namespace vx
