/*
 * Keeps a blob as raw bytes: base64 text is decoded once on construction and encoded again on each
 * write.
 */
#include "tessera/XmlBase64.h"

#include "brask/Base64.h"

namespace vx {

XmlBase64::XmlBase64(std::string_view data, bool isBase64Text)
    : bytes(isBase64Text ? base64Decode(data) : std::string(data))
{
}

void XmlBase64::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += "<value><base64>\n";
    out += base64Encode(bytes);
    writeIndent(out, indent);
    out += "</base64></value>";
}

} // namespace vx
