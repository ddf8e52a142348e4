/*
 * Writes the float in "%g" form, so 1234567 goes out as 1.23457e+06 and loses digits.
 */
#include "tessera/XmlFloat.h"

#include <cstdio>

namespace vx {

void XmlFloat::write(std::string& out, int indent) const
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    writeIndent(out, indent);
    out += "<value><double>";
    out += text;
    out += "</double></value>";
}

} // namespace vx
