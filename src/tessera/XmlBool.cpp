/*
 * Writes the boolean as one indented element, without a line feed.
 */
#include "tessera/XmlBool.h"

namespace vx {

void XmlBool::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += value ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
}

} // namespace vx
