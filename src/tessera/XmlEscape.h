#pragma once

#include <string>
#include <string_view>

namespace vx {

// Standard entity escaping: '&' first, then '<', '>' and the double quote; apostrophes stay.
// With collapseLineBreaks every CR LF becomes one blank (for one-line attribute texts).
std::string xmlEscape(std::string_view text, bool collapseLineBreaks);
void appendXmlEscaped(std::string& out, std::string_view text, bool collapseLineBreaks);

// One left-to-right pass over the five predefined entities (&amp; &lt; &gt; &quot; &apos;);
// anything else, other entities included, is kept as it is. Reverses xmlEscape exactly.
std::string xmlUnescape(std::string_view text);

} // namespace vx
