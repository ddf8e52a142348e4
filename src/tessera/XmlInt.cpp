/*
 * Writes the integer in decimal as one indented int element.
 */
#include "tessera/XmlInt.h"

namespace vx {

void XmlInt::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += "<value><int>";
    out += std::to_string(value);
    out += "</int></value>";
}

} // namespace vx
