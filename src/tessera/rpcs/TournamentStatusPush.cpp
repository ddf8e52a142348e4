#include "tessera/rpcs/TournamentStatusPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

#include <cstdint>

namespace vx {

namespace {

// The page shows the record whole: one without its id, name, known state and type, start, players
// or games would blank what it shows.
bool hasWholeRecord(const XmlNode* value)
{
    int32_t id = 0;
    int64_t start = 0;
    int count = 0;
    std::string text;
    TournamentState state{};
    TournamentType type{};
    return memberInt(value, "tournamentId", id) && memberString(value, "name", text)
        && memberString(value, "state", text) && toTournamentState(text, state) && memberString(value, "type", text)
        && toTournamentType(text, type) && memberTime(value, "start", start)
        && arraySize(memberNode(value, "players"), count) && arraySize(memberNode(value, "games"), count);
}

} // namespace

std::string TournamentStatusPush::name() const { return "TournamentStatus"; }

bool TournamentStatusPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    TournamentRecord tournament;
    if (!(asStruct(value) && hasWholeRecord(value) && readTournamentRecord(value, tournament)))
        return false;
    tell(receiver, &TesseraReceiver::onTournamentStatus, tournament);
    return true;
}

} // namespace vx
