#include "tessera/DeckRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

bool readDeckRecord(const XmlNode* node, DeckRecord& out)
{
    if (!memberString(node, "name", out.name))
        return false;
    const XmlNode* cards = memberNode(node, "cards");
    int count = 0;
    if (!arraySize(cards, count))
        return false;
    // Every element must be a string; getStrings stops at the first that is not.
    return cards->getStrings(out.cards);
}

} // namespace vx
