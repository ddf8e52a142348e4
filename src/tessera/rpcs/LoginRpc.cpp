/*
 * Sends the player's credentials as a Login call and unpacks the reply into the call's fields,
 * including the player's tournaments and games. The listener is told once, at the end, after each
 * required part has been read. A missing required member or list makes the parse fail without
 * onLogin, though fields read up to that point keep their new values.
 */
#include "tessera/rpcs/LoginRpc.h"

#include "tessera/XmlBool.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LoginRpc::LoginRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& username,
    const std::string& password, int clientVersion, bool appearOffline)
    : Rpc(std::move(listenerToTell)), username(username), clientVersion(clientVersion), appearOffline(appearOffline),
      password_(password)
{
}

void LoginRpc::writeRequest(std::string& out, int reqid)
{
    // Positional parameters: name, password, client version, offline flag, in that order.
    std::vector<std::unique_ptr<XmlNode>> params;
    params.push_back(std::make_unique<XmlString>(username));
    params.push_back(std::make_unique<XmlString>(password_));
    params.push_back(std::make_unique<XmlInt>(clientVersion));
    params.push_back(std::make_unique<XmlBool>(appearOffline));
    writeMethodCall(out, reqid, "Login", params);
}

bool LoginRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            const XmlNode* value = replyValue(root);
            // Both lists are emptied before the first check, so a failed parse cannot leave
            // entries of an earlier reply in them.
            tournaments.clear();
            games.clear();
            if (!(memberInt(value, "playerId", playerId) && memberBool(value, "superUser", superUser) &&
                    memberInt(value, "rank", rank) && memberString(value, "username", replyUsername) &&
                    memberInt(value, "globalChatRoomId", globalChatRoomId)))
                return false;
            // The result is not tested, so a reply without clientVersion still counts as a login.
            memberInt(value, "clientVersion", serverClientVersion);

            const XmlNode* myTournaments = memberNode(value, "myTournaments");
            int count = 0;
            if (!readList(myTournaments, count))
                return false;
            for (int i = 0; i < count; ++i) {
                TournamentRecord tournament;
                const XmlNode* entry = myTournaments->at(i);
                // An entry that is no struct or does not read is skipped, while a missing list
                // fails the whole reply. Of three entries with a bad second one, the first and
                // third are kept.
                if (asStruct(entry) && readTournamentRecord(entry, tournament))
                    tournaments.push_back(std::move(tournament));
            }
            const XmlNode* myGames = memberNode(value, "myGames");
            // Reuses count, which from here on is the length of the games list.
            if (!readList(myGames, count))
                return false;
            for (int i = 0; i < count; ++i) {
                MyGameRecord game;
                const XmlNode* entry = myGames->at(i);
                if (asStruct(entry) && readMyGameRecord(entry, game))
                    games.push_back(std::move(game));
            }
            // Required too, though read last: without them the login fails even when both lists
            // were read.
            if (!(memberString(value, "webSessionKey", webSessionKey) &&
                    memberInt(value, "bootCampMapId", bootCampMapId)))
                return false;
            tell(listener, &TesseraReceiver::onLogin, playerId, replyUsername, rank, superUser, globalChatRoomId, games,
                tournaments, bootCampMapId, webSessionKey);
            return true;
        },
        faultTo(&TesseraReceiver::onLoginError));
}

CallKind LoginRpc::callKind() const { return CallKind::free(); }

} // namespace vx
