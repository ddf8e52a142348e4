/*
 * Sends a call without parameters, fills the list from the array in the reply and tells the
 * listener all of it at once. Entries that cannot be read are left out, whereas
 * TournamentsListPush refuses the whole list for one of them.
 */
#include "tessera/rpcs/SubscribeToTournamentsListRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubscribeToTournamentsListRpc::SubscribeToTournamentsListRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void SubscribeToTournamentsListRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "SubscribeToTournamentsList", noParams());
}

bool SubscribeToTournamentsListRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // Cleared before the array check, so a second parse adds to no old rows and a value
            // that is no array leaves the list empty.
            tournaments.clear();
            const XmlNode* list = replyValue(root);
            int count = 0;
            if (!readList(list, count))
                return false;
            for (int i = 0; i < count; ++i) {
                TournamentRecord tournament;
                const XmlNode* entry = list->at(i);
                // With 5 entries and one unreadable, 4 are kept, so an index here need not match
                // the reply's.
                if (asStruct(entry) && readTournamentRecord(entry, tournament))
                    tournaments.push_back(std::move(tournament));
            }
            tell(listener, &TesseraReceiver::onSubscribeToTournamentsList, tournaments);
            return true;
        },
        faultTo(&TesseraReceiver::onSubscribeToTournamentsListError));
}

CallKind SubscribeToTournamentsListRpc::callKind() const { return CallKind::free(); }

} // namespace vx
