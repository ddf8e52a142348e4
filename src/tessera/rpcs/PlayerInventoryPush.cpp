#include "tessera/rpcs/PlayerInventoryPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string PlayerInventoryPush::name() const { return "PlayerInventory"; }

bool PlayerInventoryPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    InventoryRecord inventory;
    if (!readInventory(value, inventory))
        return false;
    const XmlNode* decks = memberNode(value, "decks");
    if (!decks)
        return false;
    int count = 0;
    // Decks that are not a list: an inventory without decks. One bad deck spoils the push.
    if (readList(decks, count)) {
        for (int i = 0; i < count; ++i) {
            DeckRecord deck;
            if (!readDeckRecord(decks->at(i), deck))
                return false;
            inventory.decks.push_back(std::move(deck));
        }
    }
    tell(receiver, &TesseraReceiver::onPlayerInventory, inventory);
    return true;
}

} // namespace vx
