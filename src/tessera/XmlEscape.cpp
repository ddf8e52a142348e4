/*
 * Escapes text for XML, reverses that, and tells whether a text can be carried at all. Both
 * conversions make one pass and append to a separate output, so nothing they have produced is
 * looked at again.
 */
#include "tessera/XmlEscape.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vx {

void appendXmlEscaped(std::string& out, std::string_view text, bool collapseLineBreaks)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r':
            if (collapseLineBreaks && i + 1 < text.size() && text[i + 1] == '\n') {
                // The pair gives one blank and the line feed is skipped; a lone carriage return
                // still becomes the reference.
                out += ' ';
                ++i;
            } else {
                out += "&#13;";
            }
            break;
        default: out += c; break;
        }
    }
}

std::string xmlEscape(std::string_view text, bool collapseLineBreaks)
{
    std::string out;
    out.reserve(text.size());
    appendXmlEscaped(out, text, collapseLineBreaks);
    return out;
}

std::string xmlUnescape(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, char>, 8> entities{{
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
        {"&#13;", '\r'}, {"&#xD;", '\r'}, {"&#xd;", '\r'},
    }};
    std::string out;
    // Each entity is longer than its character, so the result fits this reservation.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        // Without a match only the '&' is consumed, and the next round copies the rest of the
        // unknown reference. "&amp;lt;" gives "&lt;" and not '<', because the scan goes on behind
        // the decoded entity.
        i = amp + 1;
        char decoded = '&';
        for (const auto& [entity, c] : entities) {
            if (text.substr(amp, entity.size()) == entity) {
                decoded = c;
                i = amp + entity.size();
                break;
            }
        }
        out += decoded;
    }
    return out;
}

bool xmlCarries(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    });
}

} // namespace vx
