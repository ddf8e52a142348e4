/*
 * Supplies the defaults a call may override, the fault check that parseReply runs before reading
 * values, and the answered hook, which receives the failed flag.
 */
#include "tessera/Rpc.h"

#include "brask/Trace.h"

#include <utility>

namespace vx {

bool Rpc::handleLocally(bool& handled)
{
    handled = false;
    return true;
}

std::string Rpc::methodName() const { return "unknown"; }

void Rpc::tellAnswered()
{
    // The hook is emptied before it runs, so it fires once even if it calls back into
    // tellAnswered.
    if (answered)
        std::exchange(answered, nullptr)(failed);
}

bool Rpc::checkFault(const XmlNode* root)
{
    std::string name;
    if (!root || !root->getName(name) || name != "methodResponse") {
        failed = true;
        faultString = "not a method response";
        return false;
    }
    const XmlNode* code = root->find("fault.value.faultCode");
    // A readable int makes it a fault, even 0; without a text, faultString stays as it was.
    if (code && code->getInt(faultCode)) {
        failed = true;
        if (const XmlNode* text = root->find("fault.value.faultString"))
            text->getString(faultString);
        return false;
    }
    return true;
}

void Rpc::echoReply(const XmlNode& root)
{
    std::string text;
    root.write(text, 0);
    // Printed through "%s" so that percent signs in the reply are not taken as format codes.
    Trace::print("%s", text.c_str());
}

} // namespace vx
