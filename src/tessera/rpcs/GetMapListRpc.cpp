/*
 * Asks for the maps of one kind of game and collects the records that can be read. The kind is
 * held as a number but sent as the text gameKindText gives for it.
 */
#include "tessera/rpcs/GetMapListRpc.h"

#include "tessera/ValueTables.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetMapListRpc::GetMapListRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int kind)
    : Rpc(std::move(listenerToTell)), kind(kind)
{
}

void GetMapListRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetMapList", XmlString(gameKindText(kind)));
}

bool GetMapListRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            maps.clear();
            const XmlNode* list = replyValue(root);
            int count = 0;
            if (!readList(list, count))
                return false;
            for (int i = 0; i < count; ++i) {
                // A new record for each entry, so a failed read leaves nothing behind for the next
                // one. An unreadable map is skipped and the reply still succeeds: three entries
                // with a bad second one give two maps.
                MapRecord map;
                if (readMapRecord(list->at(i), map))
                    maps.push_back(std::move(map));
            }
            tell(listener, &TesseraReceiver::onGetMapList, maps);
            return true;
        },
        faultTo(&TesseraReceiver::onGetMapListError));
}

CallKind GetMapListRpc::callKind() const { return CallKind::free(); }

} // namespace vx
