/*
 * Serves the turn by making one waiting call to the game server per method. Each method builds its
 * call and passes it to sendAndWait, which reduces the outcome to answered, fault or send failed;
 * the result is copied out only when answered. On the other outcomes the caller's result arguments
 * keep what they held, and a fault's code and text are handed over separately.
 */
#include "app/ServerTurnCalls.h"

#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/GetMapRpc.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "tessera/rpcs/GiveAchievementRpc.h"
#include "tessera/rpcs/GiveGameXpRpc.h"

#include <utility>

namespace vx {

namespace {

// Sends the call with the waiting send and tells how it ended; the fault is set only for Fault. A
// reply the call could not read reaches it as the connection's "unreadable reply" fault.
template <class Call>
TurnServerCalls::Status sendAndWait(TesseraConductor* conductor, const std::shared_ptr<Call>& call, TurnServerCalls::Fault& fault)
{
    using Status = TurnServerCalls::Status;
    // A null conductor is tested first and counts as a refused send.
    if (conductor == nullptr || !conductor->send(call, true))
        return Status::SendFailed;
    // An offline game without a connection refuses the call before it is written.
    if (call->failed && call->faultCode == LocalFault::notConnected)
        return Status::SendFailed;
    // The order matters: a call refused as not connected has failed set too, so without the test
    // above it would be told as a Fault and not as SendFailed.
    if (call->failed) {
        fault = TurnServerCalls::Fault{call->faultCode, call->faultString};
        return Status::Fault;
    }
    return Status::Answered;
}

} // namespace

ServerTurnCalls::ServerTurnCalls(std::shared_ptr<TesseraConductor> conductor) : conductor_(std::move(conductor)) {}

bool ServerTurnCalls::getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks)
{
    // This local pointer keeps the call alive after the send, so that its fields can be read
    // below.
    auto call = std::make_shared<GetPlayerDecksRpc>(nullptr, static_cast<int>(playerId));
    Fault fault;
    if (sendAndWait(conductor_.get(), call, fault) != Status::Answered)
        return false;
    // Cleared only now, so a failed call leaves the caller's decks alone; the cards are then moved
    // out of the call, not copied.
    decks.clear();
    for (DeckRecord& deck : call->decks)
        decks.push_back(std::move(deck.cards));
    return true;
}

TurnServerCalls::Status ServerTurnCalls::giveAchievement(
    uint32_t playerId, const std::string& code, AwardReply& reply, Fault& fault)
{
    auto call = std::make_shared<GiveAchievementRpc>(nullptr, static_cast<int>(playerId), code);
    const Status status = sendAndWait(conductor_.get(), call, fault);
    if (status == Status::Answered)
        reply = AwardReply{call->awarded, call->promoted, call->newRank};
    return status;
}

TurnServerCalls::Status ServerTurnCalls::getMap(int32_t mapId, std::string& data, Fault& fault)
{
    auto call = std::make_shared<GetMapRpc>(nullptr, mapId);
    const Status status = sendAndWait(conductor_.get(), call, fault);
    if (status == Status::Answered)
        data = std::move(call->data);
    return status;
}

TurnServerCalls::Status ServerTurnCalls::giveGameXp(int32_t gameId, int32_t winningTeam, RankChanges& changes, Fault& fault)
{
    auto call = std::make_shared<GiveGameXpRpc>(nullptr, gameId, winningTeam);
    const Status status = sendAndWait(conductor_.get(), call, fault);
    if (status == Status::Answered) {
        // The list is replaced, not added to; an answer without changes gives an empty one.
        changes.clear();
        for (const RankChangeRecord& change : call->changes)
            changes.emplace_back(static_cast<uint32_t>(change.playerId), change.newRank);
    }
    return status;
}

} // namespace vx
