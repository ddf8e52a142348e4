/*
 * Turns a tournament's XML-RPC struct into a TournamentRecord, and tests separately whether such a
 * struct is complete. The reader takes the plain members first and ignores whether each was found,
 * then hands the players, games and prize tiers to one helper each, which append to the record's
 * vectors. The completeness test stores nothing and is stricter, so a node can be read
 * successfully and still not count as whole.
 */
#include "tessera/TournamentRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

// Compares only part of the record: two records that differ just in prize tiers, costs, round
// limit or round start time are equal here.
bool TournamentRecord::operator==(const TournamentRecord& other) const
{
    return tournamentId == other.tournamentId && name == other.name && type == other.type &&
        start == other.start && state == other.state && teamsPerGame == other.teamsPerGame &&
        playersPerTeam == other.playersPerTeam && turnFrequency == other.turnFrequency && round == other.round &&
        players == other.players && games == other.games;
}

namespace {

// Fails only when the list is not an array. An entry with missing members still adds a player, so
// the count matches the list.
bool readPlayers(const XmlNode* list, std::vector<TournamentPlayer>& out)
{
    int count = 0;
    if (!arraySize(list, count))
        return false;
    for (int i = 0; i < count; ++i) {
        const XmlNode* element = list->at(i);
        TournamentPlayer player;
        memberInt(element, "playerId", player.playerId);
        memberString(element, "name", player.name);
        memberInt(element, "roundEliminated", player.roundEliminated);
        memberBool(element, "checkedIn", player.checkedIn);
        out.push_back(std::move(player));
    }
    return true;
}

bool readGames(const XmlNode* list, std::vector<TournamentGame>& out)
{
    int count = 0;
    if (!arraySize(list, count))
        return false;
    for (int i = 0; i < count; ++i) {
        const XmlNode* element = list->at(i);
        TournamentGame game;
        memberInt(element, "gameId", game.gameId);
        std::string state;
        if (memberString(element, "state", state))
            toGameStatus(state, game.state);
        memberInt(element, "round", game.round);
        memberInt(element, "turn", game.turn);
        const XmlNode* players = memberNode(element, "players");
        int playerCount = 0;
        // A game without a players array ends the walk: with three games and the second lacking
        // it, only the first is kept, and the result is still true.
        if (!arraySize(players, playerCount))
            break;
        for (int p = 0; p < playerCount; ++p) {
            int32_t id = 0;
            const XmlNode* idNode = players->at(p);
            // An id that cannot be read is skipped, so the list may be shorter than the array
            // sent.
            if (idNode && idNode->getInt(id))
                game.players.push_back(id);
        }
        out.push_back(std::move(game));
    }
    return true;
}

bool readTiers(const XmlNode* list, std::vector<PrizeTier>& out)
{
    int count = 0;
    if (!arraySize(list, count))
        return false;
    for (int i = 0; i < count; ++i) {
        const XmlNode* element = list->at(i);
        PrizeTier tier;
        memberInt(element, "minPlayers", tier.minPlayers);
        // On the wire "prizes" of a tier is [label, [prize, ...]].
        const XmlNode* prizes = memberNode(element, "prizes");
        // A tier without this member is still added, with no label or prizes, so the tiers keep
        // the order and count of the list.
        if (prizes) {
            if (const XmlNode* label = prizes->at(0))
                label->getString(tier.label);
            readPrizeList(prizes->at(1), tier.prizes);
        }
        out.push_back(std::move(tier));
    }
    return true;
}

} // namespace

// Expects a fresh record, since the lists are appended to without being cleared. On false, the
// members read up to then stay in it.
bool readTournamentRecord(const XmlNode* node, TournamentRecord& out)
{
    if (!node)
        return false;
    std::string text;
    memberInt(node, "tournamentId", out.tournamentId);
    memberString(node, "name", out.name);
    if (memberString(node, "type", text))
        toTournamentType(text, out.type);
    memberTime(node, "start", out.start);
    if (memberString(node, "state", text))
        toTournamentState(text, out.state);
    memberInt(node, "teamsPerGame", out.teamsPerGame);
    memberInt(node, "playersPerTeam", out.playersPerTeam);
    memberInt(node, "maxRounds", out.maxRounds);
    memberInt(node, "minPlayers", out.minPlayers);
    memberInt(node, "turnFrequency", out.turnFrequency);
    memberInt(node, "round", out.round);
    memberBool(node, "inviteOnly", out.inviteOnly);
    memberBool(node, "roundStartTimer", out.roundStartTimer);
    memberTime(node, "roundStartTime", out.roundStartTime);
    memberInt(node, "pointCost", out.pointCost);
    memberInt(node, "packCost", out.packCost);
    memberString(node, "prizeCode", out.prizeCode);

    // For this list and the two below, absence is accepted and leaves the vector as it was; one
    // that is present but not an array fails the whole read.
    if (const XmlNode* players = memberNode(node, "players"); players && !readPlayers(players, out.players))
        return false;
    if (const XmlNode* games = memberNode(node, "games"); games && !readGames(games, out.games))
        return false;
    if (const XmlNode* tiers = memberNode(node, "prizes"); tiers && !readTiers(tiers, out.prizeTiers))
        return false;
    return true;
}

// Requires id, name, start, a state with a known name, and both the players and games arrays,
// which may be empty. The type may be absent, but must be a string when present; its value is not
// checked against the known types.
bool isWholeTournamentRecord(const XmlNode* node)
{
    int32_t id = 0;
    int64_t start = 0;
    int count = 0;
    std::string text;
    TournamentState state{};
    return memberInt(node, "tournamentId", id) && memberString(node, "name", text)
        && memberString(node, "state", text) && toTournamentState(text, state)
        && (memberNode(node, "type") == nullptr || memberString(node, "type", text)) && memberTime(node, "start", start)
        && arraySize(memberNode(node, "players"), count) && arraySize(memberNode(node, "games"), count);
}

} // namespace vx
