#include "tessera/TournamentSummary.h"

#include "tessera/XmlMembers.h"

namespace vx {

TournamentSummary readTournamentSummary(const XmlNode* node)
{
    TournamentSummary row;
    memberInt(node, "tournamentId", row.tournamentId);
    std::string text;
    if (memberString(node, "state", text))
        toTournamentState(text, row.state);
    if (memberString(node, "type", text))
        toTournamentType(text, row.type);
    memberString(node, "name", row.name);
    memberTime(node, "start", row.start);
    memberInt(node, "round", row.round);
    memberBool(node, "sitngo", row.sitngo);
    memberInt(node, "teamsPerGame", row.teamsPerGame);
    memberInt(node, "playersPerTeam", row.playersPerTeam);
    memberInt(node, "maxRounds", row.maxRounds);
    memberInt(node, "playersEntered", row.playersEntered);
    memberInt(node, "sitngoCount", row.sitngoCount);
    memberInt(node, "pointCost", row.pointCost);
    memberInt(node, "packCost", row.packCost);
    memberString(node, "prizeCode", row.prizeCode);
    readPrizeList(memberNode(node, "prizes"), row.prizes);
    return row;
}

} // namespace vx
