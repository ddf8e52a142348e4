#include "tessera/rpcs/MyTournamentStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string MyTournamentStatusPush::name() const { return "MyTournamentStatus"; }

bool MyTournamentStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (!(asStruct(value) && readTournamentRecord(value, tournament)))
        return false;
    tell(receiver, &TesseraReceiver::onMyTournamentStatus, tournament);
    return true;
}

} // namespace vx
