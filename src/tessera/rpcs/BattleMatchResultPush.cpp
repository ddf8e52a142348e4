/*
 * Turns the outcome of a match search into one receiver call. The result text decides which other
 * members are needed, and nothing is told unless those could all be read.
 */
#include "tessera/rpcs/BattleMatchResultPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string BattleMatchResultPush::name() const { return "BattleMatchResult"; }

bool BattleMatchResultPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    std::string text;
    MatchResult result = MatchResult::Match;
    if (!memberString(value, "result", text) || !toMatchResult(text, result))
        return false;
    int32_t gameId = 0;
    MatchGameType gameType = MatchGameType::Constructed1v1;
    // Type and id are demanded only for a match. Other results go on with gameId 0 and
    // Constructed1v1, which are mere fillers there.
    if (result == MatchResult::Match &&
        !(memberString(value, "gameType", text) && toMatchGameType(text, gameType) &&
            memberInt(value, "gameId", gameId)))
        return false;
    tell(receiver, &TesseraReceiver::onBattleMatchResult, result, gameId, gameType);
    return true;
}

} // namespace vx
