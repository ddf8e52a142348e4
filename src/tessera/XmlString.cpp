/*
 * Writes a string value as one line, leaving any line break after it to the caller.
 */
#include "tessera/XmlString.h"

#include "tessera/XmlEscape.h"

namespace vx {

void XmlString::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += "<value><string>";
    appendXmlEscaped(out, value, false);
    out += "</string></value>";
}

} // namespace vx
