#include "tessera/rpcs/TournamentStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string TournamentStatusPush::name() const { return "TournamentStatus"; }

void TournamentStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (asStruct(value) && readTournamentRecord(value, tournament))
        tell(receiver, &TesseraReceiver::onTournamentStatus, tournament);
}

} // namespace vx
