/*
 * Collects the players to add and to remove from one push and tells the receiver of both at once,
 * together with the flag that marks a full list.
 */
#include "tessera/rpcs/PlayerOnlinePush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

#include <vector>

namespace vx {

std::string PlayerOnlinePush::name() const { return "PlayerOnline"; }

bool PlayerOnlinePush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    bool full = false;
    if (!memberBool(value, "full", full))
        return false;
    std::vector<ChatMemberEntry> added;
    std::vector<int> removed;
    int count = 0;
    // Either list may be absent and then counts as empty, but one that is present and is no list
    // fails the push.
    if (const XmlNode* add = memberNode(value, "add")) {
        if (!readList(add, count))
            return false;
        for (int i = 0; i < count; ++i) {
            // Each entry is a pair [id, name]; anything else is skipped.
            const XmlNode* pair = add->at(i);
            ChatMemberEntry entry;
            // The null test comes first because the pair is used to reach its two parts.
            if (pair && readInt(pair->at(0), entry.id) && readText(pair->at(1), entry.name))
                added.push_back(std::move(entry));
        }
    }
    if (const XmlNode* remove = memberNode(value, "remove")) {
        if (!readList(remove, count))
            return false;
        for (int i = 0; i < count; ++i) {
            int32_t id = 0;
            // An id that does not read is skipped; the others still count.
            if (readInt(remove->at(i), id))
                removed.push_back(id);
        }
    }
    tell(receiver, &TesseraReceiver::onPlayerOnline, full, added, removed);
    return true;
}

} // namespace vx
