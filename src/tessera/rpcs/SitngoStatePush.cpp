/*
 * Hands the single int of a SitngoState body to the receiver, or fails without telling it
 * anything.
 */
#include "tessera/rpcs/SitngoStatePush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string SitngoStatePush::name() const { return "SitngoState"; }

bool SitngoStatePush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onSitngoState, value);
    return true;
}

} // namespace vx
