#include "tessera/rpcs/SitngoStatePush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string SitngoStatePush::name() const { return "SitngoState"; }

void SitngoStatePush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (readInt(replyValue(root), value))
        tell(receiver, &TesseraReceiver::onSitngoState, value);
}

} // namespace vx
