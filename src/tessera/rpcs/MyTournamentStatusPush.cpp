#include "tessera/rpcs/MyTournamentStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string MyTournamentStatusPush::name() const { return "MyTournamentStatus"; }

void MyTournamentStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (asStruct(value) && readTournamentRecord(value, tournament))
        tell(receiver, &TesseraReceiver::onMyTournamentStatus, tournament);
}

} // namespace vx
