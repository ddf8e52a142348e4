#include "tessera/rpcs/TurnProcessingStartedPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string TurnProcessingStartedPush::name() const { return "TurnProcessingStarted"; }

void TurnProcessingStartedPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (readInt(replyValue(root), value))
        tell(receiver, &TesseraReceiver::onTurnProcessingStarted, value);
}

} // namespace vx
