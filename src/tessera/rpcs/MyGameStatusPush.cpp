#include "tessera/rpcs/MyGameStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string MyGameStatusPush::name() const { return "MyGameStatus"; }

void MyGameStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    MyGameRecord game;
    if (asStruct(value) && readMyGameRecord(value, game))
        tell(receiver, &TesseraReceiver::onMyGameStatus, game);
}

} // namespace vx
