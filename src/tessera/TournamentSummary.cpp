/*
 * Turns one struct of the pushed tournament list into a row and tells whether the entry can be
 * shown. The row is reset, then one short-circuit chain reads the members: required ones must be
 * present and of the right kind, optional ones go through two helpers that accept absence. The
 * type text and the prize list are applied only once the whole chain holds, as neither can refuse
 * the row.
 */
#include "tessera/TournamentSummary.h"

#include "tessera/XmlMembers.h"
#include "tessera/XmlStruct.h"

namespace vx {

namespace {

// A member the entry may lack; false only when it is there but of another kind.
template <class T>
bool optionalMember(const XmlNode* node, std::string_view name, T& out,
    bool (*read)(const XmlNode*, std::string_view, T&))
{
    return memberNode(node, name) == nullptr || read(node, name, out);
}

// Checks the kind only and drops the size, so an empty array passes.
bool optionalList(const XmlNode* node, std::string_view name)
{
    int count = 0;
    const XmlNode* list = memberNode(node, name);
    return list == nullptr || arraySize(list, count);
}

} // namespace

bool readTournamentSummary(const XmlNode* node, TournamentSummary& row)
{
    row = TournamentSummary();
    // Member reads go through find, which other node classes may override too, so the struct class
    // is asked for directly.
    if (dynamic_cast<const XmlStruct*>(node) == nullptr)
        return false;
    std::string state;
    std::string type;
    // Evaluation stops at the first failure: after false the row may be partly filled.
    const bool read = memberInt(node, "tournamentId", row.tournamentId) && memberString(node, "state", state)
        && toTournamentState(state, row.state) && memberString(node, "name", row.name)
        && memberTime(node, "start", row.start)
        && (memberNode(node, "type") == nullptr || memberString(node, "type", type))
        && optionalMember(node, "round", row.round, memberInt)
        && optionalMember(node, "sitngo", row.sitngo, memberBool)
        && optionalMember(node, "teamsPerGame", row.teamsPerGame, memberInt)
        && optionalMember(node, "playersPerTeam", row.playersPerTeam, memberInt)
        && optionalMember(node, "maxRounds", row.maxRounds, memberInt)
        && optionalMember(node, "playersEntered", row.playersEntered, memberInt)
        && optionalMember(node, "sitngoCount", row.sitngoCount, memberInt)
        && optionalMember(node, "pointCost", row.pointCost, memberInt)
        && optionalMember(node, "packCost", row.packCost, memberInt)
        && optionalMember(node, "prizeCode", row.prizeCode, memberString) && optionalList(node, "prizes");
    if (!read)
        return false;
    // A type this client does not know keeps the row, as 1v1 constructed.
    toTournamentType(type, row.type);
    readPrizeList(memberNode(node, "prizes"), row.prizes);
    return true;
}

} // namespace vx
