/*
 * Builds an XML-RPC fault document as plain text, with the code and the message as its two struct
 * members.
 */
#include "tessera/FaultResponse.h"

#include "tessera/XmlEscape.h"

namespace vx {

std::string makeFaultResponse(int code, const std::string& message)
{
    std::string text = "<?xml version=\"1.0\"?>\n<methodResponse>\n<fault>\n<value><struct>\n"
                       "<member><name>faultCode</name><value><int>";
    text += std::to_string(code);
    text += "</int></value></member>\n<member><name>faultString</name><value><string>";
    // The message is free text: an unescaped < or & in it would break the document.
    appendXmlEscaped(text, message, false);
    text += "</string></value></member>\n</struct></value>\n</fault>\n</methodResponse>\n";
    return text;
}

} // namespace vx
