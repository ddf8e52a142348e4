/*
 * Turns a PrizesAwarded body into one receiver call, made only after both the reason and the prize
 * have been read.
 */
#include "tessera/rpcs/PrizesAwardedPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string PrizesAwardedPush::name() const { return "PrizesAwarded"; }

bool PrizesAwardedPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    std::string awardedFor;
    if (!memberString(value, "awardedFor", awardedFor))
        return false;
    const XmlNode* prizeNode = memberNode(value, "prize");
    PrizeRecord prize;
    // asStruct turns away a missing or non-struct prize first, so readPrizeRecord is given struct
    // nodes only.
    if (!(asStruct(prizeNode) && readPrizeRecord(prize, prizeNode)))
        return false;
    tell(receiver, &TesseraReceiver::onPrizesAwarded, awardedFor, prize);
    return true;
}

} // namespace vx
