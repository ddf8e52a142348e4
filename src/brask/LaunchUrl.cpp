/*
 * Cuts a launch URL from left to right into a host and key=value pairs, and hands each pair to
 * applyLaunchUrlParam, which sets the matching field. A run of the same delimiter counts as one.
 * Fields are written as they are met, so a later map or number overwrites an earlier one.
 */
#include "brask/LaunchUrl.h"

#include "brask/StringUtils.h"

#include <algorithm>
#include <cctype>

namespace vx {

namespace {

// The index after the run of `c` that starts at `pos`.
size_t skipRun(std::string_view text, size_t pos, char c)
{
    while (pos < text.size() && text[pos] == c)
        ++pos;
    return pos;
}

} // namespace

bool parseLaunchUrl(std::string_view url, LaunchUrl& out)
{
    const size_t colon = url.find(':');
    const size_t question = url.find('?');
    size_t hostStart = 0;
    // A colon ends the scheme only when it comes before the question mark. In "app:host:80?game=5"
    // the host is "host:80".
    if (colon != std::string_view::npos && (question == std::string_view::npos || question > colon))
        hostStart = skipRun(url, colon, ':');

    if (question == std::string_view::npos) {
        out.host = std::string(url.substr(hostStart));
        return true;
    }
    out.host = std::string(url.substr(hostStart, question - hostStart));

    size_t pos = skipRun(url, question, '?');
    for (;;) {
        const size_t equals = url.find('=', pos);
        if (equals == std::string_view::npos)
            break;
        const std::string_view key = url.substr(pos, equals - pos);
        const size_t valueStart = skipRun(url, equals, '=');
        // A key whose "=" ends the URL is not applied: a final "map=" keeps the old map, while
        // "map=&turn=3" sets it to empty.
        if (valueStart >= url.size())
            break;
        const size_t amp = url.find('&', valueStart);
        if (amp == std::string_view::npos) {
            applyLaunchUrlParam(url.substr(valueStart), out, key);
            break;
        }
        applyLaunchUrlParam(url.substr(valueStart, amp - valueStart), out, key);
        pos = skipRun(url, amp, '&');
    }
    return true;
}

void applyLaunchUrlParam(std::string_view value, LaunchUrl& out, std::string_view key)
{
    if (key == "action") {
        if (value == "replay")
            out.action = LaunchUrl::replay;
        else if (value == "local")
            out.action = LaunchUrl::localGame;
    } else if (key == "map") {
        out.map = std::string(value);
    } else if (key == "game") {
        out.game = leadingInteger(value);
    } else if (key == "player") {
        out.player = leadingInteger(value);
    } else if (key == "turn") {
        out.turn = leadingInteger(value);
    }
}

} // namespace vx
