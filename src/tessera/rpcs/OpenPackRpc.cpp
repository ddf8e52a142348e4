/*
 * Sends a pack code in a struct as an OpenPack call and collects the reply's list of card codes,
 * both in the call and for the listener.
 */
#include "tessera/rpcs/OpenPackRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

OpenPackRpc::OpenPackRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& packCode)
    : Rpc(std::move(listenerToTell)), packCode(packCode)
{
}

void OpenPackRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addString(request, "packCode", packCode);
    writeMethodCall(out, reqid, "OpenPack", request);
}

bool OpenPackRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            cards.clear();
            const XmlNode* list = replyValue(root);
            int count = 0;
            if (!readList(list, count))
                return false;
            for (int i = 0; i < count; ++i) {
                // Declared inside the loop so that a failed read adds an empty code, not the
                // previous card's. The count is kept: three entries with a number in the middle
                // give three codes, the second empty.
                std::string code;
                readText(list->at(i), code); // anything but a string is an empty code
                cards.push_back(std::move(code));
            }
            tell(listener, &TesseraReceiver::onOpenPack, cards);
            return true;
        },
        faultTo(&TesseraReceiver::onOpenPackError));
}

// The pack code is part of the flight, so openings of different codes have different flights.
CallKind OpenPackRpc::kindOf(const std::string& packCode) { return CallKind::held(CallFlight{"OpenPack", packCode}, "OpenPack"); }

CallKind OpenPackRpc::callKind() const { return kindOf(packCode); }

} // namespace vx
