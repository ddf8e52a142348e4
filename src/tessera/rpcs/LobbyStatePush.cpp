/*
 * Unpacks a lobby's settings and player slots into local values and hands them to the receiver in
 * one call at the end. A missing setting or slot list fails the push before anything is told,
 * while a map that does not read is replaced.
 */
#include "tessera/rpcs/LobbyStatePush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

#include <vector>

namespace vx {

std::string LobbyStatePush::name() const { return "LobbyState"; }

bool LobbyStatePush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    MapRecord map;
    if (!readMapRecord(memberNode(value, "mapDef"), map)) {
        // Starts from a fresh record, so nothing a failed read may have left behind is passed on
        // with the name "none".
        map = MapRecord{};
        map.name = "none";
    }
    int32_t victoryPoints = 0;
    int32_t secondsPerTurn = 0;
    int32_t overclock = 0;
    int32_t turnLimit = 0;
    bool sealedDeck = false;
    int32_t sealedPackCount = 0;
    bool isCoop = false;
    int32_t leader = 0;
    if (!(memberInt(value, "victoryPoints", victoryPoints) && memberInt(value, "secondsPerTurn", secondsPerTurn) &&
            memberInt(value, "overclock", overclock) && memberInt(value, "turnLimit", turnLimit) &&
            memberBool(value, "sealedDeck", sealedDeck) && memberInt(value, "sealedPackCount", sealedPackCount) &&
            memberBool(value, "isCoop", isCoop) && memberInt(value, "leader", leader)))
        return false;
    const XmlNode* list = memberNode(value, "slots");
    int count = 0;
    if (!readList(list, count))
        return false;
    std::vector<LobbyPlayerRecord> slots;
    for (int i = 0; i < count; ++i) {
        LobbyPlayerRecord slot;
        // Stops instead of skipping, so positions in slots match the list's and the leader index
        // stays right: with leader 2 and a bad entry 1, slot 0 alone is told and no slot is marked
        // leader.
        if (!readLobbyPlayerRecord(list->at(i), slot))
            break;
        // The leader is named by the index of its slot.
        slot.leader = i == leader;
        slots.push_back(std::move(slot));
    }
    tell(receiver, &TesseraReceiver::onLobbyState, map, victoryPoints, secondsPerTurn, overclock, turnLimit, sealedDeck,
        sealedPackCount, slots, isCoop);
    return true;
}

} // namespace vx
