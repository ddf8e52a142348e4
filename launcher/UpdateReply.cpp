/*
 * Sorts an update service's reply into one of four kinds and, for an installer reply, splits off
 * its address and digest. Parsing takes these two as they come, so validInstaller() has to be
 * asked before either is used.
 */
#include "UpdateReply.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace vx::launcher {

namespace {

bool blank(char c)
{
    // An explicit list does not depend on the locale and is well defined for negative char values,
    // unlike std::isspace.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    return text;
}

} // namespace

UpdateReply UpdateReply::parse(const std::string& body)
{
    UpdateReply reply;
    const std::string text = withoutTrailingBlanks(body);
    if (text.empty())
        return reply;
    if (text == "OK") {
        reply.kind = Kind::UpToDate;
        return reply;
    }
    if (text == "ERROR") {
        reply.kind = Kind::Error;
        return reply;
    }
    reply.kind = Kind::Installer;
    const size_t end = text.find('\n');
    // Without a line break, end is npos, substr() takes the whole text and the digest stays empty.
    // Trimming also drops the carriage return of a CRLF line.
    reply.address = withoutTrailingBlanks(text.substr(0, end));
    if (end != std::string::npos) {
        const std::string rest = text.substr(end + 1);
        reply.digest = withoutTrailingBlanks(rest.substr(0, rest.find('\n')));
    }
    return reply;
}

bool UpdateReply::validInstaller() const
{
    constexpr size_t maxAddressBytes = 1024;
    // More than 8 bytes means that something must follow the scheme.
    const bool https = address.size() > 8 && strncasecmp(address.c_str(), "https://", 8) == 0;
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    const bool hex = digest.size() == 64 &&
        std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    return kind == Kind::Installer && https && clean && address.size() <= maxAddressBytes && hex;
}

} // namespace vx::launcher
