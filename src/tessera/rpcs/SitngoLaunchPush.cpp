/*
 * Reads one int from a SitngoLaunch body and passes it to the receiver; without one, nothing is
 * told.
 */
#include "tessera/rpcs/SitngoLaunchPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string SitngoLaunchPush::name() const { return "SitngoLaunch"; }

bool SitngoLaunchPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onSitngoLaunch, value);
    return true;
}

} // namespace vx
