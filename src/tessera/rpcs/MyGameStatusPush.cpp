/*
 * Reads one game record from the push and hands it to the receiver; a value that is no struct or
 * does not read tells nobody.
 */
#include "tessera/rpcs/MyGameStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string MyGameStatusPush::name() const { return "MyGameStatus"; }

bool MyGameStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    MyGameRecord game;
    if (!(asStruct(value) && readMyGameRecord(value, game)))
        return false;
    tell(receiver, &TesseraReceiver::onMyGameStatus, game);
    return true;
}

} // namespace vx
