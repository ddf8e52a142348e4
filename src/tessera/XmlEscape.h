#pragma once

#include <string>
#include <string_view>

namespace vx {

// Standard entity escaping: '&' first, then '<', '>' and the double quote; apostrophes stay.
// A carriage return is written as the reference "&#13;", since an XML reader turns a raw one into
// a line feed. With collapseLineBreaks every CR LF becomes one blank (for one-line attribute texts).
std::string xmlEscape(std::string_view text, bool collapseLineBreaks);
void appendXmlEscaped(std::string& out, std::string_view text, bool collapseLineBreaks);

// One left-to-right pass over the five predefined entities (&amp; &lt; &gt; &quot; &apos;) and
// the carriage return's reference ("&#13;", "&#xD;"); anything else, other references included,
// is kept as it is. Reverses xmlEscape exactly.
std::string xmlUnescape(std::string_view text);

// Whether XML 1.0 can carry every byte of the text: false for the control characters below 0x20
// other than tab, line feed and carriage return (no reference may stand for them either).
bool xmlCarries(std::string_view text);

} // namespace vx
