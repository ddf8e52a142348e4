#include "tessera/rpcs/MyTournamentStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string MyTournamentStatusPush::name() const { return "MyTournamentStatus"; }

bool MyTournamentStatusPush::parse(const XmlNode& root)
{
    // The record becomes a row of the player's games that opens the tournament: one without a
    // name or an id that reads would be a row leading nowhere.
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (!(asStruct(value) && isWholeTournamentRecord(value) && readTournamentRecord(value, tournament)))
        return false;
    tell(receiver, &TesseraReceiver::onMyTournamentStatus, tournament);
    return true;
}

} // namespace vx
