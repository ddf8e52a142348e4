#include "tessera/rpcs/AddedToChatPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string AddedToChatPush::name() const { return "AddedToChat"; }

void AddedToChatPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (readInt(replyValue(root), value))
        tell(receiver, &TesseraReceiver::onAddedToChat, value);
}

} // namespace vx
