#include "tessera/rpcs/TournamentStatusPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string TournamentStatusPush::name() const { return "TournamentStatus"; }

bool TournamentStatusPush::parse(const XmlNode& root)
{
    // The page shows the record whole: one without its id, name, state, start, players or games
    // would blank what it shows.
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (!(asStruct(value) && isWholeTournamentRecord(value) && readTournamentRecord(value, tournament)))
        return false;
    tell(receiver, &TesseraReceiver::onTournamentStatus, tournament);
    return true;
}

} // namespace vx
